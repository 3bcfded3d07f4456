// The web game without a pointer: the appendicitis quiz played by keys alone,
// what the page then offers to assistive technology, and an accessibility
// audit of the home screen, a question and the summary viewer.
import assert from "node:assert/strict";
import { promises as fs } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { audit } from "./support/audit.js";
import { openGame, startBrowser } from "./support/game_page.js";
import { homeLabels } from "./support/conditions.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
const readJson = async (relative) => JSON.parse(await fs.readFile(path.join(root, relative), "utf8"));
let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

const frame = 1000 / 60;
const crosshairStep = 10, crosshairLongStep = 50;

async function press(game, key) {
  await game.page.keyboard.press(key);
  await game.page.clock.runFor(Math.ceil(2 * frame));
}

// Tab until the named object has the keyboard focus.
async function focusByTab(game, name) {
  for (let i = 0; i < 40; ++i) {
    if (await game.page.evaluate(() => window.pediachir.focusedName()) === name) return;
    await press(game, "Tab");
  }
  throw new Error(`« ${name} » jamais atteint par Tab`);
}

// Arrows, long steps first, until the crosshair stands on the named object's press point.
async function aimAt(game, name) {
  const target = await game.pressPoint(name);
  assert.ok(target, `aucun point où une pression atteint « ${name} »`);
  const start = await game.page.evaluate(() => window.pediachir.crosshair());
  assert.ok(start, "pas de viseur sur l'image");
  for (const [axis, more, less] of [["x", "ArrowRight", "ArrowLeft"], ["y", "ArrowDown", "ArrowUp"]]) {
    let left = Math.round((target[axis] - start[axis]) / crosshairStep);
    const key = left > 0 ? more : less;
    left = Math.abs(left);
    for (; left >= crosshairLongStep / crosshairStep; left -= crosshairLongStep / crosshairStep) await press(game, `Shift+${key}`);
    for (; left > 0; --left) await press(game, key);
  }
}

// A right play of scripts/, its presses made by keys.
async function playByKeys(game, script, { beforeLastValidation }) {
  const lines = script.split("\n").map((l) => l.trim()).filter((l) => l && !l.startsWith("#"));
  const lastValidation = lines.lastIndexOf("press-object BoutonValider");
  for (const [n, line] of lines.entries()) {
    if (beforeLastValidation && n === lastValidation) return;
    const [verb, argument] = line.split(/\s+/);
    if (verb === "wait") await game.advance(Number(argument));
    else if (verb === "press-object" && argument.startsWith("Zone")) {
      await aimAt(game, argument);
      await press(game, "Enter");
    } else if (verb === "press-object") {
      await focusByTab(game, argument);
      await press(game, argument.startsWith("CaseAcocher") ? "Space" : "Enter");
    } else if (verb !== "dump") throw new Error(`« ${line} » : non jouable au clavier`);
  }
}

