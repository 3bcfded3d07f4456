// The game's pictures and sounds, decoded once each. The vector pictures come
// with the scene files (game-files.json); the opening screen's are decoded
// first, the rest, the summary sheets and the sounds while the learner plays.
import { fetchAll, Progress } from "./loader.js";
import { hasText, textPicture } from "./text_picture.js";

const spriteFile = /^assets\/sprites\/(.+)\.(svg|png)$/;
const soundFile = /^assets\/sounds\/(.+)\.mp3$/;

// A vector picture is only read here: the canvas draws it at the size it is
// drawn, and rasterising it first at its own size would be wasted work.
async function decodeImage(content, file) {
  const vector = file.endsWith(".svg");
  if (vector) {
    const svg = typeof content === "string" ? content : new TextDecoder().decode(content);
    if (hasText(svg)) return textPicture(svg, file);
  }
  const image = new Image();
  const loaded = new Promise((resolve, reject) => {
    image.onload = resolve;
    image.onerror = reject;
  });
  image.src = URL.createObjectURL(new Blob([content], { type: vector ? "image/svg+xml" : "image/png" }));
  try {
    await loaded;
    if (!vector) await image.decode();
  } catch {
    throw new Error(`image « ${file} » illisible`);
  }
  return image;
}

export class Assets {
  // siteFiles: [[path, size], …]; gameFiles: the texts of game-files.json.
  constructor(siteFiles, gameFiles, sounds) {
    this.sounds = sounds;
    this.spriteFiles = new Map(); // resource path → [file, size]
    this.contents = new Map();    // file → text or bytes not decoded yet
    for (const [file, text] of Object.entries(gameFiles)) {
      const sprite = spriteFile.exec(file);
      if (!sprite) continue;
      this.spriteFiles.set(sprite[1], [file, text.length]);
      this.contents.set(file, text);
    }
    this.soundFiles = [];
    for (const entry of siteFiles) {
      const sprite = spriteFile.exec(entry[0]);
      // A picture given with the files (a pack's) stands in place of the site's.
      if (sprite && !this.spriteFiles.has(sprite[1])) this.spriteFiles.set(sprite[1], entry);
      if (soundFile.test(entry[0])) this.soundFiles.push(entry);
    }
    this.images = new Map();   // resource path → decoded picture
    this.decoding = new Map(); // resource path → its decoding
    this.onArrival = () => {};
    // A picture that did not arrive (path, error): the game plays on without it.
    this.onFailure = () => {};
  }

  // The web fonts have arrived: pictures with text are drawn again with them.
  fontsChanged() {
    for (const image of this.images.values()) image.forget?.();
  }

  image(resourcePath) {
    return this.images.get(resourcePath);
  }

  // False for a resource path that names no file of the site.
  exists(resourcePath) {
    return this.spriteFiles.has(resourcePath);
  }

  // Decodes the pictures named, fetching those not fetched yet.
  async loadSprites(resourcePaths) {
    const missing = [...new Set(resourcePaths)].filter((p) => this.spriteFiles.has(p) && !this.decoding.has(p));
    const toFetch = missing.map((p) => this.spriteFiles.get(p)).filter(([file]) => !this.contents.has(file));
    const arrived = await fetchAll(toFetch, new Progress(toFetch), (file, error) => this.onFailure(file, error));
    for (const [file, bytes] of arrived) this.contents.set(file, bytes);
    for (const resourcePath of missing) {
      if (this.decoding.has(resourcePath)) continue;
      const [file] = this.spriteFiles.get(resourcePath);
      const content = this.contents.get(file);
      this.contents.delete(file);
      // Not asked for again: the renderer draws nothing in its place.
      if (content === undefined) {
        this.decoding.set(resourcePath, Promise.resolve());
        continue;
      }
      this.decoding.set(resourcePath, decodeImage(content, file).then((image) => {
        this.images.set(resourcePath, image);
        this.onArrival();
      }));
    }
    await Promise.all(resourcePaths.map((p) => this.decoding.get(p)));
  }

  async loadSounds() {
    const contents = await fetchAll(this.soundFiles);
    await Promise.all(this.soundFiles.map(([file]) =>
      this.sounds.decode(soundFile.exec(file)[1], contents.get(file)).catch(() => {
        throw new Error(`son « ${file} » illisible`);
      })));
  }

  // Everything not loaded yet, behind the opening screen.
  loadRest() {
    return Promise.all([this.loadSprites([...this.spriteFiles.keys()]), this.loadSounds()]);
  }
}
