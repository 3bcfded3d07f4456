// The SCORM 1.2 package: its zip and manifest, and the game inside a learning
// platform (npm's scorm-again run-time in the parent page, the package in a frame).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { promises as fs } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { decodeSettings, encodeSettings, suspendDataLimit } from "../../../web/js/suspend_data.js";
import { sheetScoreKeys } from "./support/conditions.js";
import { damaged } from "./support/damaged_suspend_data.js";
import { playScript } from "./support/game_page.js";
import { openOnPlatform, servePlatform } from "./support/lms_page.js";

const scripts = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../../scripts");
const bestScore = 4;
const conditionScoreKeys = sheetScoreKeys();
const percentOf = (points) => String(Math.round((points * 100) / (bestScore * conditionScoreKeys.length)));

let platform;
let browser;
before(async () => {
  platform = await servePlatform();
  browser = await chromium.launch({
    executablePath: process.env.PEDIACHIR_CHROMIUM ?? "/usr/bin/chromium",
    args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--no-first-run", "--disable-quic"],
  });
});
after(async () => {
  await browser.close();
  await platform.close();
});

const xpath = (file, expression) => execFileSync("xmllint", ["--xpath", expression, file], { encoding: "utf8" }).trim();

test("the package's manifest is valid XML for SCORM 1.2 and lists exactly the files of the zip, which hold all the page needs", async () => {
  const unpacked = path.join(platform.root, "package");
  const manifest = path.join(unpacked, "imsmanifest.xml");
  execFileSync("xmllint", ["--noout", manifest]);
  const el = (name) => `*[local-name()="${name}"]`;
  assert.equal(xpath(manifest, `string(//${el("metadata")}/${el("schema")})`), "ADL SCORM");
  assert.equal(xpath(manifest, `string(//${el("metadata")}/${el("schemaversion")})`), "1.2");
  assert.equal(xpath(manifest, `string(//${el("language")})`), "fr");
  assert.equal(xpath(manifest, `string(//${el("organization")}/${el("title")})`), "PédiaChir");
  assert.equal(xpath(manifest, `count(//${el("resource")})`), "1");
  assert.equal(xpath(manifest, `string(//${el("resource")}/@*[local-name()="scormtype"])`), "sco");
  assert.equal(xpath(manifest, `string(//${el("resource")}/@href)`), "index.html");
  assert.equal(xpath(manifest, `string(//${el("item")}/@identifierref)`),
    xpath(manifest, `string(//${el("resource")}/@identifier)`));

  const named = xpath(manifest, `//${el("file")}/@href`).trim().split("\n")
    .map((line) => decodeURIComponent(/href="([^"]*)"/.exec(line)[1]));
  const zipped = execFileSync("python3", ["-c",
    "import sys, zipfile; print('\\n'.join(zipfile.ZipFile(sys.argv[1]).namelist()))", platform.zip],
  { encoding: "utf8" }).trim().split("\n");
  // Beside the manifest, the schema files it is validated against: control documents, not the activity's files.
  const controls = ["imsmanifest.xml", "adlcp_rootv1p2.xsd", "ims_xml.xsd", "imscp_rootv1p1p2.xsd", "imsmd_rootv1p2p1.xsd"];
  assert.deepEqual([...named].sort(), zipped.filter((name) => !controls.includes(name)).sort());

  // What the page fetches: the site's own list (load screen, offline cache) and the page's links.
  const siteFiles = JSON.parse(/SITE_FILES = (.*);/.exec(await fs.readFile(path.join(unpacked, "site-files.js"), "utf8"))[1]);
  const page = await fs.readFile(path.join(unpacked, "index.html"), "utf8");
  const linked = [...page.matchAll(/(?:href|src)="([^":]+)"/g)].map((m) => m[1]);
  for (const file of [...siteFiles.map(([file]) => file), ...linked, "site-files.js"]) {
    assert.ok(named.includes(file), `« ${file} » manque au paquet`);
  }
});

