// The location question under a finger: a finger put down on the picture
// shows the magnifier and answers nothing yet; the finger slides, the lens
// follows, and lifting it answers where it is lifted, the crosshair's point.
// Lifted off the picture, it answers nothing and costs no try.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openGame, playScript, startBrowser } from "./support/game_page.js";

const phone = { viewport: { width: 640, height: 360 }, deviceScaleFactor: 3, touch: true };
const frame = 1 / 60;

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

async function open(scene, script) {
  const game = await openGame(session, { ...phone, query: `?scene=${scene}`,
    initScript: (text) => localStorage.setItem("pediachir.settings", text), initScriptArgument: JSON.stringify({ Volume: 0 }) });
  await game.page.waitForFunction(() => window.pediachir.complete);
  await playScript(game, script);
  const cdp = await game.context.newCDPSession(game.page);
  const touch = (type, at) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: at ? [{ x: at.x, y: at.y }] : [] });
  // A finger down at `from`, slid through `through` to the last point, lifted
  // there; `held()` runs while it is still down.
  game.finger = async (from, through, held = async () => {}) => {
    await touch("touchStart", from);
    await game.advance(0.2);
    for (const at of through) {
      await touch("touchMove", at);
      await game.advance(0.2);
    }
    const seen = await held();
    await touch("touchEnd");
    await game.advance(frame);
    return seen;
  };
  return game;
}

const lensShown = (game) => game.page.evaluate(() => !document.getElementById("magnifier").hidden);
const drawn = (game, sprite) => game.page.evaluate((s) => window.pediachir.drawnSprites().includes(s), sprite);
// A point of the picture answered by a place where a press reaches none of `zones`.
const pictureAwayFrom = (game, zones) => game.page.evaluate((names) => {
  const picture = window.pediachir.pressTargets().find((t) => t.aim);
  for (let dy = 0; dy < 120; dy += 4) {
    for (const y of [picture.y + dy, picture.y - dy]) {
      if (!names.includes(window.pediachir.objectAt(picture.x, y))) return { x: picture.x, y };
    }
  }
  return null;
}, zones);

const toLocation = "wait 1\npress-object Button1\nwait 1.5";

test("le doigt posé puis glissé jusqu'à la zone : la loupe le suit, rien n'est répondu avant le lever, puis « Bravo »", async () => {
  const game = await open("AppendicectomieAccueil", toLocation);
  const away = await pictureAwayFrom(game, ["ZoneReponse"]);
  const zone = await game.pressPoint("ZoneReponse");
  assert.ok(away && zone);
  const whileHeld = await game.finger(away, [zone], async () => ({
    lens: await lensShown(game), bravo: await drawn(game, "Ui/Bravo"), perdu: await drawn(game, "Ui/Perdu") }));
  assert.deepEqual(whileHeld, { lens: true, bravo: false, perdu: false });
  assert.equal(await lensShown(game), false);
  assert.equal(await drawn(game, "Ui/Bravo"), true);
  assert.deepEqual(game.problems, []);
  await game.close();
});

test("la réponse se prend où le doigt se lève : glissé hors de la zone, c'est un essai manqué ; deux, et c'est « Perdu »", async () => {
  const game = await open("AppendicectomieAccueil", toLocation);
  const away = await pictureAwayFrom(game, ["ZoneReponse"]);
  const zone = await game.pressPoint("ZoneReponse");
  await game.finger(zone, [away]);
  assert.equal(await drawn(game, "Ui/Bravo"), false);
  await game.finger(zone, [away]);
  assert.equal(await drawn(game, "Ui/Perdu"), true);
  await game.close();
});

test("levé hors de l'image, le doigt ne répond rien et ne coûte aucun essai", async () => {
  const game = await open("AppendicectomieAccueil", toLocation);
  const zone = await game.pressPoint("ZoneReponse");
  // Beside the picture, on nothing a press can use.
  const outside = await game.page.evaluate(() => {
    for (let x = 630; x > 320; x -= 5) {
      for (let y = 200; y < 300; y += 5) {
        if (!window.pediachir.objectAt(x, y)) return { x, y };
      }
    }
    return null;
  });
  assert.ok(outside);
  for (let n = 0; n < 3; n++) await game.finger(zone, [outside]);
  assert.equal(await drawn(game, "Ui/Perdu"), false);
  assert.equal(await drawn(game, "Ui/Bravo"), false);
  await game.finger(zone, []);
  assert.equal(await drawn(game, "Ui/Bravo"), true);
  await game.close();
});

test("en deux temps (amygdalectomie) : la gorge sur la patiente, puis l'amygdale sur la vue agrandie, chaque fois au lever", async () => {
  const game = await open("AmygdalectomieAccueil", toLocation);
  const throat = await game.pressPoint("ZoneGorge");
  assert.equal(await game.finger(throat, [], () => lensShown(game)), true);
  await game.advance(5.6);
  const tonsil = await game.pressPoint("ZoneAmygdaleGauche");
  assert.ok(tonsil, "la vue agrandie n'est pas ouverte");
  assert.equal(await game.finger(tonsil, [], () => drawn(game, "Ui/Bravo")), false);
  assert.equal(await drawn(game, "Ui/Bravo"), true);
  await game.close();
});