test("the appendicitis quiz by keys alone; the page then shows the prompt, the boxes with their states and the verdict", async () => {
  const game = await openGame(session);
  await game.advance(1);
  const home = homeLabels();
  await focusByTab(game, "Button1");
  assert.equal((await game.status()).announced.at(-1), home.Button1);
  await press(game, "Enter");
  await game.advance(0.5);
  assert.equal(await game.sceneName(), "AppendicectomieAccueil");

  const script = await fs.readFile(path.join(root, "scripts/appendicectomie_juste.txt"), "utf8");
  // Up to the location question: the figure is mirrored as a picture to aim at, in the texts file's words.
  const location = script.indexOf("press-object ZoneReponse");
  await playByKeys(game, script.slice(0, location), {});
  const keyboard = await readJson("assets/texts/Accessibilite.json");
  const picture = game.page.locator("[data-object][aria-roledescription]");
  assert.equal(await picture.count(), 1);
  assert.equal(await picture.getAttribute("aria-roledescription"), keyboard["Clavier.ImageAViser"]);
  const places = await readJson("assets/texts/Lieux.json");
  assert.equal(await picture.textContent(), places["Lieux.VueAdolescente"]);
  await playByKeys(game, script.slice(location), { beforeLastValidation: true });
  const texts = await readJson("assets/texts/Appendicectomie.json");
  const common = await readJson("assets/texts/Commun.json");
  // The snapshot writes every run of spaces as one plain space.
  const plain = (text) => text.replace(/\s+/g, " ");
  const snapshot = async () => plain(await game.page.locator("body").ariaSnapshot());
  const ticked = await snapshot();
  assert.ok(ticked.includes(plain(texts["QuelleSurveillance.Titre"])), ticked);
  for (const [box, checked] of [[1, true], [2, false], [4, true]]) {
    const line = `checkbox "${plain(texts[`QuelleSurveillance.${box}`])}"`;
    assert.ok(ticked.includes(checked ? `${line} [checked]` : line), `${line} ${checked}\n${ticked}`);
    if (!checked) assert.ok(!ticked.includes(`${line} [checked]`), ticked);
  }
  await focusByTab(game, "BoutonValider");
  await press(game, "Enter");
  const judged = await snapshot();
  assert.match(judged, new RegExp(`status: .*${plain(common.Bravo)}`), judged);
  assert.ok(judged.includes(plain(texts["QuelleSurveillance.Reponse"]).slice(0, 40)), judged);
  assert.ok((await game.status()).announced.some((t) => plain(t).includes(plain(texts["QuelleSurveillance.Titre"]))));

  await game.advance(5.2);
  await playByKeys(game, "press-object ButtonAccueil\nwait 5.2\npress-object ButtonAccueil\nwait 0.5\n", {});
  assert.equal(await game.sceneName(), "Accueil");
  assert.equal((await game.settings()).AppendicectomieScore, 4);
  assert.deepEqual(game.problems, []);
  await game.close();
});

async function seriousViolations(page) {
  const results = await audit(page);
  return results.violations
    .filter((v) => v.impact === "serious" || v.impact === "critical")
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
}

// Chromium has closed the page under the audit now and then (a renderer
// lost, not a finding): that run is started again once, on a new page.
async function auditEveryScreen() {
  const game = await openGame(session, { initScript: () => localStorage.setItem("pediachir.settings", JSON.stringify({ Volume: 1, AppendicectomieScore: 4 })) });
  await game.advance(1);
  assert.deepEqual(await seriousViolations(game.page), [], "accueil");

  await game.press("AppendicectomieScore");
  await game.advance(0.5);
  assert.deepEqual(await seriousViolations(game.page), [], "résumé");
  await press(game, "Escape");
  await game.advance(0.2);

  await game.press("Button1");
  await game.advance(1);
  await game.press("Button1");
  await game.advance(1.5);
  assert.deepEqual(await seriousViolations(game.page), [], "question");
  await game.close();
}

// A held arrow walks the crosshair on, a step per repeat of the key; Page
// Down jumps to the next place of the picture, said by its name.
test("a held arrow walks the crosshair on and Page Down says the next place by name", async () => {
  const game = await openGame(session, { query: "?scene=AppendicectomieAccueil" });
  await game.advance(1);
  await focusByTab(game, "Button1");
  await press(game, "Enter");
  await game.advance(1.5);
  const start = await game.page.evaluate(() => window.pediachir.crosshair());
  assert.ok(start, "pas de viseur sur l'image");
  const held = 4;
  for (let i = 0; i < held; ++i) {
    await game.page.keyboard.down("ArrowRight");  // after the first, a repeat of the held key
    await game.page.clock.runFor(Math.ceil(2 * frame));
  }
  await game.page.keyboard.up("ArrowRight");
  const walked = await game.page.evaluate(() => window.pediachir.crosshair());
  assert.equal(walked.x - start.x, held * crosshairStep);
  const places = Object.values(await readJson("assets/texts/Lieux.json"));
  await press(game, "PageDown");
  const said = (await game.status()).announced.at(-1);
  assert.ok(places.includes(said), said);
  await game.close();
});

test("no serious or critical audit finding on the home screen, a question and the summary viewer", async () => {
  try {
    await auditEveryScreen();
  } catch (error) {
    if (!/has been closed/.test(String(error?.message))) throw error;
    console.log(`audit started again: ${error.message}`);
    await auditEveryScreen();
  }
});
