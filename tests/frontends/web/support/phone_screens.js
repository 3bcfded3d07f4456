// The phone screens that phone*.test.js measure: how to reach each from its
// scene, the targets it offers, and the game opened there on a phone held
// sideways (touch, high density, sound off).
import fs from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { openGame, playScript } from "./game_page.js";

const scripts = path.join(path.dirname(fileURLToPath(import.meta.url)), "../../../../scripts");
// A right play of a condition, up to its summary with the home button pressable again.
export const toSummary = async (file) => (await fs.readFile(path.join(scripts, file), "utf8")).split(/^dump$/m)[0];

export const large = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625 };
export const small = { viewport: { width: 640, height: 360 }, deviceScaleFactor: 3 };

// Each screen: how to reach it from its scene, and the targets it offers.
const toQuestion = "wait 1\npress-object Button1\nwait 1.5\npress-object ZoneReponse\nwait 5.2\npress-object Button2\nwait 0.5";
export const screens = [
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

screens.push({ name: "le résumé de fin de quiz", scene: "AppendicectomieAccueil", script: await toSummary("appendicectomie_juste.txt"),
  panel: true, targets: ["ButtonAccueil"] });

// The game of a session (support/game_page.js) on `phone`, played to `screen`.
export async function openOn(session, phone, screen) {
  const store = { Volume: 0, ...(screen.store ?? {}) };
  const game = await openGame(session, { ...phone, touch: true, query: `?scene=${screen.scene}`,
    initScript: (text) => localStorage.setItem("pediachir.settings", text), initScriptArgument: JSON.stringify(store) });
  await game.page.waitForFunction(() => window.pediachir.complete);
  await playScript(game, screen.script);
  return game;
}

// The width and height of the area around the target's press point where a press still reaches it.
export async function extent(game, name) {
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
