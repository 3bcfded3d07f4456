// The editor page: a condition opened, a box's text and its key changed, the
// content check's line beside the field as one types, the preview playing the
// change, the export; the exported pack taken in by a fresh browser's game.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { promises as fs } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { chromium } from "playwright-core";
import { audit } from "./support/audit.js";
import { chromiumFlags, chromiumPath, openEditor, siteRoot } from "./support/editor_page.js";
import { openGame, playScript } from "./support/game_page.js";
import { serveSite } from "./support/static_server.js";

const sheet = JSON.parse(await fs.readFile(new URL("../../../assets/pathologies/HernieInguinale.json", import.meta.url), "utf8"));
const texts = JSON.parse(await fs.readFile(new URL("../../../assets/texts/HernieInguinale.json", import.meta.url), "utf8"));

let browser;
let site;
let work;
before(async () => {
  site = await serveSite(siteRoot);
  browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumFlags });
  work = await fs.mkdtemp(path.join(os.tmpdir(), "pediachir-editor-"));
});
after(async () => {
  await browser.close();
  await site.close();
  await fs.rm(work, { recursive: true, force: true });
});

const zipNames = (file) => execFileSync("python3", ["-c",
  "import sys, zipfile; print('\\n'.join(zipfile.ZipFile(sys.argv[1]).namelist()))", file], { encoding: "utf8" })
  .trim().split("\n");
const zipText = (file, name) => execFileSync("python3", ["-c",
  "import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode())", file, name],
{ encoding: "utf8" });

// The key's first box the sheet wants checked, and one it wants unchecked, in the definition question.
const rightBox = sheet["clé CestQuoi"].indexOf("coché") + 1;
const wrongBox = sheet["clé CestQuoi"].indexOf("non coché") + 1;

// The verdict the game gave the last check-box answer, as its badge is announced.
async function verdictOf(preview) {
  const { sounds } = await preview.status();
  return sounds.map(({ clip }) => clip).filter((clip) => /Bravo|Perdu/.test(clip)).at(-1);
}

let exported;

test("a box's text and its key changed in the editor: the check's line comes and goes beside the box, the preview plays the new key, and the export holds the change", async () => {
  const editor = await openEditor({ browser, site });
  await editor.open("HernieInguinale");
  const { page } = editor;
  assert.equal(await page.textContent("#summary"), "Contrôle : aucun problème.");

  // A slip of typography, written as a keyboard writes it: the line shows under that box alone.
  const newText = "Une tuméfaction de l'aine qui grossit aux pleurs ?";
  const box = editor.box("CestQuoi", wrongBox);
  await box.locator("input[type=text]").fill(newText);
  await editor.checked();
  const lines = box.locator(".lines li");
  const said = await lines.allTextContents();
  assert.equal(said.length, 1, said.join("\n"));
  assert.match(said[0], /^À corriger : espace fine insécable attendue avant « \? », trouvé une espace ordinaire : « .*pleurs \? »$/);
  assert.equal(await page.locator(".lines li.problem").count(), 1);
  assert.match(await page.textContent("#summary"), /1 problème à corriger/);
  await page.click("#mend");
  await editor.checked();
  assert.deepEqual(await lines.allTextContents(), []);
  assert.equal(await box.locator("input[type=text]").inputValue(), newText.replace(" ?", "\u202f?"));

  // The key: that box becomes the right one, the sheet's right box a wrong one.
  await box.locator("input[type=checkbox]").check();
  await editor.box("CestQuoi", rightBox).locator("input[type=checkbox]").uncheck();
  await page.fill(`#${await page.locator("label:text-is(\"Libellé sur l'écran d'accueil\")").getAttribute("for")}`,
    "Hernie de l'aine");

  // The preview opens on the first question with the change, and plays it.
  let preview = await editor.previewed();
  assert.equal((await preview.status()).sceneName, sheet["scène"]);
  await preview.advance(1.5);
  await preview.press("ZoneReponse1");
  await preview.advance(5.2);
  await preview.press("Button2");
  await preview.advance(0.5);
  await preview.press(`CaseAcocher${wrongBox}`);
  await preview.press("BoutonValider");
  await preview.advance(0.2);
  assert.equal(await verdictOf(preview), "Bravo");
  assert.ok((await preview.frame.evaluate(() => window.pediachir.drawnTexts().map(({ text }) => text)))
    .includes(newText.replace(" ?", "\u202f?")));

  // Played again, from the first question: the box the game's sheet wants is now wrong.
  preview = await editor.previewed(() => page.click("#replay"));
  await preview.advance(1.5);
  await preview.press("ZoneReponse1");
  await preview.advance(5.2);
  await preview.press("Button2");
  await preview.advance(0.5);
  await preview.press(`CaseAcocher${rightBox}`);
  await preview.press("BoutonValider");
  await preview.advance(0.2);
  assert.equal(await verdictOf(preview), "Perdu");

  // The export: the manifest, and the two files that changed, nothing else.
  const download = await editor.exportPack();
  exported = path.join(work, download.suggestedFilename());
  await download.saveAs(exported);
  assert.deepEqual(zipNames(exported), ["pack.json", "assets/pathologies/HernieInguinale.json", "assets/texts/HernieInguinale.json"]);
  const manifest = JSON.parse(zipText(exported, "pack.json"));
  assert.deepEqual(Object.keys(manifest).sort(), ["author", "date", "gameVersion", "title"]);
  assert.equal(manifest.author, "IFSI de Rouen");
  assert.equal(manifest.date, "2026-01-05");
  assert.match(manifest.gameVersion, /^\d+\.\d+\.\d+$/);
  const packedSheet = JSON.parse(zipText(exported, "assets/pathologies/HernieInguinale.json"));
  const expectedKey = [...sheet["clé CestQuoi"]];
  expectedKey[wrongBox - 1] = "coché";
  expectedKey[rightBox - 1] = "non coché";
  assert.deepEqual(packedSheet["clé CestQuoi"], expectedKey);
  // The mending button went over every field: the sheet's prompts lost their three dots.
  const mended = (key) => ({ [key]: sheet[key].replace("...", "…") });
  assert.deepEqual({ ...packedSheet, "clé CestQuoi": sheet["clé CestQuoi"], accueil: sheet.accueil },
    { ...sheet, ...mended("consigne de localisation"), ...mended("explication de localisation, mauvaise réponse") });
  assert.equal(packedSheet.accueil["libellé"], "Hernie de l'aine");
  const packedTexts = JSON.parse(zipText(exported, "assets/texts/HernieInguinale.json"));
  assert.deepEqual(packedTexts, { ...texts, [`CestQuoi.${wrongBox}`]: newText.replace(" ?", "\u202f?") });
  assert.deepEqual(editor.problems, []);
  await editor.close();
});

