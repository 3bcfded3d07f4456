// The content check in the page: content.wasm, the game's own checks
// compiled apart from the game (src/frontends/web/content_module.cpp). The
// files to check are written into the module's file system under /game, the
// same tree as the game's assets folder; only the files that changed since
// the last check are written again.

const gameRoot = "/game";
const fontsRoot = "/fonts";
const fontNames = ["Andika-Regular", "Andika-Bold"];

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`module de vérification « ${src} » introuvable`));
    document.head.append(script);
  });
}

export class ContentModule {
  static async load() {
    if (!self.createContentModule) await loadScript("content.js");
    const [module, ...fonts] = await Promise.all([
      self.createContentModule({ print: (line) => console.info(line), printErr: (line) => console.warn(line) }),
      ...fontNames.map((name) => fetch(`content-fonts/${name}.ttf`).then((r) => (r.ok ? r.arrayBuffer() : null))),
    ]);
    module.FS.mkdirTree(fontsRoot);
    fonts.forEach((bytes, i) => { if (bytes) module.FS.writeFile(`${fontsRoot}/${fontNames[i]}.ttf`, new Uint8Array(bytes)); });
    return new ContentModule(module, fonts.every(Boolean));
  }

  constructor(module, hasFonts) {
    this.module = module;
    this.hasFonts = hasFonts;
    this.written = new Map(); // path → content as last written
  }

  call(name, ...args) {
    return this.module.ccall(name, "string", args.map(() => "string"), args);
  }

  parsed(name, ...args) {
    const answer = JSON.parse(this.call(name, ...args));
    if (answer && answer.failure) throw new Error(`vérification impossible : ${answer.failure}`);
    return answer;
  }

  // files: Map "assets/…" → text or bytes. Brings /game to exactly these files.
  sync(files) {
    const FS = this.module.FS;
    for (const path of this.written.keys()) {
      if (files.has(path)) continue;
      FS.unlink(`${gameRoot}/${path}`);
      this.written.delete(path);
    }
    for (const [path, content] of files) {
      if (this.written.get(path) === content) continue;
      FS.mkdirTree(`${gameRoot}/${path.slice(0, path.lastIndexOf("/"))}`);
      FS.writeFile(`${gameRoot}/${path}`, content);
      this.written.set(path, content);
    }
  }

  // {problems: [{file, entry, message, line}], advice: […]} for these files.
  check(files) {
    this.sync(files);
    // The summary sheets at hand (the open condition's) have their texts checked too.
    return this.parsed("pediachir_content_check", `${gameRoot}/assets`, this.hasFonts ? fontsRoot : "",
      `${gameRoot}/assets/sprites/Résumer`);
  }

  // Lines for the pack's JSON files that do not read ("assets/…" paths, already synced).
  jsonProblems(paths) {
    return this.parsed("pediachir_json_problems", `${gameRoot}/assets`,
      JSON.stringify(paths.map((p) => p.slice("assets/".length))));
  }

  gameVersion() {
    return this.module.ccall("pediachir_game_version", "string", [], []);
  }

  // listing: [{path, size, packedSize, method, flags, unixMode}] as the zip's directory claims them;
  // manifest: the text of pack.json, or "" while it is not inflated. [{entry, message, line}].
  packProblems(listing, manifest) {
    return this.parsed("pediachir_pack_problems", JSON.stringify(listing), manifest);
  }

  // files: Map "assets/…" → text or bytes, a pack's files once inflated: those whose bytes are not what
  // their names say ([{entry, message, line}]). Written apart from the files the check reads, and taken out after.
  packFileProblems(files) {
    const FS = this.module.FS;
    const root = "/pack";
    for (const [path, content] of files) {
      FS.mkdirTree(`${root}/${path.slice(0, path.lastIndexOf("/"))}`);
      FS.writeFile(`${root}/${path}`, content);
    }
    try {
      return this.parsed("pediachir_pack_file_problems", root, JSON.stringify([...files.keys()]));
    } finally {
      for (const path of files.keys()) FS.unlink(`${root}/${path}`);
    }
  }

  // A ZipError of the page's zip reader as the desktop says it: [{entry, message, line}].
  zipProblem({ flaw, path, number }) {
    return JSON.parse(this.module.ccall("pediachir_zip_problem", "string", ["string", "string", "number"], [flaw, path, number]));
  }

  // The line that closes a refused pack's `faults` lines.
  refusalLine(name, faults) {
    return this.module.ccall("pediachir_pack_refusal", "string", ["string", "number"], [name, faults]);
  }

  mendTypography(text) {
    return this.call("pediachir_mend_typography", text);
  }
}
