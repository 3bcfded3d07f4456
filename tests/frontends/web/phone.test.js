// The game on phones held sideways, touch and high density, measured from the
// page: texts of at least 14 CSS px on a 915 × 412 screen (12 in the
// information panel), targets of at least 24 × 24 CSS px on a 640 × 360 one,
// and 44 × 44 for a finger wherever the rows leave room.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import fs from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { openGame, playScript, startBrowser } from "./support/game_page.js";

const scripts = path.join(path.dirname(fileURLToPath(import.meta.url)), "../../../scripts");
// A right play of a condition, up to its summary with the home button pressable again.
const toSummary = async (file) => (await fs.readFile(path.join(scripts, file), "utf8")).split(/^dump$/m)[0];

const large = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625 };
const small = { viewport: { width: 640, height: 360 }, deviceScaleFactor: 3 };
const smallestText = 14;
const smallestPanelText = 12;
const smallestTarget = 24;

// Each screen: how to reach it from its scene, and the targets it offers.
const toQuestion = "wait 1\npress-object Button1\nwait 1.5\npress-object ZoneReponse\nwait 5.2\npress-object Button2\nwait 0.5";
const screens = [
  { name: "l'accueil", scene: "Accueil", script: "wait 1", store: { AppendicectomieScore: 3 },
    targets: ["Button1", "Button7", "AppendicectomieScore", "LogoSon", "InformationAnim", "BoutonQuitter", "BoutonWeb"] },
  { name: "la question de localisation", scene: "AppendicectomieAccueil", script: "wait 1\npress-object Button1\nwait 1.5",
    targets: ["Button1", "ButtonAccueil", "LogoSon"] },
  { name: "l'explication de la localisation", scene: "AppendicectomieAccueil",
    script: "wait 1\npress-object Button1\nwait 1.5\npress-object ZoneReponse\nwait 1", targets: [] },
  { name: "une question à cases", scene: "AppendicectomieAccueil", script: `${toQuestion}\npress-object CaseAcocher1`,
    targets: ["CaseAcocher1", "CaseAcocher2", "CaseAcocher3", "CaseAcocher4", "BoutonValider", "Button2", "ButtonAccueil"] },
  { name: "la réponse d'une question à cases", scene: "AppendicectomieAccueil",
    script: `${toQuestion}\npress-object CaseAcocher2\npress-object BoutonValider\nwait 1`, targets: [] },
  { name: "la question à sept cases", scene: "InvaginationIntestinaleAccueil",
    script: `${toQuestion}\npress-object CaseAcocher2\npress-object BoutonValider\nwait 5.2\npress-object Button3\nwait 0.5`,
    targets: ["CaseAcocher1", "CaseAcocher7", "Button3"] },
  { name: "le panneau d'information", scene: "Accueil", script: "wait 1\npress-object InformationAnim\nwait 1",
    panel: true, targets: ["InformationVersPage2", "InformationMenu"] },
  { name: "la seconde page d'information", scene: "Accueil",
    script: "wait 1\npress-object InformationAnim\nwait 1\npress-object InformationVersPage2\nwait 0.5",
    panel: true, targets: ["InformationVersPage1"] },
];

screens.push({ name: "le résumé de fin de quiz", scene: "AppendicectomieAccueil", script: await toSummary("appendicectomie_juste.txt"),
  panel: true, targets: ["ButtonAccueil"] });

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

async function open(phone, screen) {
  const store = { Volume: 0, ...(screen.store ?? {}) };
  const game = await openGame(session, { ...phone, touch: true, query: `?scene=${screen.scene}`,
    initScript: (text) => localStorage.setItem("pediachir.settings", text), initScriptArgument: JSON.stringify(store) });
  await game.page.waitForFunction(() => window.pediachir.complete);
  await playScript(game, screen.script);
  return game;
}

// The width and height of the area around the target's press point where a press still reaches it.
async function extent(game, name) {
  return game.page.evaluate((target) => {
    const at = window.pediachir.pressPoint(target);
    if (!at) return null;
    const reaches = (x, y) => window.pediachir.objectAt(x, y) === target;
    const reach = (dx, dy) => {
      let n = 0;
      while (n < 400 && reaches(at.x + dx * (n + 0.5), at.y + dy * (n + 0.5))) n += 0.5;
      return n;
    };
    return { width: reach(-1, 0) + reach(1, 0), height: reach(0, -1) + reach(0, 1) };
  }, name);
}

for (const screen of screens) {
  test(`${screen.name} : textes lisibles sur un téléphone de 915 × 412`, async () => {
    const game = await open(large, screen);
    const texts = (await game.page.evaluate(() => window.pediachir.drawnTexts())).filter((t) => t.text.trim() !== "");
    assert.ok(texts.length > 0);
    const least = screen.panel ? smallestPanelText : smallestText;
    const tooSmall = texts.filter((t) => t.px < least - 0.05).map((t) => `« ${t.text} » : ${t.px.toFixed(1)} px`);
    assert.deepEqual(tooSmall, []);
    assert.deepEqual(game.problems, []);
    await game.close();
  });
  if (screen.targets.length === 0) continue;
  test(`${screen.name} : cibles d'au moins 24 × 24 px sur un téléphone de 640 × 360`, async () => {
    const game = await open(small, screen);
    const tooSmall = [];
    for (const name of screen.targets) {
      const size = await extent(game, name);
      assert.ok(size, `« ${name} » n'est pas affiché`);
      if (size.width < smallestTarget || size.height < smallestTarget) {
        tooSmall.push(`${name} : ${size.width} × ${size.height} px`);
      }
    }
    assert.deepEqual(tooSmall, []);
    await game.close();
  });
}

