// The lines that follow the play ("Hit Collider: …") go to the console's
// verbose level, which a learner's console hides; the game's other lines stay at the info level.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openGame, startBrowser } from "./support/game_page.js";

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

test("a press's debug line is a console.debug message, never an info one", async () => {
  const game = await openGame(session, { query: "?scene=AppendicectomieAccueil" });
  const messages = [];
  game.page.on("console", (message) => messages.push({ type: message.type(), text: message.text() }));
  await game.advance(1);
  await game.press("Button1");
  await game.advance(1.5);
  await game.press("ZoneReponse");
  await game.advance(0.5);
  const hits = messages.filter(({ text }) => text.includes("Hit Collider"));
  assert.ok(hits.length > 0, JSON.stringify(messages));
  assert.deepEqual([...new Set(hits.map(({ type }) => type))], ["debug"]);
  assert.deepEqual(game.problems, []);
  await game.close();
});
