// What the page offers assistive technology beyond the controls: every
// screen's texts with their headings and lists (a summary sheet read from its
// drawing, the information panel), the question asked before the key « i »
// erases the scores, a way out of a game set in a course's page, and a step
// button that holds still for a learner who asked for less motion.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, test } from "node:test";
import { openGame, startBrowser } from "./support/game_page.js";

const assets = new URL("../../../assets/", import.meta.url);
const readJson = (relative) => JSON.parse(readFileSync(new URL(relative, assets), "utf8"));
const frame = 1000 / 60;
let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

// The texts of a summary sheet's drawing, each <text> with its rows joined, the warning marks « ! » left out.
function drawingTexts(file) {
  const svg = readFileSync(new URL(`summaries/${file}.svg`, assets), "utf8");
  return [...svg.matchAll(/<text[^>]*>(.*?)<\/text>/g)]
    .map(([, inner]) => inner.replace(/<\/tspan>\s*<tspan[^>]*>/g, " ").replace(/<[^>]+>/g, "").replace(/&amp;/g, "&"))
    .filter((text) => text && text !== "!");
}

const mirror = (game) => game.page.locator("#pediachir-ecran");
const withStoredScores = (values) => ({
  initScript: (stored) => localStorage.setItem("pediachir.settings", JSON.stringify(stored)), initScriptArgument: values,
});

test("an opened summary sheet is in the accessibility tree: its title, its parts as headings and every line of its drawing", async () => {
  const home = readJson("pathologies/Appendicectomie.json").accueil;
  const game = await openGame(session, withStoredScores({ Volume: 1, AppendicectomieScore: 3 }));
  await game.advance(0.5);
  await game.press("AppendicectomieScore");
  await game.advance(0.5);
  const announced = (await game.status()).announced;
  assert.ok(announced.some((text) => text.startsWith(readJson("texts/Accessibilite.json")["Clavier.FicheOuverte"])),
    `l'ouverture de la fiche n'est pas dite : ${announced.join(" | ")}`);
  const texts = drawingTexts(home["résumé"].replace("Résumer/", ""));
  const page = game.page;
  assert.equal(await page.getByRole("heading", { level: 1, name: home.titre, exact: true }).count(), 1);
  for (const part of ["C'est quoi ?", "C'est où ?", "Quels signes ?", "Quelle surveillance ?"].map((p) => p.replace(" ?", "\u00a0?")))
    if (texts.includes(part))
      assert.equal(await page.getByRole("heading", { level: 3, name: part, exact: true }).count(), 1, part);
  const items = await mirror(game).getByRole("listitem").allTextContents();
  const said = (await mirror(game).textContent()) ?? "";
  for (const line of texts) assert.ok(said.includes(line), `« ${line} » absent du miroir de la fiche`);
  // The treatment is among the lines, each one an item of its part's list.
  assert.ok(items.some((item) => /opération|intervention/.test(item)), items.join(" | "));
  // The home screen beneath the open sheet is out of reach.
  assert.equal(await mirror(game).getByText(readJson("texts/Accueil.json").SousTitre).count(), 0);
  assert.deepEqual(game.problems, []);
  await game.close();
});

test("the information panel's texts are in the accessibility tree, the warning about the key « i » among them", async () => {
  const info = readJson("texts/Information.json");
  const game = await openGame(session);
  await game.advance(0.5);
  await game.press("InformationAnim");
  await game.advance(0.5);
  const page = game.page;
  assert.equal(await page.getByRole("heading", { level: 1, name: info.TitreInformation, exact: true }).count(), 1);
  assert.equal(await page.getByRole("heading", { level: 2, name: info.TitreCommentJouer, exact: true }).count(), 1);
  const warning = info.CommentJouer.split("\n").find((line) => line.includes("«\u202fi\u202f»"));
  assert.ok(warning, "le texte de l'information ne parle plus de la touche « i »");
  assert.equal(await mirror(game).getByText(warning, { exact: true }).count(), 1);
  const opened = readJson("texts/Accessibilite.json")["Clavier.InformationsOuvertes"];
  const announced = (await game.status()).announced;
  assert.ok(announced.some((text) => text.startsWith(opened)), `l'ouverture n'est pas dite : ${announced.join(" | ")}`);
  await game.close();
});

