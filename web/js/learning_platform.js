// The game inside a learning platform (SCORM 1.2): when the page finds the
// platform's run-time and it accepts LMSInitialize, the settings store is
// backed by cmi.suspend_data, so that the post-its and the mute switch come
// back on any computer; the scores make cmi.core.score.raw and the lesson
// status, and each quiz's answers become interactions. A copy stays in this
// browser, so that a refusal of the platform loses nothing. Elsewhere the
// page keeps its local storage, and the log says why.
import { findScormApi, ScormConnection } from "./scorm_api.js";
import { localSettingsStorage, settingsStorage } from "./settings_storage.js";
import { decodeSettings, encodeSettings, suspendDataLimit } from "./suspend_data.js";

const bestConditionScore = 4;
const stayHere = "scores et volume restent dans ce navigateur";

// The conditions' scores summed, as a whole percentage of the best sum. The
// game hands the page its conditions' score keys when it starts.
export function scoreOutOf100(values, scoreKeys) {
  if (scoreKeys.length === 0) return 0;
  const sum = scoreKeys.reduce(
    (total, key) => total + Math.min(Math.max(values[key] ?? 0, 0), bestConditionScore), 0);
  return Math.round((sum * 100) / (bestConditionScore * scoreKeys.length));
}

// Incomplete until every condition has a score. Then, when the teacher gave
// the package a mastery score (the platform hands it over as
// cmi.student_data.mastery_score), the grade against it says passed or
// failed, which SCORM 1.2 leaves to the content; without one, completed.
export function lessonStatus(values, scoreKeys, masteryScore = null) {
  const scored = (key) => Object.prototype.hasOwnProperty.call(values, key);
  if (!(scoreKeys.length > 0 && scoreKeys.every(scored))) return "incomplete";
  if (masteryScore === null) return "completed";
  return scoreOutOf100(values, scoreKeys) >= masteryScore ? "passed" : "failed";
}

// cmi.student_data.mastery_score as a number from 0 to 100, or null when
// the platform gives none (an empty text) or something else.
export function masteryScoreOf(text) {
  if (typeof text !== "string" || !/^\s*\d+(\.\d+)?\s*$/.test(text)) return null;
  const score = Number(text);
  return score <= 100 ? score : null;
}

// SCORM 1.2's time span, HHHH:MM:SS.SS.
export function timespan(seconds) {
  const hundredths = Math.max(0, Math.round(seconds * 100));
  const hours = Math.min(Math.floor(hundredths / 360000), 9999);
  const minutes = Math.floor(hundredths / 6000) % 60;
  const rest = ((hundredths % 6000) / 100).toFixed(2).padStart(5, "0");
  return `${String(hours).padStart(4, "0")}:${String(minutes).padStart(2, "0")}:${rest}`;
}

// What a teacher reads of one answer in the platform's report, element by
// element, the id first. A choice gives the boxes by their rows as the
// learner saw them, "a,c" from the top (the boxes' own numbers follow the
// texts file, not the screen), and the rows the key asks for as the correct
// pattern. SCORM 1.2 has no "other" type: a press on the body is a
// performance, whose response is where each press landed, in words.
export function interactionValues(answer) {
  const location = answer.form === "location";
  const response = location ? (answer.places ?? []).join(placeSeparator) : answer.tickedRows;
  const values = [
    ["id", `${answer.condition}-${answer.question}`],
    ["type", location ? "performance" : "choice"],
    ["student_response", response.slice(0, 255)],
  ];
  if (!location) values.push(["correct_responses.0.pattern", answer.rightRows]);
  values.push(["result", answer.result], ["latency", timespan(answer.latency)]);
  return values;
}

// The places hold commas of their own ("ventre, en bas, au milieu").
const placeSeparator = "\u202f; ";

function plainPage(log, why) {
  log(`${why} ; ${stayHere}`);
  return { onPlatform: false, storage: settingsStorage, questionAnswered() {}, conditionsFound() {}, finish() {} };
}

// What the page hands the game: `storage` (for the settings store),
// `questionAnswered(answer)`, and `finish()` for quitting.
export function connectToPlatform({ win = window, log }) {
  const api = findScormApi(win);
  if (!api) {
    return plainPage(log, "SCORM : pas de plateforme d'apprentissage (aucun objet API dans les fenêtres "
      + "parentes ni dans celle qui a ouvert la page)");
  }
  const lms = new ScormConnection(api, log);
  let accepted = false;
  try {
    accepted = String(api.LMSInitialize("")) === "true";
  } catch (error) {
    return plainPage(log, `SCORM : LMSInitialize a échoué dans la plateforme (${error.message})`);
  }
  if (!accepted) return plainPage(log, `SCORM : la plateforme refuse LMSInitialize (${lms.describeLastError()})`);
  return new PlatformSession(lms, win, log);
}

