// « Nouvelle version disponible » stands on the home screen, which may be
// open when it comes: its rectangle must cover nothing a press can use there
// (a condition button, a post-it, a corner tool), on phones held sideways
// and on desktop windows, and take a finger itself.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { sheetScoreKeys } from "./support/conditions.js";
import { openGame, playScript, startBrowser } from "./support/game_page.js";

const sizes = [
  { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, touch: true },
  { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, touch: true },
  { viewport: { width: 640, height: 360 }, deviceScaleFactor: 3, touch: true },
  { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 },
  { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 },
  { viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 1 },
  { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, touch: true },
];
const smallestTarget = 44;
const step = 2; // CSS px between the points tried inside the notice

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

for (const size of sizes) {
  const { width, height } = size.viewport;
  test(`${width} × ${height} : la nouvelle version ne cache rien de pressable sur l'accueil`, async () => {
    // A post-it beside every condition button.
    const store = { Volume: 0, ...Object.fromEntries(sheetScoreKeys().map((key, n) => [key, n % 5])) };
    const game = await openGame(session, { ...size, query: "?scene=Accueil",
      initScript: (text) => localStorage.setItem("pediachir.settings", text), initScriptArgument: JSON.stringify(store) });
    await game.page.waitForFunction(() => window.pediachir.complete);
    await playScript(game, "wait 8");
    const found = await game.page.evaluate((step) => {
      const notice = document.getElementById("update");
      notice.hidden = false;
      const box = notice.getBoundingClientRect();
      const covered = new Set();
      for (let y = box.top; y <= box.bottom; y += step) {
        for (let x = box.left; x <= box.right; x += step) {
          const name = window.pediachir.objectAt(x, y);
          if (name && window.pediachir.pressPoint(name)) covered.add(name);
        }
      }
      return { box: { left: box.left, top: box.top, right: box.right, bottom: box.bottom, width: box.width, height: box.height },
        covered: [...covered], shown: innerWidth, tall: innerHeight };
    }, step);
    assert.deepEqual(found.covered, [], `l'avis ${JSON.stringify(found.box)} cache ${found.covered.join(", ")}`);
    assert.ok(found.box.left >= 0 && found.box.top >= 0 && found.box.right <= found.shown && found.box.bottom <= found.tall,
      `l'avis ${JSON.stringify(found.box)} sort de l'écran`);
    assert.ok(found.box.width >= smallestTarget && found.box.height >= smallestTarget,
      `l'avis ${JSON.stringify(found.box)} est trop petit pour un doigt`);
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}
