// On a touch screen every press target takes a finger: 44 × 44 CSS px on a
// 640 × 360 phone (its reach may pass its drawing), all of them as the game
// offers them (the keyboard's list), save the picture answered by a place,
// which the magnifier serves (magnifier.test.js): the home screen's condition
// buttons, their post-its and the variant's control, the check-box rows of
// four, five and seven boxes among them.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { startBrowser } from "./support/game_page.js";
import { extent, openOn, screens, small, toSummary } from "./support/phone_screens.js";

const fingerTarget = 44;

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });
const open = (phone, screen) => openOn(session, phone, screen);

const fingerScreens = screens.filter((screen) => screen.targets.length > 0);
// Five boxes, in two columns.
fingerScreens.push({ name: "la question de surveillance à cinq cases", scene: "AppendicectomieAccueil",
  script: (await toSummary("appendicectomie_juste.txt")).split(/^press-object Button4$/m)[0] + "press-object Button4\nwait 0.5" });
fingerScreens.push({ name: "le résumé d'un post-it", scene: "Accueil", store: { AppendicectomieScore: 3 },
  script: "wait 1\npress-object AppendicectomieScore\nwait 1" });
// The next step button open, blinking.
fingerScreens.push({ name: "la question de localisation répondue", scene: "AppendicectomieAccueil",
  script: "wait 1\npress-object Button1\nwait 1.5\npress-object ZoneReponse\nwait 5.2" });
for (const screen of fingerScreens) {
  test(`${screen.name} : au doigt, cibles d'au moins 44 × 44 px sur un téléphone de 640 × 360`, async () => {
    const game = await open(small, screen);
    const targets = await game.page.evaluate(() => window.pediachir.pressTargets());
    const measured = targets.filter((t) => !t.aim);
    assert.ok(measured.length > 0);
    const tooSmall = [];
    for (const { name } of measured) {
      const size = await extent(game, name);
      if (size.width < fingerTarget || size.height < fingerTarget) tooSmall.push(`${name} : ${size.width} × ${size.height} px`);
    }
    assert.deepEqual(tooSmall, []);
    await game.close();
  });
}
