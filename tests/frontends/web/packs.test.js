// Packs on the web page: a bad pack listed beside the site is refused whole,
// with its lines on screen, and the game stays as it was; a condition made in
// the editor from a model, exported and listed beside a SCORM package, plays
// on the platform and counts in its grade.
import assert from "node:assert/strict";
import { promises as fs } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { chromium } from "playwright-core";
import { writeZip } from "../../../web/js/packs/zip.js";
import { sheetScoreKeys } from "./support/conditions.js";
import { openEditor } from "./support/editor_page.js";
import { chromiumFlags, chromiumPath, openGame, playScript, siteRoot } from "./support/game_page.js";
import { openOnPlatform, servePlatform } from "./support/lms_page.js";
import { serveSite } from "./support/static_server.js";

const sheetPath = "assets/pathologies/HernieInguinale.json";
const sheetText = await fs.readFile(new URL(`../../../${sheetPath}`, import.meta.url), "utf8");
const sheet = JSON.parse(sheetText);
const changedLabel = "Hernie de l'aine";
const manifest = { title: "Hernie revue", author: "IFSI de Rouen", date: "2026-01-05", gameVersion: "0.1.0" };
const goodFiles = [
  ["pack.json", JSON.stringify(manifest)],
  [sheetPath, JSON.stringify({ ...sheet, accueil: { ...sheet.accueil, "libellé": changedLabel } }, null, 2)],
];

// The zip with one entry's size in its central directory said as `size` (a picture claiming 200 MB).
async function claimingSize(files, name, size, { deflate = false } = {}) {
  const bytes = await writeZip(files, { deflate });
  const view = new DataView(bytes.buffer);
  const wanted = new TextEncoder().encode(name);
  for (let at = 0; at + 46 < bytes.length; at++) {
    if (view.getUint32(at, true) !== 0x02014b50) continue;
    const length = view.getUint16(at + 28, true);
    if (Buffer.from(bytes.subarray(at + 46, at + 46 + length)).equals(Buffer.from(wanted))) view.setUint32(at + 24, size, true);
  }
  return bytes;
}

let browser;
let site;
before(async () => {
  site = await serveSite(siteRoot);
  browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumFlags });
});
after(async () => {
  await browser.close();
  await site.close();
});

// The game page with `zip` listed beside the site as packs/x.zip.
async function gameWithListedPack(zip) {
  const game = await openGame({ browser, site });
  await game.page.route("**/packs/index.json", (route) => route.fulfill({ json: { packs: ["x.zip"] } }));
  await game.page.route("**/packs/x.zip", (route) => route.fulfill({ body: Buffer.from(zip), contentType: "application/zip" }));
  // Once every file of the first visit is in, so that no download is cut short.
  await game.reload();
  return game;
}

const labelsShown = async (game) => (await game.page.evaluate(() => window.pediachir.drawnTexts())).map(({ text }) => text);

// The lines are the desktop's for the same fault, whole: tests/packs/listed_pack_test.cpp gives
// them by the desktop's reader and by the content module's entry points alike.
const badPacks = [
  { fault: "a path leaving its folder", files: [...goodFiles, ["assets/../../sortie.json", "{}"]],
    line: "x.zip : assets/../../sortie.json : le chemin sort du dossier du paquet (« .. ») : refusé" },
  { fault: "a script file", files: [...goodFiles, ["assets/sprites/Piege.js", "alert(1)"]],
    line: "x.zip : assets/sprites/Piege.js : fichier « .js » refusé : un paquet ne porte que des données (sous assets/sprites/ : .svg, .png, .webp)" },
  { fault: "a page named as a picture", files: [...goodFiles, ["assets/sprites/Faux.png", "<html><script>alert(1)</script>"]],
    line: "x.zip : assets/sprites/Faux.png : contenu refusé : pas une image PNG" },
  { fault: "a broken sheet", files: [goodFiles[0], [sheetPath, goodFiles[1][1].replace('"cases gardées": 6,', '"cases gardées": 6')]],
    line: /^x\.zip : assets\/pathologies\/HernieInguinale\.json : ligne \d+ : .*virgule/ },
  { fault: "a picture claiming 200 MB", zip: () => claimingSize([...goodFiles, ["assets/sprites/Grande.png", "png"]], "assets/sprites/Grande.png", 200 << 20),
    line: "x.zip : assets/sprites/Grande.png : 200 Mio une fois décompressé, au-delà de 20 Mio par fichier : non lu" },
  // A megabyte of zeros under a directory that claims a kilobyte: inflating stops at the kilobyte.
  { fault: "a stream bigger than it claims",
    zip: () => claimingSize([...goodFiles, ["assets/sprites/Menteur.png", new Uint8Array(1 << 20)]], "assets/sprites/Menteur.png", 1024, { deflate: true }),
    line: "x.zip : assets/sprites/Menteur.png : plus gros une fois décompressé que ce qu'il déclare : non lu" },
  { fault: "bytes that are no zip", zip: async () => new TextEncoder().encode("PK\u0003\u0004 pas un zip"),
    line: "x.zip : pas un fichier zip (fin de l'archive introuvable)" },
];

