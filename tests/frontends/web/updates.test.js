// A new version of the site served while the game is open reaches it, even
// from a host whose cache headers keep files for a day: the notice shows on
// the home screen only, and its press reloads into the new version with the
// stored scores kept.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { promises as fs } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { chromiumFlags, chromiumPath, siteRoot } from "./support/game_page.js";
import { serveSite } from "./support/static_server.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
let folder;
let site;
let browser;

before(async () => {
  folder = await fs.mkdtemp(path.join(os.tmpdir(), "pediachir-update-"));
  await fs.cp(siteRoot, folder, { recursive: true });
  site = await serveSite(folder, { headers: { "Cache-Control": "public, max-age=86400" } });
  browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumFlags });
});
after(async () => {
  await browser.close();
  await site.close();
  await fs.rm(folder, { recursive: true, force: true });
});

// A new version of one file, and the site's list of files written again as the build does.
async function publishChange(file, addition) {
  await fs.appendFile(path.join(folder, file), addition);
  for (const copy of [".br", ".gz"]) await fs.rm(path.join(folder, file + copy), { force: true });
  execFileSync("python3", [path.join(root, "tools/web/site_files.py"), folder], { stdio: "ignore" });
  return (await fs.readFile(path.join(folder, "site-files.js"), "utf8")).match(/SITE_VERSION = "(\w+)"/)[1];
}

// Pages here run in real time (the worker's install runs outside a test clock).
async function pressAndWait(page, object, scene) {
  const at = await page.evaluate((name) => window.pediachir.pressPoint(name), object);
  assert.ok(at, `aucun point où une pression atteint « ${object} »`);
  await page.mouse.click(at.x, at.y);
  await page.waitForFunction((name) => window.pediachir.sceneName === name, scene);
}

const noticeShown = (page) => page.evaluate(() => !document.getElementById("update").hidden);

test("a new version reaches an open page as a notice on the home screen; its press reloads into it, the score kept", async () => {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  await page.goto(site.url);
  await page.waitForFunction(() => window.pediachir?.ready && navigator.serviceWorker.controller !== null,
    null, { timeout: 60000 });
  const firstVersion = await page.evaluate(() => self.SITE_VERSION);
  await page.evaluate(() => localStorage.setItem("pediachir.settings",
    JSON.stringify({ Volume: 1, AppendicectomieScore: 3 })));
  await page.reload();
  await page.waitForFunction(() => window.pediachir.ready && window.pediachir.complete);
  assert.ok((await page.evaluate(() => window.pediachir.drawnSprites())).includes("PostIt/Score3"));

  const newVersion = await publishChange("pediachir.css", "\n/* nouvelle version */\n");
  assert.notEqual(newVersion, firstVersion);
  // The learner plays another condition meanwhile, then comes home.
  await pressAndWait(page, "Button2", "HernieinguinaleAccueil");
  await pressAndWait(page, "ButtonAccueil", "Accueil");
  await page.waitForFunction(() => !document.getElementById("update").hidden, null, { timeout: 60000 });
  assert.match(await page.locator("#update").innerText(), /^Nouvelle version disponible/);

  // Never in the middle of a quiz.
  await pressAndWait(page, "Button3", "InvaginationIntestinaleAccueil");
  assert.equal(await noticeShown(page), false);
  await pressAndWait(page, "ButtonAccueil", "Accueil");
  assert.equal(await noticeShown(page), true);
  assert.equal(await page.evaluate(() => self.SITE_VERSION), firstVersion);

  await Promise.all([page.waitForEvent("load"), page.locator("#update").click()]);
  await page.waitForFunction(() => window.pediachir.ready && window.pediachir.complete);
  assert.equal(await page.evaluate(() => self.SITE_VERSION), newVersion);
  assert.match(await page.evaluate(() => fetch("pediachir.css").then((r) => r.text())), /nouvelle version/);
  const settings = await page.evaluate(() => JSON.parse(localStorage.getItem("pediachir.settings")));
  assert.equal(settings.AppendicectomieScore, 3);
  assert.ok((await page.evaluate(() => window.pediachir.drawnSprites())).includes("PostIt/Score3"));
  assert.equal(await noticeShown(page), false);
  assert.deepEqual(problems, []);
  await context.close();
});
