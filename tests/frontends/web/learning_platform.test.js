// The game's side of a learning platform, on npm's SCORM 1.2 run-time
// without a browser: when answers and the store reach the platform, and
// what this browser's copy holds.
import assert from "node:assert/strict";
import { test } from "node:test";
import { Scorm12API } from "scorm-again/scorm12";
import { connectToPlatform } from "../../../web/js/learning_platform.js";
import { retryEvery, SaveNotice, unsavedText } from "../../../web/js/save_notice.js";
import { decodeSettings, encodeSettings } from "../../../web/js/suspend_data.js";

// The browser's local storage, for the copy kept beside the platform; `full`
// makes it refuse every write, as a browser past its quota does.
const storage = {
  items: new Map(),
  full: false,
  getItem(key) { return this.items.get(key) ?? null; },
  setItem(key, value) {
    if (this.full) throw new Error("QuotaExceededError");
    this.items.set(key, String(value));
  },
  removeItem(key) { this.items.delete(key); },
};
globalThis.window = { localStorage: storage };

const activityPath = "/mod/scorm/12/content/1/";

function platformWindow({ activity = activityPath, start } = {}) {
  const api = new Scorm12API({ logLevel: 5 });
  if (start) api.loadFromJSON(start);
  const calls = [];
  for (const name of ["LMSSetValue", "LMSCommit", "LMSFinish"]) {
    const call = api[name].bind(api);
    api[name] = (...args) => {
      calls.push([name, ...args]);
      return call(...args);
    };
  }
  const listeners = {};
  const win = {
    addEventListener: (type, listener) => { listeners[type] = listener; },
    location: { pathname: `${activity}index.html` },
    document: { visibilityState: "visible" },
  };
  win.parent = { API: api, parent: null };
  return { win, api, calls, listeners };
}

const commits = (calls) => calls.filter(([name]) => name === "LMSCommit").length;
const setsOf = (calls, element) => calls.filter(([name, el]) => name === "LMSSetValue" && el === element);

const answers = [
  { condition: "Appendicectomie", question: "CestOu", form: "location", response: "ZoneCorps,ZoneCorps", result: "wrong",
    latency: 3.25, places: ["poitrine", "ventre, en haut, au milieu"] },
  { condition: "Appendicectomie", question: "CestQuoi", form: "choice", response: "2", result: "correct", latency: 61.5,
    tickedRows: "c", rightRows: "c" },
  { condition: "Appendicectomie", question: "QuelsSignes", form: "choice", response: "", result: "wrong", latency: 3725,
    tickedRows: "", rightRows: "a,c,d" },
];

test("each answer is an interaction committed as it is given, with the store, a suspended exit and the time so far", () => {
  storage.items.clear();
  const { win, api, calls } = platformWindow({ start: { suspend_data: encodeSettings({ Volume: 1 }, 2) } });
  const logs = [];
  const platform = connectToPlatform({ win, log: (line) => logs.push(line) });
  assert.equal(platform.onPlatform, true);
  platform.conditionsFound(["AppendicectomieScore"]);
  for (const [n, answer] of answers.entries()) {
    const before = commits(calls);
    platform.questionAnswered(answer);
    assert.equal(commits(calls), before + 1, `réponse ${n + 1}`);
    assert.equal(Object.keys(api.renderCMIToJSONObject().cmi.interactions).length, n + 1);
    assert.equal(setsOf(calls, "cmi.core.exit").length, n + 1);
    assert.equal(setsOf(calls, "cmi.suspend_data").at(-1)[2], encodeSettings({ Volume: 1 }, 2));
  }
  const { core, interactions } = api.renderCMIToJSONObject().cmi;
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
  assert.equal(core.exit, "suspend");
  assert.equal(setsOf(calls, "cmi.core.session_time").length, answers.length);
  assert.deepEqual(logs, []);
});