// On a touch screen every press target takes a finger: 44 × 44 CSS px on a
// 640 × 360 phone (its reach may pass its drawing), all of them as the game
// offers them (the keyboard's list), save the picture answered by a place,
// which the magnifier serves (magnifier.test.js): the home screen's condition
// buttons, their post-its and the variant's control, the check-box rows of
// four, five and seven boxes among them.
const fingerTarget = 44;
const fingerScreens = screens.filter((screen) => screen.targets.length > 0);
// Five boxes, in two columns.
fingerScreens.push({ name: "la question de surveillance à cinq cases", scene: "AppendicectomieAccueil",
  script: (await toSummary("appendicectomie_juste.txt")).split(/^press-object Button4$/m)[0] + "press-object Button4\nwait 0.5" });
fingerScreens.push({ name: "le résumé d'un post-it", scene: "Accueil", store: { AppendicectomieScore: 3 },
  script: "wait 1\npress-object AppendicectomieScore\nwait 1" });
// The next step button open, blinking.
fingerScreens.push({ name: "la question de localisation répondue", scene: "AppendicectomieAccueil",
  script: "wait 1\npress-object Button1\nwait 1.5\npress-object ZoneReponse\nwait 5.2" });
for (const screen of fingerScreens) {
  test(`${screen.name} : au doigt, cibles d'au moins 44 × 44 px sur un téléphone de 640 × 360`, async () => {
    const game = await open(small, screen);
    const targets = await game.page.evaluate(() => window.pediachir.pressTargets());
    const measured = targets.filter((t) => !t.aim);
    assert.ok(measured.length > 0);
    const tooSmall = [];
    for (const { name } of measured) {
      const size = await extent(game, name);
      if (size.width < fingerTarget || size.height < fingerTarget) tooSmall.push(`${name} : ${size.width} × ${size.height} px`);
    }
    assert.deepEqual(tooSmall, []);
    await game.close();
  });
}

// Each condition's closing summary: its sheet drawn so that its smallest text reads at 12 CSS px
// or more, the home button over it and, like the beacon, clear of every line of the sheet.
const summaries = [
  ["AppendicectomieAccueil", "appendicectomie_juste.txt"], ["HernieinguinaleAccueil", "hernie_inguinale_juste.txt"],
  ["InvaginationIntestinaleAccueil", "invagination_intestinale_juste.txt"],
  ["OcclusionIntestinaleAccueil", "occlusion_intestinale_juste.txt"], ["StenoseDuPyloreAccueil", "stenose_du_pylore_juste.txt"],
  ["AmygdalectomieAccueil", "amygdalectomie_juste.txt"], ["AdenoidectomieAccueil", "adenoidectomie_juste.txt"],
];
for (const [scene, script] of summaries) {
  test(`${scene} : le résumé de fin de quiz lisible sur un téléphone de 915 × 412, le bouton d'accueil par-dessus`, async () => {
    const game = await open(large, { scene, script: await toSummary(script) });
    const found = await game.page.evaluate(async (smallest) => {
      const sprites = window.pediachir.drawnSpriteBoxes();
      const at = sprites.findIndex((s) => s.path.startsWith("Résumer/"));
      if (at < 0) return { problems: ["le résumé n'est pas affiché"] };
      const sheet = sprites[at].box;
      const press = window.pediachir.pressPoint("ButtonAccueil");
      const inside = (b, p) => p.x >= b.x && p.x <= b.x + b.width && p.y >= b.y && p.y <= b.y + b.height;
      const home = sprites.slice(at + 1).find((s) => s.path === "Ui/Bouton" && press && inside(s.box, press));
      const beacon = sprites.slice(at + 1).find((s) => s.path.startsWith("Gyrophare/"));
      const holder = document.createElement("div");
      holder.innerHTML = await (await fetch(`assets/sprites/${sprites[at].path}.svg`.split("/").map(encodeURIComponent).join("/"))).text();
      document.body.append(holder);
      const svg = holder.querySelector("svg");
      svg.style.cssText = `position: fixed; left: ${sheet.x}px; top: ${sheet.y}px; width: ${sheet.width}px; height: ${sheet.height}px`;
      await Promise.all([document.fonts.load("20px Andika"), document.fonts.load("bold 20px Andika")]);
      const unit = sheet.width / svg.viewBox.baseVal.width;
      const problems = [];
      const sizes = [...svg.querySelectorAll("text")].map((t) => parseFloat(getComputedStyle(t).fontSize));
      const least = Math.min(...sizes) * unit;
      if (least < smallest - 0.05) problems.push(`textes du résumé à ${least.toFixed(1)} px`);
      if (!home) problems.push("le bouton d'accueil n'est pas dessiné par-dessus le résumé");
      // The beacon's halo fades out at its rim: its outer eighth may brush a line.
      const over = [["le bouton d'accueil", home?.box, 0], ["le gyrophare", beacon?.box, beacon ? beacon.box.width / 8 : 0]];
      const lines = [...svg.querySelectorAll("text")].flatMap((t) => (t.querySelector("tspan") ? [...t.querySelectorAll("tspan")] : [t]));
      for (const text of lines) {
        const t = text.getBoundingClientRect();
        for (const [what, b, rim] of over) {
          if (b && t.x < b.x + b.width - rim && b.x + rim < t.x + t.width && t.y < b.y + b.height - rim && b.y + rim < t.y + t.height)
            problems.push(`${what} cache « ${text.textContent} »`);
        }
      }
      holder.remove();
      return { problems, least, home: home?.box };
    }, smallestPanelText);
    assert.deepEqual(found.problems, []);
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}
