// Figures for the web game, reported and not asserted:
//  1. what a first visit transfers, as served by tools/web-serve.sh (brotli),
//     by kind of file, and the part of it that arrived before the first frame;
//  2. time from navigation to the first drawn frame in headless Chromium,
//     against a minimal Emscripten page that draws one rectangle, measured
//     alternately in the same run, on loopback and on a link throttled to
//     1.6 Mbit/s down, 750 kbit/s up and 150 ms of latency;
//  3. the time each animation frame costs.
// Usage: tools/web-build.sh && node bench/web/web_bench.mjs [RUNS]
import { execFileSync, spawn } from "node:child_process";
import { mkdirSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const site = path.join(root, "build-web/site");
const minimalSite = path.join(root, "build-web/bench-minimal");
const runs = Number(process.argv[2] ?? 9);
const throttledRuns = Math.max(3, Math.ceil(runs / 3));
const throttle = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const chromiumPath = process.env.PEDIACHIR_CHROMIUM ?? "/usr/bin/chromium";

// The browser driver and server installed for the web tests (npm ci in tests/frontends/web).
const testsRequire = createRequire(path.join(root, "tests/frontends/web/package.json"));
const { chromium } = testsRequire("playwright-core");
const { serveSite } = await import(path.join(root, "tests/frontends/web/support/static_server.js"));

// tools/web/serve.py on a free port: the server the README tells hosts to copy.
async function serveCompressed(folder) {
  const server = spawn("python3", [path.join(root, "tools/web/serve.py"), folder, "0"], { stdio: ["ignore", "pipe", "ignore"] });
  const url = await new Promise((resolve, reject) => {
    server.stdout.on("data", (chunk) => {
      const found = /http:\/\/[\d.]+:\d+\//.exec(chunk.toString());
      if (found) resolve(found[0]);
    });
    server.on("exit", (code) => reject(new Error(`serve.py s'est arrêté (${code})`)));
  });
  return { url, close: async () => { server.kill(); } };
}

const kb = (n) => (n / 1024).toFixed(1).padStart(8);

function kindOf(file) {
  if (file === "" || file === "index.html" || /\.(css|webmanifest)$/.test(file) || file === "site-files.js") return "page";
  if (file.startsWith("js/") || file === "pediachir.js") return "scripts";
  if (file.endsWith(".wasm")) return "wasm";
  if (file === "game-files.json") return "scenes, texts, pictures";
  if (file.startsWith("assets/fonts/")) return "fonts";
  if (file.startsWith("assets/sprites/Résumer/")) return "summary sheets";
  if (file.startsWith("assets/sounds/")) return "sounds";
  if (file.startsWith("icons/")) return "icons";
  return "other";
}

// A first visit without the offline worker: every file the page fetches, with
// the bytes that crossed the wire and when each had arrived.
async function transferSizes(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, serviceWorkers: "block" });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.pediachir.complete, null, { timeout: 60000 });
  const { entries, firstFrame } = await page.evaluate(() => ({
    entries: [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")]
      .map((e) => ({ name: e.name, bytes: e.transferSize, body: e.decodedBodySize, end: e.responseEnd })),
    firstFrame: performance.getEntriesByName("pediachir-first-frame")[0].startTime,
  }));
  await context.close();
  const groups = new Map();
  let total = 0, beforeFirst = 0;
  for (const entry of entries) {
    const file = decodeURIComponent(new URL(entry.name).pathname.slice(1));
    const g = groups.get(kindOf(file)) ?? { bytes: 0, body: 0, files: 0, first: 0 };
    g.bytes += entry.bytes; g.body += entry.body; g.files += 1;
    total += entry.bytes;
    if (entry.end <= firstFrame) { g.first += entry.bytes; beforeFirst += entry.bytes; }
    groups.set(kindOf(file), g);
  }
  console.log("== Première visite, telle que tools/web-serve.sh l'envoie (brotli), en Kio");
  console.log("  reçu     brut  avant 1re image  fichiers  sorte");
  for (const [kind, g] of [...groups].sort((a, b) => b[1].bytes - a[1].bytes)) {
    console.log(`${kb(g.bytes)} ${kb(g.body)} ${kb(g.first)}       ${String(g.files).padStart(4)}     ${kind}`);
  }
  console.log(`TOTAL ${kb(total)} Kio reçus (cible ≤ 586, soit 600 Ko) ; avant la première image ${kb(beforeFirst)} Kio (cible ≤ 244, soit 250 Ko)`);
}

