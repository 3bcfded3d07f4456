// A tab closed in the middle of a quiz, on a platform whose run-time sends
// each commit as a synchronous request, which Chromium refuses to a closing
// page: every answer given before the close must be on the platform already,
// with a suspended exit and the time counted, and the next launch finds the
// post-its of the conditions done before.
import assert from "node:assert/strict";
import { promises as fs } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { encodeSettings } from "../../../web/js/suspend_data.js";
import { homeButtonOf, sheetScoreKeys } from "./support/conditions.js";
import { chromiumFlags, chromiumPath, playScript } from "./support/game_page.js";
import { serveXhrPlatform } from "./support/xhr_lms.js";

const scripts = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../../scripts");
const frame = 1000 / 60;
const seconds = (span) => {
  const [hours, minutes, rest] = span.split(":");
  return Number(hours) * 3600 + Number(minutes) * 60 + Number(rest);
};

let platform;
let browser;
before(async () => {
  platform = await serveXhrPlatform();
  browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumFlags });
});
after(async () => {
  await browser.close();
  await platform.close();
});

// The platform's page in a context of its own, the game in its frame.
async function launch() {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, serviceWorkers: "block" });
  await context.clock.install({ time: new Date("2026-01-05T09:00:00Z") });
  await context.clock.pauseAt(new Date("2026-01-05T09:00:01Z"));
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  await page.goto(`${platform.url}lms.html`);
  const game = await (await page.waitForSelector("iframe")).contentFrame();
  await game.waitForFunction(() => window.pediachir && (window.pediachir.ready || window.pediachir.error));
  assert.equal(await game.evaluate(() => window.pediachir.error), "");
  const tab = {
    page,
    context,
    problems,
    advance: (s) => context.clock.runFor(Math.round(s * 1000)),
    async press(name) {
      const at = await game.evaluate((n) => window.pediachir.pressPoint(n), name);
      if (!at) throw new Error(`aucun point où une pression atteint « ${name} »`);
      await page.mouse.click(at.x, at.y);
      await context.clock.runFor(Math.ceil(frame));
    },
    key: async (key) => { await page.keyboard.press(key); await context.clock.runFor(Math.ceil(frame)); },
    status: () => game.evaluate(() => ({ scenes: window.pediachir.scenes, sprites: window.pediachir.drawnSprites() })),
  };
  await tab.advance(1);
  return tab;
}

// The right play of the hernia quiz, cut after each answer: the location's
// press, then each validation.
async function herniaUpToEachAnswer() {
  const lines = (await fs.readFile(path.join(scripts, "hernie_inguinale_juste.txt"), "utf8")).split("\n");
  const answers = lines.flatMap((line, n) => (/^press-object (ZoneReponse\d*|BoutonValider)$/.test(line.trim()) ? [n] : []));
  return answers.map((n) => lines.slice(0, n + 1).join("\n"));
}

test("closed after each question, the tab has put every answer given on the platform; the relaunch finds the post-its", async () => {
  const cuts = await herniaUpToEachAnswer();
  assert.equal(cuts.length, 4);
  const expected = ["CestOu", "CestQuoi", "QuelsSignes", "QuelleSurveillance"].map((q) => `HernieInguinale-${q}`);
  for (const [n, cut] of cuts.entries()) {
    platform.cmi = {
      "cmi.core.student_id": "e1",
      "cmi.suspend_data": encodeSettings({ Volume: 1, AppendicectomieScore: 4 }, 3),
    };
    const tab = await launch();
    await tab.press(homeButtonOf("HernieInguinaleScore"));
    await tab.advance(0.5);
    await playScript(tab, cut);
    await tab.advance(0.3);
    const closed = new Promise((resolve) => tab.page.once("close", resolve));
    await tab.page.close({ runBeforeUnload: true });
    await closed;
    await tab.context.close();

    const ids = Object.entries(platform.cmi)
      .filter(([element]) => /^cmi\.interactions\.\d+\.id$/.test(element))
      .map(([, id]) => id);
    assert.deepEqual(ids, expected.slice(0, n + 1), `fermé après la réponse ${n + 1}`);
    assert.equal(platform.cmi["cmi.core.exit"], "suspend");
    assert.ok(seconds(platform.cmi["cmi.core.session_time"]) >= 2, platform.cmi["cmi.core.session_time"]);
    // The hernia has no score until its quiz ends: the grade is the appendicitis' 4 alone.
    assert.equal(platform.cmi["cmi.core.score.raw"], String(Math.round(100 / sheetScoreKeys().length)));

    const again = await launch();
    const { scenes, sprites } = await again.status();
    assert.deepEqual(scenes, ["Accueil"]);
    assert.ok(sprites.includes("PostIt/Score4"), "le post-it de l'appendicite manque");
    assert.deepEqual([...tab.problems, ...again.problems], []);
    await again.context.close();
  }
});
