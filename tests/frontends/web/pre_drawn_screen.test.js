// On a first visit the home screen is drawn from the build's draw list before
// the game's module has arrived: it must be the game's own first frame, a
// press made on it must reach the game, and wherever the build's frame could
// be wrong (scores stored, a pack laid over) the page waits for the game.
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { after, before, test } from "node:test";
import { writeZip } from "../../../web/js/packs/zip.js";
import { homeLabels } from "./support/conditions.js";
import { openGame, startBrowser } from "./support/game_page.js";

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

const sheetsFolder = new URL("../../../assets/pathologies/", import.meta.url);
const sheets = readdirSync(sheetsFolder).filter((file) => file.endsWith(".json"))
  .map((file) => [`assets/pathologies/${file}`, readFileSync(new URL(file, sheetsFolder), "utf8")]);
const sheetOfButton = (button) => sheets.map(([, text]) => JSON.parse(text)).find((sheet) => sheet.accueil?.bouton === button);

const drawnTexts = (game) => game.page.evaluate(() => window.pediachir.drawnTexts().map(({ text }) => text));
const canvasPicture = (page) => page.evaluate(() => document.getElementById("game").toDataURL("image/png"));
const fileOf = (route) => decodeURIComponent(new URL(route.request().url()).pathname.slice(1));

// Opens the game with its module held back until `whileHeld(page)` is done,
// which runs once the page knows whether it draws the first frame itself.
async function openWithModuleHeld(whileHeld, options = {}) {
  const { route: routeMore, ...rest } = options;
  return openGame(session, {
    ...rest,
    route: async (route) => {
      if (routeMore && await routeMore(route)) return;
      if (fileOf(route) === "pediachir.wasm") {
        const page = route.request().frame().page();
        await page.waitForFunction(() => window.pediachir?.preDrawn !== undefined);
        await whileHeld(page);
      }
      await route.continue();
    },
  });
}

test("the home screen drawn before the module is the game's own first frame, command for command and pixel for pixel", async () => {
  let before;
  const game = await openWithModuleHeld(async (page) => {
    before = { picture: await canvasPicture(page), loadScreenHidden: await page.locator("#loading").isHidden(),
      status: await page.evaluate(() => ({ ready: window.pediachir.ready, preDrawn: window.pediachir.preDrawn })),
      busy: await page.locator("#game").getAttribute("aria-busy") };
  });
  assert.deepEqual(before.status, { ready: false, preDrawn: true });
  assert.equal(before.loadScreenHidden, true);
  assert.equal(before.busy, "true");
  const { preDrawnCommands } = await game.status();
  assert.deepEqual(preDrawnCommands, await game.page.evaluate(() => window.pediachir.drawnCommands()));
  assert.ok(preDrawnCommands.length > 0);
  assert.equal(await canvasPicture(game.page), before.picture);
  assert.equal(await game.page.locator("#game").getAttribute("aria-busy"), null);
  // The browser's largest paint is the first screen's copy, from the pre-drawn frame.
  assert.match(await game.page.locator("#game").evaluate((canvas) => canvas.style.background), /url\("blob:/);
  assert.deepEqual(game.problems, []);
  await game.close();
});

test("a condition pressed on the pre-drawn screen while the module is held back opens once the game runs", async () => {
  const label = homeLabels().Button1;
  const game = await openWithModuleHeld(async (page) => {
    const commands = await page.evaluate(() => window.pediachir.preDrawnCommands);
    const [, , x, y] = commands.find((command) => command[0] === 2 && command[1] === label);
    // The world is 1366 × 768 units, centred, y up; the window is that size.
    await page.mouse.click(683 + x, 384 - y);
  });
  await game.advance(0.5);
  assert.equal(await game.sceneName(), sheetOfButton("Button1")["scène"]);
  await game.close();
});

test("a key pressed on the pre-drawn screen reaches the game", async () => {
  const game = await openWithModuleHeld(async (page) => {
    await page.locator("#game").focus();
    await page.keyboard.press("i");
  });
  await game.advance(0.5);
  // The key "i" asks to erase the scores, in the game's own words.
  const question = JSON.parse(readFileSync(new URL("../../../assets/texts/Accueil.json", import.meta.url), "utf8"))["Effacer.Question"];
  assert.ok((await drawnTexts(game)).includes(question));
  await game.close();
});

test("where the build's frame could be wrong, nothing is drawn before the game, and the game's screen shows what is stored", async (t) => {
  const sheetPath = "assets/pathologies/HernieInguinale.json";
  const sheet = JSON.parse(sheets.find(([file]) => file === sheetPath)[1]);
  const changedLabel = "Hernie de l'aine";
  const zip = Buffer.from(await writeZip([
    ["pack.json", JSON.stringify({ title: "Hernie revue", author: "IFSI de Rouen", date: "2026-01-05", gameVersion: "0.1.0" })],
    [sheetPath, JSON.stringify({ ...sheet, accueil: { ...sheet.accueil, "libellé": changedLabel } })],
  ]));
  const cases = [
    { name: "a score stored", shows: async (game) => assert.ok(await game.pressPoint("AppendicectomieScore"), "pas de post-it"),
      initScript: () => localStorage.setItem("pediachir.settings", JSON.stringify({ Volume: 1, AppendicectomieScore: 3 })) },
    { name: "a pack listed beside the site", shows: async (game) => assert.ok((await drawnTexts(game)).includes(changedLabel)),
      route: async (route) => {
        if (fileOf(route) === "packs/index.json") await route.fulfill({ json: { packs: ["x.zip"] } });
        else if (fileOf(route) === "packs/x.zip") await route.fulfill({ body: zip, contentType: "application/zip" });
        else return false;
        return true;
      } },
    { name: "a scene asked for by the address", query: "?scene=Accueil",
      shows: async (game) => assert.ok((await drawnTexts(game)).includes(homeLabels().Button1)) },
  ];
  for (const { name, shows, ...options } of cases) {
    await t.test(name, async () => {
      let held;
      const game = await openWithModuleHeld(async (page) => {
        held = { preDrawn: await page.evaluate(() => window.pediachir.preDrawn),
          loadScreenShown: await page.locator("#loading").isVisible() };
      }, options);
      assert.deepEqual(held, { preDrawn: false, loadScreenShown: true });
      await game.advance(0.5);
      await shows(game);
      await game.close();
    });
  }
});
