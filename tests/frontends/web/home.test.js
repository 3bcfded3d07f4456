import assert from "node:assert/strict";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { openGame, startBrowser } from "./support/game_page.js";
import { sheetScoreKeys } from "./support/conditions.js";
import { canvasDifference } from "./support/picture.js";

const expected = path.join(path.dirname(fileURLToPath(import.meta.url)), "expected");
let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

test("a first visit opens the home screen at once with the reset scene's settings, without a console error", async () => {
  const game = await openGame(session);
  await game.advance(1);
  const status = await game.status();
  // One scene to load before the first frame: the home screen, with what the reset scene stores.
  assert.deepEqual(status.scenes, ["Accueil"]);
  assert.deepEqual(await game.settings(), { Volume: 1 });
  // The game hands the page its conditions, for the learning platform's grade.
  assert.deepEqual(status.conditions.map(({ key }) => key), sheetScoreKeys());
  const difference = await canvasDifference(game.page, path.join(expected, "accueil-1366x768.png"));
  assert.ok(difference < 0.01, `${(difference * 100).toFixed(2)} % des pixels diffèrent de l'image attendue`);
  assert.deepEqual(game.problems, []);
  await game.close();
});

test("the canvas fills the window at the screen's density up to 2, the world letterboxed in bars of the scene's edge colour", async (t) => {
  // `edge`: a point of the world just inside the side of the bar; `density`: the canvas's pixels per CSS pixel.
  const cases = [
    { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1, density: 1, bar: null },
    { viewport: { width: 800, height: 600 }, deviceScaleFactor: 2, density: 2, bar: { x: 400, y: 20 }, edge: { x: 400, y: 77 } },
    { viewport: { width: 1200, height: 500 }, deviceScaleFactor: 1.5, density: 1.5, bar: { x: 20, y: 250 }, edge: { x: 158, y: 250 } },
    { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, density: 2, bar: { x: 40, y: 206 }, edge: { x: 93, y: 206 } },
    // The quiz's room, along the wall of its right side.
    { viewport: { width: 1200, height: 500 }, deviceScaleFactor: 1.5, density: 1.5, query: "?scene=AppendicectomieAccueil",
      bar: { x: 1180, y: 250 }, edge: { x: 1042, y: 250 } },
  ];
  for (const { viewport, deviceScaleFactor, density, query = "", bar, edge } of cases) {
    await t.test(`${viewport.width}×${viewport.height} × ${deviceScaleFactor}${query}`, async () => {
      const game = await openGame(session, { viewport, deviceScaleFactor, query });
      await game.advance(0.5);
      const drawn = await game.page.evaluate(({ bar, edge, scale }) => {
        const canvas = document.getElementById("game");
        const pixel = (x, y) => Array.from(canvas.getContext("2d").getImageData(x * scale, y * scale, 1, 1).data);
        return { width: canvas.width, height: canvas.height, bar: bar && pixel(bar.x, bar.y),
                 edge: edge && pixel(edge.x, edge.y), centre: pixel(canvas.clientWidth / 2, canvas.clientHeight / 2) };
      }, { bar, edge, scale: density });
      assert.equal(drawn.width, Math.round(viewport.width * density));
      assert.equal(drawn.height, Math.round(viewport.height * density));
      if (bar) {
        assert.notDeepEqual(drawn.bar, [0, 0, 0, 255]);
        drawn.bar.forEach((channel, n) => assert.ok(Math.abs(channel - drawn.edge[n]) <= 8,
          `barre ${drawn.bar} , bord de la scène ${drawn.edge}`));
      }
      assert.notDeepEqual(drawn.centre, [0, 0, 0, 255]);
      await game.close();
    });
  }
});

test("the window resized: the home buttons are still pressed where they are drawn", async () => {
  const game = await openGame(session);
  await game.advance(0.5);
  await game.page.setViewportSize({ width: 900, height: 700 });
  await game.advance(0.1);
  await game.press("Button1");
  await game.advance(0.5);
  assert.equal(await game.sceneName(), "AppendicectomieAccueil");
  await game.close();
});

test("each condition button opens its condition's scene", async (t) => {
  const conditions = [
    ["Button1", "AppendicectomieAccueil"],
    ["Button2", "HernieinguinaleAccueil"],
    ["Button5", "StenoseDuPyloreAccueil"],
    ["BoutonVersionSchema", "AppendicectomieoldAccueil"],
  ];
  const game = await openGame(session);
  for (const [button, scene] of conditions) {
    await t.test(`${button} → ${scene}`, async () => {
      await game.load();
      await game.advance(0.5);
      assert.equal(await game.sceneName(), "Accueil");
      await game.press(button);
      await game.advance(0.5);
      assert.equal(await game.sceneName(), scene);
    });
  }
  assert.deepEqual(game.problems, []);
  await game.close();
});

test("the key i on the home screen, then « Oui », resets the stored values", async () => {
  const game = await openGame(session, {
    initScript: () => localStorage.setItem("pediachir.settings", JSON.stringify({ Volume: 0, AppendicectomieScore: 3 })),
  });
  await game.advance(0.5);
  assert.equal(await game.sceneName(), "Accueil");
  await game.key("i");
  await game.advance(0.5);
  assert.deepEqual((await game.status()).scenes, ["Accueil"]);
  await game.press("ConfirmerEffacerOui");
  await game.advance(0.5);
  const status = await game.status();
  assert.deepEqual(status.scenes, ["Accueil", "0Initialise", "Accueil"]);
  assert.deepEqual(await game.page.evaluate(() => JSON.parse(localStorage.getItem("pediachir.settings"))), { Volume: 1 });
  await game.close();
});

test("an unknown first scene is named on the load screen, and nothing is drawn", async () => {
  const game = await openGame(session, { query: "?scene=Inconnue", startMayFail: true });
  const text = await game.page.locator("#loading-text").textContent();
  assert.equal(text, "Le jeu n'a pas pu démarrer : scène inconnue « Inconnue » " +
    "(aucun fichier assets/scenes/Inconnue.json). À transmettre à l'administrateur du site : ce message.");
  assert.equal((await game.status()).ready, false);
  assert.deepEqual(game.problems, []);
  await game.close();
});

test("a broken scene file is named with the object and the field at fault", async () => {
  const broken = JSON.stringify({ scene: "Cassee", objects: [{ name: "Fond", sprite: 12 }] });
  const game = await openGame(session, {
    query: "?scene=Cassee", startMayFail: true, extraGameFiles: { "assets/scenes/Cassee.json": broken },
  });
  const text = await game.page.locator("#loading-text").textContent();
  assert.match(text, /^Le jeu n'a pas pu démarrer : assets\/scenes\/Cassee\.json : objet « Fond » : sprite : /);
  assert.deepEqual(game.problems, []);
  await game.close();
});
