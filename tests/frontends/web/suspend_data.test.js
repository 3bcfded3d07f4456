// The settings' text for a learning platform, and the search for its run-time,
// without a browser.
import assert from "node:assert/strict";
import { test } from "node:test";
import { findScormApi } from "../../../web/js/scorm_api.js";
import { lessonStatus, scoreOutOf100 } from "../../../web/js/learning_platform.js";
import { decodeSettings, encodeSettings, suspendDataLimit } from "../../../web/js/suspend_data.js";
import { sheetScoreKeys } from "./support/conditions.js";
import { damaged } from "./support/damaged_suspend_data.js";

const conditionScoreKeys = sheetScoreKeys();

test("every store comes back from its text, odd key names and extreme values too", () => {
  const stores = [
    {},
    { Volume: 1 },
    { Volume: 0, ...Object.fromEntries(conditionScoreKeys.map((key, n) => [key, n % 5])) },
    { "clé: à, part; ~x": -2147483648, __proto__x: 2147483647, "100%": 7 },
    JSON.parse('{"__proto__": 3, "constructor": 4}'),
  ];
  for (const values of stores) {
    const text = encodeSettings(values, 41);
    assert.deepEqual(decodeSettings(text), { values, revision: 41, unread: [], problems: [] }, text);
    assert.ok(Object.hasOwn(decodeSettings(text).values, "__proto__") === Object.hasOwn(values, "__proto__"));
  }
});

test("the grade counts every condition the game hands the page, one added later too", () => {
  const keys = [...conditionScoreKeys, "TorsionTesticuleScore"];
  const sevenAtFour = Object.fromEntries(conditionScoreKeys.map((key) => [key, 4]));
  assert.equal(scoreOutOf100(sevenAtFour, conditionScoreKeys), 100);
  assert.equal(lessonStatus(sevenAtFour, conditionScoreKeys), "completed");
  // The eighth is not played yet: neither full marks nor completed.
  assert.equal(scoreOutOf100(sevenAtFour, keys), Math.round((7 * 4 * 100) / (4 * keys.length)));
  assert.equal(lessonStatus(sevenAtFour, keys), "incomplete");
  // It alone at 4 counts, under the name it travels by.
  const alone = decodeSettings(encodeSettings({ TorsionTesticuleScore: 4 }, 1)).values;
  assert.equal(scoreOutOf100(alone, keys), Math.round((4 * 100) / (4 * keys.length)));
  // Before the game has said which conditions there are, nothing is graded.
  assert.equal(scoreOutOf100(sevenAtFour, []), 0);
  assert.equal(lessonStatus(sevenAtFour, []), "incomplete");
});

test("the whole game's store is a short text, far within SCORM 1.2's limit", () => {
  const full = { Volume: 1, ...Object.fromEntries(conditionScoreKeys.map((key) => [key, 4])) };
  const text = encodeSettings(full, 999999);
  assert.ok(text.length <= 80, `${text.length} caractères : ${text}`);
  assert.ok(text.length < suspendDataLimit);
});

test("a damaged text gives every entry that reads, keeps the others and names them; they are written back as they came", () => {
  for (const c of damaged) {
    const decoded = decodeSettings(c.text);
    assert.deepEqual({ values: decoded.values, unread: decoded.unread, revision: decoded.revision },
      { values: c.values, unread: c.unread, revision: c.revision }, c.text);
    const revisionRead = /^p1;\d{1,15};/.test(c.text);
    assert.equal(decoded.problems.length, c.unread.length + (revisionRead ? 0 : 1), c.text);
    const again = decodeSettings(encodeSettings(decoded.values, decoded.revision + 1, decoded.unread));
    assert.deepEqual([again.values, again.unread], [c.values, c.unread], c.text);
  }
  // An entry under the code of a key the game now holds gives way to it.
  const { unread } = decodeSettings("p1;3;ap:+4,zz:2");
  assert.equal(encodeSettings({ AppendicectomieScore: 3 }, 4, unread), "p1;4;ap:3,zz:2");
});

test("a text of another format is refused whole, with a reason", () => {
  for (const text of ["", "{\"Volume\":1}", "p2;1;vo:1", "p1", "p1;1"]) {
    const decoded = decodeSettings(text);
    assert.equal(typeof decoded.problem, "string", `« ${text} » accepté`);
    assert.equal(decoded.values, undefined);
  }
});

// A chain of windows, top last; `at` puts the API on one of them.
function windows(count, { at, foreignFrom } = {}) {
  const chain = Array.from({ length: count }, () => ({}));
  chain.forEach((win, n) => {
    const parent = chain[Math.min(n + 1, count - 1)];
    if (foreignFrom !== undefined && n + 1 >= foreignFrom) {
      Object.defineProperty(win, "parent", { get: () => { throw new Error("SecurityError"); } });
    } else {
      win.parent = parent;
    }
  });
  const api = { LMSInitialize: () => "true" };
  if (at !== undefined) chain[at].API = api;
  return { chain, api };
}

test("the run-time is found on a parent up to seven levels up, then on the opener's side", () => {
  const cases = [
    { name: "direct parent", count: 2, at: 1, found: true },
    { name: "seven levels up", count: 9, at: 7, found: true },
    { name: "eight levels up", count: 10, at: 8, found: false },
    { name: "behind a window of another origin", count: 5, at: 4, foreignFrom: 2, found: false },
    { name: "nowhere", count: 4, found: false },
  ];
  for (const c of cases) {
    const { chain, api } = windows(c.count, c);
    assert.equal(findScormApi(chain[0]), c.found ? api : null, c.name);
  }
  const opener = windows(3, { at: 2 });
  const popup = windows(1).chain[0];
  popup.opener = opener.chain[0];
  assert.equal(findScormApi(popup), opener.api, "opener");
  const notAnApi = windows(2).chain;
  notAnApi[1].API = { name: "autre chose" };
  assert.equal(findScormApi(notAnApi[0]), null, "an object without LMSInitialize");
});
