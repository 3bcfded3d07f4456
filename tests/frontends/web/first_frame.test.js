// The first frame is the game's own home screen, ready for presses, drawn
// before the files that only the other scenes need; those still arrive, and
// after a first visit the quiz plays offline.
import assert from "node:assert/strict";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { openGame, startBrowser } from "./support/game_page.js";
import { canvasDifference } from "./support/picture.js";

const expected = path.join(path.dirname(fileURLToPath(import.meta.url)), "expected");
let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

// A copy of what the canvas shows, to tell whether a drawing changed it.
const canvasPicture = (page) => page.evaluate(() => document.getElementById("game").toDataURL("image/png"));

test("the first frame is the home screen, drawn and pressable before the other scenes' pictures arrive", async () => {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const requested = [];
  const game = await openGame(session, {
    initScript: () => {
      // The files the page asked for, in order, and how many before its first screen was up.
      window.asked = [];
      const fetchAsked = window.fetch.bind(window);
      window.fetch = (what, ...rest) => {
        window.asked.push(decodeURIComponent(String(what)));
        return fetchAsked(what, ...rest);
      };
      document.addEventListener("load", (event) => {
        if (event.target.id === "first-screen") window.askedBefore = [...window.asked];
      }, true);
    },
    route: async (route) => {
      const file = decodeURIComponent(new URL(route.request().url()).pathname.slice(1));
      requested.push(file);
      if (file === "game-pictures.json") await held;
      await route.continue();
    },
  });
  // The page's clock stands still: the canvas shows the first frame, the only one drawn yet.
  assert.deepEqual((await game.status()).scenes, ["Accueil"]);
  // Drawn whole: the picture of the home screen, not a load screen.
  const difference = await canvasDifference(game.page, path.join(expected, "accueil-1366x768.png"));
  assert.ok(difference < 0.01, `${(difference * 100).toFixed(2)} % des pixels diffèrent de l'image attendue`);
  assert.equal(await game.page.locator("#loading").isHidden(), true);
  // Nothing was asked for before the first screen was up: its picture came alone, beside the page.
  assert.deepEqual(await game.page.evaluate(() => window.askedBefore), []);
  const firstScreenAt = requested.indexOf("first-screen.svg");
  assert.ok(firstScreenAt >= 0);
  assert.deepEqual(requested.slice(0, firstScreenAt).filter((file) => !/^(|pediachir\.css|first-screen-bars\.svg)$/.test(file)), []);
  // Then the module and the first scene's files.
  const asked = await game.page.evaluate(() => window.asked);
  assert.ok(asked.includes("pediachir.wasm") && asked.includes("game-files.json"));

  // The home screen takes a press while the other scenes' pictures are still on their way.
  await game.advance(0.5);
  await game.press("Button1");
  await game.advance(0.5);
  assert.equal(await game.sceneName(), "AppendicectomieAccueil");
  assert.equal(await game.page.evaluate(() => window.pediachir.complete), false);
  const withoutPictures = await canvasPicture(game.page);

  // They arrive: the quiz scene is drawn again with them.
  release();
  await game.page.waitForFunction(() => window.pediachir.complete);
  await game.advance(0.1);
  assert.notEqual(await canvasPicture(game.page), withoutPictures);
  assert.ok(requested.includes("game-pictures.json"));
  assert.deepEqual(game.problems, []);
  await game.close();
});

test("after a first visit, the quiz plays offline with the pictures that came after the first frame", async () => {
  const game = await openGame(session, { offlineCache: true });
  await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
  await game.context.setOffline(true);
  await game.reload();
  await game.page.waitForFunction(() => window.pediachir.complete, null, { timeout: 60000 });
  const at = await game.pressPoint("Button1");
  await game.page.mouse.click(at.x, at.y);
  await game.page.waitForFunction(() => window.pediachir.sceneName === "AppendicectomieAccueil");
  // The figure of the quiz scene is among what is drawn, and every picture it names has arrived.
  await game.page.waitForFunction(() => window.pediachir.drawnSprites().length > 0);
  const missing = await game.page.evaluate(() => window.pediachir.missingSprites());
  assert.deepEqual(missing, []);
  assert.deepEqual(game.problems, []);
  await game.close();
});
