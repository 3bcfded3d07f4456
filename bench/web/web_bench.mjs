// Figures for the web game, reported and not asserted:
//  1. what a first visit transfers, as served by tools/web-serve.sh (brotli),
//     by kind of file, and the part of it that arrived before the first frame;
//  2. time from navigation to the first drawn frame in headless Chromium,
//     against a reference Emscripten page built with the same emcc and flags
//     that sizes a full-window canvas and draws one frame; both served the
//     same way, measured alternately in the same run, each in a fresh
//     profile, on loopback and throttled (1.6 Mbit/s down, 750 kbit/s up,
//     150 ms of latency, processor 4× slower);
//  3. Lighthouse's mobile performance (its own simulated slow 4G and 4×
//     processor), on a phone held sideways as the game is played;
//  4. the time each animation frame costs.
// Usage: tools/web-build.sh && node bench/web/web_bench.mjs [RUNS] [LIGHTHOUSE_RUNS]
// Env:   PEDIACHIR_WEB_SITE=DIR   another built site (default build-web/site)
//        (npm ci in bench/web once, for Lighthouse; without it that part is left out)
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdirSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const site = process.env.PEDIACHIR_WEB_SITE ?? path.join(root, "build-web/site");
const referenceSite = path.join(root, "build-web/bench-reference");
const runs = Number(process.argv[2] ?? 7);
const lighthouseRuns = Number(process.argv[3] ?? 3);
const throttle = {
  network: { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 },
  cpu: 4,
};
const chromiumPath = process.env.PEDIACHIR_CHROMIUM ?? "/usr/bin/chromium";
const viewport = { width: 1366, height: 768 };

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
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function kindOf(file) {
  if (file === "" || file === "index.html" || /\.(css|webmanifest)$/.test(file) || file === "site-files.js") return "page";
  if (file.startsWith("js/") || file === "pediachir.js") return "scripts";
  if (file.endsWith(".wasm")) return "wasm";
  if (file === "game-files.json") return "scenes, texts, home pictures";
  if (file === "first-screen.svg") return "first screen's picture";
  if (file === "game-pictures.json") return "other scenes' pictures";
  if (file.startsWith("assets/fonts/")) return "fonts";
  if (file.startsWith("assets/sprites/Résumer/")) return "summary sheets";
  if (file.startsWith("assets/sounds/")) return "sounds";
  if (file.startsWith("icons/")) return "icons";
  return "other";
}

// A first visit without the offline worker: every file the page fetches, with
// the bytes that crossed the wire and when each had arrived, and what the
// browser takes for the page's largest paint.
async function transferSizes(browser, url) {
  // A phone held sideways, as in Lighthouse's run: the world's box is narrower than the window.
  const context = await browser.newContext({ viewport: { width: 823, height: 412 }, deviceScaleFactor: 1.75, serviceWorkers: "block" });
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.largestPaints = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        const e = entry.element;
        window.largestPaints.push({ at: entry.startTime, size: entry.size,
          element: e ? `${e.localName}${e.id ? "#" + e.id : ""}${e.className ? "." + e.className : ""}` : "(retiré)" });
      }
    }).observe({ type: "largest-contentful-paint", buffered: true });
  });
  await page.goto(url);
  await page.waitForFunction(() => window.pediachir.complete, null, { timeout: 60000 });
  await page.waitForTimeout(1000);
  const paints = await page.evaluate(() => window.largestPaints);
  const { entries, firstFrame } = await page.evaluate(() => ({
    entries: [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")]
      .map((e) => ({ name: e.name, bytes: e.transferSize, body: e.decodedBodySize, end: e.responseEnd })),
    firstFrame: performance.getEntriesByName("pediachir-first-frame")[0].startTime,
  }));
  await context.close();
  const groups = new Map();
  let total = 0, beforeFirst = 0, requestsBefore = 0;
  for (const entry of entries) {
    const file = decodeURIComponent(new URL(entry.name).pathname.slice(1));
    const g = groups.get(kindOf(file)) ?? { bytes: 0, body: 0, files: 0, first: 0 };
    g.bytes += entry.bytes; g.body += entry.body; g.files += 1;
    total += entry.bytes;
    if (entry.end <= firstFrame) { g.first += entry.bytes; beforeFirst += entry.bytes; requestsBefore += 1; }
    groups.set(kindOf(file), g);
  }
  console.log("== Première visite, telle que tools/web-serve.sh l'envoie (brotli), en Kio");
  console.log("  reçu     brut  avant 1re image  fichiers  sorte");
  for (const [kind, g] of [...groups].sort((a, b) => b[1].bytes - a[1].bytes)) {
    console.log(`${kb(g.bytes)} ${kb(g.body)} ${kb(g.first)}       ${String(g.files).padStart(4)}     ${kind}`);
  }
  console.log(`TOTAL ${kb(total)} Kio reçus ; avant la première image ${kb(beforeFirst)} Kio en ${requestsBefore} requêtes (cible ≤ 150)`);
  console.log(`Première image à ${firstFrame.toFixed(0)} ms ; plus grand affichage (LCP) : ` +
    paints.map(({ at, element, size }) => `${element} (${size} px²) à ${at.toFixed(0)} ms`).join(", puis "));
}

function buildReference() {
  mkdirSync(referenceSite, { recursive: true });
  execFileSync("em++", ["-std=c++20", "-Oz", "-fwasm-exceptions", "-sENVIRONMENT=web",
    path.join(here, "minimal/minimal.cpp"), "-o", path.join(referenceSite, "minimal.js")],
    { stdio: "inherit", env: { ...process.env, NODE_PATH: "/usr/share/nodejs" } });
  execFileSync("cp", [path.join(here, "minimal/index.html"), referenceSite]);
  for (const file of ["index.html", "minimal.js", "minimal.wasm"]) {
    execFileSync("brotli", ["-f", "-q", "11", "-o", path.join(referenceSite, `${file}.br`), path.join(referenceSite, file)]);
  }
}

