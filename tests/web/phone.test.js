// The game on phones held sideways, touch and high density, measured from the
// page: texts of at least 14 CSS px on a 915 × 412 screen (12 in the
// information panel), targets of at least 24 × 24 CSS px on a 640 × 360 one.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openGame, playScript, startBrowser } from "./support/game_page.js";

const large = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625 };
const small = { viewport: { width: 640, height: 360 }, deviceScaleFactor: 3 };
const smallestText = 14;
const smallestPanelText = 12;
const smallestTarget = 24;

// Each screen: how to reach it from its scene, and the targets it offers.
const toQuestion = "wait 1\npress-object Button1\nwait 1.5\npress-object ZoneReponse\nwait 5.2\npress-object Button2\nwait 0.5";
const screens = [
  { name: "l'accueil", scene: "Accueil", script: "wait 1", store: { AppendicectomieScore: 3 },
    targets: ["Button1", "Button7", "AppendicectomieScore", "LogoSon", "InformationAnim", "BoutonQuitter", "BoutonWeb"] },
  { name: "la question de localisation", scene: "AppendicectomieAccueil", script: "wait 1\npress-object Button1\nwait 1.5",
    targets: ["Button1", "ButtonAccueil", "LogoSon"] },
  { name: "l'explication de la localisation", scene: "AppendicectomieAccueil",
    script: "wait 1\npress-object Button1\nwait 1.5\npress-object ZoneReponse\nwait 1", targets: [] },
  { name: "une question à cases", scene: "AppendicectomieAccueil", script: `${toQuestion}\npress-object CaseAcocher1`,
    targets: ["CaseAcocher1", "CaseAcocher2", "CaseAcocher3", "CaseAcocher4", "BoutonValider", "Button2", "ButtonAccueil"] },
  { name: "la réponse d'une question à cases", scene: "AppendicectomieAccueil",
    script: `${toQuestion}\npress-object CaseAcocher2\npress-object BoutonValider\nwait 1`, targets: [] },
  { name: "la question à sept cases", scene: "InvaginationIntestinaleAccueil",
    script: `${toQuestion}\npress-object CaseAcocher2\npress-object BoutonValider\nwait 5.2\npress-object Button3\nwait 0.5`,
    targets: ["CaseAcocher1", "CaseAcocher7", "Button3"] },
  { name: "le panneau d'information", scene: "Accueil", script: "wait 1\npress-object InformationAnim\nwait 1",
    panel: true, targets: ["InformationVersPage2", "InformationMenu"] },
  { name: "la seconde page d'information", scene: "Accueil",
    script: "wait 1\npress-object InformationAnim\nwait 1\npress-object InformationVersPage2\nwait 0.5",
    panel: true, targets: ["InformationVersPage1"] },
];

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

async function open(phone, screen) {
  const store = { Volume: 0, ...(screen.store ?? {}) };
  const game = await openGame(session, { ...phone, touch: true, query: `?scene=${screen.scene}`,
    initScript: (text) => localStorage.setItem("pediachir.settings", text), initScriptArgument: JSON.stringify(store) });
  await game.page.waitForFunction(() => window.pediachir.complete);
  await playScript(game, screen.script);
  return game;
}

// The width and height of the area around the target's press point where a press still reaches it.
async function extent(game, name) {
  return game.page.evaluate((target) => {
    const at = window.pediachir.pressPoint(target);
    if (!at) return null;
    const reaches = (x, y) => window.pediachir.objectAt(x, y) === target;
    const reach = (dx, dy) => {
      let n = 0;
      while (n < 400 && reaches(at.x + dx * (n + 0.5), at.y + dy * (n + 0.5))) n += 0.5;
      return n;
    };
    return { width: reach(-1, 0) + reach(1, 0), height: reach(0, -1) + reach(0, 1) };
  }, name);
}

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
