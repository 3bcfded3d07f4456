// Figures for the web game, reported and not asserted:
//  1. bytes a first visit transfers, gzip-compressed, file by file;
//  2. time from navigation to the first drawn frame in headless Chromium on
//     localhost, against a minimal Emscripten page that draws one rectangle,
//     measured alternately in the same run.
// Usage: tools/web-build.sh && node bench/web/web_bench.mjs [RUNS]
import { execFileSync } from "node:child_process";
import { mkdirSync, promises as fs } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const site = path.join(root, "build-web/site");
const minimalSite = path.join(root, "build-web/bench-minimal");
const runs = Number(process.argv[2] ?? 7);

// The browser driver and server installed for the web tests (npm ci in tests/web).
const testsRequire = createRequire(path.join(root, "tests/web/package.json"));
const { chromium } = testsRequire("playwright-core");
const { serveSite } = await import(path.join(root, "tests/web/support/static_server.js"));

async function filesUnder(folder) {
  const out = [];
  for (const entry of await fs.readdir(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) out.push(...await filesUnder(full));
    else out.push(full);
  }
  return out;
}

const kb = (n) => (n / 1024).toFixed(1).padStart(8);

async function transferSizes() {
  const rows = [];
  for (const file of await filesUnder(site)) {
    if (file.endsWith("sw.js")) continue; // fetched by the browser later, for the offline cache
    const bytes = await fs.readFile(file);
    rows.push({ file: path.relative(site, file), raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length });
  }
  rows.sort((a, b) => b.gzip - a.gzip);
  const groups = new Map();
  for (const row of rows) {
    const group = row.file.split("/").slice(0, row.file.startsWith("assets/") ? 2 : 1).join("/");
    const g = groups.get(group) ?? { raw: 0, gzip: 0, files: 0 };
    g.raw += row.raw; g.gzip += row.gzip; g.files += 1;
    groups.set(group, g);
  }
  const total = rows.reduce((t, r) => ({ raw: t.raw + r.raw, gzip: t.gzip + r.gzip }), { raw: 0, gzip: 0 });
  console.log("== Octets transférés à la première visite (gzip -9), en Kio");
  console.log("   brut     gzip   fichiers  partie");
  for (const [group, g] of [...groups].sort((a, b) => b[1].gzip - a[1].gzip)) {
    console.log(`${kb(g.raw)} ${kb(g.gzip)} ${String(g.files).padStart(6)}     ${group}`);
  }
  console.log("-- Les 12 fichiers les plus lourds :");
  for (const row of rows.slice(0, 12)) console.log(`${kb(row.raw)} ${kb(row.gzip)}            ${row.file}`);
  const wasm = rows.find((r) => r.file === "pediachir.wasm");
  console.log(`TOTAL ${kb(total.raw)} brut, ${kb(total.gzip)} gzip (cible ≤ 2048) ; wasm ${kb(wasm.gzip)} gzip (cible ≤ 600)`);
}

function buildMinimal() {
  mkdirSync(minimalSite, { recursive: true });
  execFileSync("em++", ["-std=c++20", "-Oz", "-fexceptions", "-sENVIRONMENT=web",
    path.join(here, "minimal/minimal.cpp"), "-o", path.join(minimalSite, "minimal.js")],
    { stdio: "inherit", env: { ...process.env, NODE_PATH: "/usr/share/nodejs" } });
  execFileSync("cp", [path.join(here, "minimal/index.html"), minimalSite]);
}

// The page's marks (ms after navigation), once its first frame is drawn.
async function firstFrameMarks(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, serviceWorkers: "block" });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName("pediachir-first-frame").length > 0,
    null, { timeout: 60000 });
  const marks = await page.evaluate(() =>
    Object.fromEntries(performance.getEntriesByType("mark").map((m) => [m.name, m.startTime])));
  await context.close();
  return marks;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstFrames() {
  buildMinimal();
  const game = await serveSite(site);
  const minimal = await serveSite(minimalSite);
  const browser = await chromium.launch({ executablePath: process.env.PEDIACHIR_CHROMIUM ?? "/usr/bin/chromium",
    args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--no-first-run"] });
  const runsOf = { game: [], minimal: [] };
  await firstFrameMarks(browser, game.url); // warms the disk cache for both
  await firstFrameMarks(browser, minimal.url);
  for (let i = 0; i < runs; ++i) {
    runsOf.minimal.push(await firstFrameMarks(browser, minimal.url));
    runsOf.game.push(await firstFrameMarks(browser, game.url));
  }
  await browser.close();
  await game.close();
  await minimal.close();
  const first = (page) => runsOf[page].map((marks) => marks["pediachir-first-frame"]);
  const g = median(first("game")), m = median(first("minimal"));
  console.log(`== Navigation → première image (Chromium sans tête, localhost, médiane de ${runs})`);
  console.log(`jeu      ${g.toFixed(0)} ms   [${first("game").map((t) => t.toFixed(0)).join(", ")}]`);
  for (const step of ["pediachir-module-ready", "pediachir-scene-started"]) {
    console.log(`  dont ${step.padEnd(24)} ${median(runsOf.game.map((marks) => marks[step])).toFixed(0)} ms`);
  }
  console.log(`minimal  ${m.toFixed(0)} ms   [${first("minimal").map((t) => t.toFixed(0)).join(", ")}]`);
  console.log(`rapport  ${(g / m).toFixed(2)} × (cible ≤ 3)`);
}

// Time spent in each animation frame (the game's frame, the command list and
// the canvas drawing), on a screen that moves, over two seconds of play.
async function frameCosts() {
  const game = await serveSite(site);
  const browser = await chromium.launch({ executablePath: process.env.PEDIACHIR_CHROMIUM ?? "/usr/bin/chromium",
    args: ["--disable-gpu", "--no-first-run"] });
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
    await page.waitForFunction(() => window.frameTimes.length >= 120, null, { timeout: 60000 });
    const times = (await page.evaluate(() => window.frameTimes)).sort((a, b) => a - b);
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    console.log(`${scene.padEnd(24)} moyenne ${mean.toFixed(2)} ms, médiane ${median(times).toFixed(2)} ms, ` +
      `95e centile ${times[Math.floor(times.length * 0.95)].toFixed(2)} ms (${times.length} images)`);
    await context.close();
  }
  await browser.close();
  await game.close();
}

await transferSizes();
await firstFrames();
await frameCosts();