function buildMinimal() {
  mkdirSync(minimalSite, { recursive: true });
  execFileSync("em++", ["-std=c++20", "-Oz", "-fexceptions", "-sENVIRONMENT=web",
    path.join(here, "minimal/minimal.cpp"), "-o", path.join(minimalSite, "minimal.js")],
    { stdio: "inherit", env: { ...process.env, NODE_PATH: "/usr/share/nodejs" } });
  execFileSync("cp", [path.join(here, "minimal/index.html"), minimalSite]);
}

// The page's marks (ms after navigation), once its first frame is drawn. A
// new context each time: a cold HTTP cache.
async function firstFrameMarks(browser, url, network) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, serviceWorkers: "block" });
  const page = await context.newPage();
  if (network) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", network);
  }
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName("pediachir-first-frame").length > 0,
    null, { timeout: 120000 });
  const marks = await page.evaluate(() =>
    Object.fromEntries(performance.getEntriesByType("mark").map((m) => [m.name, m.startTime])));
  await context.close();
  return marks;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstFrames(browser, gameUrl, minimalUrl, label, network, count) {
  const runsOf = { game: [], minimal: [] };
  await firstFrameMarks(browser, gameUrl, network); // warms the disk for both
  await firstFrameMarks(browser, minimalUrl, network);
  for (let i = 0; i < count; ++i) {
    runsOf.minimal.push(await firstFrameMarks(browser, minimalUrl, network));
    runsOf.game.push(await firstFrameMarks(browser, gameUrl, network));
  }
  const first = (page) => runsOf[page].map((marks) => marks["pediachir-first-frame"]);
  const g = median(first("game")), m = median(first("minimal"));
  console.log(`== Navigation → première image, ${label} (Chromium sans tête, médiane de ${count})`);
  console.log(`jeu      ${g.toFixed(0)} ms   [${first("game").map((t) => t.toFixed(0)).join(", ")}]`);
  for (const step of ["pediachir-module-ready", "pediachir-scene-started"]) {
    console.log(`  dont ${step.padEnd(24)} ${median(runsOf.game.map((marks) => marks[step])).toFixed(0)} ms`);
  }
  console.log(`minimal  ${m.toFixed(0)} ms   [${first("minimal").map((t) => t.toFixed(0)).join(", ")}]`);
  console.log(`rapport  ${(g / m).toFixed(2)} × (cible ≤ 2)`);
}

// Time spent in each animation frame (the game's frame, the command list and
// the canvas drawing) over two seconds of play from the scene's start. The
// page runs animation frames only while something moves: a screen that
// settles within the two seconds has fewer of them.
async function frameCosts() {
  const game = await serveSite(site);
  const browser = await chromium.launch({ executablePath: chromiumPath, args: ["--disable-gpu", "--no-first-run"] });
  console.log("== Coût d'une image (rappel requestAnimationFrame), 2 s de jeu");
  for (const scene of ["Accueil", "AppendicectomieAccueil"]) {
    const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, serviceWorkers: "block" });
    const page = await context.newPage();
    await page.addInitScript(() => {
      const request = window.requestAnimationFrame.bind(window);
      window.frameTimes = [];
      window.requestAnimationFrame = (callback) => request((t) => {
        const start = performance.now();
        callback(t);
        window.frameTimes.push(performance.now() - start);
      });
    });
    await page.goto(`${game.url}?scene=${scene}`);
    await page.waitForFunction(() => window.pediachir.complete, null, { timeout: 60000 });
    await page.evaluate(() => { window.frameTimes = []; });
    await page.waitForTimeout(2000);
    const times = (await page.evaluate(() => window.frameTimes)).sort((a, b) => a - b);
    if (times.length === 0) {
      console.log(`${scene.padEnd(24)} aucune image : rien ne bouge`);
      await context.close();
      continue;
    }
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    console.log(`${scene.padEnd(24)} moyenne ${mean.toFixed(2)} ms, médiane ${median(times).toFixed(2)} ms, ` +
      `95e centile ${times[Math.floor(times.length * 0.95)].toFixed(2)} ms (${times.length} images)`);
    await context.close();
  }
  await browser.close();
  await game.close();
}

buildMinimal();
const game = await serveCompressed(site);
const minimal = await serveCompressed(minimalSite);
const browser = await chromium.launch({ executablePath: chromiumPath,
  args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--no-first-run"] });
await transferSizes(browser, game.url);
await firstFrames(browser, game.url, minimal.url, "boucle locale", null, runs);
await firstFrames(browser, game.url, minimal.url, "1,6 Mbit/s et 150 ms", throttle, throttledRuns);
await browser.close();
await game.close();
await minimal.close();
await frameCosts();