test("played on a platform, the appendicitis quiz gives the score, the status and the suspend data; a relaunch elsewhere finds the 4/4 post-it", async () => {
  const learner = "etudiante-17";
  const first = await openOnPlatform(browser, platform, { start: { core: { student_id: learner } } });
  await first.advance(1);
  // Nothing played yet: no grade for the gradebook to show.
  assert.deepEqual((await first.calls()).filter(([name, element]) => name === "LMSSetValue"
    && ["cmi.core.score.raw", "cmi.core.lesson_status"].includes(element)), []);
  await first.press("Button1");
  await first.advance(0.5);
  const script = await fs.readFile(path.join(scripts, "appendicectomie_juste.txt"), "utf8");
  await playScript(first, script.split(/^dump$/m)[0]);
  await first.press("ButtonAccueil");
  await first.advance(0.5);
  assert.equal(await first.sceneName(), "Accueil");

  const cmi = await first.cmi();
  assert.deepEqual(cmi.core.score, { raw: percentOf(4), min: "0", max: "100" });
  // One interaction per question, with the boxes the script ticked when it
  // validated, by their rows as the sheet shows them; a right play's rows are the key's.
  const ticked = [];
  let boxes = new Set();
  for (const line of script.split("\n").map((l) => l.trim())) {
    const box = /^press-object CaseAcocher(\d)$/.exec(line);
    if (box) boxes = new Set([...boxes].filter((n) => n !== box[1]).concat(boxes.has(box[1]) ? [] : [box[1]]));
    if (line === "press-object BoutonValider") {
      ticked.push([...boxes].map(Number));
      boxes = new Set();
    }
  }
  const interactions = Object.values(cmi.interactions).map(({ id, type, student_response, correct_responses, result }) =>
    ({ id, type, student_response, correct: Object.values(correct_responses).map(({ pattern }) => pattern), result }));
  const { "Lieux.FosseIliaqueDroite": answerPlace } = JSON.parse(
    await fs.readFile(path.join(scripts, "../assets/texts/Lieux.json"), "utf8"));
  assert.deepEqual(interactions.map(({ id, type, result }) => ({ id, type, result })), [
    { id: "Appendicectomie-CestOu", type: "performance", result: "correct" },
    { id: "Appendicectomie-CestQuoi", type: "choice", result: "correct" },
    { id: "Appendicectomie-QuelsSignes", type: "choice", result: "correct" },
    { id: "Appendicectomie-QuelleSurveillance", type: "choice", result: "correct" },
  ]);
  assert.equal(interactions[0].student_response, answerPlace);
  assert.deepEqual(interactions[0].correct, []);
  // The boxes come in a fresh order at each opening: a right play ticks the
  // rows of the key, as many letters from the top as boxes ticked.
  for (const [n, { student_response, correct }] of interactions.slice(1).entries()) {
    assert.deepEqual(correct, [student_response], interactions[n + 1].id);
    const letters = student_response.split(",");
    assert.equal(letters.length, ticked[n].length, interactions[n + 1].id);
    assert.deepEqual(letters, [...new Set(letters)].sort(), interactions[n + 1].id);
    for (const letter of letters) assert.match(letter, /^[a-g]$/);
  }
  for (const { latency } of Object.values(cmi.interactions)) assert.match(latency, /^\d+:\d\d:\d\d(\.\d+)?$/);
  assert.equal(cmi.core.lesson_status, "incomplete");
  assert.ok(cmi.suspend_data.length <= suspendDataLimit);
  assert.deepEqual(decodeSettings(cmi.suspend_data).values, { Volume: 1, AppendicectomieScore: 4 });
  // Every change of the store is committed before the next one.
  const changes = (await first.calls())
    .filter(([name, element]) => name === "LMSCommit" || (name === "LMSSetValue" && element === "cmi.suspend_data"))
    .map(([name]) => name);
  changes.splice(0, changes.indexOf("LMSSetValue")); // the launch's own commit of the status
  assert.ok(changes.length >= 4, changes.join(" "));
  assert.deepEqual(changes, changes.map((name, n) => (n % 2 === 0 ? "LMSSetValue" : "LMSCommit")));
  // The browser keeps the learner's own copy; the plain page's store is left alone.
  const stored = await first.localStorage();
  assert.equal(stored[`pediachir.settings.scorm.${learner}@/package/`], cmi.suspend_data);
  assert.equal(stored["pediachir.settings"], undefined);
  assert.ok(first.logs.every((line) => !line.includes("SCORM")), first.logs.join("\n"));
  assert.deepEqual(first.problems, []);
  await first.close();

  const again = await openOnPlatform(browser, platform,
    { start: { suspend_data: cmi.suspend_data, core: { student_id: learner } } });
  await again.advance(0.5);
  assert.deepEqual((await again.status()).scenes, ["Accueil"]);
  assert.ok(await again.pressPoint("AppendicectomieScore"), "pas de post-it pour l'appendicite");
  assert.ok((await again.drawnSprites()).includes("PostIt/Score4"));
  assert.deepEqual(again.problems, []);
  await again.close();
});

