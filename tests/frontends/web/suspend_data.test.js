// The settings' text for a learning platform, and the search for its run-time,
// without a browser.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { test } from "node:test";
import { findScormApi } from "../../../web/js/scorm_api.js";
import { conditionScoreKeys, decodeSettings, encodeSettings, suspendDataLimit } from "../../../web/js/suspend_data.js";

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
    assert.deepEqual(decodeSettings(text), { values, revision: 41 }, text);
    assert.ok(Object.hasOwn(decodeSettings(text).values, "__proto__") === Object.hasOwn(values, "__proto__"));
  }
});

test("the platform's score counts every condition that has a sheet, and only those", () => {
  const folder = new URL("../../../assets/pathologies/", import.meta.url);
  const sheets = readdirSync(folder).filter((f) => f.endsWith(".json"));
  // A variant scene's sheet names the key of the condition it scores as.
  const keys = sheets.map((f) => {
    const sheet = JSON.parse(readFileSync(new URL(f, folder), "utf8"));
    return sheet["clé du score"] ?? `${sheet.Pathologie}Score`;
  });
  assert.deepEqual([...conditionScoreKeys].sort(), [...new Set(keys)].sort());
});

test("the whole game's store is a short text, far within SCORM 1.2's limit", () => {
  const full = { Volume: 1, ...Object.fromEntries(conditionScoreKeys.map((key) => [key, 4])) };
  const text = encodeSettings(full, 999999);
  assert.ok(text.length <= 80, `${text.length} caractères : ${text}`);
  assert.ok(text.length < suspendDataLimit);
});

test("a text that is not the store's is refused with a reason, never half read", () => {
  for (const text of ["", "{\"Volume\":1}", "p2;1;vo:1", "p1;x;vo:1", "p1;1;vo", "p1;1;zz:1", "p1;1;vo:1.5",
    "p1;1;vo:2147483648", "p1;1;~%E0%A4%A:1", "p1;1;vo:1;", "p1;1;vo:1,,ap:2"]) {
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
