import assert from "node:assert/strict";
import { promises as fs } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { openGame, playScript, startBrowser } from "./support/game_page.js";

const scripts = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../../scripts");
let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

test("the appendicitis quiz played right by presses reaches the summary; its score comes back as a post-it", async () => {
  const game = await openGame(session);
  await game.advance(1);
  await game.press("Button1");
  await game.advance(0.5);
  assert.equal(await game.sceneName(), "AppendicectomieAccueil");

  const script = await fs.readFile(path.join(scripts, "appendicectomie_juste.txt"), "utf8");
  const [toSummary] = script.split(/^dump$/m);
  await playScript(game, toSummary);
  assert.ok((await game.drawnSprites()).includes("Résumer/Appendicite-Résumer"), "le résumé n'est pas affiché");
  const played = (await game.status()).sounds.map((s) => s.clip);
  assert.equal(played.filter((clip) => clip === "Bravo").length, 4);

  await game.press("ButtonAccueil");
  await game.advance(0.5);
  assert.equal(await game.sceneName(), "Accueil");
  assert.equal((await game.settings()).AppendicectomieScore, 4);

  await game.reload();
  await game.advance(0.5);
  assert.deepEqual((await game.status()).scenes, ["Accueil"]);
  assert.ok(await game.pressPoint("AppendicectomieScore"), "pas de post-it pour l'appendicite");
  assert.ok((await game.drawnSprites()).includes("PostIt/Score4"));
  assert.deepEqual(game.problems, []);
  await game.close();
});

test("the mute switch's state survives a reload", async () => {
  const game = await openGame(session);
  await game.advance(1);
  assert.ok((await game.drawnSprites()).includes("LogoSon/SoundOn"));
  await game.press("LogoSon");
  await game.advance(0.2);
  assert.equal((await game.settings()).Volume, 0);
  assert.ok((await game.drawnSprites()).includes("LogoSon/SoundOff"));

  await game.reload();
  await game.advance(0.5);
  assert.equal(await game.sceneName(), "Accueil");
  assert.equal((await game.settings()).Volume, 0);
  const sprites = await game.drawnSprites();
  assert.ok(sprites.includes("LogoSon/SoundOff") && !sprites.includes("LogoSon/SoundOn"));
  await game.close();
});
