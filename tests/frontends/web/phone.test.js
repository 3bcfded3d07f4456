// The game on phones held sideways, touch and high density, measured from the
// page: texts of at least 14 CSS px on a 915 × 412 screen (12 in the
// information panel), targets of at least 24 × 24 CSS px on a 640 × 360 one.
// A finger's targets: phone_finger.test.js; the closing summaries: phone_summaries.test.js.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { startBrowser } from "./support/game_page.js";
import { extent, large, openOn, screens, small } from "./support/phone_screens.js";

const smallestText = 14;
const smallestPanelText = 12;
const smallestTarget = 24;

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });
const open = (phone, screen) => openOn(session, phone, screen);

for (const screen of screens) {
  test(`${screen.name} : textes lisibles sur un téléphone de 915 × 412`, async () => {
    const game = await open(large, screen);
    const texts = (await game.page.evaluate(() => window.pediachir.drawnTexts())).filter((t) => t.text.trim() !== "");
    assert.ok(texts.length > 0);
    const least = screen.panel ? smallestPanelText : smallestText;
    const tooSmall = texts.filter((t) => t.px < least - 0.05).map((t) => `« ${t.text} » : ${t.px.toFixed(1)} px`);
    assert.deepEqual(tooSmall, []);
    assert.deepEqual(game.problems, []);
    await game.close();
  });
  if (screen.targets.length === 0) continue;
  test(`${screen.name} : cibles d'au moins 24 × 24 px sur un téléphone de 640 × 360`, async () => {
    const game = await open(small, screen);
    const tooSmall = [];
    for (const name of screen.targets) {
      const size = await extent(game, name);
      assert.ok(size, `« ${name} » n'est pas affiché`);
      if (size.width < smallestTarget || size.height < smallestTarget) {
        tooSmall.push(`${name} : ${size.width} × ${size.height} px`);
      }
    }
    assert.deepEqual(tooSmall, []);
    await game.close();
  });
}
