// Draws the game's command list (see src/frontends/web/draw_encoder.hpp) on a
// 2D canvas: the 1366 × 768 world letterboxed into the window, at the
// screen's pixel density up to `densest`. The bars take the colour of the
// scene's own edge, so that they read as more background rather than a frame:
// that colour is worked out from the commands that cover the edge while they
// are drawn, never read back from the canvas, which can then live on the GPU.

const viewWidth = 1366;
const viewHeight = 768;
const Command = { Sprite: 0, Rect: 1, Text: 2 };
const commandLength = { [Command.Sprite]: 11, [Command.Rect]: 15, [Command.Text]: 13 };
const alignments = ["left", "center", "right"];
const lineSpacing = 1.2;
const tintCacheLimit = 256;
const sampleCacheLimit = 256;
// Past two device pixels per CSS pixel a phone's screen shows no sharper
// text or picture at arm's length, while every frame would fill up to 1.7
// times the pixels (2.625 on many phones).
const densest = 2;

const isWhite = (r, g, b) => r > 0.999 && g > 0.999 && b > 0.999;
const css = (r, g, b, a) =>
  `rgba(${Math.round(r * 255)}, ${Math.round(g * 255)}, ${Math.round(b * 255)}, ${a})`;

export class Renderer {
  constructor(canvas, assets) {
    this.canvas = canvas;
    this.context = canvas.getContext("2d");
    this.assets = assets;
    this.holding = false;          // true until the opening screen's pictures are in
    this.strings = [];             // ids of the command list → text
    this.commands = new Float32Array(0);
    this.tinted = new Map();
    this.samples = new Map();      // a picture's colour at a point, read once
    this.sampler = null;
    this.wrapped = new Map();
    this.warned = new Set();
    this.dirty = true;
  }