// The script of a right play of the hernia, with the definition's box the pack made right.
async function rightPlayWithPack() {
  const script = await fs.readFile(new URL("../../../scripts/hernie_inguinale_juste.txt", import.meta.url), "utf8");
  const [before, rest] = script.split("press-object Button2\n");
  return `${before}press-object Button2\n${rest.replace(`press-object CaseAcocher${rightBox}\n`, `press-object CaseAcocher${wrongBox}\n`)}`;
}

test("the pack imported in a fresh browser: the editor refuses nothing, its game's home screen shows the change and the quiz plays to 4 with the new key", async () => {
  assert.ok(exported, "no pack exported by the test before");
  const game = await openGame({ browser, site });
  const labelsShown = async () => (await game.page.evaluate(() => window.pediachir.drawnTexts())).map(({ text }) => text);
  assert.ok(!(await labelsShown()).includes("Hernie de l'aine"));

  const editor = await openEditor({ browser, site }, { context: game.context });
  await editor.page.setInputFiles("#import", exported);
  await editor.page.waitForFunction(() => window.pediachirEditor.checks > 0);
  assert.match(await editor.page.textContent("#status"), /ouvert : « HernieInguinale »/);
  assert.equal(await editor.page.textContent("#pack-author"), "");
  assert.equal(await editor.page.inputValue("#pack-author"), "IFSI de Rouen");
  assert.deepEqual(await editor.page.locator("#installed li").allTextContents(), ["Aucun."]);
  await editor.page.click("#install");
  await editor.page.waitForFunction(() => /installé/.test(document.getElementById("status").textContent));
  const title = await editor.page.inputValue("#pack-title-field");
  assert.deepEqual(await editor.page.locator("#installed li").allTextContents(), [`« ${title} » de IFSI de Rouen (2026-01-05) Retirer`]);
  assert.deepEqual(editor.problems, []);

  await game.reload();
  assert.ok((await labelsShown()).includes("Hernie de l'aine"), (await labelsShown()).join(" | "));
  await game.press(sheet.accueil.bouton);
  await game.advance(0.5);
  assert.equal(await game.sceneName(), sheet["scène"]);
  await playScript(game, (await rightPlayWithPack()).split(/^dump$/m)[0]);
  await game.press("ButtonAccueil");
  await game.advance(0.5);
  assert.equal((await game.settings())[`${sheet.Pathologie}Score`], 4);

  // Taken out again in the editor: the game starts without it.
  await editor.page.click(`[aria-label="Retirer le paquet « ${title} »"]`);
  await editor.page.waitForFunction(() => /retiré/.test(document.getElementById("status").textContent));
  assert.deepEqual(await editor.page.locator("#installed li").allTextContents(), ["Aucun."]);
  await editor.close();
  await game.reload();
  assert.ok(!(await labelsShown()).includes("Hernie de l'aine"));
  assert.deepEqual(game.problems, []);
  await game.close();
});

