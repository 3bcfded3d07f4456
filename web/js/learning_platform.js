// The game inside a learning platform (SCORM 1.2): when the page finds the
// platform's run-time and it accepts LMSInitialize, the settings store is
// backed by cmi.suspend_data, so that the post-its and the mute switch come
// back on any computer; the scores make cmi.core.score.raw and the lesson
// status once a condition has been played, and each answer becomes an
// interaction, committed as it is given: a tab closed mid-quiz loses no
// answer, even where the platform's calls are synchronous requests, which a
// closing page may no longer make. A copy stays in this browser, one per
// learner and activity, so that a refusal of the platform loses nothing.
// Elsewhere the page keeps its local storage, and the log says why.
import { findScormApi, ScormConnection } from "./scorm_api.js";
import { SaveNotice } from "./save_notice.js";
import { localSettingsStorage, PageSettings } from "./settings_storage.js";
import { decodeSettings, encodeSettings, keyOfEntry, suspendDataLimit } from "./suspend_data.js";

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

function plainPage(log, why, notice, key = "pediachir.settings") {
  log(`${why} ; ${stayHere}`);
  return {
    onPlatform: false,
    storage: new PageSettings(localSettingsStorage(key), notice),
    questionAnswered() {},
    conditionsFound() {},
    finish() {},
  };
}

// What the page hands the game: `storage` (for the settings store, with
// `follow` for changes made in another tab), `questionAnswered(answer)`, and
// `finish()` for quitting. `notice`: what tells the learner that a change
// could not be stored.
export function connectToPlatform({ win = window, log, notice = new SaveNotice(null) }) {
  const api = findScormApi(win);
  if (!api) {
    return plainPage(log, "SCORM : pas de plateforme d'apprentissage (aucun objet API dans les fenêtres "
      + "parentes ni dans celle qui a ouvert la page)", notice);
  }
  const lms = new ScormConnection(api, log);
  let accepted = false;
  try {
    accepted = String(api.LMSInitialize("")) === "true";
  } catch (error) {
    return plainPage(log, `SCORM : LMSInitialize a échoué dans la plateforme (${error.message})`, notice);
  }
  if (!accepted) return plainPage(log, `SCORM : la plateforme refuse LMSInitialize (${lms.describeLastError()})`, notice);
  return new PlatformSession(lms, win, log, notice);
}

// The editor's preview plays beside its form: its scores are kept apart from
// the learner's, and never reach a platform.
export function previewPage({ log, notice = new SaveNotice(null) }) {
  return plainPage(log, "aperçu de l'éditeur", notice, "pediachir.settings.apercu");
}

// The activity, as the platform launched it: the folder of the page's
// address. A platform serves each activity's package at an address of its
// own (Moodle: …/pluginfile.php/<activity>/mod_scorm/content/<revision>/),
// and SCORM 1.2 gives the content no other name for it: cmi.launch_data comes
// from the manifest, the same in every activity of one package.
function activityOf(win) {
  const path = win.location?.pathname ?? "";
  return path.slice(0, path.lastIndexOf("/") + 1);
}

// The browser's copy for this learner in this activity. A copy stored under
// the learner alone (by versions before copies were kept per activity) is
// taken once, by the first activity launched that has no copy of its own,
// and moved under its name: an old copy is never lost, and never shared by
// two activities again.
function learnerCopy(learner, activity, log) {
  const learnerKey = `pediachir.settings.scorm${learner ? "." + learner : ""}`;
  const local = localSettingsStorage(`${learnerKey}@${activity}`);
  if (local.read() === null) {
    const older = localSettingsStorage(learnerKey);
    const text = older.read();
    if (text !== null && local.write(text)) {
      older.remove();
      log(`SCORM : la copie de ce navigateur gardée pour l'étudiant seul est reprise par cette activité (${activity || "/"})`);
    }
  }
  return local;
}

