// Each condition's closing summary on a phone held sideways (915 × 412, touch, high
// density): its sheet drawn so that its smallest text reads at 12 CSS px
// or more, the home button over it and, like the beacon, clear of every line of the sheet.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { startBrowser } from "./support/game_page.js";
import { large, openOn, toSummary } from "./support/phone_screens.js";

const smallestPanelText = 12;

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });
const open = (phone, screen) => openOn(session, phone, screen);

const summaries = [
  ["AppendicectomieAccueil", "appendicectomie_juste.txt"], ["HernieinguinaleAccueil", "hernie_inguinale_juste.txt"],
  ["InvaginationIntestinaleAccueil", "invagination_intestinale_juste.txt"],
  ["OcclusionIntestinaleAccueil", "occlusion_intestinale_juste.txt"], ["StenoseDuPyloreAccueil", "stenose_du_pylore_juste.txt"],
  ["AmygdalectomieAccueil", "amygdalectomie_juste.txt"], ["AdenoidectomieAccueil", "adenoidectomie_juste.txt"],
];
for (const [scene, script] of summaries) {
  test(`${scene} : le résumé de fin de quiz lisible sur un téléphone de 915 × 412, le bouton d'accueil par-dessus`, async () => {
    const game = await open(large, { scene, script: await toSummary(script) });
    const found = await game.page.evaluate(async (smallest) => {
      const sprites = window.pediachir.drawnSpriteBoxes();
      const at = sprites.findIndex((s) => s.path.startsWith("Résumer/"));
      if (at < 0) return { problems: ["le résumé n'est pas affiché"] };
      const sheet = sprites[at].box;
      const press = window.pediachir.pressPoint("ButtonAccueil");
      const inside = (b, p) => p.x >= b.x && p.x <= b.x + b.width && p.y >= b.y && p.y <= b.y + b.height;
      const home = sprites.slice(at + 1).find((s) => s.path === "Ui/Bouton" && press && inside(s.box, press));
      const beacon = sprites.slice(at + 1).find((s) => s.path.startsWith("Gyrophare/"));
      const holder = document.createElement("div");
      holder.innerHTML = await (await fetch(`assets/sprites/${sprites[at].path}.svg`.split("/").map(encodeURIComponent).join("/"))).text();
      document.body.append(holder);
      const svg = holder.querySelector("svg");
      svg.style.cssText = `position: fixed; left: ${sheet.x}px; top: ${sheet.y}px; width: ${sheet.width}px; height: ${sheet.height}px`;
      await Promise.all([document.fonts.load("20px Andika"), document.fonts.load("bold 20px Andika")]);
      const unit = sheet.width / svg.viewBox.baseVal.width;
      const problems = [];
      const sizes = [...svg.querySelectorAll("text")].map((t) => parseFloat(getComputedStyle(t).fontSize));
      const least = Math.min(...sizes) * unit;
      if (least < smallest - 0.05) problems.push(`textes du résumé à ${least.toFixed(1)} px`);
      if (!home) problems.push("le bouton d'accueil n'est pas dessiné par-dessus le résumé");
      // The beacon's halo fades out at its rim: its outer eighth may brush a line.
      const over = [["le bouton d'accueil", home?.box, 0], ["le gyrophare", beacon?.box, beacon ? beacon.box.width / 8 : 0]];
      const lines = [...svg.querySelectorAll("text")].flatMap((t) => (t.querySelector("tspan") ? [...t.querySelectorAll("tspan")] : [t]));
      for (const text of lines) {
        const t = text.getBoundingClientRect();
        for (const [what, b, rim] of over) {
          if (b && t.x < b.x + b.width - rim && b.x + rim < t.x + t.width && t.y < b.y + b.height - rim && b.y + rim < t.y + t.height)
            problems.push(`${what} cache « ${text.textContent} »`);
        }
      }
      holder.remove();
      return { problems, least, home: home?.box };
    }, smallestPanelText);
    assert.deepEqual(found.problems, []);
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}
