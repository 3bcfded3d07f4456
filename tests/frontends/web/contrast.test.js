// Colours on a 915 × 412 phone, measured on the drawn canvas: every text on a
// badge, a button or a post-it stands out from what lies behind it by 4.5:1
// (3:1 for large text: 24 CSS px, or 18.66 CSS px bold).
import assert from "node:assert/strict";
import { promises as fs } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { openGame, playScript, startBrowser } from "./support/game_page.js";
import { homeLabels } from "./support/conditions.js";

const texts = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../../assets/texts");
const phone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, touch: true };
const toDefinition = "wait 1\npress-object Button1\nwait 1.5\npress-object ZoneReponse\nwait 5.2\npress-object Button2\nwait 0.5";
const screens = [
  { name: "les post-its et les boutons de l'accueil", scene: "Accueil", script: "wait 1",
    store: { AppendicectomieScore: 0, HernieInguinaleScore: 1, InvaginationIntestinaleScore: 2, OcclusionIntestinaleScore: 3, StenoseDuPyloreScore: 4 },
    labels: (common, home) => ["0/4", "1/4", "2/4", "3/4", "4/4", home.Button1, home.Button3] },
  { name: "le badge Bravo", scene: "AppendicectomieAccueil", script: "wait 1\npress-object Button1\nwait 1.5\npress-object ZoneReponse\nwait 1",
    labels: (common) => [common.Bravo] },
  { name: "le bouton Valider", scene: "AppendicectomieAccueil", script: `${toDefinition}\npress-object CaseAcocher1`,
    labels: (common) => [common.Valider, common.Button1, common.Button2, common.ButtonAccueil] },
  { name: "le badge Perdu", scene: "AppendicectomieAccueil", script: `${toDefinition}\npress-object CaseAcocher1\npress-object BoutonValider\nwait 1`,
    labels: (common) => [common.Perdu] },
  { name: "les boutons d'étape après une réponse fausse", scene: "AppendicectomieAccueil",
    script: `${toDefinition}\npress-object CaseAcocher1\npress-object BoutonValider\nwait 5.5`,
    labels: (common) => [common.Button1, common.Button2, common.Button3] },
];

let session;
let common;
let home;
before(async () => {
  session = await startBrowser();
  common = JSON.parse(await fs.readFile(path.join(texts, "Commun.json"), "utf8"));
  home = homeLabels();
});
after(async () => { await session.close(); });

// In the page: for each label, the colour most found in its box (what lies
// behind) and the pixel that differs most from it (the text itself).
function measure(labels) {
  const lum = ([r, g, b]) => {
    const c = (v) => { v /= 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; };
    return 0.2126 * c(r) + 0.7152 * c(g) + 0.0722 * c(b);
  };
  const ratio = (a, b) => { const [x, y] = [lum(a), lum(b)].sort((m, n) => n - m); return (x + 0.05) / (y + 0.05); };
  const canvas = document.getElementById("game");
  const ctx = canvas.getContext("2d");
  const density = window.devicePixelRatio;
  const found = [];
  for (const label of labels) {
    const text = window.pediachir.drawnTexts().find((t) => t.text === label);
    if (!text) { found.push({ label, missing: true }); continue; }
    const { x, y, width, height } = text.box;
    const data = ctx.getImageData(Math.round(x), Math.round(y), Math.max(1, Math.round(width)), Math.max(1, Math.round(height))).data;
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4) {
      const key = ((data[i] >> 3) << 10) | ((data[i + 1] >> 3) << 5) | (data[i + 2] >> 3);
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
    const top = [...counts].sort((a, b) => b[1] - a[1])[0][0];
    const behind = [((top >> 10) & 31) * 8 + 4, ((top >> 5) & 31) * 8 + 4, (top & 31) * 8 + 4];
    let best = 1;
    for (let i = 0; i < data.length; i += 4) best = Math.max(best, ratio(behind, [data[i], data[i + 1], data[i + 2]]));
    const large = text.px >= 24 || (text.bold && text.px >= 18.66);
    found.push({ label, ratio: Math.round(best * 100) / 100, needed: large ? 3 : 4.5, px: text.px, density });
  }
  return found;
}

for (const screen of screens) {
  test(`${screen.name} : contraste suffisant`, async () => {
    const store = { Volume: 0, ...(screen.store ?? {}) };
    const game = await openGame(session, { ...phone, query: `?scene=${screen.scene}`,
      initScript: (t) => localStorage.setItem("pediachir.settings", t), initScriptArgument: JSON.stringify(store) });
    await game.page.waitForFunction(() => window.pediachir.complete);
    await playScript(game, screen.script);
    const results = await game.page.evaluate(measure, screen.labels(common, home));
    assert.deepEqual(results.filter((r) => r.missing).map((r) => r.label), []);
    assert.deepEqual(results.filter((r) => r.ratio < r.needed).map((r) => `« ${r.label} » : ${r.ratio}:1 (${r.needed}:1 attendu)`), []);
    await game.close();
  });
}