// A value that `copy` holds under a key whose entry did not read there is
// taken from the other copy, which read it: of two copies, the newer wins,
// but never with a value it could not read. A key the newer copy does not
// name at all stays absent, as a reset leaves it.
function repairFrom(copy, other) {
  for (const entry of copy.unread) {
    const key = keyOfEntry(entry);
    if (key !== null && !Object.hasOwn(copy.values, key) && Object.hasOwn(other.values, key)) {
      copy.values[key] = other.values[key];
    }
  }
}

class PlatformSession {
  constructor(lms, win, log, notice) {
    this.onPlatform = true;
    this.lms = lms;
    this.log = log;
    this.notice = notice;
    this.startedAt = performance.now();
    this.finished = false;
    this.pendingAnswers = [];
    this.nextInteraction = Number.parseInt(lms.get("cmi.interactions._count") ?? "", 10) || 0;
    this.masteryScore = masteryScoreOf(lms.get("cmi.student_data.mastery_score"));
    // One copy per learner and activity: on a shared computer, nobody finds
    // another's scores, and two activities of one course keep their own.
    this.local = learnerCopy(lms.get("cmi.core.student_id") ?? "", activityOf(win), log);
    this.localRefusalLogged = false;

    const stored = this.newestStored();
    this.values = stored.values;
    this.revision = stored.revision;
    this.unread = stored.unread;
    this.platformBehind = stored.platformBehind;
    this.scoreKeys = [];

    this.storage = {
      available: () => true,
      read: () => (this.values ? JSON.stringify(this.values) : null),
      set: (key, value) => this.change(Change.Set, (values) => { values[key] = value; }),
      deleteAll: () => this.change(Change.Clear),
      keepAside: (text) => this.local.keepAside(text),
      // Another tab of this activity stored a newer copy: this one takes it.
      follow: (watched, changed) => watched.addEventListener("storage", (event) => {
        if (event.key === this.local.key && this.takeNewerCopy()) changed();
      }),
    };
    // Hidden may be the tab's last moment, or not: what waits is committed,
    // and the session stays open for the learner's return. LMSFinish comes
    // on quit or when the page goes.
    win.addEventListener("visibilitychange", () => {
      if (win.document?.visibilityState === "hidden" && !this.finished) this.send();
    });
    win.addEventListener("pagehide", () => this.finish());
  }

  // The game's conditions, known once it has started. The platform hears of
  // the store at once only when this browser's copy is newer than its text,
  // and of a grade only once a condition has been played.
  conditionsFound(scoreKeys) {
    this.scoreKeys = [...scoreKeys];
    if (this.platformBehind) {
      this.send();
    } else if (this.played()) {
      this.sendProgress();
      this.commit();
    }
  }

  played() {
    return this.values !== null && this.scoreKeys.some((key) => Object.hasOwn(this.values, key));
  }

  // Of the platform's text and this browser's copy, the one of the higher
  // revision. What does not read is logged and kept: its readable entries
  // count, the others are written back as they came; a text of another
  // format altogether is kept aside in this browser.
  newestStored() {
    const read = (text, where) => {
      if (!text) return null;
      const decoded = decodeSettings(text);
      if (decoded.problem) {
        const kept = this.local.keepAside(text);
        this.log(`SCORM : ${where} illisible (${decoded.problem})${kept ? ", mis de côté dans ce navigateur" : ""}`);
        return { values: {}, revision: -1, unread: [] };
      }
      if (decoded.problems.length > 0) {
        this.log(`SCORM : ${where} en partie illisible (${decoded.problems.join(" ; ")}) ; le reste est lu, `
          + "l'illisible est gardé tel quel");
      }
      return decoded;
    };
    const platform = read(this.lms.get("cmi.suspend_data"), "cmi.suspend_data");
    const local = read(this.local.read(), "la copie de ce navigateur");
    if (platform && local) {
      repairFrom(platform, local);
      repairFrom(local, platform);
    }
    if (local && (!platform || local.revision > platform.revision)) {
      if (platform && platform.revision >= 0) {
        this.log(`SCORM : la copie de ce navigateur est plus récente que cmi.suspend_data (révision ${local.revision} `
          + `contre ${platform.revision}) ; elle est renvoyée à la plateforme`);
      }
      return { ...local, revision: Math.max(local.revision, 0), platformBehind: local.revision >= 0 };
    }
    if (platform) return { ...platform, revision: Math.max(platform.revision, 0), platformBehind: false };
    return { values: null, revision: 0, unread: [], platformBehind: false };
  }

