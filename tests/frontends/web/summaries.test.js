// The summary sheets as a learner reads them on a 915 × 412 phone, where a
// sheet fills the screen's height: every text at least 12 CSS px, each line
// inside its panel, no line over another or over the drawing.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openGame, startBrowser } from "./support/game_page.js";

const phone = { width: 915, height: 412 };
const smallest = 12; // CSS px
let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

test("every summary sheet reads at 12 CSS px or more on a 915 × 412 phone, its lines inside their panels", async () => {
  const game = await openGame(session, { viewport: phone, deviceScaleFactor: 2.625, touch: true });
  const sheets = await game.page.evaluate(async ({ phone, smallest }) => {
    const scale = Math.min(phone.width / 1366, phone.height / 768);
    await Promise.all([document.fonts.load("20px Andika"), document.fonts.load("bold 20px Andika")]);
    const found = [];
    const lineBox = (svg, text) => {
      const probe = text.cloneNode(false);
      probe.textContent = "Hg";
      svg.append(probe);
      const height = probe.getBoundingClientRect().height;
      probe.remove();
      return height;
    };
    for (const [file] of self.SITE_FILES.filter(([f]) => /^assets\/sprites\/Résumer\/.+\.svg$/.test(f))) {
      const holder = document.createElement("div");
      holder.innerHTML = await (await fetch(file.split("/").map(encodeURIComponent).join("/"))).text();
      document.body.append(holder);
      const svg = holder.querySelector("svg");
      const panels = [...svg.querySelectorAll("rect[rx='24']")].map((r) => r.getBoundingClientRect());
      const drawing = [...svg.querySelectorAll("g[transform]")].map((g) => g.getBoundingClientRect());
      const problems = [];
      const boxes = [];
      for (const text of svg.querySelectorAll("text")) {
        const shown = parseFloat(getComputedStyle(text).fontSize) * scale;
        const words = text.textContent;
        if (shown < smallest) problems.push(`« ${words} » : ${shown.toFixed(1)} px`);
        const box = text.getBoundingClientRect();
        const inDrawing = text.closest("g[transform]") !== null;
        const panel = panels.find((p) => box.x >= p.x && box.x <= p.x + p.width && box.y >= p.y && box.y <= p.y + p.height);
        if (panel && (box.x + box.width > panel.x + panel.width - 8 || box.y + box.height > panel.y + panel.height - 2)) {
          problems.push(`« ${words} » sort de son panneau`);
        }
        if (!inDrawing && drawing.some((d) => box.x < d.x + d.width && d.x < box.x + box.width &&
            box.y < d.y + d.height && d.y < box.y + box.height)) problems.push(`« ${words} » passe sur le dessin`);
        if (!inDrawing && words.trim() !== "!") {
          // A line's box is the font's whole line height; lines are read as overlapping
          // only when they come closer than 1.15 of their size.
          const size = parseFloat(getComputedStyle(text).fontSize);
          const trim = (lineBox(svg, text) - 1.15 * size) / 2;
          boxes.push({ words, box: { x: box.x, width: box.width, y: box.y + trim, height: box.height - 2 * trim } });
        }
      }
      for (const [n, a] of boxes.entries()) {
        for (const b of boxes.slice(n + 1)) {
          const overlapX = Math.min(a.box.x + a.box.width, b.box.x + b.box.width) - Math.max(a.box.x, b.box.x);
          const overlapY = Math.min(a.box.y + a.box.height, b.box.y + b.box.height) - Math.max(a.box.y, b.box.y);
          if (overlapX > 0 && overlapY > 0) problems.push(`« ${a.words} » et « ${b.words} » se chevauchent`);
        }
      }
      holder.remove();
      found.push({ file, problems });
    }
    return found;
  }, { phone, smallest });
  assert.equal(sheets.length, 7);
  assert.deepEqual(sheets.filter((s) => s.problems.length > 0), []);
  await game.close();
});
