// A vector picture with text (the summary sheets), drawn sharp at whatever
// size and pixel density it is shown. A picture shown as an image cannot use
// the page's web fonts, so the browser draws its shapes and the page draws its
// texts, in the game's font, over them. A text under a transform other than a
// translation, or mixing loose words with lines, stays with the shapes.

const anchors = { start: "left", middle: "center", end: "right" };
const collapsible = /[ \t\r\n]+/g; // XML's white space only: no-break spaces stay

function inherited(element, name, fallback) {
  for (let e = element; e && e.getAttribute; e = e.parentNode) {
    const value = e.getAttribute(name);
    if (value !== null) return value;
  }
  return fallback;
}

// The sum of the translations above the element, or null under any other transform.
function translation(element, root) {
  let x = 0, y = 0;
  for (let e = element.parentNode; e && e !== root; e = e.parentNode) {
    const transform = e.getAttribute?.("transform");
    if (!transform) continue;
    const found = /^\s*translate\(\s*(-?[\d.]+)(?:[\s,]+(-?[\d.]+))?\s*\)\s*$/.exec(transform);
    if (!found) return null;
    x += Number(found[1]);
    y += Number(found[2] ?? 0);
  }
  return { x, y };
}

function styleOf(element) {
  return {
    size: parseFloat(inherited(element, "font-size", "16")),
    bold: /^(bold|[6-9]00)$/.test(inherited(element, "font-weight", "normal")),
    fill: inherited(element, "fill", "#000"),
    align: anchors[inherited(element, "text-anchor", "start")] ?? "left",
  };
}

// The lines of one <text>: its own words, or one line per <tspan> (x, dy).
function linesOf(text, offset) {
  const lines = [];
  let x = parseFloat(text.getAttribute("x") ?? "0");
  let y = parseFloat(text.getAttribute("y") ?? "0");
  const spans = [...text.children].filter((c) => c.localName === "tspan");
  const loose = [...text.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim() !== "");
  if (spans.length > 0 && loose) return null;
  if (spans.length !== text.children.length) return null;
  const add = (element, content) => {
    const words = content.replace(collapsible, " ").trim();
    if (words) lines.push({ text: words, x: x + offset.x, y: y + offset.y, ...styleOf(element) });
  };
  if (spans.length === 0) {
    add(text, text.textContent);
    return lines;
  }
  for (const span of spans) {
    if (span.hasAttribute("x")) x = parseFloat(span.getAttribute("x"));
    if (span.hasAttribute("y")) y = parseFloat(span.getAttribute("y"));
    y += parseFloat(span.getAttribute("dy") ?? "0");
    add(span, span.textContent);
  }
  return lines;
}

function loadImage(svg, file) {
  const image = new Image();
  const url = URL.createObjectURL(new Blob([svg], { type: "image/svg+xml" }));
  return new Promise((resolve, reject) => {
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error(`image « ${file} » illisible`));
    image.src = url;
  }).finally(() => URL.revokeObjectURL(url));
}

export class TextPicture {
  constructor(shapes, lines, box) {
    this.shapes = shapes;
    this.lines = lines;
    this.box = box;
    this.raster = null;
  }

  // The picture at this many device pixels, drawn again only for another size.
  rasterAt(width, height) {
    if (this.raster && this.raster.width === width && this.raster.height === height) return this.raster;
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const ctx = canvas.getContext("2d");
    ctx.drawImage(this.shapes, 0, 0, width, height);
    const { x, y, width: w, height: h } = this.box;
    ctx.scale(width / w, height / h);
    ctx.translate(-x, -y);
    ctx.textBaseline = "alphabetic";
    for (const line of this.lines) {
      ctx.font = `${line.bold ? "bold " : ""}${line.size}px Andika, sans-serif`;
      ctx.fillStyle = line.fill;
      ctx.textAlign = line.align;
      ctx.fillText(line.text, line.x, line.y);
    }
    this.raster = canvas;
    return canvas;
  }

  // A new font has arrived: the next drawing measures again.
  forget() {
    this.raster = null;
  }
}

export async function textPicture(svg, file) {
  const doc = new DOMParser().parseFromString(svg, "image/svg+xml");
  const root = doc.documentElement;
  if (root.localName !== "svg" || doc.getElementsByTagName("parsererror").length > 0) {
    throw new Error(`image « ${file} » illisible`);
  }
  const view = (root.getAttribute("viewBox") ?? `0 0 ${parseFloat(root.getAttribute("width"))} ${parseFloat(root.getAttribute("height"))}`)
    .split(/[\s,]+/).map(Number);
  const [x, y, width, height] = view;
  if (view.length !== 4 || !(width > 0 && height > 0)) throw new Error(`image « ${file} » sans dimensions`);
  const lines = [];
  for (const text of [...root.getElementsByTagName("text")]) {
    const offset = translation(text, root);
    const own = offset && linesOf(text, offset);
    if (!own) continue;
    lines.push(...own);
    text.remove();
  }
  const shapes = await loadImage(new XMLSerializer().serializeToString(doc), file);
  return new TextPicture(shapes, lines, { x, y, width, height });
}