test("a hidden tab commits and stays open; the finish happens once, and nothing is sent after it", () => {
  storage.items.clear();
  const { win, api, calls, listeners } = platformWindow();
  const platform = connectToPlatform({ win, log: () => {} });
  assert.equal(platform.storage.set("Volume", 1), true);
  win.document.visibilityState = "hidden";
  const before = commits(calls);
  listeners.visibilitychange();
  assert.equal(commits(calls), before + 1);
  win.document.visibilityState = "visible";
  listeners.visibilitychange();
  platform.questionAnswered(answers[0]);
  assert.equal(calls.filter(([name]) => name === "LMSFinish").length, 0);
  listeners.pagehide();
  platform.finish();
  platform.questionAnswered(answers[1]);
  // After the finish, a change stays in this browser.
  assert.equal(platform.storage.set("Volume", 0), true);
  assert.equal(calls.filter(([name]) => name === "LMSFinish").length, 1);
  assert.deepEqual(calls.at(-1), ["LMSFinish", ""]);
  assert.deepEqual(Object.values(api.renderCMIToJSONObject().cmi.interactions).map(({ id }) => id),
    ["Appendicectomie-CestOu"]);
  assert.equal(decodeSettings(storage.getItem(`pediachir.settings.scorm@${activityPath}`)).values.Volume, 0);
});

test("interactions carry on after those the platform already holds", () => {
  const { win, api } = platformWindow();
  api.loadFromJSON({ interactions: { 0: { id: "Ancienne-CestOu" }, 1: { id: "Ancienne-CestQuoi" } } });
  const platform = connectToPlatform({ win, log: () => {} });
  platform.questionAnswered(answers[1]);
  assert.deepEqual(Object.values(api.renderCMIToJSONObject().cmi.interactions).map(({ id }) => id),
    ["Ancienne-CestOu", "Ancienne-CestQuoi", "Appendicectomie-CestQuoi"]);
});

