// The plain web page's scores against what browsers do to them: two tabs
// playing at once, a full storage quota, a link that names the reset scene.
import assert from "node:assert/strict";
import { promises as fs } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { unsavedText } from "../../../web/js/save_notice.js";
import { homeButtonOf } from "./support/conditions.js";
import { openGame, playScript, startBrowser } from "./support/game_page.js";

const scripts = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../../scripts");
const frame = 1000 / 60;
let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

// A condition's right play from the home screen to the home screen again.
async function playRight(tab, scoreKey, scriptName) {
  await tab.press(homeButtonOf(scoreKey));
  await tab.advance(0.5);
  const script = await fs.readFile(path.join(scripts, scriptName), "utf8");
  await playScript(tab, script.split(/^dump$/m)[0]);
  await tab.press("ButtonAccueil");
  await tab.advance(0.5);
}

test("two tabs playing two conditions at once keep both scores, and each tab's home screen shows the other's", async () => {
  const context = await session.browser.newContext({ viewport: { width: 1366, height: 768 }, serviceWorkers: "block" });
  await context.clock.install({ time: new Date("2026-01-05T09:00:00Z") });
  await context.clock.pauseAt(new Date("2026-01-05T09:00:01Z"));
  const problems = [];
  const open = async () => {
    const page = await context.newPage();
    page.on("pageerror", (error) => problems.push(error.message));
    await page.goto(session.site.url);
    await page.waitForFunction(() => window.pediachir && (window.pediachir.ready || window.pediachir.error));
    const tab = {
      advance: (seconds) => context.clock.runFor(Math.round(seconds * 1000)),
      async press(name) {
        const at = await page.evaluate((n) => window.pediachir.pressPoint(n), name);
        if (!at) throw new Error(`aucun point où une pression atteint « ${name} »`);
        await page.mouse.click(at.x, at.y);
        await context.clock.runFor(Math.ceil(frame));
      },
      key: async (key) => { await page.keyboard.press(key); await context.clock.runFor(Math.ceil(frame)); },
      postIt: (key) => page.evaluate((k) => window.pediachir.pressPoint(k), key),
      stored: () => page.evaluate(() => JSON.parse(localStorage.getItem("pediachir.settings"))),
    };
    await tab.advance(1);
    return tab;
  };
  const a = await open();
  const b = await open();
  await playRight(a, "AppendicectomieScore", "appendicectomie_juste.txt");
  await playRight(b, "HernieInguinaleScore", "hernie_inguinale_juste.txt");
  assert.deepEqual(await a.stored(), { Volume: 1, AppendicectomieScore: 4, HernieInguinaleScore: 4 });
  assert.ok(await b.postIt("AppendicectomieScore"), "l'onglet B ne montre pas le score de l'onglet A");
  // A's home screen hears of B's score when it opens again.
  await a.press(homeButtonOf("HernieInguinaleScore"));
  await a.advance(0.5);
  await a.press("ButtonAccueil");
  await a.advance(0.5);
  assert.ok(await a.postIt("HernieInguinaleScore"), "l'onglet A ne montre pas le score de l'onglet B");
  assert.deepEqual(await b.stored(), { Volume: 1, AppendicectomieScore: 4, HernieInguinaleScore: 4 });
  assert.deepEqual(problems, []);
  await context.close();
});

test("a full storage is said on the page and to screen readers; the game plays on and stores the change once there is room", async () => {
  const game = await openGame(session, {
    initScript: () => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (window.storageFull) throw new DOMException("Quota dépassé", "QuotaExceededError");
        return setItem.call(this, key, value);
      };
    },
  });
  await game.advance(1);
  const notice = () => game.page.evaluate(() => {
    const element = document.getElementById("save-notice");
    const box = element.getBoundingClientRect();
    return { text: element.textContent, role: element.getAttribute("role"), shown: box.width > 0 && box.height > 0 };
  });
  assert.deepEqual(await notice(), { text: "", role: "alert", shown: false });
  await game.page.evaluate(() => { window.storageFull = true; });
  await game.press("LogoSon");
  await game.advance(0.2);
  assert.deepEqual(await notice(), { text: unsavedText, role: "alert", shown: true });
  assert.ok((await game.drawnSprites()).includes("LogoSon/SoundOff"));
  assert.equal((await game.settings()).Volume, 1);
  // Still full: still said.
  await game.advance(30);
  assert.equal((await notice()).text, unsavedText);
  await game.page.evaluate(() => { window.storageFull = false; });
  await game.advance(30);
  assert.deepEqual(await notice(), { text: "", role: "alert", shown: false });
  assert.equal((await game.settings()).Volume, 0);
  assert.deepEqual(game.problems, []);
  await game.close();
});

test("a link to the reset scene opens the home screen and erases nothing", async () => {
  const scores = { Volume: 1, AppendicectomieScore: 4, HernieInguinaleScore: 2 };
  const game = await openGame(session, {
    query: "?scene=0Initialise",
    initScript: (text) => {
      if (!sessionStorage.getItem("seeded")) {
        sessionStorage.setItem("seeded", "1");
        localStorage.setItem("pediachir.settings", text);
      }
    },
    initScriptArgument: JSON.stringify(scores),
  });
  await game.advance(1);
  assert.deepEqual((await game.status()).scenes, ["Accueil"]);
  assert.deepEqual(await game.settings(), scores);
  assert.ok((await game.drawnSprites()).includes("PostIt/Score4"));
  assert.deepEqual(game.problems, []);
  await game.close();
});