test("a zone drawn on the figure by keys and by pointer, and its place named: a press tried there is right and heard by that name, one on the old zone wrong; the preview takes it and the export's scene holds it", async () => {
  const places = JSON.parse(await fs.readFile(new URL("../../../assets/texts/Lieux.json", import.meta.url), "utf8"));
  const gameScene = JSON.parse(await fs.readFile(new URL(`../../../assets/scenes/${sheet["scène"]}.json`, import.meta.url), "utf8"));
  const gameZones = gameScene.objects.find((o) => /Silhouette/.test(o.include ?? "")).override.CestOuQuestion.children;
  const editor = await openEditor({ browser, site });
  await editor.open("HernieInguinale");
  const { page } = editor;
  const figure = page.locator("svg.figure");
  const names = page.locator(".place-names input");
  const placeLines = page.locator(".places-heard .lines li");
  const heard = page.locator(".places-heard .heard li");
  // Each zone's name is the place its label names.
  const gameNames = gameZones.map(({ label }) => places[label.slice(1)]);
  assert.deepEqual(await names.evaluateAll((inputs) => inputs.map((i) => i.value)), gameNames);
  assert.deepEqual((await heard.allTextContents()).slice(0, 2), gameNames.map((n) => `${n} (lieu juste)`));

  // A zone whose name is taken away cuts the body's places: the check's line shows beside the drawing.
  const first = page.getByLabel("Nom du lieu juste (zone 1)", { exact: true });
  await first.fill("");
  await editor.checked();
  let said = await placeLines.allTextContents();
  assert.equal(said.length, 1, said.join("\n"));
  assert.match(said[0], /^À corriger : la zone juste « ZoneReponse1 » coupe (la place|les places) « .+ » : une place est toute juste ou toute fausse ; donner à la zone le nom de sa place \(« label »\)$/);
  assert.equal(await page.textContent("#summary"), "Contrôle : 1 problème à corriger.");
  assert.ok(!(await heard.allTextContents()).includes(`${gameNames[0]} (lieu juste)`));
  // Named again, the line goes.
  await first.fill(gameNames[0]);
  await editor.checked();
  assert.deepEqual(await placeLines.allTextContents(), []);
  assert.equal(await page.textContent("#summary"), "Contrôle : aucun problème.");

  await page.click("text=Effacer les zones");
  assert.equal(await names.count(), 0);
  // Three corners by keys from the middle, the fourth by a press on the picture.
  await figure.focus();
  const keys = ["ArrowLeft", "ArrowLeft", "ArrowLeft", "ArrowLeft", "ArrowUp", "ArrowUp", "ArrowUp", "ArrowUp", "Enter",
    ...Array(8).fill("ArrowRight"), "Enter", ...Array(8).fill("ArrowDown"), "Enter"];
  for (const key of keys) await page.keyboard.press(key);
  // The picture's own coordinates run down: the corner (-20, -20) of the scene is (-20, 20) there.
  const corner = await figure.evaluate((svg) => {
    const at = new DOMPoint(-20, 20).matrixTransform(svg.getScreenCTM());
    return { x: at.x, y: at.y };
  });
  await page.mouse.click(corner.x, corner.y);
  assert.equal(await page.textContent(".where"), "Coin 4 posé.");
  // Not named yet: the square cuts the place around the navel, as the check says beside the drawing.
  const nameField = page.getByLabel("Nom du lieu juste", { exact: true });
  assert.equal(await nameField.inputValue(), "");
  await editor.checked();
  said = await placeLines.allTextContents();
  assert.equal(said.length, 1, said.join("\n"));
  assert.match(said[0], new RegExp(`^À corriger : la zone juste « ZoneReponse1 » coupe la place « ${places["Lieux.Ombilic"]} » : .*donner à la zone le nom de sa place`));
  const name = "le milieu du ventre, autour du nombril";
  await nameField.fill(name);
  await editor.checked();
  assert.deepEqual(await placeLines.allTextContents(), []);
  assert.equal(await page.textContent("#summary"), "Contrôle : aucun problème.");
  assert.equal((await heard.allTextContents())[0], `${name} (lieu juste)`);

  await page.check("text=Essayer un appui");
  await figure.focus();
  // The aim is where the press put it, the last corner: back to the middle.
  for (const key of [...Array(4).fill("ArrowRight"), ...Array(4).fill("ArrowUp"), "Enter"]) await page.keyboard.press(key);
  assert.equal(await page.textContent(".where"), `Appui « ${name} » : bonne réponse.`);
  // (-40, -30), in the game's zone of the child's right groin: wrong now, and heard as the body's place there.
  for (const key of [...Array(8).fill("ArrowLeft"), ...Array(6).fill("ArrowDown"), "Enter"]) await page.keyboard.press(key);
  assert.equal(await page.textContent(".where"), `Appui « ${places["Lieux.BasVentreDroit"]} » : mauvaise réponse.`);

  const preview = await editor.previewed();
  await preview.advance(1.5);
  await preview.press("ZoneReponse1");
  await preview.advance(0.2);
  assert.equal(await verdictOf(preview), "Bravo");

  const file = path.join(work, "zone.zip");
  await editor.exportPack(file);
  const scene = JSON.parse(zipText(file, `assets/scenes/${sheet["scène"]}.json`));
  const silhouette = scene.objects.find((o) => /Silhouette/.test(o.include ?? ""));
  assert.deepEqual(silhouette.override.CestOuQuestion.children, [
    { name: "ZoneReponse1", tag: "CestOuClickOk", label: "@CestOu.Lieu1", position: [0, 0],
      collider: { polygon: [[-20, 20], [20, 20], [20, -20], [-20, -20]] } },
  ]);
  assert.equal(JSON.parse(zipText(file, "assets/texts/HernieInguinale.json"))["CestOu.Lieu1"], name);
  assert.deepEqual(editor.problems, []);
  await editor.close();
});