  // Fits the canvas to its CSS box; returns that box in CSS pixels, the
  // unit of pointer events and of the game's camera.
  fit() {
    const box = this.canvas.getBoundingClientRect();
    const density = this.density;
    const width = Math.max(1, Math.round(box.width * density));
    const height = Math.max(1, Math.round(box.height * density));
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.assets.forgetRasters();
      this.dirty = true;
    }
    return { width: box.width, height: box.height };
  }

  // Canvas pixels per CSS pixel.
  get density() {
    return Math.min(window.devicePixelRatio || 1, densest);
  }

  // The web fonts have arrived: lines measured in the fallback font are measured again.
  fontsChanged() {
    this.wrapped.clear();
    this.tinted.clear();
    this.assets.forgetRasters();
    this.dirty = true;
    if (!this.holding && !document.hidden) this.draw();
  }

  setString(id, text) {
    this.strings[id] = text;
  }

  // Called with every frame's list; draws only when something changed, and
  // never in a hidden tab (the next frame in view draws it).
  submit(commands, changed) {
    if (changed) {
      this.commands = commands.slice();
      this.dirty = true;
    }
    if (this.dirty && !this.holding && !document.hidden) this.draw();
  }

  draw() {
    this.dirty = false;
    const ctx = this.context;
    const { width, height } = this.canvas;
    const k = Math.min(width / viewWidth, height / viewHeight);
    this.scale = k;
    const left = (width - viewWidth * k) / 2;
    const top = (height - viewHeight * k) / 2;
    this.origin = { left, top };
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, width, height);
    // World units from here, y up turned into canvas y down.
    ctx.setTransform(k, 0, 0, k, left + (viewWidth / 2) * k, top + (viewHeight / 2) * k);
    ctx.save();
    ctx.beginPath();
    ctx.rect(-viewWidth / 2, -viewHeight / 2, viewWidth, viewHeight);
    ctx.clip();
    this.edges = this.barSides(left, top);
    const c = this.commands;
    for (let i = 0; i < c.length; i += commandLength[c[i]]) {
      switch (c[i]) {
        case Command.Sprite: this.sprite(c, i); break;
        case Command.Rect: this.rect(c, i); break;
        case Command.Text: this.text(c, i); break;
        default: throw new Error(`commande de dessin inconnue ${c[i]} à la position ${i}`);
      }
    }
    ctx.restore();
    this.fillBars();
  }

  // The bars around the world, each with the world point just inside its side
  // (world units, y up) whose colour it takes, and that colour so far: black
  // under nothing, then each command that covers the point laid over it.
  barSides(left, top) {
    const { width, height } = this.canvas;
    const x0 = Math.floor(left), y0 = Math.floor(top);
    const inside = 0.5 / this.scale; // half a canvas pixel in from the edge
    const sides = [];
    if (x0 > 0) {
      sides.push({ at: [-viewWidth / 2 + inside, 0], bar: [0, 0, x0 + 1, height] });
      sides.push({ at: [viewWidth / 2 - inside, 0], bar: [width - x0 - 1, 0, x0 + 1, height] });
    }
    if (y0 > 0) {
      sides.push({ at: [0, viewHeight / 2 - inside], bar: [0, 0, width, y0 + 1] });
      sides.push({ at: [0, -viewHeight / 2 + inside], bar: [0, height - y0 - 1, width, y0 + 1] });
    }
    for (const side of sides) side.colour = [0, 0, 0];
    return sides;
  }

  // Lays a colour (0–1, with its opacity) over the bars whose point lies in
  // the box of centre (x, y), size w × h and rotation (degrees,
  // counter-clockwise); `at(u, v)` gives the colour at a point of the box
  // (0–1 from its left and top), or nothing for a plain one.
  coverEdges(x, y, w, h, rotation, colour, at = null) {
    const turn = (-rotation * Math.PI) / 180;
    for (const side of this.edges) {
      const dx = side.at[0] - x, dy = side.at[1] - y;
      const lx = dx * Math.cos(turn) - dy * Math.sin(turn);
      const ly = dx * Math.sin(turn) + dy * Math.cos(turn);
      const u = lx / Math.abs(w) + 0.5, v = 0.5 - ly / Math.abs(h);
      if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) continue;
      const [r, g, b, a] = at ? at(u, v).map((p, n) => p * colour[n]) : colour;
      const alpha = Math.min(Math.max(a, 0), 1);
      side.colour = side.colour.map((was, n) => [r, g, b][n] * alpha + was * (1 - alpha));
    }
  }

  fillBars() {
    const ctx = this.context;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    for (const { bar, colour } of this.edges) {
      ctx.fillStyle = css(...colour, 1);
      ctx.fillRect(...bar);
    }
  }

  // A picture's colour (0–1, with its opacity) at a point (0–1 from its left
  // and top) as it shows drawn pw × ph pixels large: the part of it under
  // that one drawn pixel, read once into a pixel of its own, then kept.
  sample(path, source, pw, ph, u, v) {
    const width = source.naturalWidth || source.width, height = source.naturalHeight || source.height;
    const px = Math.min(pw - 1, Math.floor(u * pw)), py = Math.min(ph - 1, Math.floor(v * ph));
    const key = `${path}|${pw}|${ph}|${px}|${py}`;
    let colour = this.samples.get(key);
    if (colour) return colour;
    if (this.samples.size >= sampleCacheLimit) this.samples.clear();
    if (!this.sampler) {
      const pixel = document.createElement("canvas");
      pixel.width = pixel.height = 1;
      this.sampler = pixel.getContext("2d", { willReadFrequently: true });
    }
    this.sampler.clearRect(0, 0, 1, 1);
    this.sampler.drawImage(source, (px * width) / pw, (py * height) / ph, width / pw, height / ph, 0, 0, 1, 1);
    colour = [...this.sampler.getImageData(0, 0, 1, 1).data].map((p) => p / 255);
    this.samples.set(key, colour);
    return colour;
  }

  sprite(c, i) {
    const path = this.strings[c[i + 1]];
    const image = this.assets.image(path);
    if (!image) {
      // A picture still on its way is drawn when it arrives.
      if (!this.assets.exists(path)) {
        this.warnOnce(`sprite « ${path} » inconnu (aucun fichier assets/sprites/${path}.svg ni .png)`);
      }
      return;
    }
    const [x, y, w, h, rotation, r, g, b, a] = c.subarray(i + 2, i + 11);
    if (a <= 0 || w === 0 || h === 0) return;
    const ctx = this.context;
    ctx.save();
    ctx.translate(x, -y);
    if (rotation) ctx.rotate((-rotation * Math.PI) / 180);
    ctx.globalAlpha = Math.min(a, 1);
    const pw = Math.max(1, Math.round(Math.abs(w) * this.scale));
    const ph = Math.max(1, Math.round(Math.abs(h) * this.scale));
    // A picture with text comes drawn at its pixel size, sharp at any density.
    const source = image.rasterAt ? image.rasterAt(pw, ph) : image;
    const picture = isWhite(r, g, b) ? source : this.tint(path, source, pw, ph, r, g, b);
    ctx.drawImage(picture, -w / 2, -h / 2, w, h);
    ctx.restore();
    this.coverEdges(x, y, w, h, rotation, [r, g, b, Math.min(a, 1)], (u, v) => this.sample(path, source, pw, ph, u, v));
  }

  // A copy of the picture multiplied by a colour, at the drawn pixel size.
  tint(path, image, pw, ph, r, g, b) {
    const key = `${path}|${r.toFixed(3)}|${g.toFixed(3)}|${b.toFixed(3)}|${pw}|${ph}`;
    let copy = this.tinted.get(key);
    if (copy) return copy;
    if (this.tinted.size >= tintCacheLimit) this.tinted.clear();
    copy = document.createElement("canvas");
    copy.width = pw;
    copy.height = ph;
    const t = copy.getContext("2d");
    t.drawImage(image, 0, 0, pw, ph);
    t.globalCompositeOperation = "multiply";
    t.fillStyle = css(r, g, b, 1);
    t.fillRect(0, 0, pw, ph);
    t.globalCompositeOperation = "destination-in";
    t.drawImage(image, 0, 0, pw, ph);
    this.tinted.set(key, copy);
    return copy;
  }

  rect(c, i) {
    const [x, y, w, h, fr, fg, fb, fa, radius, or, og, ob, oa, outline] = c.subarray(i + 1, i + 15);
    const ctx = this.context;
    ctx.beginPath();
    ctx.roundRect(x - w / 2, -y - h / 2, w, h, Math.min(radius, Math.abs(w) / 2, Math.abs(h) / 2));
    if (fa > 0) {
      ctx.fillStyle = css(fr, fg, fb, fa);
      ctx.fill();
      this.coverEdges(x, y, w, h, 0, [fr, fg, fb, fa]);
    }
    if (outline > 0 && oa > 0) {
      ctx.strokeStyle = css(or, og, ob, oa);
      ctx.lineWidth = outline;
      ctx.stroke();
    }
  }

  text(c, i) {
    const content = this.strings[c[i + 1]];
    const [x, y, w, h, size, r, g, b, a, align, bold] = c.subarray(i + 2, i + 13);
    if (a <= 0 || size <= 0) return;
    const ctx = this.context;
    ctx.font = `${bold ? "bold " : ""}${size}px Andika, sans-serif`;
    ctx.fillStyle = css(r, g, b, a);
    ctx.textAlign = alignments[align] ?? "center";
    ctx.textBaseline = "middle";
    const lines = this.wrap(content, w, size, bold);
    const lineHeight = size * lineSpacing;
    const top = -y - (lines.length * lineHeight) / 2 + lineHeight / 2;
    const left = align === 0 ? x - w / 2 : align === 2 ? x + w / 2 : x;
    lines.forEach((line, n) => ctx.fillText(line, left, top + n * lineHeight));
  }

  // Greedy word wrap inside the label's width; the label's own line breaks stay.
  // Lines break at spaces only, never inside a word ("Continuer..." stays
  // whole): the rule of the desktop and the content check (src/engine/word_wrap.hpp).
  wrap(content, width, size, bold) {
    const key = `${size}|${bold}|${width}|${content}`;
    const known = this.wrapped.get(key);
    if (known) return known;
    const ctx = this.context;
    const lines = [];
    for (const paragraph of content.split("\n")) {
      let line = "";
      for (const word of paragraph.split(" ")) {
        const candidate = line ? `${line} ${word}` : word;
        if (line && ctx.measureText(candidate).width > width) {
          lines.push(line);
          line = word;
        } else {
          line = candidate;
        }
      }
      lines.push(line);
    }
    this.wrapped.set(key, lines);
    return lines;
  }

  // Draws each picture of the command list at the size it is shown, one per
  // `pause()`, so that the next drawing only copies them.
  async preparePictures(pause) {
    const { width, height } = this.canvas;
    const k = Math.min(width / viewWidth, height / viewHeight);
    const c = this.commands;
    for (let i = 0; i < c.length; i += commandLength[c[i]]) {
      if (c[i] !== Command.Sprite) continue;
      const image = this.assets.image(this.strings[c[i + 1]]);
      if (!image?.rasterAt) continue;
      image.rasterAt(Math.max(1, Math.round(Math.abs(c[i + 4]) * k)), Math.max(1, Math.round(Math.abs(c[i + 5]) * k)));
      await pause();
    }
  }

  // Where the world was last drawn, in canvas pixels.
  worldBox() {
    const { left, top } = this.origin;
    return { left, top, width: viewWidth * this.scale, height: viewHeight * this.scale };
  }

  // The texts last drawn: their size in world units, whether bold, and their
  // label's box in canvas pixels.
  texts() {
    const found = [];
    const c = this.commands;
    const k = this.scale;
    const { left, top } = this.origin ?? { left: 0, top: 0 };
    for (let i = 0; i < c.length; i += commandLength[c[i]]) {
      if (c[i] !== Command.Text || !(c[i + 10] > 0) || !(c[i + 6] > 0)) continue;
      const [x, y, w, h] = c.subarray(i + 2, i + 6);
      found.push({ text: this.strings[c[i + 1]], size: c[i + 6], bold: c[i + 12] > 0,
        box: { x: left + (x - w / 2 + viewWidth / 2) * k, y: top + (viewHeight / 2 - y - h / 2) * k, width: w * k, height: h * k } });
    }
    return found;
  }

  // The sprites last drawn, back to front: their path and box in canvas pixels.
  sprites() {
    const found = [];
    const c = this.commands;
    const k = this.scale;
    const { left, top } = this.origin ?? { left: 0, top: 0 };
    for (let i = 0; i < c.length; i += commandLength[c[i]]) {
      if (c[i] !== Command.Sprite) continue;
      const [x, y, w, h] = c.subarray(i + 2, i + 6);
      found.push({ path: this.strings[c[i + 1]],
        box: { x: left + (x - w / 2 + viewWidth / 2) * k, y: top + (viewHeight / 2 - y - h / 2) * k, width: w * k, height: h * k } });
    }
    return found;
  }

  // The commands last handed over, each as an array with its strings in place of their ids.
  drawnCommands() {
    const found = [];
    const c = this.commands;
    for (let i = 0; i < c.length; i += commandLength[c[i]]) {
      const command = Array.from(c.subarray(i, i + commandLength[c[i]]));
      if (c[i] !== Command.Rect) command[1] = this.strings[c[i + 1]];
      found.push(command);
    }
    return found;
  }

  // The resource paths of the sprites last drawn, back to front.
  spritePaths() {
    const paths = [];
    const c = this.commands;
    for (let i = 0; i < c.length; i += commandLength[c[i]]) {
      if (c[i] === Command.Sprite) paths.push(this.strings[c[i + 1]]);
    }
    return paths;
  }

  warnOnce(message) {
    if (this.warned.has(message)) return;
    this.warned.add(message);
    console.warn(`PédiaChir : ${message}`);
  }
}
