// The page around the game on phones and at first use: the rotate screen,
// the fonts' characters, the audio device opened by a gesture.
import assert from "node:assert/strict";
import { promises as fs } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { openGame, startBrowser } from "./support/game_page.js";

const assets = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../../assets");
let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

test("a phone held upright shows the rotate screen with its drawing; turned, the game", async (t) => {
  const cases = [
    { viewport: { width: 412, height: 915 }, touch: true, rotate: true },
    { viewport: { width: 360, height: 640 }, touch: true, rotate: true },
    { viewport: { width: 915, height: 412 }, touch: true, rotate: false },
    { viewport: { width: 1366, height: 768 }, touch: false, rotate: false },
  ];
  for (const { viewport, touch, rotate } of cases) {
    await t.test(`${viewport.width}×${viewport.height}`, async () => {
      const game = await openGame(session, { viewport, touch, deviceScaleFactor: touch ? 2.625 : 1 });
      await game.advance(0.5);
      const screen = await game.page.evaluate(() => {
        const element = document.getElementById("rotate");
        const box = element.getBoundingClientRect();
        return { shown: getComputedStyle(element).display !== "none", width: box.width, height: box.height,
                 text: element.innerText, drawing: element.querySelector("svg") !== null };
      });
      assert.equal(screen.shown, rotate);
      if (rotate) {
        assert.match(screen.text, /Tournez votre téléphone/);
        assert.ok(screen.drawing);
        assert.deepEqual([screen.width, screen.height], [viewport.width, viewport.height]);
      }
      await game.close();
    });
  }
});

// Every character of the texts a teacher edits, and the French typography
// that they may add, must come from Andika itself: a character missing from
// the cut font would be drawn by a fallback, whose choice then shows in its width.
test("the web fonts hold every character of the texts and of French typography", async () => {
  let characters = "\u202F\u00A0«»…œŒæÆ°’“”–—ÀÂÇÉÈÊËÎÏÔÙÛÜŸàâçéèêëîïôùûüÿ€";
  for (const folder of ["texts", "pathologies"]) {
    for (const file of await fs.readdir(path.join(assets, folder))) {
      characters += await fs.readFile(path.join(assets, folder, file), "utf8");
    }
  }
  const unique = [...new Set(characters)].filter((c) => c >= " ").join("");
  const game = await openGame(session);
  const missing = await game.page.evaluate(async (text) => {
    const found = [];
    const ctx = document.createElement("canvas").getContext("2d");
    for (const weight of ["", "bold "]) {
      await document.fonts.load(`${weight}20px Andika`, text);
      for (const c of text) {
        ctx.font = `${weight}20px Andika, monospace`;
        const one = ctx.measureText(c).width;
        ctx.font = `${weight}20px Andika, serif`;
        if (ctx.measureText(c).width !== one) found.push(`${weight}U+${c.codePointAt(0).toString(16).toUpperCase()}`);
      }
    }
    return found;
  }, unique);
  assert.deepEqual(missing, []);
  await game.close();
});

test("the audio device opens inside the first gesture, and the home screen's opening sound is heard then", async () => {
  const game = await openGame(session, {
    initScript: () => {
      const Real = window.AudioContext;
      window.audioOpenings = [];
      window.AudioContext = class extends Real {
        constructor(...args) {
          super(...args);
          window.audioOpenings.push(navigator.userActivation.isActive);
        }
      };
    },
  });
  await game.advance(0.5);
  await game.page.waitForFunction(() => window.pediachir.complete);
  const asked = (await game.status()).sounds.map((s) => s.clip);
  assert.ok(asked.includes("DebutScene"), `sons demandés : ${asked}`);
  assert.deepEqual(await game.page.evaluate(() => window.audioOpenings), []);
  assert.deepEqual((await game.status()).heard, []);

  await game.page.mouse.click(3, 3); // a press on the background
  await game.page.waitForFunction(() => window.pediachir.heard.includes("DebutScene"));
  assert.deepEqual(await game.page.evaluate(() => window.audioOpenings), [true]);
  assert.deepEqual(game.problems, []);
  await game.close();
});

// The summary sheets are SVG with text: the page draws the texts itself, in
// the web font, at the pixel size the sheet is shown.
test("a picture with text keeps its shapes for the browser and draws its lines itself, at any pixel size", async () => {
  const game = await openGame(session);
  const drawn = await game.page.evaluate(async () => {
    const { textPicture } = await import("./js/text_picture.js");
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100" fill="#264653" font-size="9">
      <rect width="200" height="100" fill="#fdf6e3"/>
      <g transform="translate(10 5)">
        <text x="20" y="20" font-weight="bold" text-anchor="middle"><tspan x="20" dy="0">Fièvre :</tspan><tspan x="30" dy="12">38\u00a0°C   et
          plus</tspan></text>
      </g>
      <text x="1" y="90" fill="#e76f51">Seul</text>
      <g transform="rotate(5)"><text x="1" y="50">Tourné</text></g>
      <text x="1" y="70">Libre <tspan>mêlé</tspan></text>
    </svg>`;
    const picture = await textPicture(svg, "essai.svg");
    const raster = picture.rasterAt(525, 262);
    const again = picture.rasterAt(525, 262);
    return { lines: picture.lines, size: [raster.width, raster.height], cached: raster === again,
             shapesKeep: picture.shapes.naturalWidth > 0 };
  });
  assert.deepEqual(drawn.lines, [
    { text: "Fièvre :", x: 30, y: 25, size: 9, bold: true, fill: "#264653", align: "center" },
    { text: "38\u00a0°C et plus", x: 40, y: 37, size: 9, bold: true, fill: "#264653", align: "center" },
    { text: "Seul", x: 1, y: 90, size: 9, bold: false, fill: "#e76f51", align: "left" },
  ]);
  assert.deepEqual(drawn.size, [525, 262]);
  assert.ok(drawn.cached);
  assert.ok(drawn.shapesKeep);
  await game.close();
});
