// One condition as the editor changes it: its sheet
// (assets/pathologies/<Nom>.json), its scene and the texts file its scene
// reads the boxes from. Every field a teacher owns is read from and written
// into those documents, which are written back as the game's JSON files;
// only the files that differ from the game's go into the pack.

export const questions = [
  { step: "CestQuoi", title: "C'est quoi ?" },
  { step: "QuelsSignes", title: "Quels signes ?" },
  { step: "QuelleSurveillance", title: "Quelle surveillance ?" },
];
export const boxLimit = 7;
// The questions whose number of boxes the scene sets, by the parameter of its shared part.
const boxCountParameter = { QuelsSignes: "signes", QuelleSurveillance: "surveillance" };
const sharedPart = "common/Condition.json";
// Past five boxes a quiz keeps and takes all seven.
const fewBoxes = 5;
const Rule = { checked: "coché", unchecked: "non coché", ignored: "—" };

const serialise = (doc) => JSON.stringify(doc, null, 2) + "\n";

// A text of the drawing: the characters of a <text> or <tspan> that holds no other element.
const leafText = /(<(?:text|tspan)\b[^>]*>)([^<]+)(<\/(?:text|tspan)>)/g;
const escapeXml = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
const unescapeXml = (text) => text.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&amp;/g, "&");

// "accueil" → "« accueil »": how the check names a sheet's entry.
const quoted = (...keys) => keys.map((k) => `« ${k} »`).join(" : ");

export class ConditionDraft {
  // files: Map path → content the draft starts from; base: the game's as it
  // stands (with the packs it took in), against which the changes are told
  // (the same Map, unless a pack being edited lies between them).
  constructor(files, pathologie, base = files) {
    this.start = files;
    this.base = base;
    this.pathologie = pathologie;
    this.sheetPath = `assets/pathologies/${pathologie}.json`;
    this.sheet = this.read(this.sheetPath);
    this.scenePath = `assets/scenes/${this.sheet["scène"]}.json`;
    this.scene = this.read(this.scenePath);
    this.textsPath = this.findTextsFile();
    this.texts = this.read(this.textsPath, {});
    this.summaryPath = this.sheet.accueil?.["résumé"] ? `assets/sprites/${this.sheet.accueil["résumé"]}.svg` : null;
    this.summary = this.summaryPath && typeof files.get(this.summaryPath) === "string" ? files.get(this.summaryPath) : null;
  }

  // The summary sheet's drawing, fetched from the site when the files hold only its name.
  async loadSummary(fetchText) {
    if (this.summary || !this.summaryPath) return;
    this.summary = this.fetchedSummary = await fetchText(this.summaryPath);
  }

  // The lines of text of the summary sheet, as drawn: [{line (in the file), text}].
  summaryLines() {
    if (!this.summary) return [];
    const lines = [];
    for (const found of this.summary.matchAll(leafText)) {
      const line = this.summary.slice(0, found.index).split("\n").length;
      lines.push({ line, text: unescapeXml(found[2]) });
    }
    return lines;
  }

  setSummaryLine(n, text) {
    let i = 0;
    this.summary = this.summary.replace(leafText, (whole, open, old, close) => (i++ === n ? `${open}${escapeXml(text)}${close}` : whole));
  }

  read(path, fallback) {
    const content = this.start.get(path);
    if (content === undefined) {
      if (fallback !== undefined) return structuredClone(fallback);
      throw new Error(`fichier « ${path} » introuvable`);
    }
    return JSON.parse(content);
  }

  // The last texts file of the scene that holds the boxes (a later file wins, as the game reads them).
  findTextsFile() {
    const named = (this.scene.texts ?? []).map((t) => `assets/${t}`);
    for (const path of [...named].reverse()) {
      const content = this.start.get(path);
      if (content && Object.hasOwn(JSON.parse(content), "CestQuoi.1")) return path;
    }
    return named.find((p) => p.endsWith(`/${this.pathologie}.json`)) ?? `assets/texts/${this.pathologie}.json`;
  }

  // The boxes a question shows: those its key looks at.
  boxCount(step) {
    const key = this.sheet[`clé ${step}`] ?? [];
    return key.filter((rule) => rule !== Rule.ignored).length;
  }

  // ---- Fields: what the form shows, where the check names it.

  textField(key, label, { multiline = false } = {}) {
    return {
      id: `texte-${key}`, label, multiline, file: this.textsPath, entry: `clé « ${key} »`,
      get: () => this.texts[key] ?? "",
      set: (value) => { this.texts[key] = value; },
    };
  }

  sheetField(key, label, { multiline = false } = {}) {
    return {
      id: `fiche-${key}`, label, multiline, file: this.sheetPath, entry: quoted(key),
      get: () => this.sheet[key] ?? "",
      set: (value) => { this.sheet[key] = value; },
    };
  }

  homeLabelField() {
    return {
      id: "fiche-accueil-libellé", label: "Libellé sur l'écran d'accueil", file: this.sheetPath,
      entry: quoted("accueil", "libellé"),
      get: () => this.sheet.accueil?.["libellé"] ?? "",
      set: (value) => { this.sheet.accueil["libellé"] = value; },
    };
  }

  // The shared part's values in the scene, where the number of boxes is set; nothing when not this way.
  boxCountSetting(step) {
    const parameter = boxCountParameter[step];
    const part = (this.scene.include ?? []).find((i) => i?.include === sharedPart && i.with);
    return parameter && part && Number.isInteger(part.with[parameter]) ? { values: part.with, parameter } : null;
  }

