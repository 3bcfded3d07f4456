// Opens the web game in headless Chromium with a hand-driven clock: the
// game's frames run only when a test moves time on (`advance`).
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serveSite } from "./static_server.js";
import { watchFailedRequests } from "./failed_requests.js";

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteRoot = process.env.PEDIACHIR_WEB_SITE ?? path.resolve(here, "../../../../build-web/site");
export const chromiumPath = process.env.PEDIACHIR_CHROMIUM ?? "/usr/bin/chromium";
export const chromiumFlags = ["--disable-gpu", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--no-first-run", "--disable-quic"];
const frame = 1000 / 60;

export async function startBrowser() {
  const site = await serveSite(siteRoot);
  const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumFlags });
  return {
    site,
    browser,
    async close() {
      await browser.close();
      await site.close();
    },
  };
}

// A game page in a context of its own, with fresh storage and, unless
// `offlineCache`, no service worker.
// `problems` collects console errors, page errors and failed requests.
// `touch`: a phone's browser (touch screen, mobile viewport).
export async function openGame({ browser, site }, options = {}) {
  const { viewport = { width: 1366, height: 768 }, deviceScaleFactor = 1, query = "", initScript,
    offlineCache = false, startMayFail = false, touch = false } = options;
  const context = await browser.newContext({ viewport, deviceScaleFactor, serviceWorkers: offlineCache ? "allow" : "block",
    isMobile: touch, hasTouch: touch });
  const page = await context.newPage();
  const problems = [];
  page.on("console", (message) => { if (message.type() === "error") problems.push(message.text()); });
  page.on("pageerror", (error) => problems.push(error.message));
  watchFailedRequests(page, problems);
  if (initScript) await page.addInitScript(initScript, options.initScriptArgument);
  // Every request of the page through a test's own handler (it may hold one back).
  if (options.route) await page.route("**/*", options.route);
  if (options.extraGameFiles) {
    // Files added to the bundle of scene files, for scenes that only a test needs.
    await page.route("**/game-files.json", async (route) => {
      const bundle = await (await route.fetch()).json();
      await route.fulfill({ json: { ...bundle, ...options.extraGameFiles } });
    });
  }
  // The service worker's install runs outside the page's clock: those tests keep real time.
  if (!offlineCache) {
    await page.clock.install({ time: new Date("2026-01-05T09:00:00Z") });
    await page.clock.pauseAt(new Date("2026-01-05T09:00:01Z"));
  }
  const game = {
    page,
    context,
    problems,
    async load() {
      if (page.url() !== "about:blank") await page.waitForFunction(() => window.pediachir.complete);
      await page.goto(site.url + query);
      await page.waitForFunction(() => window.pediachir && (window.pediachir.ready || window.pediachir.error));
      const error = await page.evaluate(() => window.pediachir.error);
      if (error && !startMayFail) throw new Error(`le jeu n'a pas démarré : ${error}`);
    },
    // Reloads once every file has arrived, so that no download is cut short.
    async reload() {
      await page.waitForFunction(() => window.pediachir.complete);
      await page.reload();
      await page.waitForFunction(() => window.pediachir && (window.pediachir.ready || window.pediachir.error));
    },
    // Moves the page's clock on: the game runs its frames for that time.
    advance: (seconds) => page.clock.runFor(Math.round(seconds * 1000)),
    status: () => page.evaluate(() => ({ ...window.pediachir })),
    sceneName: () => page.evaluate(() => window.pediachir.sceneName),
    settings: () => page.evaluate(() => JSON.parse(localStorage.getItem("pediachir.settings") ?? "null")),
    drawnSprites: () => page.evaluate(() => window.pediachir.drawnSprites()),
    pressPoint: (name) => page.evaluate((n) => window.pediachir.pressPoint(n), name),
    // A mouse press and release where the named object takes presses, then one frame.
    async press(name) {
      const at = await game.pressPoint(name);
      if (!at) throw new Error(`aucun point où une pression atteint « ${name} »`);
      await page.mouse.click(at.x, at.y);
      await page.clock.runFor(Math.ceil(frame));
    },
    async key(key) {
      await page.keyboard.press(key);
      await page.clock.runFor(Math.ceil(frame));
    },
    close: () => context.close(),
  };
  await game.load();
  return game;
}

// Plays a script of the game's play-script language (wait, press-object, key;
// dump is ignored here) in the page.
export async function playScript(game, text) {
  for (const [n, raw] of text.split("\n").entries()) {
    const line = raw.trim();
    if (!line || line.startsWith("#")) continue;
    const [verb, ...rest] = line.split(/\s+/);
    const argument = rest.join(" ");
    if (verb === "wait") await game.advance(Number(argument));
    else if (verb === "press-object") await game.press(argument);
    else if (verb === "key") await game.key(argument);
    else if (verb !== "dump") throw new Error(`ligne ${n + 1} « ${line} » : commande non prise en charge dans le navigateur`);
  }
}
