// Opens the editor page (editor.html) in headless Chromium on a hand-driven
// clock: the check waits for a pause in typing and the preview starts a little
// later, both only when a test moves time on. The preview plays in the
// editor's frame, on the same clock.
import { chromiumFlags, chromiumPath, siteRoot } from "./game_page.js";
import { watchFailedRequests } from "./failed_requests.js";

export { chromiumFlags, chromiumPath, siteRoot };
const frame = 1000 / 60;

// `context`: a context of the game's (support/game_page.js), whose storage the editor shares.
export async function openEditor({ browser, site }, { context: shared = null } = {}) {
  const context = shared ?? await browser.newContext({ viewport: { width: 1366, height: 900 }, serviceWorkers: "block",
    acceptDownloads: true });
  const page = await context.newPage();
  const problems = [];
  page.on("console", (message) => { if (message.type() === "error") problems.push(message.text()); });
  page.on("pageerror", (error) => problems.push(error.message));
  watchFailedRequests(page, problems);
  // A context of the game's shares its clock, already installed.
  if (!shared) {
    await page.clock.install({ time: new Date("2026-01-05T09:00:00Z") });
    await page.clock.pauseAt(new Date("2026-01-05T09:00:01Z"));
  }
  await page.goto(`${site.url}editor.html`);
  await page.waitForFunction(() => window.pediachirEditor && (window.pediachirEditor.ready || window.pediachirEditor.error));
  const error = await page.evaluate(() => window.pediachirEditor.error);
  if (error) throw new Error(`l'éditeur n'a pas démarré : ${error}`);

  const editor = {
    page,
    context,
    problems,
    advance: (seconds) => page.clock.runFor(Math.round(seconds * 1000)),
    status: () => page.evaluate(() => ({ ...window.pediachirEditor })),
    // Opens a condition: its check runs at once, and its preview is stored and
    // under way in the frame before this returns, so that a later preview is
    // counted from there, never mistaken for this one.
    async open(name) {
      const before = (await editor.status()).previews;
      await page.selectOption("#condition", name);
      await page.click("#open");
      await page.waitForFunction((n) => window.pediachirEditor.checks > 0 && window.pediachirEditor.previews > n, before);
    },
    // The field of a texts key ("QuelsSignes.2") or of a sheet's entry, found by its label's text.
    box: (step, n) => page.locator(`.box:has(label:text-is("Case ${n}"))`).nth(
      ["CestQuoi", "QuelsSignes", "QuelleSurveillance"].indexOf(step)),
    question: (title) => page.locator(`fieldset:has(> legend:text-is("${title}"))`),
    // Moves time past the check's pause and waits for its run.
    async checked() {
      const before = (await editor.status()).checks;
      await editor.advance(0.3);
      await page.waitForFunction((n) => window.pediachirEditor.checks > n, before);
    },
    // Starts a preview (`start`: by default, time moved past the preview's pause
    // after a change), then waits for its game in the frame to open the first
    // question. The previews are counted before the start: one that is stored
    // at once (the replay button's) is then the one waited for.
    async previewed(start = () => editor.advance(1)) {
      const before = (await editor.status()).previews;
      await start();
      // A game starting in the frame on a machine busy with other test runs may take a while.
      const slow = { timeout: 90000 };
      await page.waitForFunction((n) => window.pediachirEditor.previews > n, before, slow);
      const handle = await page.waitForSelector("#preview", slow);
      await page.waitForFunction((n) => document.getElementById("preview").src.endsWith(`n=${n}`), before + 1, slow);
      const game = await handle.contentFrame();
      // The frame's page of this preview: until it has come, the frame still holds the one before.
      await game.waitForFunction((n) => window.location.search.endsWith(`n=${n}`)
        && (window.pediachir?.ready || window.pediachir?.error), before + 1, slow);
      return previewGame(page, game);
    },
    // Exports the pack under a teacher's name; resolves to its download, saved as `file` when one is given.
    async exportPack(file = null) {
      await page.fill("#pack-author", "IFSI de Rouen");
      const download = page.waitForEvent("download");
      await page.click("#export");
      const done = await download;
      if (file) await done.saveAs(file);
      return done;
    },
    close: () => (shared ? page.close() : context.close()),
  };
  return editor;
}

// The game in the editor's frame, pressed as the scripts press it.
function previewGame(page, game) {
  const preview = {
    frame: game,
    status: () => game.evaluate(() => ({ ...window.pediachir })),
    advance: (seconds) => page.clock.runFor(Math.round(seconds * 1000)),
    async press(name) {
      const at = await game.evaluate((n) => window.pediachir.pressPoint(n), name);
      if (!at) throw new Error(`aucun point où une pression atteint « ${name} » dans l'aperçu`);
      const box = await (await page.$("#preview")).boundingBox();
      // The frame's border: the game's page starts inside it.
      const border = await page.$eval("#preview", (f) => f.clientLeft);
      await page.mouse.click(box.x + border + at.x, box.y + border + at.y);
      await page.clock.runFor(Math.ceil(frame));
    },
  };
  return preview;
}