// The page's marks (ms after navigation), once its first frame is drawn. A
// new context each time: a fresh profile and a cold HTTP cache.
async function firstFrameMarks(browser, url, conditions) {
  const context = await browser.newContext({ viewport, serviceWorkers: "block" });
  const page = await context.newPage();
  if (conditions) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", conditions.network);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: conditions.cpu });
  }
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName("pediachir-first-frame").length > 0,
    null, { timeout: 120000 });
  // The game's own first frame, after the first screen's picture (its mark: when that was painted).
  await page.waitForFunction(() => !window.pediachir || window.pediachir.ready || window.pediachir.error,
    null, { timeout: 120000 });
  // The first frame on screen: painted, not only drawn. The reference marks its
  // canvas's drawing, which the browser paints later (its first contentful
  // paint); the game marks its first screen's paint.
  const marks = await page.evaluate(() => {
    const marks = Object.fromEntries(performance.getEntriesByType("mark").map((m) => [m.name, m.startTime]));
    const painted = performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? 0;
    return { ...marks, "pediachir-first-frame": Math.max(marks["pediachir-first-frame"], painted) };
  });
  await context.close();
  return marks;
}

async function firstFrames(browser, gameUrl, referenceUrl, label, conditions) {
  const runsOf = { game: [], reference: [] };
  await firstFrameMarks(browser, gameUrl, conditions); // warms the disk for both
  await firstFrameMarks(browser, referenceUrl, conditions);
  for (let i = 0; i < runs; ++i) {
    runsOf.reference.push(await firstFrameMarks(browser, referenceUrl, conditions));
    runsOf.game.push(await firstFrameMarks(browser, gameUrl, conditions));
  }
  const first = (page) => runsOf[page].map((marks) => marks["pediachir-first-frame"]);
  const g = median(first("game")), m = median(first("reference"));
  console.log(`== Navigation → première image, ${label} (Chromium sans tête, médiane de ${runs})`);
  console.log(`jeu        ${g.toFixed(0)} ms   [${first("game").map((t) => t.toFixed(0)).join(", ")}]`);
  for (const step of ["pediachir-module-ready", "pediachir-scene-started", "pediachir-game-frame"]) {
    const times = runsOf.game.map((marks) => marks[step]).filter((t) => t !== undefined);
    if (times.length > 0) console.log(`  dont ${step.padEnd(24)} ${median(times).toFixed(0)} ms`);
  }
  console.log(`référence  ${m.toFixed(0)} ms   [${first("reference").map((t) => t.toFixed(0)).join(", ")}]`);
  console.log(`rapport    ${(g / m).toFixed(2)} × (cible ≤ 2)`);
}

// Lighthouse's mobile run (Moto G Power, simulated slow 4G, 4× processor),
// with the phone held sideways: held upright the page asks to be turned.
// Which element its largest paint is, the first part says (Lighthouse's own
// report of it fails with this Chromium).
async function lighthouse(url) {
  const benchRequire = createRequire(path.join(here, "package.json"));
  if (!existsSync(path.join(here, "node_modules/lighthouse"))) {
    console.log("== Lighthouse : absent (npm ci dans bench/web)");
    return;
  }
  const { default: run } = await import(benchRequire.resolve("lighthouse"));
  const launcher = await import(benchRequire.resolve("chrome-launcher"));
  console.log(`== Lighthouse mobile, téléphone à l'horizontale (823 × 412, densité 1,75), ${lighthouseRuns} passages`);
  const scores = [];
  for (let i = 0; i < lighthouseRuns; ++i) {
    const chrome = await launcher.launch({ chromePath: chromiumPath,
      chromeFlags: ["--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking"] });
    try {
      const result = await run(url, { port: chrome.port, output: "json", logLevel: "error", onlyCategories: ["performance"] }, {
        extends: "lighthouse:default",
        settings: { formFactor: "mobile", screenEmulation: { mobile: true, width: 823, height: 412, deviceScaleFactor: 1.75, disabled: false } },
      });
      const { audits, categories } = result.lhr;
      if (categories.performance.score === null) {
        console.log(`passage sans score : ${result.lhr.runtimeError?.message ?? "erreur de Lighthouse"}`);
        continue;
      }
      scores.push(categories.performance.score);
      console.log(`score ${categories.performance.score.toFixed(2)}  LCP ${(audits["largest-contentful-paint"].numericValue / 1000).toFixed(2)} s` +
        `  TBT ${audits["total-blocking-time"].numericValue.toFixed(0)} ms  FCP ${(audits["first-contentful-paint"].numericValue / 1000).toFixed(2)} s`);
    } finally {
      await chrome.kill();
    }
  }
  if (scores.length > 0) console.log(`médiane ${median(scores).toFixed(2)} (cible ≥ 0,95)`);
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
    const context = await browser.newContext({ viewport, serviceWorkers: "block" });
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

console.log(`Site : ${site}`);
buildReference();
const game = await serveCompressed(site);
const reference = await serveCompressed(referenceSite);
const browser = await chromium.launch({ executablePath: chromiumPath,
  args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--no-first-run"] });
await transferSizes(browser, game.url);
await firstFrames(browser, game.url, reference.url, "boucle locale", null);
await firstFrames(browser, game.url, reference.url, "1,6 Mbit/s, 150 ms, processeur 4× plus lent", throttle);
await browser.close();
if (lighthouseRuns > 0) await lighthouse(game.url);
await game.close();
await reference.close();
await frameCosts();