test("the editor with a condition open passes the accessibility audit, and the keyboard reaches every field, tick and button", async () => {
  const editor = await openEditor({ browser, site });
  await editor.open("HernieInguinale");
  const { page } = editor;
  // A line of the check shown, so that the audit sees them too.
  await editor.box("QuelsSignes", 1).locator("input[type=text]").fill("Une bourse vide ?");
  await editor.checked();
  // The preview settled first: a game still starting in its frame would change the page under the audit and the keys.
  await editor.previewed();
  const audited = await audit(page);
  assert.deepEqual(audited.violations.map(({ id, nodes }) => `${id} : ${nodes.map((n) => n.target.join(" ")).join(", ")}`), []);

  const controls = await page.$$eval("input, textarea, select, button, svg[tabindex], iframe",
    (all) => all.filter((e) => !e.disabled && e.offsetParent !== null || e.tagName === "svg").map((e) => e.id || e.getAttribute("aria-label") || e.textContent));
  await page.focus("#condition");
  const reached = new Set();
  for (let n = 0; n < controls.length * 2 + 10; n++) {
    reached.add(await page.evaluate(() => {
      const e = document.activeElement;
      return e.id || e.getAttribute("aria-label") || e.textContent;
    }));
    await page.keyboard.press("Tab");
  }
  // A group of radio buttons takes one Tab, its other choice the arrows.
  assert.ok(controls.every((c) => c.length > 0), "a control without a name");
  assert.deepEqual(controls.filter((c) => !reached.has(c)), controls.filter((c) => /-try$/.test(c)));
  assert.equal(controls.filter((c) => /-try$/.test(c)).length, 1);
  await editor.close();
});