for (const bad of badPacks) {
  test(`a pack with ${bad.fault} is refused whole with its line, and the game is as it was`, async () => {
    const zip = bad.zip ? await bad.zip() : await writeZip(bad.files);
    const game = await gameWithListedPack(zip);
    const notice = (await game.page.textContent("#pack-notice")).split("\n");
    const faults = notice.length - 1;
    assert.equal(notice.at(-1), `x.zip : paquet refusé (${faults} ${faults > 1 ? "problèmes" : "problème"}) : rien n'en est pris`);
    assert.ok(notice.slice(0, -1).some((line) => (typeof bad.line === "string" ? line === bad.line : bad.line.test(line))),
      notice.join("\n"));
    assert.ok(!(await labelsShown(game)).includes(changedLabel));
    assert.deepEqual(await game.page.evaluate(async () => (await import("./js/packs/pack_store.js")).storedPacks()), []);
    await game.close();
  });
}

test("the same pack, whole and right, is taken in from the listing and its change is on the home screen", async () => {
  const game = await gameWithListedPack(await writeZip(goodFiles));
  assert.equal(await game.page.textContent("#pack-notice"), "");
  assert.ok((await labelsShown(game)).includes(changedLabel));
  assert.deepEqual(game.problems, []);
  await game.close();
});

test("a condition made in the editor from a model, exported and listed beside the SCORM package, counts in the platform's grade", async () => {
  const name = "HernieOmbilicale";
  const editor = await openEditor({ browser, site });
  await editor.page.selectOption("#model", "nouveau-ne");
  await editor.page.fill("#new-name", name);
  await editor.page.click("#create");
  await editor.page.waitForFunction(() => window.pediachirEditor.checks > 0);
  // The model's right places are not this condition's: each zone's name is left to write, as the check says beside the drawing.
  const names = editor.page.locator(".place-names input");
  assert.deepEqual(await names.evaluateAll((inputs) => inputs.map((i) => i.value)), ["", ""]);
  const said = await editor.page.locator(".places-heard .lines li").allTextContents();
  assert.deepEqual(said.map((line) => /^À corriger : la zone juste « (\w+) » coupe .* donner à la zone le nom de sa place/.exec(line)?.[1]),
    ["ZoneReponse1", "ZoneReponse2"], said.join("\n"));
  assert.equal(await editor.page.textContent("#summary"), "Contrôle : 2 problèmes à corriger.");
  await names.nth(0).fill("au-dessus du pli de l'aine droit de l'enfant");
  await names.nth(1).fill("au-dessus du pli de l'aine gauche de l'enfant");
  await editor.checked();
  assert.equal(await editor.page.textContent("#summary"), "Contrôle : aucun problème.");
  const exported = await (await editor.exportPack()).path();
  // Built with a synchronous child process: only once the download is in.
  const platform = await servePlatform();
  try {
    await fs.mkdir(path.join(platform.root, "package/packs"), { recursive: true });
    await fs.copyFile(exported, path.join(platform.root, "package/packs/ombilic.zip"));
    await fs.writeFile(path.join(platform.root, "package/packs/index.json"), JSON.stringify({ packs: ["ombilic.zip"] }));
    await editor.close();

    const session = await openOnPlatform(browser, platform, { start: { core: { student_id: "etudiant-3" } } });
    await session.advance(1);
    await session.press(`Bouton${name}`);
    await session.advance(0.5);
    assert.equal(await session.sceneName(), `${name}Accueil`);
    const script = await fs.readFile(new URL("../../../scripts/hernie_inguinale_juste.txt", import.meta.url), "utf8");
    await playScript(session, script.split(/^dump$/m)[0]);
    await session.press("ButtonAccueil");
    await session.advance(0.5);
    const cmi = await session.cmi();
    // Four points out of four for each condition of the game and the one added.
    assert.equal(cmi.core.score.raw, String(Math.round((4 * 100) / (4 * (sheetScoreKeys().length + 1)))));
    assert.deepEqual(Object.values(cmi.interactions).map(({ id, result }) => [id, result]), [
      [`${name}-CestOu`, "correct"], [`${name}-CestQuoi`, "correct"], [`${name}-QuelsSignes`, "correct"],
      [`${name}-QuelleSurveillance`, "correct"]]);
    assert.deepEqual(session.problems, []);
    await session.close();
  } finally {
    await platform.close();
  }
});

test("a pack dropped on the game page is checked, kept, and the game starts again with it", async () => {
  const game = await openGame({ browser, site });
  await game.page.waitForFunction(() => window.pediachir.complete);
  const zip = Buffer.from(await writeZip(goodFiles)).toString("base64");
  const reloaded = game.page.waitForEvent("load");
  await game.page.evaluate((base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const transfer = new DataTransfer();
    transfer.items.add(new File([bytes], "hernie.zip", { type: "application/zip" }));
    document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, zip);
  await reloaded;
  await game.page.waitForFunction(() => window.pediachir && window.pediachir.ready);
  assert.ok((await labelsShown(game)).includes(changedLabel));
  assert.deepEqual((await game.page.evaluate(async () => (await import("./js/packs/pack_store.js")).storedPacks()))
    .map(({ manifest: m }) => m.title), [manifest.title]);
  assert.deepEqual(game.problems, []);
  await game.close();
});
