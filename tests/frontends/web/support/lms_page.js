// The SCORM package as a learning platform runs it: tools/scorm-package.sh
// builds the zip from the built site, the zip is unpacked beside a platform
// page (support/lms.html) that holds npm's SCORM 1.2 run-time, and the game
// plays in that page's frame on a hand-driven clock.
import { execFileSync } from "node:child_process";
import { promises as fs } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { siteRoot } from "./game_page.js";
import { serveSite } from "./static_server.js";
import { watchFailedRequests } from "./failed_requests.js";

const here = path.dirname(fileURLToPath(import.meta.url));
const repository = path.resolve(here, "../../../..");
const frame = 1000 / 60;

// Builds the package into a new temporary folder, unpacked in its package/;
// `packs`: content packs to put in it.
export async function unpackedPackage({ packs = [] } = {}) {
  const root = await fs.mkdtemp(path.join(os.tmpdir(), "pediachir-lms-"));
  const zip = path.join(root, "pediachir-scorm.zip");
  execFileSync(path.join(repository, "tools/scorm-package.sh"), [...packs.flatMap((pack) => ["--pack", pack]), zip],
    { env: { ...process.env, PEDIACHIR_WEB_SITE: siteRoot }, stdio: ["ignore", "ignore", "inherit"] });
  execFileSync("python3", ["-m", "zipfile", "-e", zip, path.join(root, "package")]);
  return { root, zip };
}

// Builds the package and serves the platform. `zip`: the package's path;
// `root`: the served folder, whose package/ is the unpacked zip.
export async function servePlatform(options = {}) {
  const { root, zip } = await unpackedPackage(options);
  await fs.copyFile(path.join(here, "lms.html"), path.join(root, "lms.html"));
  await fs.copyFile(path.join(here, "../node_modules/scorm-again/dist/scorm12.js"), path.join(root, "scorm12.js"));
  const site = await serveSite(root);
  return {
    zip,
    root,
    url: site.url,
    async close() {
      await site.close();
      await fs.rm(root, { recursive: true, force: true });
    },
  };
}

// Opens the platform page in a context of its own (fresh storage, no
// service worker) and waits for the game in its frame. `lmsOptions`: see
// support/lms.html. `logs`: the game's console lines; `problems`: console
// errors, page errors and failed requests of both pages. `context`: the
// context of an earlier launch, whose storage (and clock) this one shares, as
// a second activity opened in the same browser.
export async function openOnPlatform(browser, platform, lmsOptions = {}, { context: shared = null } = {}) {
  const context = shared
    ?? await browser.newContext({ viewport: { width: 1366, height: 768 }, serviceWorkers: "block" });
  await context.addInitScript((options) => {
    if (window === window.top) window.lmsOptions = options;
  }, lmsOptions);
  const page = await context.newPage();
  const logs = [];
  const problems = [];
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(message.text() + " " + message.location().url);
    else logs.push(message.text());
  });
  page.on("pageerror", (error) => problems.push(error.message));
  watchFailedRequests(page, problems);
  if (!shared) {
    await page.clock.install({ time: new Date("2026-01-05T09:00:00Z") });
    await page.clock.pauseAt(new Date("2026-01-05T09:00:01Z"));
  }
  const popup = lmsOptions.popup ? page.waitForEvent("popup") : null;
  await page.goto(`${platform.url}lms.html`);
  // The game's page: in the frame, or in the window the platform opened.
  const player = popup ? await popup : page;
  if (popup) {
    await player.setViewportSize({ width: 1366, height: 768 });
    player.on("console", (message) => (message.type() === "error" ? problems : logs).push(message.text()));
    player.on("pageerror", (error) => problems.push(error.message));
  }
  const game = popup ? player.mainFrame() : await (await page.waitForSelector("iframe")).contentFrame();
  await game.waitForFunction(() => window.pediachir && (window.pediachir.ready || window.pediachir.error));
  const error = await game.evaluate(() => window.pediachir.error);
  if (error) throw new Error(`le jeu n'a pas démarré : ${error}`);

  const session = {
    page,
    context,
    frame: game,
    logs,
    problems,
    advance: (seconds) => page.clock.runFor(Math.round(seconds * 1000)),
    status: () => game.evaluate(() => ({ ...window.pediachir })),
    sceneName: () => game.evaluate(() => window.pediachir.sceneName),
    drawnSprites: () => game.evaluate(() => window.pediachir.drawnSprites()),
    pressPoint: (name) => game.evaluate((n) => window.pediachir.pressPoint(n), name),
    localStorage: () => game.evaluate(() => ({ ...localStorage })),
    // The run-time's data model as JSON, and the calls the package made.
    cmi: () => page.evaluate(() => window.API.renderCMIToJSONObject().cmi),
    calls: () => page.evaluate(() => window.lmsCalls),
    // The frame's page goes away, as when the learner leaves the activity.
    leave: () => game.evaluate(() => { location.href = "about:blank"; }),
    async press(name) {
      const at = await session.pressPoint(name);
      if (!at) throw new Error(`aucun point où une pression atteint « ${name} »`);
      await player.mouse.click(at.x, at.y);
      await page.clock.runFor(Math.ceil(frame));
    },
    async key(key) {
      await player.keyboard.press(key);
      await page.clock.runFor(Math.ceil(frame));
    },
    close: () => (shared ? page.close() : context.close()),
  };
  return session;
}