test("in a window that the platform opened, the game finds the run-time on the opener's side", async () => {
  const game = await openOnPlatform(browser, platform, { popup: true });
  await game.advance(1);
  await game.press("LogoSon");
  await game.advance(0.2);
  assert.equal(decodeSettings((await game.cmi()).suspend_data).values.Volume, 0);
  assert.ok(game.logs.every((line) => !line.includes("SCORM")), game.logs.join("\n"));
  assert.deepEqual(game.problems, []);
  await game.close();
});

test("score and status follow the stored scores from the launch: completed once all seven have one", async () => {
  const cases = [
    { scores: [4, 4, 4, 4, 4, 4], status: "incomplete" },
    { scores: [4, 4, 4, 4, 4, 4, 2], status: "completed" },
    { scores: [0, 0, 0, 0, 0, 0, 0], status: "completed" },
  ];
  for (const { scores, status } of cases) {
    const values = { Volume: 1, ...Object.fromEntries(scores.map((score, n) => [conditionScoreKeys[n], score])) };
    const game = await openOnPlatform(browser, platform, { start: { suspend_data: encodeSettings(values, 3) } });
    await game.advance(0.5);
    const cmi = await game.cmi();
    const points = scores.reduce((sum, score) => sum + score, 0);
    assert.equal(cmi.core.lesson_status, status, scores.join(","));
    assert.equal(cmi.core.score.raw, percentOf(points), scores.join(","));
    assert.deepEqual(game.problems, []);
    await game.close();
  }
});

test("LMSFinish is called once, on quit, with the session's time and a suspended exit; the page going away adds nothing", async () => {
  const game = await openOnPlatform(browser, platform);
  await game.advance(1);
  await game.press("BoutonQuitter");
  await game.advance(3);
  assert.equal((await game.status()).quit, true);
  await game.leave();
  await game.advance(0.2);
  const calls = await game.calls();
  assert.equal(calls.filter(([name]) => name === "LMSFinish").length, 1);
  assert.deepEqual(calls.at(-1), ["LMSFinish", ""]);
  const cmi = await game.cmi();
  assert.equal(cmi.core.exit, "suspend");
  assert.match(cmi.core.session_time, /^\d+:\d\d:\d\d(\.\d+)?$/);
  assert.deepEqual(game.problems, []);
  await game.close();

  const left = await openOnPlatform(browser, platform);
  await left.advance(1);
  await left.leave();
  await left.advance(0.2);
  assert.equal((await left.calls()).filter(([name]) => name === "LMSFinish").length, 1);
  await left.close();
});

test("without a platform, or when LMSInitialize is refused, the game keeps its local storage and says why in one line", async () => {
  const cases = [
    { options: { absent: true }, why: "pas de plateforme d'apprentissage" },
    { options: { refuse: ["LMSInitialize"] }, why: "refuse LMSInitialize (erreur 101 : General Exception)" },
  ];
  for (const { options, why } of cases) {
    const game = await openOnPlatform(browser, platform, options);
    await game.advance(1);
    await game.press("LogoSon");
    await game.advance(0.2);
    const lines = game.logs.filter((line) => line.includes("SCORM"));
    assert.equal(lines.length, 1, lines.join("\n"));
    assert.ok(lines[0].includes(why) && lines[0].includes("restent dans ce navigateur"), lines[0]);
    assert.equal(JSON.parse((await game.localStorage())["pediachir.settings"]).Volume, 0);
    assert.deepEqual((await game.calls()).filter(([name]) => name !== "LMSInitialize"), []);
    assert.deepEqual(game.problems, []);
    await game.close();
  }
});

