// Content packs as the tests write them: a zip with pack.json and data files
// under assets/, as the editor exports one.
import { execFileSync } from "node:child_process";
import { promises as fs } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../../..");
const fixture = path.join(repository, "tests/fixtures/condition");

export const packManifest = JSON.stringify({
  title: "Torsion de l'ovaire", author: "IFSI", date: "2026-03-14", gameVersion: "0.1.0",
});

// Writes `files` ({ "pack.json": text, "assets/…": text }) as a zip.
export function writePack(zip, files) {
  execFileSync("python3", ["-c", `
import json, sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for name, text in json.loads(sys.argv[2]).items():
        z.writestr(name, text)`, zip, JSON.stringify(files)]);
}

// The fixture condition copied under another name and controller class, as
// a teacher adds one: its files, and its right play from its first question.
export const addedCondition = "TorsionOvaire";
export async function addedConditionFiles() {
  const assets = path.join(fixture, "assets");
  const files = { "pack.json": packManifest };
  for (const entry of await fs.readdir(assets, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const full = path.join(entry.parentPath ?? entry.path, entry.name);
    const relative = path.relative(assets, full).split(path.sep).join("/");
    files[`assets/${relative}`.replaceAll("TorsionTesticule", addedCondition)] =
      (await fs.readFile(full, "utf8")).replaceAll("TorsionTesticule", addedCondition);
  }
  return files;
}
export async function addedConditionScript() {
  return (await fs.readFile(path.join(fixture, "scripts/torsion_testicule_juste.txt"), "utf8"))
    .replaceAll("TorsionTesticule", addedCondition);
}
