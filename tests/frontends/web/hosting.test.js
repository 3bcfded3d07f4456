// Hosts that get something wrong: the game still starts where it can, and
// where it cannot, the load screen says why and what to tell the administrator;
// a file it lacks is named on the page.
import assert from "node:assert/strict";
import { promises as fs } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { chromium } from "playwright-core";
import { missingText } from "../../../web/js/missing_files.js";
import { chromiumFlags, chromiumPath, siteRoot } from "./support/game_page.js";
import { serveSite } from "./support/static_server.js";

let browser;
before(async () => { browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumFlags }); });
after(async () => { await browser.close(); });

async function openOn(site, { path = "", serviceWorkers = "block" } = {}) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, serviceWorkers });
  const page = await context.newPage();
  const logs = [];
  page.on("console", (message) => logs.push(message.text()));
  return { context, page, logs, goto: () => page.goto(site.url + path) };
}

const started = (page) => page.waitForFunction(() => window.pediachir && (window.pediachir.ready || window.pediachir.error));

test("a module served as application/octet-stream is compiled from its bytes: the game starts, and the log says why", async () => {
  const site = await serveSite(siteRoot, { types: { ".wasm": "application/octet-stream" } });
  const game = await openOn(site);
  await game.goto();
  await started(game.page);
  assert.equal(await game.page.evaluate(() => window.pediachir.error), "");
  assert.equal(await game.page.evaluate(() => window.pediachir.ready), true);
  assert.ok(game.logs.some((line) => /pediachir\.wasm.*application\/octet-stream.*application\/wasm/.test(line)),
    game.logs.join("\n"));
  await game.context.close();
  await site.close();
});

test("a start that fails stays said on the load screen, with what to tell the administrator, while the module still arrives", async () => {
  const site = await serveSite(siteRoot, { missing: (request, pathname) => pathname === "/game-files.json" });
  const game = await openOn(site);
  // The module arrives only once the failure is on screen: its progress must not cover it.
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await game.page.route("**/pediachir.wasm", async (route) => {
    const response = await route.fetch();
    await held;
    await route.fulfill({ response });
  });
  await game.goto();
  await started(game.page);
  const text = () => game.page.locator("#loading-text").textContent();
  const failure = await text();
  assert.match(failure, /^Le jeu n'a pas pu démarrer : fichier « game-files\.json » introuvable \(HTTP 404\)\. /);
  assert.match(failure, /À transmettre à l'administrateur du site : ce message ; le serveur doit donner chaque fichier/);
  release();
  await game.page.waitForFunction(() =>
    performance.getEntriesByType("resource").some((e) => e.name.endsWith("pediachir.wasm") && e.responseEnd > 0));
  await game.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  assert.equal(await text(), failure);
  assert.equal(await game.page.locator("#loading").isVisible(), true);
  await game.context.close();
  await site.close();
});

test("the load screen counts files in French: « 1 fichier sur 2 », « 2 fichiers sur 2 »", async () => {
  // The load screen's module holds the page's elements: it is read in the page.
  const site = await serveSite(siteRoot);
  const game = await openOn(site);
  await game.goto();
  await started(game.page);
  const texts = await game.page.evaluate(async () => {
    const screen = await import("./js/load_screen.js");
    return [0, 1, 2, 7].map((n) => screen.filesText(n, 2));
  });
  assert.deepEqual(texts, ["0 fichier sur 2", "1 fichier sur 2", "2 fichiers sur 2", "7 fichiers sur 2"]);
  await game.context.close();
  await site.close();
});

test("on a server whose folder address answers 404, the offline worker caches the files by name and the game plays offline", async () => {
  const site = await serveSite(siteRoot, { missing: (request, pathname) => pathname === "/" });
  const game = await openOn(site, { path: "index.html", serviceWorkers: "allow" });
  await game.goto();
  await game.page.waitForFunction(() => window.pediachir?.ready && navigator.serviceWorker.controller !== null,
    null, { timeout: 60000 });
  await game.context.setOffline(true);
  await game.page.reload();
  await started(game.page);
  assert.equal(await game.page.evaluate(() => window.pediachir.ready), true);
  await game.context.close();
  await site.close();
});

test("an install that fails leaves no half-filled cache behind", async () => {
  let refuse;
  const refused = new Promise((resolve) => { refuse = resolve; });
  // The worker's own request for the list of files fails, after every other file is in its cache.
  const site = await serveSite(siteRoot, {
    missing: (request, pathname) => {
      const fromWorker = pathname === "/site-files.js" && request.headers["sec-fetch-dest"] === "empty";
      if (fromWorker) refuse();
      return fromWorker;
    },
  });
  const game = await openOn(site, { serviceWorkers: "allow" });
  await game.goto();
  await started(game.page);
  await game.page.waitForFunction(() => window.pediachir.complete, null, { timeout: 60000 });
  await refused;
  await game.page.waitForFunction(async () => (await caches.keys()).every((name) => !name.startsWith("pediachir-")),
    null, { timeout: 30000, polling: 100 });
  assert.equal(await game.page.evaluate(() => navigator.serviceWorker.controller), null);
  await game.context.close();
  await site.close();
});

test("a summary sheet missing from the server: the worker caches the rest, the game plays offline and the page names the sheet", async () => {
  const sheets = (await fs.readdir(path.join(siteRoot, "assets/sprites/Résumer"))).filter((name) => name.endsWith(".svg"));
  const sheet = `assets/sprites/Résumer/${sheets.sort()[0]}`;
  const site = await serveSite(siteRoot, { missing: (request, pathname) => decodeURIComponent(pathname) === `/${sheet}` });
  const game = await openOn(site, { serviceWorkers: "allow" });
  const notice = () => game.page.evaluate(() => {
    const element = document.getElementById("missing-files");
    const box = element.getBoundingClientRect();
    return { text: element.textContent, role: element.getAttribute("role"), shown: box.width > 0 && box.height > 0 };
  });
  const said = { text: missingText([sheet]), role: "alert", shown: true };
  await game.goto();
  await game.page.waitForFunction(() => window.pediachir?.complete && navigator.serviceWorker.controller !== null,
    null, { timeout: 60000 });
  await game.page.waitForFunction((text) => document.getElementById("missing-files").textContent === text, said.text);
  assert.deepEqual(await notice(), said);
  const uncached = await game.page.evaluate(async () => {
    const urlOf = (file) => file.split("/").map(encodeURIComponent).join("/");
    const cached = await Promise.all(self.SITE_FILES.map(async ([file]) => [file, await caches.match(urlOf(file))]));
    return cached.filter(([, response]) => !response).map(([file]) => file);
  });
  assert.deepEqual(uncached, [sheet]);

  // Offline, the page asks the worker what it could not cache, and every other file comes from its cache.
  await game.context.setOffline(true);
  await game.page.reload();
  await started(game.page);
  await game.page.waitForFunction(() => window.pediachir.complete, null, { timeout: 30000 });
  assert.equal(await game.page.evaluate(() => window.pediachir.error), "");
  await game.page.waitForFunction((text) => document.getElementById("missing-files").textContent === text, said.text);
  assert.deepEqual(await notice(), said);
  await game.context.close();
  await site.close();
});
