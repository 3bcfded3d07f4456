// The game's pictures and sounds, decoded once each. The home screen's vector
// pictures come with the scene files (game-files.json) and are decoded
// first; the other scenes' (game-pictures.json), the summary sheets and the
// sounds come while the learner plays.
import { fetchAll, fetchBytes, HostingError, Progress } from "./loader.js";
import { nextTask } from "./next_task.js";
import { VectorPicture } from "./vector_picture.js";

const spriteFile = /^assets\/sprites\/(.+)\.(svg|png)$/;
const soundFile = /^assets\/sounds\/(.+)\.mp3$/;

// A vector picture is only read here: it is drawn at the size it is shown
// (VectorPicture), which only the frame knows.
async function decodeImage(content, file) {
  const vector = file.endsWith(".svg");
  if (vector) {
    const svg = typeof content === "string" ? content : new TextDecoder().decode(content);
    // Only the summary sheets have text: their drawing code comes with them.
    if (svg.includes("<text")) {
      const { textPicture } = await import("./text_picture.js");
      await nextTask();
      return textPicture(svg, file);
    }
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
  return vector ? new VectorPicture(image) : image;
}

export class Assets {
  // siteFiles: [[path, size], …]; gameFiles: the texts of game-files.json.
  constructor(siteFiles, gameFiles, sounds) {
    this.sounds = sounds;
    this.spriteFiles = new Map(); // resource path → [file, size]
    this.contents = new Map();    // file → text or bytes not decoded yet
    this.addVectorPictures(gameFiles);
    // Until the other scenes' pictures have arrived, any picture may be among them.
    this.allNamed = false;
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

  // The web fonts have arrived, or the canvas has another size: the pictures
  // drawn at a size are drawn again at the next frame.
  forgetRasters() {
    for (const image of this.images.values()) image.forget?.();
  }

  image(resourcePath) {
    return this.images.get(resourcePath);
  }

  // False for a resource path that names no file of the site.
  exists(resourcePath) {
    return this.spriteFiles.has(resourcePath) || !this.allNamed;
  }

  // The vector pictures of a bundle of game files ({"assets/…": "text"}).
  // A picture already known stays: a later bundle only adds.
  addVectorPictures(files) {
    for (const [file, text] of Object.entries(files)) {
      const sprite = spriteFile.exec(file);
      if (!sprite || this.spriteFiles.has(sprite[1])) continue;
      this.spriteFiles.set(sprite[1], [file, text.length]);
      this.contents.set(file, text);
    }
  }

  // The other scenes' vector pictures, in one download. Without it those
  // scenes play with their pictures missing, which the page says.
  async loadOtherPictures() {
    const file = "game-pictures.json";
    try {
      this.addVectorPictures(JSON.parse(new TextDecoder().decode(await fetchBytes(file, new Progress([])))));
    } catch (error) {
      if (!(error instanceof HostingError)) throw error;
      this.onFailure(file, error);
    } finally {
      this.allNamed = true;
    }
  }

  // The vector pictures that came with the first files (the home screen's),
  // read one after the other while the module is still on its way. Those
  // not reached when the module is ready (stopReadingAhead) are read for
  // the first frame as usual.
  async readAhead() {
    this.readingAhead = true;
    for (const [resourcePath, [file]] of [...this.spriteFiles]) {
      if (!this.readingAhead) return;
      const content = this.contents.get(file);
      if (typeof content !== "string" || this.decoding.has(resourcePath)) continue;
      this.contents.delete(file);
      const decoded = decodeImage(content, file).then((image) => {
        this.images.set(resourcePath, image);
        this.onArrival();
      }, (error) => this.onFailure(file, error));
      this.decoding.set(resourcePath, decoded);
      await decoded;
    }
  }

  stopReadingAhead() {
    this.readingAhead = false;
  }

  // Decodes the pictures named, fetching those not fetched yet; `oneByOne`:
  // each read in a task of its own, after the one before (pictures read
  // behind the learner's play, which none of them may hold up).
  async loadSprites(resourcePaths, { oneByOne = false } = {}) {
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
      const decoded = decodeImage(content, file).then((image) => {
        this.images.set(resourcePath, image);
        this.onArrival();
      });
      this.decoding.set(resourcePath, decoded);
      if (oneByOne) {
        await decoded.catch(() => {});
        await nextTask();
      }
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

  // Everything not loaded yet, behind the opening screen: first the pictures
  // that the screen shows then (`shownNow()`: their resource paths), side by side.
  loadRest(shownNow = () => []) {
    const pictures = this.loadOtherPictures()
      .then(() => this.loadSprites(shownNow()))
      .then(() => this.loadSprites([...this.spriteFiles.keys()], { oneByOne: true }));
    return Promise.all([pictures, this.loadSounds()]);
  }
}
