// On a first visit the page shows the home screen's first frame as a picture
// made at build time, before its scripts and the game's module arrive: it must
// be the game's own first frame at any window's size, a press or a key made on
// it must reach the game, and wherever the build's frame could be wrong
// (scores stored, a pack laid over, a scene asked for) the page waits for the game.
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { writeZip } from "../../../web/js/packs/zip.js";
import { homeLabels } from "./support/conditions.js";
import { openGame, siteRoot, startBrowser } from "./support/game_page.js";
import { pngDifference } from "./support/picture.js";

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

const sheetsFolder = new URL("../../../assets/pathologies/", import.meta.url);
const sheets = readdirSync(sheetsFolder).filter((file) => file.endsWith(".json"))
  .map((file) => [`assets/pathologies/${file}`, readFileSync(new URL(file, sheetsFolder), "utf8")]);
const sheetOfButton = (button) => sheets.map(([, text]) => JSON.parse(text)).find((sheet) => sheet.accueil?.bouton === button);
// The draw list the build made the picture from, beside the site.
const drawList = JSON.parse(readFileSync(path.join(path.dirname(siteRoot), "first-screen.json"), "utf8"));

const drawnTexts = (game) => game.page.evaluate(() => window.pediachir.drawnTexts().map(({ text }) => text));
const fileOf = (route) => decodeURIComponent(new URL(route.request().url()).pathname.slice(1));

// Where a text of the first frame is drawn, in the window's pixels when the window is the world's size
// (1366 × 768 units, centred, y up).
function textAt(label) {
  const id = drawList.strings.indexOf(label);
  const c = drawList.commands;
  for (let i = 0; i < c.length; i += { 0: 11, 1: 15, 2: 13 }[c[i]]) {
    if (c[i] === 2 && c[i + 1] === id) return { x: 683 + c[i + 2], y: 384 - c[i + 3] };
  }
  throw new Error(`« ${label} » absent de la première image`);
}

// Opens the game with `held` files (js/main.js, pediachir.wasm) held back until
// `whileHeld(page)` is done, which runs once the first screen is up, or, when the
// page does not show it, once the page knows that.
async function openWithHeld(held, whileHeld, options = {}) {
  const { route: routeMore, ...rest } = options;
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  let pageKnown;
  const pageArrived = new Promise((resolve) => { pageKnown = resolve; });
  const opening = openGame(session, {
    ...rest,
    route: async (route) => {
      pageKnown(route.request().frame().page());
      if (routeMore && await routeMore(route)) return;
      if (held.includes(fileOf(route))) await released;
      await route.continue();
    },
  });
  // The page exists once its first request has been routed.
  const page = await pageArrived;
  await page.waitForFunction(() => self.PEDIACHIR_EARLY?.firstScreen === true || window.pediachir?.preDrawn !== undefined);
  await whileHeld(page);
  release();
  return opening;
}

// The window but its edges, where the canvas, which has the focus, shows the focus ring.
const inside = ({ width, height }) => ({ x: 3, y: 3, width: width - 6, height: height - 6 });

