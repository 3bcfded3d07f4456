// The lesson status a platform reads: incomplete until every condition has a
// score, then completed, or passed or failed against the teacher's mastery
// score (npm's SCORM 1.2 run-time, without a browser).
import assert from "node:assert/strict";
import { test } from "node:test";
import { Scorm12API } from "scorm-again/scorm12";
import { connectToPlatform, lessonStatus, masteryScoreOf } from "../../../web/js/learning_platform.js";
import { encodeSettings } from "../../../web/js/suspend_data.js";

globalThis.window = {
  localStorage: { items: new Map(), getItem(key) { return this.items.get(key) ?? null; }, setItem() {} },
};

const keys = ["AppendicectomieScore", "HernieInguinaleScore"];

test("the status: incomplete while a condition has no score; then completed, or the grade against the mastery score", () => {
  const cases = [
    { values: { AppendicectomieScore: 4 }, mastery: 50, status: "incomplete" },
    { values: { AppendicectomieScore: 4, HernieInguinaleScore: 0 }, mastery: null, status: "completed" },
    // 4 + 0 of 8 is 50 %: the mastery score itself passes.
    { values: { AppendicectomieScore: 4, HernieInguinaleScore: 0 }, mastery: 50, status: "passed" },
    { values: { AppendicectomieScore: 3, HernieInguinaleScore: 0 }, mastery: 50, status: "failed" },
    { values: { AppendicectomieScore: 0, HernieInguinaleScore: 0 }, mastery: 0, status: "passed" },
    { values: { AppendicectomieScore: 4, HernieInguinaleScore: 3 }, mastery: 100, status: "failed" },
  ];
  for (const { values, mastery, status } of cases) {
    assert.equal(lessonStatus(values, keys, mastery), status, JSON.stringify({ values, mastery }));
  }
  assert.equal(lessonStatus({}, [], 50), "incomplete");
});

test("the mastery score is read as the platform writes it; anything else is no mastery score", () => {
  const cases = [["75", 75], ["80.5", 80.5], [" 60 ", 60], ["0", 0], ["100", 100], ["", null], ["101", null],
    ["-5", null], ["soixante", null], [null, null]];
  for (const [text, score] of cases) assert.equal(masteryScoreOf(text), score, String(text));
});

test("on the platform, the mastery score of the package's manifest turns the finished lesson into passed or failed", () => {
  const cases = [
    { mastery: "75", scores: [4, 3], status: "passed" },
    { mastery: "75", scores: [4, 1], status: "failed" },
    { mastery: "", scores: [4, 1], status: "completed" },
  ];
  for (const { mastery, scores, status } of cases) {
    const api = new Scorm12API({ logLevel: 5 });
    const values = Object.fromEntries(keys.map((key, n) => [key, scores[n]]));
    api.loadFromJSON({ suspend_data: encodeSettings(values, 1), student_data: { mastery_score: mastery } });
    const win = { addEventListener() {}, parent: { API: api, parent: null } };
    const logs = [];
    const platform = connectToPlatform({ win, log: (line) => logs.push(line) });
    platform.conditionsFound(keys);
    assert.equal(api.renderCMIToJSONObject().cmi.core.lesson_status, status, mastery);
    assert.deepEqual(logs, []);
  }
});
