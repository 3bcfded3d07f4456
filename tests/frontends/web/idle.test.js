// A screen where nothing moves costs nothing: no draw call on the canvas in
// 2 s of a quiz screen left alone, none under « Tournez votre téléphone » or
// in a hidden tab even while the game would change its picture, and no pixel
// read back from the canvas while it changes (the blinking step button).
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openGame, playScript, startBrowser } from "./support/game_page.js";

const phone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, touch: true };
const upright = { width: 412, height: 915 };
// Every call that changes the canvas's pixels, and the one that reads them.
const drawing = ["clearRect", "fillRect", "strokeRect", "fill", "stroke", "fillText", "strokeText", "drawImage",
  "putImageData"];

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

// Counts, from before the page's first script, the calls made on the game's
// canvas: window.canvasCalls = { drawn, read }.
function countCanvasCalls({ store, drawing }) {
  localStorage.setItem("pediachir.settings", store);
  window.canvasCalls = { drawn: 0, read: 0 };
  const proto = CanvasRenderingContext2D.prototype;
  const count = (name, kind) => {
    const own = proto[name];
    proto[name] = function (...args) {
      if (this.canvas.id === "game") window.canvasCalls[kind]++;
      return own.apply(this, args);
    };
  };
  for (const name of drawing) count(name, "drawn");
  count("getImageData", "read");
}

async function open(scene, script, options = phone) {
  const game = await openGame(session, { ...options, query: `?scene=${scene}`, initScript: countCanvasCalls,
    initScriptArgument: { store: JSON.stringify({ Volume: 0 }), drawing } });
  await game.page.waitForFunction(() => window.pediachir.complete);
  await playScript(game, script);
  return game;
}

// The canvas calls made while `during` runs.
async function callsDuring(game, during) {
  await game.page.evaluate(() => { window.canvasCalls = { drawn: 0, read: 0 }; });
  await during();
  return game.page.evaluate(() => window.canvasCalls);
}

const toLocation = "wait 1\npress-object Button1\nwait 1.5";
const toBlink = `${toLocation}\npress-object ZoneReponse\nwait 6`;
const toDefinition = `${toLocation}\npress-object ZoneReponse\nwait 5.2\npress-object Button2\nwait 1`;
const still = [
  { name: "la question de localisation", scene: "AppendicectomieAccueil", script: toLocation, press: "ZoneReponse" },
  { name: "une question à cases", scene: "AppendicectomieAccueil", script: toDefinition, press: "CaseAcocher1" },
  { name: "la question à sept cases", scene: "InvaginationIntestinaleAccueil",
    script: `${toDefinition}\npress-object CaseAcocher2\npress-object BoutonValider\nwait 5.2\npress-object Button3\nwait 1`,
    press: "CaseAcocher7" },
  { name: "l'accueil", scene: "Accueil", script: "wait 8", press: "InformationAnim" },
];

for (const screen of still) {
  test(`${screen.name}, laissé seul : aucun dessin en 2 s, puis une pression redessine`, async () => {
    const game = await open(screen.scene, screen.script);
    assert.deepEqual(await callsDuring(game, () => game.advance(2)), { drawn: 0, read: 0 });
    const pressed = await callsDuring(game, () => game.press(screen.press));
    assert.ok(pressed.drawn > 0, "la pression n'a rien redessiné");
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}

test("le bouton qui clignote : redessiné à chaque changement, sans relire un pixel du canevas", async () => {
  const game = await open("AppendicectomieAccueil", toBlink);
  const blinking = await callsDuring(game, () => game.advance(2));
  assert.ok(blinking.drawn > 0, "le clignotement n'est pas dessiné");
  assert.equal(blinking.read, 0);
  await game.close();
});

test("sous « Tournez votre téléphone » et dans un onglet caché, rien n'est dessiné ; de retour, l'image revient", async () => {
  const game = await open("AppendicectomieAccueil", toBlink);
  // The page takes a new size at its next rendering, outside the test's clock: once the canvas has it.
  const turn = async (viewport) => {
    await game.page.setViewportSize(viewport);
    await game.page.waitForFunction(({ width }) => {
      const canvas = document.getElementById("game");
      return canvas.width === Math.round(width * Math.min(devicePixelRatio, 2));
    }, viewport);
  };
  await turn(upright);
  await game.advance(0.1);
  assert.equal(await game.page.evaluate(() => getComputedStyle(document.getElementById("rotate")).display), "flex");
  assert.deepEqual(await callsDuring(game, () => game.advance(2)), { drawn: 0, read: 0 });
  await turn(phone.viewport);
  assert.ok((await callsDuring(game, () => game.advance(0.5))).drawn > 0, "l'image ne revient pas à l'horizontale");

  const hide = (hidden) => game.page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await hide(true);
  assert.deepEqual(await callsDuring(game, () => game.advance(2)), { drawn: 0, read: 0 });
  await hide(false);
  assert.ok((await callsDuring(game, () => game.advance(0.5))).drawn > 0, "l'image ne revient pas dans l'onglet montré");
  assert.deepEqual(game.problems, []);
  await game.close();
});

// The game's clock follows the page's while the loop rests: a timer due in
// 5 s still falls due at 5 s, with no frame in between.
test("au repos, les attentes du jeu tombent à l'heure", async () => {
  const game = await open("AppendicectomieAccueil", `${toLocation}\npress-object ZoneReponse\nwait 4.8`);
  assert.equal((await game.page.evaluate(() => window.pediachir.drawnSprites())).some((p) => p === "Ui/ResultatOk"), false);
  await game.advance(0.5);
  assert.ok((await game.page.evaluate(() => window.pediachir.drawnSprites())).some((p) => p === "Ui/ResultatOk"),
    "la marque du résultat n'est pas posée 5 s après la réponse");
  await game.close();
});
