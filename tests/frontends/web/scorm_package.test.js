// tools/scorm-package.sh as a teacher runs it: the mastery score of the
// manifest, the schema files strict importers validate it against, and a
// content check that refuses to package a broken sheet.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { promises as fs } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { siteRoot } from "./support/game_page.js";
import { addedConditionFiles, packManifest, writePack } from "./support/packs.js";

const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
const native = process.env.PEDIACHIR_NATIVE_ASSETS ?? path.join(repository, "build-native-assets");
const env = { ...process.env, PEDIACHIR_WEB_SITE: siteRoot, PEDIACHIR_NATIVE_ASSETS: native };

let work;
before(async () => { work = await fs.mkdtemp(path.join(os.tmpdir(), "pediachir-scorm-package-")); });
after(async () => { await fs.rm(work, { recursive: true, force: true }); });

const packageWith = (args, zip) => spawnSync(path.join(repository, "tools/scorm-package.sh"), [...args, zip],
  { env, encoding: "utf8" });
const manifestOf = (zip) => execFileSync("python3", ["-c",
  "import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('imsmanifest.xml').decode())", zip],
{ encoding: "utf8" });
const masteryScores = (manifest) => [...manifest.matchAll(/<adlcp:masteryscore>([^<]*)<\/adlcp:masteryscore>/g)]
  .map((m) => m[1]);

test("the manifest's item carries the teacher's mastery score: 75 unless told, none on request; a bad one is refused", () => {
  const cases = [
    { args: [], scores: ["75"] },
    { args: ["--mastery-score", "60"], scores: ["60"] },
    { args: ["--mastery-score", "none"], scores: [] },
  ];
  for (const { args, scores } of cases) {
    const zip = path.join(work, `mastery-${args.join("-") || "default"}.zip`);
    const run = packageWith(args, zip);
    assert.equal(run.status, 0, run.stderr);
    const manifest = manifestOf(zip);
    assert.deepEqual(masteryScores(manifest), scores, args.join(" "));
    // SCORM 1.2 places it in the item, after its title.
    if (scores.length) assert.match(manifest, /<item [^>]*>\s*<title>[^<]*<\/title>\s*<adlcp:masteryscore>/);
  }
  for (const bad of ["150", "trois", "-1"]) {
    const zip = path.join(work, `bad-${bad}.zip`);
    const run = packageWith(["--mastery-score", bad], zip);
    assert.equal(run.status, 2, bad);
    assert.match(run.stderr, /--mastery-score/);
  }
});

test("a broken sheet makes no package: the script stops with the content check's own line", async () => {
  const broken = path.join(work, "assets");
  await fs.cp(path.join(native, "assets"), broken, { recursive: true });
  const sheet = path.join(broken, "pathologies", "Appendicectomie.json");
  await fs.writeFile(sheet, (await fs.readFile(sheet, "utf8")).replace('"coché"', '"coche"'));
  const check = spawnSync(path.join(native, "src/pediachir-sim"), ["--check-content", "--assets", broken], { encoding: "utf8" });
  const line = check.stdout.split("\n").find((l) => l.includes("Appendicectomie.json"));
  assert.ok(line, check.stdout);

  const zip = path.join(work, "refused.zip");
  const run = packageWith(["--assets", broken], zip);
  assert.equal(run.status, 1);
  assert.ok(run.stderr.includes(line), run.stderr);
  assert.match(run.stderr, /le paquet n'est pas construit/);
  await assert.rejects(fs.access(zip));
});

test("the package holds SCORM 1.2's schema files at its root, as published, and its manifest validates against them", async () => {
  const zip = path.join(work, "schemas.zip");
  const run = packageWith([], zip);
  assert.equal(run.status, 0, run.stderr);
  const unpacked = path.join(work, "schemas");
  execFileSync("python3", ["-m", "zipfile", "-e", zip, unpacked]);
  // The published files, byte for byte: strict importers compare nothing less.
  execFileSync("sha256sum", ["--quiet", "--strict", "-c", path.join(repository, "tools/scorm-schemas.sha256")],
    { cwd: unpacked });
  const manifest = path.join(unpacked, "imsmanifest.xml");
  const located = /xsi:schemaLocation="([^"]*)"/.exec(await fs.readFile(manifest, "utf8"))[1].trim().split(/\s+/);
  assert.deepEqual(located, ["http://www.imsproject.org/xsd/imscp_rootv1p1p2", "imscp_rootv1p1p2.xsd",
    "http://www.imsglobal.org/xsd/imsmd_rootv1p2p1", "imsmd_rootv1p2p1.xsd",
    "http://www.adlnet.org/xsd/adlcp_rootv1p2", "adlcp_rootv1p2.xsd"]);
  // The three namespaces at once, from the package's own files.
  const all = path.join(unpacked, "pediachir-all.xsd");
  const imports = [];
  for (let n = 0; n < located.length; n += 2) {
    imports.push(`<xsd:import namespace="${located[n]}" schemaLocation="${located[n + 1]}"/>`);
  }
  await fs.writeFile(all, `<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema">${imports.join("")}</xsd:schema>`);
  const validation = spawnSync("xmllint", ["--noout", "--schema", all, manifest], { encoding: "utf8" });
  assert.equal(validation.status, 0, validation.stderr);
  assert.match(validation.stderr, /imsmanifest\.xml validates/);
});

test("a pack given with --pack is inside the package, in the page's file table, and the built site is left as it was", async () => {
  const files = await addedConditionFiles();
  const pack = path.join(work, "ajout.zip");
  writePack(pack, files);
  const zip = path.join(work, "with-pack.zip");
  const siteTable = await fs.readFile(path.join(siteRoot, "game-files.json"), "utf8");
  const run = packageWith(["--pack", pack], zip);
  assert.equal(run.status, 0, run.stderr);
  assert.match(run.stderr + run.stdout, /paquet « Torsion de l'ovaire » de IFSI \(2026-03-14\) pris/);

  const listing = JSON.parse(execFileSync("python3", ["-c", `
import json, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
print(json.dumps({"names": z.namelist(), "table": json.loads(z.read("game-files.json")),
                  "manifest": z.read("imsmanifest.xml").decode(), "files": z.read("site-files.js").decode()}))`, zip],
  { encoding: "utf8", maxBuffer: 64 * 1024 * 1024 }));
  for (const [name, text] of Object.entries(files)) {
    if (name === "pack.json") continue;
    if (name.startsWith("assets/sprites/Résumer/")) {
      // The summary sheets stay files of their own, listed in the manifest and for the offline cache.
      assert.ok(listing.names.includes(name), name);
      assert.ok(listing.manifest.includes(name), name);
      assert.ok(listing.files.includes(JSON.stringify(name)), name);
    } else {
      assert.equal(listing.table[name], text, name);
    }
  }
  assert.ok(!listing.names.includes("pack.json"));
  assert.equal(await fs.readFile(path.join(siteRoot, "game-files.json"), "utf8"), siteTable);
});

test("a bad pack makes no package: its lines are shown", async () => {
  const pack = path.join(work, "mauvais.zip");
  writePack(pack, { "pack.json": packManifest, "assets/scenes/jeu.js": "alert(1)" });
  const zip = path.join(work, "bad-pack.zip");
  const run = packageWith(["--pack", pack], zip);
  assert.equal(run.status, 1);
  assert.ok(run.stderr.includes(`${pack} : assets/scenes/jeu.js : fichier « .js » refusé`), run.stderr);
  assert.match(run.stderr, /le paquet n'est pas construit/);
  await assert.rejects(fs.access(zip));
});
