// The editor page: open a condition of the game (or make one from a model,
// or import a pack), edit what a teacher owns with the content check's lines
// beside each field as one types, play it in the preview beside the form,
// then export it as a pack or install it in this browser's game.
import { ContentModule } from "../content_module.js";
import { checkableFiles, PackRefused, packZip, readPack, withLaterPictures } from "../packs/pack.js";
import { packKey, previewKey, removeOverlay, storedOverlay, storedPacks, storeOverlay } from "../packs/pack_store.js";
import { ConditionDraft } from "./condition_draft.js";
import { ConditionForm } from "./condition_form.js";
import { showLines } from "./check_lines.js";
import { modelFiles, models } from "./models.js";

const $ = (id) => document.getElementById(id);
const checkDelay = 250;   // ms after the last key: the check runs once the teacher pauses
const previewDelay = 900; // ms: the preview starts again a little later, on a settled text

// What tests can watch: the check's runs and the preview's starts.
const status = (window.pediachirEditor = { ready: false, checks: 0, previews: 0, problems: 0, error: "" });

function say(text) {
  $("status").textContent = text;
}

// A file of the site, as text ("" when the site has none).
async function fetchText(path) {
  const response = await fetch(path.split("/").map(encodeURIComponent).join("/"));
  return response.ok ? response.text() : "";
}

const today = () => new Date().toISOString().slice(0, 10);

class Editor {
  constructor(content, gameFiles) {
    this.content = content;
    this.game = gameFiles; // the game as this browser has it: site and packs
    this.draft = null;
    this.form = new ConditionForm($("form"), () => this.changed());
    this.timers = {};
    this.problems = 0;
  }

  conditions(files = this.game) {
    return [...files.keys()].map((p) => /^assets\/pathologies\/([^/]+)\.json$/.exec(p)?.[1]).filter(Boolean).sort()
      .map((name) => {
        try {
          const sheet = JSON.parse(files.get(`assets/pathologies/${name}.json`));
          return { name, label: sheet.accueil?.["libellé"] ?? name, playable: Boolean(sheet["scène"]) };
        } catch {
          return { name, label: `${name} (fiche illisible)`, playable: false };
        }
      });
  }

  fillChoices() {
    $("condition").replaceChildren(...this.conditions().filter((c) => c.playable)
      .map(({ name, label }) => new Option(`${label} (${name})`, name)));
    $("model").replaceChildren(...models.map((m) => new Option(m.label, m.id)));
  }

  async open(name, files = this.game) {
    try {
      this.draft = new ConditionDraft(files, name, this.game);
      await this.draft.loadSummary(fetchText);
    } catch (error) {
      say(`Impossible d'ouvrir « ${name} » : ${error.message}`);
      return;
    }
    this.form.show(this.draft);
    $("editing").hidden = false;
    $("pack-title-field").value ||= `${this.draft.sheet.accueil?.["libellé"] ?? name} : version revue`;
    say(`« ${name} » ouverte.`);
    this.check();
    this.preview();
    $("form").querySelector("input, textarea")?.focus();
  }

  async createFromModel() {
    const model = models.find((m) => m.id === $("model").value);
    const name = $("new-name").value.trim();
    const made = modelFiles(this.game, model, name);
    if (typeof made === "string") {
      say(`Pathologie non créée : ${made}.`);
      $("new-name").focus();
      return;
    }
    await this.open(name, new Map([...this.game, ...made]));
  }

  changed() {
    clearTimeout(this.timers.check);
    clearTimeout(this.timers.preview);
    this.timers.check = setTimeout(() => this.check(), checkDelay);
    this.timers.preview = setTimeout(() => this.preview(), previewDelay);
  }

  check() {
    const started = performance.now();
    let result;
    try {
      result = this.content.check(checkableFiles(self.SITE_FILES, Object.fromEntries(this.draft.files())));
    } catch (error) {
      say(error.message);
      return;
    }
    status.lastCheckMs = Math.round(performance.now() - started);
    this.problems = showLines(result, this.form.places, $("others"));
    status.checks += 1;
    status.problems = this.problems;
    $("summary").textContent = this.problems === 0 ? "Contrôle : aucun problème."
      : `Contrôle : ${this.problems} problème${this.problems > 1 ? "s" : ""} à corriger.`;
  }

  async preview() {
    clearTimeout(this.timers.preview);
    await storeOverlay(previewKey, { manifest: null, files: this.draft.changedFiles() });
    status.previews += 1;
    $("preview").src = `index.html?apercu&scene=${encodeURIComponent(this.draft.sheet["scène"])}&n=${status.previews}`;
  }

  mend() {
    const mended = this.form.textControls().filter((control) => control.mend((t) => this.content.mendTypography(t))).length;
    say(mended === 0 ? "Typographie : rien à corriger." : `Typographie corrigée dans ${mended} champ${mended > 1 ? "s" : ""}.`);
    if (mended > 0) this.changed();
  }