test("no score and no status reach the platform before a condition has been played", () => {
  const cases = [
    { name: "nothing stored", start: {}, graded: false },
    { name: "the volume only", start: { suspend_data: encodeSettings({ Volume: 1 }, 1) }, graded: false },
    { name: "a condition played", start: { suspend_data: encodeSettings({ Volume: 1, AppendicectomieScore: 2 }, 1) }, graded: true },
  ];
  for (const c of cases) {
    storage.items.clear();
    const { win, api, calls } = platformWindow({ start: c.start });
    const platform = connectToPlatform({ win, log: () => {} });
    platform.conditionsFound(["AppendicectomieScore", "HernieInguinaleScore"]);
    platform.storage.set("Volume", 0);
    assert.equal(setsOf(calls, "cmi.core.score.raw").length > 0, c.graded, c.name);
    assert.equal(setsOf(calls, "cmi.core.lesson_status").length > 0, c.graded, c.name);
    if (c.graded) assert.equal(api.renderCMIToJSONObject().cmi.core.score.raw, "25", c.name);
    platform.storage.set("HernieInguinaleScore", 4);
    assert.equal(api.renderCMIToJSONObject().cmi.core.score.raw, c.graded ? "75" : "50", c.name);
  }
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
    storage.items.clear();
    if (c.local) storage.setItem(`pediachir.settings.scorm.e1@${activityPath}`, c.local);
    const { win, api } = platformWindow({ start: { suspend_data: c.platform, core: { student_id: "e1" } } });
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

test("a platform text partly unreadable is read for what it holds, left as it is at the launch, and its unread entries go back with the next change", () => {
  storage.items.clear();
  const seeded = "p1;40;vo:1,ap:4,hi:+4,zz:2";
  const { win, api, calls } = platformWindow({ start: { suspend_data: seeded } });
  const logs = [];
  const platform = connectToPlatform({ win, log: (line) => logs.push(line) });
  platform.conditionsFound(["AppendicectomieScore", "HernieInguinaleScore"]);
  assert.deepEqual(JSON.parse(platform.storage.read()), { Volume: 1, AppendicectomieScore: 4 });
  assert.equal(api.renderCMIToJSONObject().cmi.suspend_data, seeded);
  assert.deepEqual(setsOf(calls, "cmi.suspend_data"), []);
  assert.equal(logs.length, 1);
  assert.match(logs[0], /en partie illisible.*hi:\+4.*zz:2/);
  platform.storage.set("Volume", 0);
  assert.equal(api.renderCMIToJSONObject().cmi.suspend_data, "p1;41;vo:0,ap:4,hi:+4,zz:2");
  // The reset the learner asks for clears it all.
  platform.storage.deleteAll();
  platform.storage.set("Volume", 1);
  assert.equal(api.renderCMIToJSONObject().cmi.suspend_data, "p1;43;vo:1");
});

test("of two copies the newer wins, but a value it could not read is taken from the older, which read it", () => {
  storage.items.clear();
  storage.setItem(`pediachir.settings.scorm@${activityPath}`, "p1;50;vo:0,ap:+4,hi:2");
  const { win, api } = platformWindow({ start: { suspend_data: "p1;40;vo:1,ap:4,ii:3" } });
  const platform = connectToPlatform({ win, log: () => {} });
  platform.conditionsFound(["AppendicectomieScore", "HernieInguinaleScore", "InvaginationIntestinaleScore"]);
  // The newer copy's reset or absence of ii stands; its unreadable ap does not.
  assert.deepEqual(JSON.parse(platform.storage.read()), { Volume: 0, AppendicectomieScore: 4, HernieInguinaleScore: 2 });
  assert.equal(api.renderCMIToJSONObject().cmi.suspend_data, "p1;50;vo:0,hi:2,ap:4");
});

test("two activities keep copies of their own; a copy kept for the learner alone is taken once, by the first activity without one", () => {
  storage.items.clear();
  const legacy = encodeSettings({ Volume: 1, AppendicectomieScore: 4 }, 5);
  storage.setItem("pediachir.settings.scorm.e1", legacy);
  const launch = (activity) => {
    const { win, api } = platformWindow({ activity, start: { core: { student_id: "e1" } } });
    const platform = connectToPlatform({ win, log: () => {} });
    platform.conditionsFound(["AppendicectomieScore", "HernieInguinaleScore"]);
    return { platform, api };
  };
  const first = launch("/cours/a/");
  assert.deepEqual(JSON.parse(first.platform.storage.read()), decodeSettings(legacy).values);
  assert.equal(first.api.renderCMIToJSONObject().cmi.suspend_data, legacy);
  assert.equal(storage.getItem("pediachir.settings.scorm.e1"), null);
  const second = launch("/cours/b/");
  assert.equal(second.platform.storage.read(), null);
  second.platform.storage.set("HernieInguinaleScore", 3);
  assert.deepEqual(decodeSettings(storage.getItem("pediachir.settings.scorm.e1@/cours/b/")).values,
    { HernieInguinaleScore: 3 });
  assert.deepEqual(decodeSettings(storage.getItem("pediachir.settings.scorm.e1@/cours/a/")).values,
    decodeSettings(legacy).values);
});

test("two tabs of one activity merge their changes into the browser's copy", () => {
  storage.items.clear();
  const open = () => {
    const { win, listeners } = platformWindow({ start: { suspend_data: encodeSettings({ Volume: 1 }, 1) } });
    const platform = connectToPlatform({ win, log: () => {} });
    platform.conditionsFound(["AppendicectomieScore", "HernieInguinaleScore"]);
    return { platform, listeners };
  };
  const a = open();
  const b = open();
  a.platform.storage.set("AppendicectomieScore", 4);
  let heard = 0;
  b.platform.storage.follow({ addEventListener: (type, listener) => { b.listeners[type] = listener; } }, () => { heard += 1; });
  b.listeners.storage({ key: `pediachir.settings.scorm@${activityPath}` });
  assert.equal(heard, 1);
  b.platform.storage.set("HernieInguinaleScore", 4);
  assert.deepEqual(decodeSettings(storage.getItem(`pediachir.settings.scorm@${activityPath}`)).values,
    { Volume: 1, AppendicectomieScore: 4, HernieInguinaleScore: 4 });
});

test("a change that neither the platform nor the browser keeps is said, kept in memory and tried again until stored", () => {
  storage.items.clear();
  const timers = [];
  const fakeTimers = { setTimeout: (run) => timers.push(run) && timers.length, clearTimeout: () => {} };
  const element = { textContent: "" };
  const { win, api } = platformWindow();
  api.LMSCommit = () => "false";
  const platform = connectToPlatform({ win, log: () => {}, notice: new SaveNotice(element, fakeTimers) });
  storage.full = true;
  try {
    assert.equal(platform.storage.set("AppendicectomieScore", 4), false);
    assert.equal(element.textContent, unsavedText);
    assert.equal(timers.length, 1);
    assert.deepEqual(JSON.parse(platform.storage.read()), { AppendicectomieScore: 4 });
    timers.shift()();
    assert.equal(timers.length, 1, "still full: tried again later");
  } finally {
    storage.full = false;
  }
  timers.shift()();
  assert.equal(element.textContent, "");
  assert.deepEqual(decodeSettings(storage.getItem(`pediachir.settings.scorm@${activityPath}`)).values,
    { AppendicectomieScore: 4 });
  assert.ok(retryEvery > 0);
});