test("a commit the platform refuses is logged with its error code; the game goes on and the browser keeps the change", async () => {
  const game = await openOnPlatform(browser, platform, { refuse: ["LMSCommit"] });
  await game.advance(1);
  game.logs.length = 0;
  await game.press("LogoSon");
  await game.advance(0.2);
  const lines = game.logs.filter((line) => line.includes("SCORM"));
  assert.equal(lines.length, 1, lines.join("\n"));
  assert.match(lines[0], /LMSCommit.*erreur 101.*le jeu continue/);
  assert.ok((await game.drawnSprites()).includes("LogoSon/SoundOff"));
  const stored = await game.localStorage();
  assert.equal(decodeSettings(stored["pediachir.settings.scorm@/package/"]).values.Volume, 0);
  assert.equal(decodeSettings((await game.cmi()).suspend_data).values.Volume, 0);
  assert.deepEqual(game.problems, []);
  await game.close();
});

test("a damaged suspend_data opens the home screen with every score that reads, and the platform keeps its text: no reset is sent", async () => {
  // A text of another format altogether (a later version's) is left as it is too.
  for (const c of [...damaged, { text: "p2;5;vo:1,ap:4", values: {}, unread: [] }]) {
    const game = await openOnPlatform(browser, platform,
      { start: { suspend_data: c.text, core: { student_id: "e1", lesson_status: "completed", score: { raw: "100" } } } });
    await game.advance(1);
    assert.deepEqual((await game.status()).scenes, ["Accueil"], c.text);
    const cmi = await game.cmi();
    assert.equal(cmi.suspend_data, c.text, c.text);
    const points = conditionScoreKeys.reduce((sum, key) => sum + (c.values[key] ?? 0), 0);
    const played = conditionScoreKeys.some((key) => key in c.values);
    assert.equal(cmi.core.score.raw, played ? percentOf(points) : "100", c.text);
    if (c.values.AppendicectomieScore !== undefined) {
      assert.ok(await game.pressPoint("AppendicectomieScore"), `pas de post-it pour l'appendicite : ${c.text}`);
    }
    assert.deepEqual((await game.calls()).filter(([name, element]) => name === "LMSSetValue" && element === "cmi.suspend_data"),
      [], c.text);
    const said = game.logs.filter((line) => line.includes("SCORM"));
    const problems = decodeSettings(c.text).problems ?? ["format inconnu"];
    assert.equal(said.length, problems.length > 0 ? 1 : 0, said.join("\n"));
    assert.deepEqual(game.problems, [], c.text);
    await game.close();
  }
});

test("two activities in one browser keep copies of their own: the second does not open with the first one's settings", async () => {
  await fs.cp(path.join(platform.root, "package"), path.join(platform.root, "autre-activite"), { recursive: true });
  const learner = { core: { student_id: "e1" } };
  const first = await openOnPlatform(browser, platform, { start: learner });
  await first.advance(1);
  await first.press("LogoSon");
  await first.advance(0.2);
  const second = await openOnPlatform(browser, platform, { activity: "autre-activite", start: learner },
    { context: first.context });
  await second.advance(1);
  assert.ok((await second.drawnSprites()).includes("LogoSon/SoundOn"));
  const stored = await second.localStorage();
  assert.equal(decodeSettings(stored["pediachir.settings.scorm.e1@/package/"]).values.Volume, 0);
  assert.equal(decodeSettings(stored["pediachir.settings.scorm.e1@/autre-activite/"]).values.Volume, 1);
  assert.deepEqual([...first.problems, ...second.problems], []);
  await second.close();
  await first.close();
});