for (const { viewport, deviceScaleFactor } of [
  { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 },
  { viewport: { width: 823, height: 412 }, deviceScaleFactor: 2 },
  { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1 },
]) {
  test(`${viewport.width} × ${viewport.height} : the first screen shown before the game is the game's own first frame, its bars included`, async () => {
    let shown;
    const game = await openWithHeld(["pediachir.wasm"], async (page) => {
      await page.waitForFunction(() => window.pediachir?.preDrawn !== undefined);
      shown = { picture: await page.screenshot({ clip: inside(viewport) }), loadScreenHidden: await page.locator("#loading").isHidden(),
        ready: await page.evaluate(() => window.pediachir.ready), busy: await page.locator("#game").getAttribute("aria-busy") };
    }, { viewport, deviceScaleFactor });
    assert.deepEqual({ ...shown, picture: undefined }, { picture: undefined, loadScreenHidden: true, ready: false, busy: "true" });
    assert.equal((await game.status()).preDrawn, true);
    const drawn = await game.page.screenshot({ clip: inside(viewport) });
    // The same picture but for the edges of shapes and letters, which two painters smooth each their way.
    const difference = await pngDifference(game.page, shown.picture, drawn);
    assert.ok(difference < 0.01, `${(difference * 100).toFixed(2)} % des pixels diffèrent`);
    // The game has drawn over it: the picture goes, the canvas takes presses.
    assert.equal(await game.page.locator("#first-screen").isHidden(), true);
    assert.equal(await game.page.locator("#first-screen-bars").isHidden(), true);
    assert.equal(await game.page.locator("#game").getAttribute("aria-busy"), null);
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}

test("a condition pressed on the first screen before the page's scripts have run opens once the game runs", async () => {
  const label = homeLabels().Button1;
  const game = await openWithHeld(["js/main.js", "pediachir.wasm"], async (page) => {
    const { x, y } = textAt(label);
    await page.mouse.click(x, y);
  });
  await game.advance(0.5);
  assert.equal(await game.sceneName(), sheetOfButton("Button1")["scène"]);
  await game.close();
});

test("a key pressed on the first screen while the module is on its way reaches the game", async () => {
  const game = await openWithHeld(["pediachir.wasm"], async (page) => {
    await page.waitForFunction(() => window.pediachir?.preDrawn === true);
    await page.locator("#game").focus();
    await page.keyboard.press("i");
  });
  await game.advance(0.5);
  // The key "i" asks to erase the scores, in the game's own words.
  const question = JSON.parse(readFileSync(new URL("../../../assets/texts/Accueil.json", import.meta.url), "utf8"))["Effacer.Question"];
  assert.ok((await drawnTexts(game)).includes(question));
  await game.close();
});

test("where the build's frame could be wrong, the page shows its load screen until the game, and the game's screen shows what is stored", async (t) => {
  const sheetPath = "assets/pathologies/HernieInguinale.json";
  const sheet = JSON.parse(sheets.find(([file]) => file === sheetPath)[1]);
  const changedLabel = "Hernie de l'aine";
  const zip = Buffer.from(await writeZip([
    ["pack.json", JSON.stringify({ title: "Hernie revue", author: "IFSI de Rouen", date: "2026-01-05", gameVersion: "0.1.0" })],
    [sheetPath, JSON.stringify({ ...sheet, accueil: { ...sheet.accueil, "libellé": changedLabel } })],
  ]));
  const cases = [
    { name: "a score stored", shows: async (game) => assert.ok(await game.pressPoint("AppendicectomieScore"), "pas de post-it"),
      initScript: () => localStorage.setItem("pediachir.settings", JSON.stringify({ Volume: 1, AppendicectomieScore: 3 })) },
    { name: "a pack listed beside the site", shows: async (game) => assert.ok((await drawnTexts(game)).includes(changedLabel)),
      route: async (route) => {
        if (fileOf(route) === "packs/index.json") await route.fulfill({ json: { packs: ["x.zip"] } });
        else if (fileOf(route) === "packs/x.zip") await route.fulfill({ body: zip, contentType: "application/zip" });
        else return false;
        return true;
      } },
    { name: "a scene asked for by the address", query: "?scene=Accueil",
      shows: async (game) => assert.ok((await drawnTexts(game)).includes(homeLabels().Button1)) },
  ];
  for (const { name, shows, ...options } of cases) {
    await t.test(name, async () => {
      let held;
      const game = await openWithHeld(["pediachir.wasm"], async (page) => {
        await page.waitForFunction(() => window.pediachir?.preDrawn !== undefined);
        held = { preDrawn: await page.evaluate(() => window.pediachir.preDrawn),
          loadScreenShown: await page.locator("#loading").isVisible(),
          firstScreenShown: await page.locator("#first-screen").isVisible() };
      }, options);
      assert.deepEqual(held, { preDrawn: false, loadScreenShown: true, firstScreenShown: false });
      await game.advance(0.5);
      await shows(game);
      await game.close();
    });
  }
});

test("a first screen whose picture does not come leaves the page to its load screen, and the game starts", async () => {
  const game = await openGame(session, {
    route: async (route) => (fileOf(route) === "first-screen.svg" ? route.fulfill({ status: 404 }) : route.continue()),
  });
  assert.equal(await game.page.locator("#first-screen").isHidden(), true);
  assert.equal((await game.status()).preDrawn, false);
  assert.equal(await game.sceneName(), "Accueil");
  await game.close();
});

test("a first visit whose page scripts do not come says so on the load screen instead of showing a home screen that never answers", async () => {
  const game = await openGame(session, {
    startMayFail: true,
    route: async (route) => (fileOf(route) === "js/main.js" ? route.fulfill({ status: 404 }) : route.continue()),
  });
  assert.match((await game.status()).error, /^scripts de la page non reçus/);
  assert.equal(await game.page.locator("#first-screen").isHidden(), true);
  assert.match(await game.page.locator("#loading-text").textContent(), /^Le jeu n'a pas pu démarrer : scripts de la page non reçus/);
  await game.close();
});
