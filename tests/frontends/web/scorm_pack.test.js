// A content pack inside the SCORM package: the condition it adds is on the
// home screen of the game in the platform's frame, plays to 4 and counts in
// the grade the platform receives, beside the game's own conditions.
import assert from "node:assert/strict";
import { promises as fs } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { chromium } from "playwright-core";
import { sheetScoreKeys } from "./support/conditions.js";
import { playScript } from "./support/game_page.js";
import { openOnPlatform, servePlatform } from "./support/lms_page.js";
import { addedCondition, addedConditionFiles, addedConditionScript, writePack } from "./support/packs.js";

let work;
let platform;
let browser;
let files;
before(async () => {
  work = await fs.mkdtemp(path.join(os.tmpdir(), "pediachir-scorm-pack-"));
  files = await addedConditionFiles();
  const pack = path.join(work, "torsion-ovaire.zip");
  writePack(pack, files);
  platform = await servePlatform({ packs: [pack] });
  browser = await chromium.launch({
    executablePath: process.env.PEDIACHIR_CHROMIUM ?? "/usr/bin/chromium",
    args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--no-first-run", "--disable-quic"],
  });
});
after(async () => {
  await browser?.close();
  await platform?.close();
  await fs.rm(work, { recursive: true, force: true });
});

test("the pack's condition opens from its home button, plays to 4 and counts in the grade", async () => {
  const sheet = JSON.parse(files[`assets/pathologies/${addedCondition}.json`]);
  const game = await openOnPlatform(browser, platform);
  await game.advance(1);
  assert.equal(await game.sceneName(), "Accueil");
  await game.press(sheet.accueil.bouton);
  await game.advance(1);
  assert.equal(await game.sceneName(), sheet["scène"]);
  const script = await addedConditionScript();
  await playScript(game, script.split(/^dump$/m)[0]);
  await game.press("ButtonAccueil");
  await game.advance(0.5);
  assert.equal(await game.sceneName(), "Accueil");

  // The game's own conditions and the pack's: one more in the grade's sum.
  const conditions = sheetScoreKeys().length + 1;
  const cmi = await game.cmi();
  assert.deepEqual(cmi.core.score, { raw: String(Math.round((4 * 100) / (4 * conditions))), min: "0", max: "100" });
  assert.equal(cmi.core.lesson_status, "incomplete");
  assert.match(cmi.suspend_data, new RegExp(`${addedCondition}Score`));
  assert.deepEqual(game.problems, []);
  await game.close();
});
