// The game's side of a learning platform, on npm's SCORM 1.2 run-time
// without a browser: how answered questions become interactions.
import assert from "node:assert/strict";
import { test } from "node:test";
import { Scorm12API } from "scorm-again/scorm12";
import { connectToPlatform } from "../../../web/js/learning_platform.js";
import { decodeSettings, encodeSettings } from "../../../web/js/suspend_data.js";

// The browser's local storage, for the copy kept beside the platform.
globalThis.window = {
  localStorage: {
    items: new Map(),
    getItem(key) { return this.items.get(key) ?? null; },
    setItem(key, value) { this.items.set(key, String(value)); },
  },
};

function platformWindow() {
  const api = new Scorm12API({ logLevel: 5 });
  const calls = [];
  for (const name of ["LMSSetValue", "LMSCommit", "LMSFinish"]) {
    const call = api[name].bind(api);
    api[name] = (...args) => {
      calls.push([name, ...args]);
      return call(...args);
    };
  }
  const listeners = {};
  const win = { addEventListener: (type, listener) => { listeners[type] = listener; } };
  win.parent = { API: api, parent: null };
  return { win, api, calls, listeners };
}

const answers = [
  { condition: "Appendicectomie", question: "CestOu", form: "location", response: "ZoneCorps,ZoneCorps", result: "wrong",
    latency: 3.25, places: ["poitrine", "ventre, en haut, au milieu"] },
  { condition: "Appendicectomie", question: "CestQuoi", form: "choice", response: "2", result: "correct", latency: 61.5,
    tickedRows: "c", rightRows: "c" },
  { condition: "Appendicectomie", question: "QuelsSignes", form: "choice", response: "", result: "wrong", latency: 3725,
    tickedRows: "", rightRows: "a,c,d" },
];

test("a quiz's answers become interactions, sent with the store change that ends the quiz, in one commit", () => {
  const { win, api, calls } = platformWindow();
  const logs = [];
  const platform = connectToPlatform({ win, log: (line) => logs.push(line) });
  assert.equal(platform.onPlatform, true);
  for (const answer of answers) platform.questionAnswered(answer);
  assert.equal(calls.filter(([, element]) => String(element).startsWith("cmi.interactions")).length, 0);

  const commitsBefore = calls.filter(([name]) => name === "LMSCommit").length;
  assert.equal(platform.storage.write(JSON.stringify({ Volume: 1, AppendicectomieScore: 1 })), true);
  assert.equal(calls.filter(([name]) => name === "LMSCommit").length, commitsBefore + 1);
  const { interactions } = api.renderCMIToJSONObject().cmi;
  const sent = Object.values(interactions).map(({ id, type, student_response, correct_responses, result, latency }) =>
    ({ id, type, student_response, correct: Object.values(correct_responses).map(({ pattern }) => pattern), result, latency }));
  // What the learner saw: the places pressed in words; the boxes by their rows from the top.
  assert.deepEqual(sent, [
    { id: "Appendicectomie-CestOu", type: "performance", student_response: "poitrine\u202f; ventre, en haut, au milieu",
      correct: [], result: "wrong", latency: "00:00:03.25" },
    { id: "Appendicectomie-CestQuoi", type: "choice", student_response: "c", correct: ["c"], result: "correct",
      latency: "00:01:01.5" },
    { id: "Appendicectomie-QuelsSignes", type: "choice", student_response: "", correct: ["a,c,d"], result: "wrong",
      latency: "01:02:05" },
  ]);
  assert.deepEqual(logs, []);
});

test("answers still waiting go at the finish; the finish happens once, and nothing is sent after it", () => {
  const { win, api, calls, listeners } = platformWindow();
  const platform = connectToPlatform({ win, log: () => {} });
  platform.questionAnswered(answers[0]);
  listeners.pagehide();
  platform.finish();
  platform.questionAnswered(answers[1]);
  platform.storage.write(JSON.stringify({ Volume: 0 }));
  assert.equal(calls.filter(([name]) => name === "LMSFinish").length, 1);
  assert.deepEqual(calls.at(-1), ["LMSFinish", ""]);
  assert.deepEqual(Object.values(api.renderCMIToJSONObject().cmi.interactions).map(({ id }) => id),
    ["Appendicectomie-CestOu"]);
});

test("interactions carry on after those the platform already holds", () => {
  const { win, api } = platformWindow();
  api.loadFromJSON({ interactions: { 0: { id: "Ancienne-CestOu" }, 1: { id: "Ancienne-CestQuoi" } } });
  const platform = connectToPlatform({ win, log: () => {} });
  platform.questionAnswered(answers[1]);
  platform.storage.write("{}");
  assert.deepEqual(Object.values(api.renderCMIToJSONObject().cmi.interactions).map(({ id }) => id),
    ["Ancienne-CestOu", "Ancienne-CestQuoi", "Appendicectomie-CestQuoi"]);
});

test("at the launch the newer of the platform's text and the browser's copy wins, and the platform gets it", () => {
  const older = encodeSettings({ Volume: 1 }, 7);
  const newer = encodeSettings({ Volume: 1, AppendicectomieScore: 4 }, 9);
  const cases = [
    { name: "the copy is newer", platform: older, local: newer, kept: newer, logged: /plus récente.*9 contre 7/ },
    { name: "the platform is newer", platform: newer, local: older, kept: newer, logged: null },
    { name: "the platform's text is not ours", platform: "x=1", local: older, kept: older, logged: /cmi.suspend_data illisible/ },
    { name: "nothing anywhere", platform: "", local: null, kept: null, logged: null },
  ];
  for (const c of cases) {
    window.localStorage.items.clear();
    if (c.local) window.localStorage.setItem("pediachir.settings.scorm.e1", c.local);
    const { win, api } = platformWindow();
    api.loadFromJSON({ suspend_data: c.platform, core: { student_id: "e1" } });
    const logs = [];
    const platform = connectToPlatform({ win, log: (line) => logs.push(line) });
    // The game says which conditions there are as it starts: then the platform hears of the store.
    platform.conditionsFound(["AppendicectomieScore"]);
    const expected = c.kept && decodeSettings(c.kept).values;
    assert.deepEqual(JSON.parse(platform.storage.read()), expected, c.name);
    assert.equal(api.renderCMIToJSONObject().cmi.suspend_data, c.kept ?? "", c.name);
    if (c.logged) assert.ok(logs.length === 1 && c.logged.test(logs[0]), `${c.name} : ${logs}`);
    else assert.deepEqual(logs, [], c.name);
  }
});