  canChangeBoxCount(step) {
    return this.boxCountSetting(step) !== null;
  }

  // Another box at the end (unticked, its text to write) or the last one taken away, with its text.
  setBoxCount(step, count) {
    const setting = this.boxCountSetting(step);
    if (!setting || count < 1 || count > boxLimit) return;
    const key = this.sheet[`clé ${step}`];
    for (let box = 1; box <= boxLimit; box++) {
      if (box > count) {
        key[box - 1] = Rule.ignored;
        delete this.texts[`${step}.${box}`];
      } else {
        if (key[box - 1] === Rule.ignored) key[box - 1] = Rule.unchecked;
        this.texts[`${step}.${box}`] ??= "";
      }
    }
    setting.values[setting.parameter] = count;
    if (Math.max(...questions.map((q) => this.boxCount(q.step))) > fewBoxes) {
      this.sheet["cases gardées"] = boxLimit;
      this.sheet["cases qui réagissent"] = boxLimit;
    }
  }

  // A box's tick: whether the key wants it checked.
  keyOf(step, box) {
    return (this.sheet[`clé ${step}`] ?? [])[box - 1] === Rule.checked;
  }

  setKey(step, box, right) {
    this.sheet[`clé ${step}`][box - 1] = right ? Rule.checked : Rule.unchecked;
  }

  keyEntry(step) {
    return { file: this.sheetPath, entry: quoted(`clé ${step}`) };
  }

  // "shuffled" (a fresh order at each opening) or "fixed" (the order written).
  orderOf(step) {
    return this.sheet[`ordre des cases ${step}`] === undefined ? "shuffled" : "fixed";
  }

  setOrder(step, order) {
    if (order === "shuffled") delete this.sheet[`ordre des cases ${step}`];
    else this.sheet[`ordre des cases ${step}`] = "fixe";
  }

  orderEntry(step) {
    return { file: this.sheetPath, entry: quoted(`ordre des cases ${step}`) };
  }

  // ---- The names of the right places, as the zones' labels say them.

  // A label's text: "@Key" read from this condition's texts, then from the scene's other texts files.
  placeName(label) {
    if (typeof label !== "string" || !label.startsWith("@")) return label ?? "";
    const key = label.slice(1);
    if (typeof this.texts[key] === "string") return this.texts[key];
    for (const path of (this.scene.texts ?? []).map((t) => `assets/${t}`)) {
      const texts = this.readTexts(path);
      if (typeof texts[key] === "string") return texts[key];
    }
    return key;
  }

  readTexts(path) {
    try {
      return JSON.parse(this.start.get(path) ?? "{}");
    } catch {
      return {}; // a texts file that does not read: the check says so
    }
  }

  // The texts file of the scene's others that holds a key, or nothing.
  textsFileOf(key) {
    return (this.scene.texts ?? []).map((t) => `assets/${t}`)
      .find((path) => path !== this.textsPath && Object.hasOwn(this.readTexts(path), key));
  }

  // The labels of the right zones named `names` (in order, "" for a zone
  // without a name): a name the game's texts already have keeps its key (the
  // words for places of texts/Lieux.json), any other is written into this
  // condition's texts as « CestOu.LieuN ». Those keys no zone names any more go.
  placeLabels(names) {
    const ownKey = (i) => `CestOu.Lieu${i + 1}`;
    const shared = new Map();
    for (const path of (this.scene.texts ?? []).map((t) => `assets/${t}`)) {
      if (path === this.textsPath) continue;
      for (const [key, text] of Object.entries(this.readTexts(path))) if (!shared.has(text)) shared.set(text, key);
    }
    const labels = names.map((name, i) => {
      if (name.trim() === "") return null;
      if (shared.has(name)) return `@${shared.get(name)}`;
      this.texts[ownKey(i)] = name;
      return `@${ownKey(i)}`;
    });
    const kept = new Set(labels.filter(Boolean).map((l) => l.slice(1)));
    for (const key of Object.keys(this.texts)) if (/^CestOu\.Lieu\d+$/.test(key) && !kept.has(key)) delete this.texts[key];
    return labels;
  }

  placeEntry() {
    return { file: this.textsPath, entry: "clé « CestOu.Lieu" };
  }

  // ---- Files.

  documents() {
    return new Map([[this.sheetPath, this.sheet], [this.scenePath, this.scene], [this.textsPath, this.texts]]);
  }

  // The game's files with this draft's: Map path → content.
  files() {
    const files = new Map(this.start);
    for (const [path, doc] of this.documents()) files.set(path, serialise(doc));
    if (this.summary) files.set(this.summaryPath, this.summary);
    return files;
  }

  // The files that differ from the game's: what a pack of this draft holds
  // (with the other files of a pack being edited, as they came).
  changedFiles() {
    const changed = new Map();
    for (const [path, content] of this.start) if (this.base.get(path) !== content) changed.set(path, content);
    for (const [path, doc] of this.documents()) {
      const text = serialise(doc);
      const before = this.base.get(path);
      if (before === undefined || serialise(JSON.parse(before)) !== text) changed.set(path, text);
      else changed.delete(path);
    }
    const summaryBefore = this.base.get(this.summaryPath) ?? this.fetchedSummary;
    if (this.summary && this.summary !== summaryBefore) changed.set(this.summaryPath, this.summary);
    return changed;
  }
}
