import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openGame, startBrowser } from "./support/game_page.js";

let session;
before(async () => { session = await startBrowser(); });
after(async () => { await session.close(); });

test("quitting shows the quit panel for 2 s, then stops the game with a French message", async () => {
  const game = await openGame(session);
  await game.advance(1);
  await game.press("BoutonQuitter");
  await game.advance(1.5);
  assert.equal((await game.status()).quit, false);
  await game.advance(1);
  assert.equal((await game.status()).quit, true);
  const message = game.page.locator("#message");
  assert.equal(await message.isVisible(), true);
  assert.equal(await message.textContent(), "Vous pouvez fermer cet onglet.");
  assert.deepEqual(game.problems, []);
  await game.close();
});

test("the full-screen logo asks for full screen inside the press, and a second press leaves it", async () => {
  const game = await openGame(session);
  await game.advance(1);
  await game.page.mouse.click(5, 760); // the home screen shows its full-screen logo at the first press
  await game.advance(0.2);
  await game.press("LogoFullSreen");
  await game.advance(0.2);
  assert.equal(await game.page.evaluate(() => document.fullscreenElement !== null), true);
  await game.press("LogoFullSreen");
  await game.advance(0.2);
  assert.equal(await game.page.evaluate(() => document.fullscreenElement), null);
  await game.close();
});

test("the web link opens the publisher's address in a new window that cannot reach the game", async () => {
  const game = await openGame(session, {
    initScript: () => {
      window.openedWindows = [];
      window.open = (...args) => { window.openedWindows.push(args); return null; };
    },
  });
  await game.advance(1);
  await game.press("BoutonWeb");
  const opened = await game.page.evaluate(() => window.openedWindows);
  assert.equal(opened.length, 1);
  const [address, target, features] = opened[0];
  assert.match(address, /^https:\/\//);
  assert.equal(target, "_blank");
  assert.equal(features, "noopener,noreferrer");
  await game.close();
});

test("where the browser refuses local storage the game still runs, with one log line", async () => {
  const game = await openGame(session, {
    initScript: () => {
      Object.defineProperty(window, "localStorage", {
        get() { throw new DOMException("refusé", "SecurityError"); },
      });
    },
  });
  const logged = [];
  game.page.on("console", (message) => logged.push(message.text()));
  await game.reload();
  await game.advance(1);
  assert.equal(await game.sceneName(), "Accueil");
  assert.equal(logged.filter((line) => line.includes("refuse le stockage local")).length, 1);
  assert.deepEqual(game.problems, []);
  await game.close();
});

test("a broken settings text is copied aside, what reads of it counts, the game opens its home screen and no reset erases it", async () => {
  const cases = [
    { stored: "{\"Volume\": \"fort\"}", read: {}, afterMute: { Volume: 1 } },
    { stored: "{\"Volume\": 1, \"AppendicectomieScore\": \"4\", \"HernieInguinaleScore\": 3}",
      read: { Volume: 1, HernieInguinaleScore: 3 }, afterMute: { Volume: 0, AppendicectomieScore: "4", HernieInguinaleScore: 3 } },
    { stored: "pas du JSON", read: {}, afterMute: { Volume: 1 } },
  ];
  for (const c of cases) {
    const game = await openGame(session, {
      initScript: (text) => {
        if (!sessionStorage.getItem("seeded")) {
          sessionStorage.setItem("seeded", "1");
          localStorage.setItem("pediachir.settings", text);
        }
      },
      initScriptArgument: c.stored,
    });
    await game.advance(1);
    assert.deepEqual((await game.status()).scenes, ["Accueil"], c.stored);
    const stored = () => game.page.evaluate(() => [localStorage.getItem("pediachir.settings"),
      localStorage.getItem("pediachir.settings.corrupt")]);
    assert.deepEqual(await stored(), [c.stored, c.stored]);
    if (c.read.HernieInguinaleScore !== undefined) {
      assert.ok((await game.drawnSprites()).includes(`PostIt/Score${c.read.HernieInguinaleScore}`), c.stored);
    }
    await game.press("LogoSon");
    await game.advance(0.2);
    assert.deepEqual(JSON.parse((await stored())[0]), c.afterMute, c.stored);
    await game.close();
  }
});

test("one wrongly typed value costs only its own key: the scores beside it are read, the text stays as it is and a copy is kept", async () => {
  const text = "{\"Volume\": 1.0,\n\"AppendicectomieScore\": 3}";
  const game = await openGame(session, {
    initScript: (seeded) => {
      if (!sessionStorage.getItem("seeded")) {
        sessionStorage.setItem("seeded", "1");
        localStorage.setItem("pediachir.settings", seeded);
      }
    },
    initScriptArgument: text,
  });
  await game.advance(1);
  assert.deepEqual((await game.status()).scenes, ["Accueil"]);
  const stored = await game.page.evaluate(() => [localStorage.getItem("pediachir.settings"),
    localStorage.getItem("pediachir.settings.corrupt")]);
  // The page merges each change into what is stored: what did not read stays there untouched.
  assert.deepEqual(stored, [text, text]);
  assert.notEqual(await game.pressPoint("AppendicectomieScore"), "", "the post-it of the score that reads");
  await game.close();
});

test("after a first visit the whole game plays offline", async () => {
  const game = await openGame(session, { offlineCache: true });
  await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
  await game.context.setOffline(true);
  await game.reload();
  assert.equal(await game.page.evaluate(() => window.pediachir.error), "");
  await game.page.waitForFunction(() => window.pediachir.sceneName === "Accueil");
  assert.deepEqual(game.problems, []);
  await game.close();
});