  // This browser's copy, when another tab of this activity made it newer
  // than what this one holds: true when taken.
  takeNewerCopy() {
    const text = this.local.read();
    const decoded = text ? decodeSettings(text) : null;
    if (!decoded || decoded.problem || decoded.revision <= this.revision) return false;
    this.values = decoded.values;
    this.revision = decoded.revision;
    this.unread = decoded.unread;
    return true;
  }

  // One change of the game's store, made on the newest copy there is.
  change(kind, apply) {
    this.takeNewerCopy();
    if (kind === Change.Clear) {
      // The learner asked for it: what this version could not read goes too.
      this.values = {};
      this.unread = [];
    } else {
      this.values = { ...(this.values ?? {}) };
      apply(this.values);
    }
    this.revision += 1;
    return this.save();
  }

  save() {
    const encoded = encodeSettings(this.values, this.revision, this.unread);
    const kept = this.local.write(encoded);
    if (!kept && !this.localRefusalLogged) {
      this.localRefusalLogged = true;
      this.log("SCORM : le navigateur refuse la copie locale des réglages ; seule la plateforme les garde");
    }
    const stored = this.send() || kept;
    this.notice.result(stored, () => this.save());
    return stored;
  }

  // The settings, the score and status once a condition has been played,
  // the answers waiting, the time so far: set, then committed.
  send() {
    if (this.finished) return false;
    let sent = true;
    if (this.values) {
      const encoded = encodeSettings(this.values, this.revision, this.unread);
      if (encoded.length <= suspendDataLimit) {
        sent = this.lms.set("cmi.suspend_data", encoded);
      } else {
        this.log(`SCORM : réglages trop longs pour cmi.suspend_data (${encoded.length} caractères pour `
          + `${suspendDataLimit} au plus) ; gardés dans ce navigateur seulement`);
        sent = false;
      }
    }
    if (this.played()) sent = this.sendProgress() && sent;
    sent = this.sendAnswers() && sent;
    if (sent) this.platformBehind = false;
    return this.commit() && sent;
  }

  sendProgress() {
    let sent = this.lms.set("cmi.core.score.min", 0);
    sent = this.lms.set("cmi.core.score.max", 100) && sent;
    sent = this.lms.set("cmi.core.score.raw", scoreOutOf100(this.values, this.scoreKeys)) && sent;
    return this.lms.set("cmi.core.lesson_status", lessonStatus(this.values, this.scoreKeys, this.masteryScore)) && sent;
  }

  // Each answer as the next interaction.
  sendAnswers() {
    let sent = true;
    for (const answer of this.pendingAnswers.splice(0)) {
      const at = `cmi.interactions.${this.nextInteraction}`;
      this.nextInteraction += 1;
      for (const [element, value] of interactionValues(answer)) sent = this.lms.set(`${at}.${element}`, value) && sent;
    }
    return sent;
  }

  // Every commit leaves the attempt resumable and its time counted, as the
  // learner may close the tab at any moment: on a closing page, the
  // platform's synchronous requests are refused.
  commit() {
    this.lms.set("cmi.core.exit", "suspend");
    this.lms.set("cmi.core.session_time", timespan((performance.now() - this.startedAt) / 1000));
    return this.lms.commit();
  }

  // Each answer reaches the platform as it is given, with the store as it
  // stands.
  questionAnswered(answer) {
    if (this.finished) return;
    this.pendingAnswers.push({ ...answer });
    this.send();
  }

  // Once, on quit or when the page goes: what waits, then LMSFinish. Later
  // changes stay in this browser; the next launch sends them on.
  finish() {
    if (this.finished) return;
    this.send();
    this.lms.finish();
    this.finished = true;
  }
}

const Change = { Set: "set", Clear: "clear" };
