// What an idle game costs the page's main thread: a quiz screen where
// nothing moves (a check-box question, before any box is ticked) and the
// same game under « Tournez votre téléphone », on a 915 × 412 phone at
// density 2.625, at full speed and with the CPU slowed four times. The
// share is the main thread's task time (Chromium's TaskDuration) over a
// fixed window of real time, with the canvas draw calls made in it.
// Reported, not asserted.
// Usage: tools/web-build.sh && node bench/web/idle_bench.mjs [SECONDS]
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const site = path.join(root, "build-web/site");
const windowSeconds = Number(process.argv[2] ?? 5);
const chromiumPath = process.env.PEDIACHIR_CHROMIUM ?? "/usr/bin/chromium";
const testsRequire = createRequire(path.join(root, "tests/frontends/web/package.json"));
const { chromium } = testsRequire("playwright-core");
const { serveSite } = await import(path.join(root, "tests/frontends/web/support/static_server.js"));

const landscape = { width: 915, height: 412 };
const upright = { width: 412, height: 915 };
const drawCalls = ["drawImage", "fillRect", "fillText", "clearRect", "fill", "stroke", "getImageData"];

async function idleShare(browser, url, { viewport, cpu }) {
  const context = await browser.newContext({ viewport: landscape, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
    serviceWorkers: "block" });
  const page = await context.newPage();
  await page.addInitScript(() => localStorage.setItem("pediachir.settings", JSON.stringify({ Volume: 0 })));
  await page.goto(`${url}?scene=AppendicectomieAccueil`);
  await page.waitForFunction(() => window.pediachir.complete);
  const press = async (name) => {
    const at = await page.evaluate((n) => window.pediachir.pressPoint(n), name);
    await page.touchscreen.tap(at.x, at.y);
  };
  // Up to the definition question, then its screen left alone.
  await page.waitForTimeout(1000);
  await press("Button1");
  await page.waitForTimeout(1500);
  await press("ZoneReponse");
  await page.waitForTimeout(5500);
  await press("Button2");
  await page.waitForTimeout(1500);
  if (viewport !== landscape) await page.setViewportSize(viewport);
  await page.evaluate((names) => {
    window.benchDrawCalls = 0;
    const ctx = document.getElementById("game").getContext("2d");
    for (const name of names) {
      const own = ctx[name];
      ctx[name] = function (...args) { window.benchDrawCalls++; return own.apply(this, args); };
    }
  }, drawCalls);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpu });
  await cdp.send("Performance.enable");
  await page.waitForTimeout(500);
  const taskTime = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const before = await taskTime();
  const start = Date.now();
  await page.waitForTimeout(windowSeconds * 1000);
  const busy = (await taskTime()) - before;
  const elapsed = (Date.now() - start) / 1000;
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  const draws = await page.evaluate(() => window.benchDrawCalls);
  await context.close();
  return { share: busy / elapsed, draws };
}

const served = await serveSite(site);
const browser = await chromium.launch({ executablePath: chromiumPath,
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic"] });
console.log(`idle main-thread share over ${windowSeconds} s, 915 × 412 at density 2.625`);
for (const [label, options] of [
  ["quiz screen, full speed", { viewport: landscape, cpu: 1 }],
  ["quiz screen, CPU ×4", { viewport: landscape, cpu: 4 }],
  ["under « Tournez votre téléphone », full speed", { viewport: upright, cpu: 1 }],
  ["under « Tournez votre téléphone », CPU ×4", { viewport: upright, cpu: 4 }],
]) {
  const { share, draws } = await idleShare(browser, served.url, options);
  console.log(`${label.padEnd(48)} ${(share * 100).toFixed(1).padStart(5)} %   ${draws} draw calls`);
}
await browser.close();
await served.close();