test("a line of the summary sheet edited: its typography is checked beside it, and the export holds the drawing with that line alone changed", async () => {
  const drawingPath = `assets/sprites/${sheet.accueil["résumé"]}.svg`;
  const drawing = await fs.readFile(new URL(`../../../assets/summaries/${path.basename(drawingPath)}`, import.meta.url), "utf8");
  const editor = await openEditor({ browser, site });
  await editor.open("HernieInguinale");
  const { page } = editor;
  const summary = editor.question("Fiche résumé");
  const first = summary.locator(".field").nth(1);
  const before = await first.locator("input").inputValue();
  assert.ok(drawing.includes(`>${before}<`), before);
  await first.locator("input").fill("Fiche : résumé");
  await editor.checked();
  assert.deepEqual(await first.locator(".lines li").allTextContents(),
    ["À corriger : espace insécable attendue avant « : », trouvé une espace ordinaire : « Fiche : résumé »"]);
  await first.locator("input").fill("Fiche\u00a0: résumé");
  await editor.checked();
  assert.deepEqual(await first.locator(".lines li").allTextContents(), []);

  const file = path.join(work, "resume.zip");
  await editor.exportPack(file);
  assert.deepEqual(zipNames(file), ["pack.json", drawingPath]);
  assert.equal(zipText(file, drawingPath), drawing.replace(`>${before}<`, ">Fiche\u00a0: résumé<"));
  assert.deepEqual(editor.problems, []);
  await editor.close();
});

test("a box added to the signs question: the scene shows one more, the key and the texts follow, and the preview plays it", async () => {
  const scene = JSON.parse(await fs.readFile(new URL(`../../../assets/scenes/${sheet["scène"]}.json`, import.meta.url), "utf8"));
  const shown = scene.include[0].with.signes;
  const editor = await openEditor({ browser, site });
  await editor.open("HernieInguinale");
  const { page } = editor;
  await page.click('[aria-label="Ajouter une case à « Quels signes ? »"]');
  const added = editor.question("Quels signes ?").locator(`.box:has(label:text-is("Case ${shown + 1}"))`);
  await added.locator("input[type=text]").fill("Une tuméfaction de l'aine douloureuse et dure");
  await added.locator("input[type=checkbox]").check();
  await editor.checked();
  assert.equal(await page.textContent("#summary"), "Contrôle : aucun problème.");

  // Played in the preview up to the signs question: the new box is there and counts in the key.
  const preview = await editor.previewed();
  await preview.advance(1.5);
  await preview.press("ZoneReponse1");
  await preview.advance(5.2);
  await preview.press("Button2");
  await preview.advance(0.5);
  await preview.press(`CaseAcocher${rightBox}`);
  await preview.press("BoutonValider");
  await preview.advance(5.2);
  await preview.press("Button3");
  await preview.advance(0.5);
  for (const [n, rule] of sheet["clé QuelsSignes"].entries()) if (rule === "coché") await preview.press(`CaseAcocher${n + 1}`);
  await preview.press(`CaseAcocher${shown + 1}`);
  await preview.press("BoutonValider");
  await preview.advance(0.2);
  assert.equal(await verdictOf(preview), "Bravo");

  const file = path.join(work, "case.zip");
  await editor.exportPack(file);
  const packedScene = JSON.parse(zipText(file, `assets/scenes/${sheet["scène"]}.json`));
  assert.deepEqual(packedScene, { ...scene, include: [{ ...scene.include[0], with: { ...scene.include[0].with, signes: shown + 1 } }] });
  const key = [...sheet["clé QuelsSignes"]];
  key[shown] = "coché";
  assert.deepEqual(JSON.parse(zipText(file, "assets/pathologies/HernieInguinale.json"))["clé QuelsSignes"], key);
  assert.equal(JSON.parse(zipText(file, "assets/texts/HernieInguinale.json"))[`QuelsSignes.${shown + 1}`],
    "Une tuméfaction de l'aine douloureuse et dure");

  await page.click('[aria-label="Enlever la dernière case à « Quels signes ? »"]');
  await editor.checked();
  assert.equal(await editor.question("Quels signes ?").locator(".box").count(), shown);
  assert.deepEqual(editor.problems, []);
  await editor.close();
});

test("the item-writing advice shows beside its question as advice, not as a problem to mend", async () => {
  const editor = await openEditor({ browser, site });
  await editor.open("HernieInguinale");
  const { page } = editor;
  const question = editor.question("C'est quoi ?");
  // The sheet's right box keeps its sentence; the wrong ones become a few words.
  for (const n of [1, 2, 3, 4].filter((n) => n !== rightBox)) await editor.box("CestQuoi", n).locator("input[type=text]").fill(`Un kyste ${n}`);
  await editor.checked();
  const advice = await question.locator("> .lines li.advice").allTextContents();
  assert.ok(advice.some((line) => /^Conseil : les bonnes réponses sont nettement plus longues que les fausses/.test(line)), advice.join("\n"));
  assert.equal(await page.textContent("#summary"), "Contrôle : aucun problème.");
  assert.deepEqual(editor.problems, []);
  await editor.close();
});