  manifest() {
    const title = $("pack-title-field").value.trim();
    const author = $("pack-author").value.trim();
    if (!title || !author) {
      say("Donnez un titre et un auteur au paquet.");
      $(title ? "pack-author" : "pack-title-field").focus();
      return null;
    }
    return { title, author, date: today(), gameVersion: this.content.gameVersion() };
  }

  // The pack of the open condition, or nothing (and why) while the check finds problems.
  packOrWhyNot() {
    if (!this.draft) return null;
    clearTimeout(this.timers.check);
    this.check();
    if (this.problems > 0) {
      say(`Paquet non fait : ${this.problems} problème${this.problems > 1 ? "s" : ""} à corriger d'abord (lignes en rouge).`);
      return null;
    }
    const manifest = this.manifest();
    return manifest && { manifest, files: this.draft.changedFiles() };
  }

  async exportPack() {
    const pack = this.packOrWhyNot();
    if (!pack) return;
    const bytes = await packZip(pack.manifest, pack.files);
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/zip" }));
    link.download = `${pack.manifest.title.normalize("NFD").replace(/[^A-Za-z0-9]+/g, "-").replace(/^-|-$/g, "") || "paquet"}.zip`;
    link.click();
    say(`Paquet « ${link.download} » exporté (${pack.files.size} fichier${pack.files.size > 1 ? "s" : ""}).`);
  }

  async install() {
    const pack = this.packOrWhyNot();
    if (!pack) return;
    await storeOverlay(packKey(pack.manifest), pack);
    // The list first: what the status says is then already on the page.
    await this.listInstalled();
    say(`Paquet « ${pack.manifest.title} » installé : le jeu de ce navigateur l'a au prochain lancement.`);
  }

  // The packs this browser's game takes, each with the button that takes it out.
  async listInstalled() {
    const packs = await storedPacks();
    $("installed").replaceChildren(...packs.map(({ key, manifest }) => {
      const item = document.createElement("li");
      const remove = Object.assign(document.createElement("button"), { type: "button", textContent: "Retirer" });
      remove.setAttribute("aria-label", `Retirer le paquet « ${manifest.title} »`);
      remove.addEventListener("click", async () => {
        await removeOverlay(key);
        await this.listInstalled();
        $("install").focus();
        say(`Paquet « ${manifest.title} » retiré : le jeu de ce navigateur repart sans lui.`);
      });
      item.append(`« ${manifest.title} » de ${manifest.author} (${manifest.date}) `, remove);
      return item;
    }));
    if (packs.length === 0) $("installed").append(Object.assign(document.createElement("li"), { textContent: "Aucun." }));
  }

  async importPack(file) {
    try {
      const { manifest, files } = await readPack(file.name, new Uint8Array(await file.arrayBuffer()), this.content,
        checkableFiles(self.SITE_FILES, Object.fromEntries(this.game)));
      const laid = new Map([...this.game, ...files]);
      const sheets = [...files.keys()].map((p) => /^assets\/pathologies\/([^/]+)\.json$/.exec(p)?.[1]).filter(Boolean);
      const texts = [...files.keys()].map((p) => /^assets\/texts\/([^/]+)\.json$/.exec(p)?.[1]).filter(Boolean);
      const name = sheets[0] ?? this.conditions().find((c) => texts.includes(c.name))?.name;
      $("pack-title-field").value = manifest.title;
      $("pack-author").value = manifest.author;
      if (!name) {
        say(`Paquet « ${manifest.title} » lu : aucune pathologie à ouvrir dedans.`);
        return;
      }
      await this.open(name, laid);
      say(`Paquet « ${manifest.title} » de ${manifest.author} ouvert : « ${name} ».`);
    } catch (error) {
      if (!(error instanceof PackRefused)) throw error;
      say(error.lines.join("\n"));
    }
  }
}

async function start() {
  const [content, gameFiles, overlay] = await Promise.all([
    ContentModule.load(),
    fetch("game-files.json").then((r) => r.json()).then(withLaterPictures),
    storedOverlay(),
  ]);
  const game = new Map([...checkableFiles([], gameFiles), ...overlay]);
  const editor = new Editor(content, game);
  editor.fillChoices();
  $("open").addEventListener("click", () => editor.open($("condition").value));
  $("create").addEventListener("click", () => editor.createFromModel());
  $("mend").addEventListener("click", () => editor.mend());
  $("replay").addEventListener("click", () => editor.preview());
  $("export").addEventListener("click", () => editor.exportPack());
  $("install").addEventListener("click", () => editor.install());
  $("import").addEventListener("change", (event) => {
    const [file] = event.target.files;
    if (file) editor.importPack(file);
    event.target.value = "";
  });
  $("editing").hidden = true;
  await editor.listInstalled();
  status.ready = true;
}

start().catch((error) => {
  status.error = error.message;
  say(`L'éditeur n'a pas démarré : ${error.message}`);
});
