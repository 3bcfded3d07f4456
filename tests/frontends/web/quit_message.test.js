// The words after quitting fit where the game runs: in a course's frame the
// learner goes back to the course, in the platform's own window they close it.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { chromium } from "playwright-core";
import { chromiumFlags, chromiumPath } from "./support/game_page.js";
import { openOnPlatform, servePlatform } from "./support/lms_page.js";

let platform;
let browser;
before(async () => {
  platform = await servePlatform();
  browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumFlags });
});
after(async () => {
  await browser.close();
  await platform.close();
});

test("on a platform, the quit panel and the message after it say where to go next", async () => {
  const cases = [
    { options: {}, advice: "Vous pouvez revenir au cours." },
    { options: { popup: true }, advice: "Vous pouvez fermer cette fenêtre." },
    { options: { absent: true }, advice: "Vous pouvez revenir à la page." },
  ];
  for (const { options, advice } of cases) {
    const game = await openOnPlatform(browser, platform, options);
    await game.advance(1);
    await game.press("BoutonQuitter");
    await game.advance(1);
    const texts = await game.frame.evaluate(() => window.pediachir.drawnTexts().map(({ text }) => text));
    assert.ok(texts.includes(`Au revoir\u202f! ${advice}`), `${JSON.stringify(options)} : ${texts.join(" | ")}`);
    assert.ok(!texts.some((text) => text.includes("onglet")), JSON.stringify(options));
    await game.advance(2);
    assert.equal((await game.status()).quit, true);
    assert.equal(await game.frame.locator("#message").textContent(), advice);
    assert.deepEqual(game.problems, []);
    await game.close();
  }
});
