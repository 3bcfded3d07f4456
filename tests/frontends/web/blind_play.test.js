// Every condition played as a blind learner plays it: by keys alone, acting
// only on what the page says (the live region's messages and the mirror's
// names and states), never on where an object is drawn or what it is called
// inside the game. The learner knows only what an anatomy student knows: the
// name of the place to aim at and which box texts are right, both read from
// the game's data. A finished condition leaves a stored score of 4.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openGame, startBrowser } from "./support/game_page.js";
import { allSheets, answersOf, checkBoxQuestions, scoreKeyOf } from "./support/announced_answers.js";

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

const frame = 1000 / 60;
// The mirror and the live region write every run of spaces as the browser does.
const plain = (text) => text.replace(/\s+/g, " ").trim();

// What the live region said last, and everything it has said so far.
const said = (game) => game.page.evaluate(() => window.pediachir.announced.slice());
const lastSaid = async (game) => plain((await said(game)).at(-1) ?? "");

async function press(game, key) {
  await game.page.keyboard.press(key);
  await game.page.clock.runFor(Math.ceil(2 * frame));
}

// Tab until what is said of the focus is that name (`heard` may judge it otherwise).
// `pause`: seconds the learner listens after each Tab.
async function tabTo(game, name, heard = (text) => text === plain(name), pause = 0) {
  const passed = [];
  for (let i = 0; i < 60; ++i) {
    await press(game, "Tab");
    await game.advance(pause);
    const text = await lastSaid(game);
    if (heard(text)) return;
    passed.push(text);
  }
  throw new Error(`« ${name} » jamais entendu par Tab ; entendu : ${passed.join(" | ")}`);
}

// Moves time on until the live region says the next step is usable.
async function waitForNextStep(game, stepAvailable, seconds) {
  const start = (await said(game)).length;
  for (let t = 0; t < seconds * 10; ++t) {
    if ((await said(game)).slice(start).some((text) => plain(text).startsWith(plain(stepAvailable)))) return true;
    await game.advance(0.1);
  }
  return false;
}

// The picture to aim at, as the mirror shows it: its role says « image à viser ».
const pictureInView = (game, roleDescription) =>
  game.page.locator(`[aria-roledescription="${roleDescription}"]`).count();

// Page Down until one of the right places is said, then Enter; again on each
// closer picture, until the next step is said to be usable.
async function answerWhere(game, places, keyboard) {
  for (let stage = 0; stage < 3; ++stage) {
    // A diagram comes after the figure has turned: the learner waits for it.
    for (let t = 0; t < 50 && !await pictureInView(game, keyboard["Clavier.ImageAViser"]); ++t) await game.advance(0.1);
    assert.ok(await pictureInView(game, keyboard["Clavier.ImageAViser"]), "aucune image à viser");
    const heard = [];
    // Page Down goes round the picture's places: twice round is more than enough.
    do {
      assert.ok(heard.length < 80,
        `aucune des places « ${places.join(" », « ")} » entendue ; entendu : ${[...new Set(heard)].join(" | ")}`);
      await press(game, "PageDown");
      heard.push(await lastSaid(game));
    } while (!places.map(plain).includes(heard.at(-1)));
    await press(game, "Enter");
    if (await waitForNextStep(game, keyboard["Clavier.EtapeDisponible"], 8)) return;
  }
  assert.fail("la question de localisation ne s'est jamais close");
}

async function answerBoxes(game, rightTexts, validate, keyboard) {
  for (const text of rightTexts) {
    // A box is said with its state after its text.
    await tabTo(game, text, (said) => said.startsWith(plain(text)));
    await press(game, "Space");
    assert.ok((await lastSaid(game)).includes(keyboard["Clavier.Coche"]), `« ${text} » non dite cochée`);
  }
  await tabTo(game, validate);
  await press(game, "Enter");
}

const sheets = allSheets();
for (const sheet of sheets) {
  const home = sheet.accueil;
  test(`${home["libellé"]} (${sheet.Pathologie}) played on what is said alone scores 4`, async () => {
    const { places, boxes, texts } = answersOf(sheet);
    const game = await openGame(session);
    await game.advance(1);
    // A variant is said with the name of the condition it belongs to.
    const parent = sheets.find((s) => s.Pathologie === home["variante de"])?.accueil["libellé"];
    await tabTo(game, home["libellé"], parent
      ? (text) => text.includes(plain(parent)) && text.includes(plain(home["libellé"]))
      : (text) => text === plain(home["libellé"]));
    await press(game, "Enter");
    await game.advance(1);

    const [where, ...boxSteps] = ["Button1", "Button2", "Button3", "Button4"].map((key) => texts[key]);
    await tabTo(game, where);
    await press(game, "Enter");
    await game.advance(1.5);
    await answerWhere(game, places, texts);
    let lastVerdict = 0;
    for (const [n, question] of checkBoxQuestions.entries()) {
      await tabTo(game, boxSteps[n]);
      await press(game, "Enter");
      await game.advance(0.5);
      lastVerdict = (await said(game)).length;
      await answerBoxes(game, boxes[question], texts.Valider, texts);
      if (n === checkBoxQuestions.length - 1) break;
      assert.ok(await waitForNextStep(game, texts["Clavier.EtapeDisponible"], 8),
        `suite jamais annoncée ; entendu : ${(await said(game)).slice(lastVerdict - 1).join(" | ")}`);
    }
    assert.ok((await said(game)).slice(lastVerdict).some((t) => plain(t).startsWith(plain(texts.Bravo))), "verdict jamais dit");
    // The way on is the one object of the screen that is neither a box of the
    // question nor a tool of the screen's edge: the home button, under its new name.
    await game.advance(5.2);
    const known = [...Object.keys(texts).filter((key) => key.startsWith(`${checkBoxQuestions.at(-1)}.`)).map((key) => texts[key]),
      texts["Clavier.Son"], texts["Clavier.PleinEcran"], texts["Clavier.Informations"]].map(plain);
    await tabTo(game, "le chemin de la suite", (text) => !known.some((k) => text.startsWith(k)));
    await press(game, "Enter");
    // On the summary sheet the way home is said when it becomes usable.
    const opened = (await said(game)).length;
    const homeLater = sheet["bouton d'accueil pendant le résumé"] === "inactif";
    const usable = `${plain(texts["Clavier.SuiteDisponible"])} : ${plain(texts.ButtonAccueil)}`;
    for (let t = 0; t < 80 && homeLater && !(await said(game)).slice(opened).map(plain).includes(usable); ++t) await game.advance(0.1);
    if (homeLater) assert.ok((await said(game)).slice(opened).map(plain).includes(usable),
      `« ${usable} » jamais dit sur la fiche ; entendu : ${(await said(game)).slice(opened).join(" | ")}`);
    // Where the button stays usable it is named « ... » for a while: the learner listens longer.
    await tabTo(game, texts.ButtonAccueil, undefined, 0.2);
    await press(game, "Enter");
    await game.advance(0.5);
    assert.equal((await game.settings())[scoreKeyOf(sheet)], 4);
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}
