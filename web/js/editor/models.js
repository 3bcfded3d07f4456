// The models a new condition starts from, one per body the game draws: a
// copy of a condition of the game drawn on that body, under a new name, with
// its own sheet, scene, texts and score key. The teacher then rewrites its
// texts and keys, redraws its zone and names its place.
import { rightTag } from "./location_zone.js";

export const models = [
  { id: "enfant", label: "Enfant debout", from: "OcclusionIntestinale" },
  { id: "adolescent", label: "Adolescent", from: "Appendicectomie" },
  { id: "bebe", label: "Bébé assis", from: "InvaginationIntestinale" },
  { id: "nouveau-ne", label: "Nouveau-né couché", from: "HernieInguinale" },
];

export const validName = /^[A-Z][A-Za-z0-9]{2,39}$/;

// Every text of a document with `from` replaced by `to`.
function renamed(doc, from, to) {
  return JSON.parse(JSON.stringify(doc), (key, value) => (typeof value === "string" ? value.split(from).join(to) : value));
}

// The files of a new condition `name` copied from the model's: Map path → text,
// or a French line saying why it cannot be made.
export function modelFiles(files, model, name) {
  if (!validName.test(name)) return "nom attendu : une majuscule puis des lettres ou des chiffres, sans espace ni accent (par exemple « Brulure »)";
  if (files.has(`assets/pathologies/${name}.json`)) return `la pathologie « ${name} » existe déjà`;
  const from = model.from;
  const sheet = JSON.parse(files.get(`assets/pathologies/${from}.json`));
  const scene = JSON.parse(files.get(`assets/scenes/${sheet["scène"]}.json`));
  const texts = JSON.parse(files.get(`assets/texts/${from}.json`));
  const ranks = [...files.keys()].filter((p) => /^assets\/pathologies\/[^/]+\.json$/.test(p))
    .map((p) => { try { return JSON.parse(files.get(p)).accueil?.rang ?? 0; } catch { return 0; } });
  const newScene = `${name}Accueil`;
  const newSheet = {
    ...sheet,
    Pathologie: name,
    "scène": newScene,
    "contrôleur": `Script_Scene${name}`,
    accueil: { ...sheet.accueil, rang: Math.max(0, ...ranks) + 1, bouton: `Bouton${name}`, "libellé": name, titre: name },
  };
  const sceneCopy = renamed({ ...scene, scene: newScene }, `Script_Scene${from}`, `Script_Scene${name}`);
  sceneCopy.texts = (scene.texts ?? []).map((t) => (t === `texts/${from}.json` ? `texts/${name}.json` : t));
  // The model's right places are not the new condition's: their names are left for the teacher to give.
  for (const o of sceneCopy.objects ?? []) {
    for (const child of o.override?.CestOuQuestion?.children ?? []) if (child.tag === rightTag) delete child.label;
  }
  return new Map([
    [`assets/pathologies/${name}.json`, JSON.stringify(newSheet, null, 2) + "\n"],
    [`assets/scenes/${newScene}.json`, JSON.stringify(sceneCopy, null, 2) + "\n"],
    [`assets/texts/${name}.json`, JSON.stringify({ ...texts, Titre: name }, null, 2) + "\n"],
  ]);
}