class PlatformSession {
  constructor(lms, win, log) {
    this.onPlatform = true;
    this.lms = lms;
    this.log = log;
    this.startedAt = performance.now();
    this.finished = false;
    this.pendingAnswers = [];
    this.nextInteraction = Number.parseInt(lms.get("cmi.interactions._count") ?? "", 10) || 0;
    this.masteryScore = masteryScoreOf(lms.get("cmi.student_data.mastery_score"));
    // One copy per learner: on a shared computer, nobody finds another's scores.
    const learner = lms.get("cmi.core.student_id") ?? "";
    this.local = localSettingsStorage(`pediachir.settings.scorm${learner ? "." + learner : ""}`);
    this.localRefusalLogged = false;

    const { values, revision } = this.newestStored();
    this.values = values;
    this.revision = revision;
    this.scoreKeys = [];

    this.storage = {
      available: () => true,
      read: () => (this.values ? JSON.stringify(this.values) : null),
      write: (text) => this.write(text),
      keepAside: (text) => this.local.keepAside(text),
    };
    win.addEventListener("pagehide", () => this.finish());
  }

  // The game's conditions, known once it has started: the stored values
  // and the grade they make go to the platform then.
  conditionsFound(scoreKeys) {
    this.scoreKeys = [...scoreKeys];
    if (this.values) this.send(encodeSettings(this.values, this.revision));
    else if (this.sendProgress({})) this.lms.commit();
  }

  // Of the platform's text and this browser's copy, the one of the higher revision.
  newestStored() {
    const read = (text, where) => {
      if (!text) return null;
      const decoded = decodeSettings(text);
      if (decoded.problem) this.log(`SCORM : ${where} illisible (${decoded.problem}), laissé de côté`);
      return decoded.problem ? null : decoded;
    };
    const platform = read(this.lms.get("cmi.suspend_data"), "cmi.suspend_data");
    const local = read(this.local.read(), "la copie de ce navigateur");
    if (local && (!platform || local.revision > platform.revision)) {
      if (platform) {
        this.log(`SCORM : la copie de ce navigateur est plus récente que cmi.suspend_data (révision ${local.revision} `
          + `contre ${platform.revision}) ; elle est renvoyée à la plateforme`);
      }
      return local;
    }
    return platform ?? { values: null, revision: 0 };
  }

  write(text) {
    let values;
    try {
      values = JSON.parse(text);
    } catch {
      return false;
    }
    this.values = values;
    this.revision += 1;
    const encoded = encodeSettings(values, this.revision);
    const kept = this.local.write(encoded);
    if (!kept && !this.localRefusalLogged) {
      this.localRefusalLogged = true;
      this.log("SCORM : le navigateur refuse la copie locale des réglages ; seule la plateforme les garde");
    }
    return this.send(encoded) || kept;
  }

  // The settings, the score and status, the answers waiting: set, then committed.
  send(encoded) {
    if (this.finished) return false;
    let sent = true;
    if (encoded.length <= suspendDataLimit) {
      sent = this.lms.set("cmi.suspend_data", encoded);
    } else {
      this.log(`SCORM : réglages trop longs pour cmi.suspend_data (${encoded.length} caractères pour `
        + `${suspendDataLimit} au plus) ; gardés dans ce navigateur seulement`);
      sent = false;
    }
    sent = this.sendProgress(this.values) && sent;
    sent = this.sendAnswers() && sent;
    return this.lms.commit() && sent;
  }

  sendProgress(values) {
    let sent = this.lms.set("cmi.core.score.min", 0);
    sent = this.lms.set("cmi.core.score.max", 100) && sent;
    sent = this.lms.set("cmi.core.score.raw", scoreOutOf100(values, this.scoreKeys)) && sent;
    return this.lms.set("cmi.core.lesson_status", lessonStatus(values, this.scoreKeys, this.masteryScore)) && sent;
  }

  // Each answer as the next interaction. They wait for the next change of
  // the store, which the end of the quiz makes, so that a quiz costs the
  // platform one commit.
  sendAnswers() {
    let sent = true;
    for (const answer of this.pendingAnswers.splice(0)) {
      const at = `cmi.interactions.${this.nextInteraction}`;
      this.nextInteraction += 1;
      for (const [element, value] of interactionValues(answer)) sent = this.lms.set(`${at}.${element}`, value) && sent;
    }
    return sent;
  }

  questionAnswered(answer) {
    if (!this.finished) this.pendingAnswers.push({ ...answer });
  }

  // Once, on quit or when the page goes: what waits, the time spent, then LMSFinish.
  // Later changes stay in this browser; the next launch sends them on.
  finish() {
    if (this.finished) return;
    if (this.pendingAnswers.length > 0) this.sendAnswers();
    this.lms.set("cmi.core.exit", "suspend");
    this.lms.set("cmi.core.session_time", timespan((performance.now() - this.startedAt) / 1000));
    this.lms.commit();
    this.lms.finish();
    this.finished = true;
  }
}