test("the key « i » asks first: « Non » keeps every score, « Oui » erases them, and a key typed outside the game does nothing", async () => {
  const texts = readJson("texts/Accueil.json");
  const stored = { Volume: 0, AppendicectomieScore: 3 };
  const game = await openGame(session, withStoredScores(stored));
  const page = game.page;
  await game.advance(0.5);
  await game.key("i");
  await game.advance(0.5);
  assert.equal(await page.getByRole("heading", { name: texts["Effacer.Question"], exact: true }).count(), 1);
  assert.deepEqual((await game.status()).scenes, ["Accueil"]);
  // By pointer: « Non ».
  await game.press("ConfirmerEffacerNon");
  await game.advance(0.5);
  assert.equal(await page.getByRole("heading", { name: texts["Effacer.Question"], exact: true }).count(), 0);
  assert.deepEqual(await game.settings(), stored);
  // A key typed while the page's focus is elsewhere is not the game's.
  await page.evaluate(() => document.getElementById("game").blur());
  await game.key("i");
  await game.advance(0.5);
  assert.equal(await page.getByRole("heading", { name: texts["Effacer.Question"], exact: true }).count(), 0);
  // By keys: « i », then Tab to « Oui » and Enter.
  await page.locator("#game").focus();
  await game.key("i");
  await game.advance(0.5);
  for (let i = 0; i < 10 && await page.evaluate(() => window.pediachir.focusedName()) !== "ConfirmerEffacerOui"; ++i)
    await game.key("Tab");
  assert.equal(await page.evaluate(() => window.pediachir.focusedName()), "ConfirmerEffacerOui");
  await game.key("Enter");
  await game.advance(0.5);
  assert.deepEqual((await game.status()).scenes, ["Accueil", "0Initialise", "Accueil"]);
  assert.deepEqual(await game.settings(), { Volume: 1 });
  await game.close();
});

test("set in a course's page between two links, Tab past the game's last object and Shift+Tab before its first leave it", async () => {
  const game = await openGame(session);
  const page = game.page;
  await page.setContent(`<!DOCTYPE html><html lang="fr"><body><a id="avant" href="#a">Avant</a>
    <iframe id="jeu" src="${session.site.url}" width="1366" height="768"></iframe><a id="apres" href="#b">Après</a></body></html>`);
  const inner = page.frameLocator("#jeu");
  const innerFrame = page.frame({ url: (url) => url.href.startsWith(session.site.url) });
  await innerFrame.waitForFunction(() => window.pediachir && window.pediachir.ready);
  await game.advance(1);
  await inner.locator("#game").focus();
  const focusedHere = () => page.evaluate(() => document.activeElement?.id ?? "");
  for (const [key, way] of [["Tab", "apres"], ["Shift+Tab", "avant"]]) {
    await inner.locator("#game").focus();
    let presses = 0;
    for (; presses < 60 && await focusedHere() !== way; ++presses) {
      await page.keyboard.press(key);
      await page.clock.runFor(Math.ceil(2 * frame));
    }
    assert.equal(await focusedHere(), way, `${key} × ${presses} : le focus reste dans le jeu`);
    assert.ok(presses > 1, `${key} a quitté le jeu sans passer par ses objets`);
  }
  await game.close();
});

// The second step button's colour, sampled beside its text, 5 s after the location answer and over 3 s.
async function stepButtonColours(game) {
  await game.press("Button1");
  await game.advance(1.5);
  await game.press("ZoneReponse");
  await game.advance(5.5);
  const at = await game.pressPoint("Button2");
  const colours = new Set();
  for (let i = 0; i < 15; ++i) {
    await game.advance(0.2);
    colours.add(await game.page.evaluate(({ x, y }) => {
      const canvas = document.getElementById("game");
      const scale = canvas.width / canvas.clientWidth;
      return Array.from(canvas.getContext("2d").getImageData((x + 95) * scale, y * scale, 1, 1).data).join(",");
    }, at));
  }
  return colours;
}

test("with less motion asked for, the next step button holds one highlight instead of blinking", async () => {
  const blinking = await openGame(session, { query: "?scene=AppendicectomieAccueil" });
  await blinking.advance(1);
  const moving = await stepButtonColours(blinking);
  await blinking.close();
  assert.ok(moving.size >= 2, `le bouton ne clignote pas d'ordinaire : ${[...moving].join(" ; ")}`);

  const still = await openGame(session, { query: "?scene=AppendicectomieAccueil" });
  await still.page.emulateMedia({ reducedMotion: "reduce" });
  await still.advance(1);
  const held = await stepButtonColours(still);
  await still.close();
  assert.equal(held.size, 1, `le bouton change encore de couleur : ${[...held].join(" ; ")}`);
});
