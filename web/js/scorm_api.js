// Finding a learning platform's SCORM 1.2 run-time and calling it. The
// platform puts an object named API on a window above the content: this
// window or one of its parents, else the window that opened it or one of
// that one's parents.

const levelsClimbed = 7;

function isScormApi(candidate) {
  return candidate !== null && typeof candidate === "object" && typeof candidate.LMSInitialize === "function";
}

// Climbs at most `levelsClimbed` parents from `start`. A window of another
// origin cannot be looked into: the search stops there.
function searchUpFrom(start) {
  let win = start;
  for (let level = 0; win && level <= levelsClimbed; level += 1) {
    try {
      if (isScormApi(win.API)) return win.API;
      if (!win.parent || win.parent === win) return null;
      win = win.parent;
    } catch {
      return null;
    }
  }
  return null;
}

export function findScormApi(win) {
  const found = searchUpFrom(win);
  if (found) return found;
  let opener = null;
  try {
    opener = win.opener;
  } catch {
    opener = null;
  }
  return opener ? searchUpFrom(opener) : null;
}

// The run-time's calls, with every refusal written to the log with the
// platform's error code and text; a refusal never stops the game.
export class ScormConnection {
  constructor(api, log) {
    this.api = api;
    this.log = log;
  }

  // The call's result, or null when the platform refused it (logged).
  call(name, ...args) {
    let result;
    try {
      result = String(this.api[name](...args));
    } catch (error) {
      this.log(`SCORM : ${name}(${args.join(", ")}) a échoué dans la plateforme (${error.message}) ; le jeu continue`);
      return null;
    }
    const refused = name === "LMSGetValue" ? this.lastError() !== "0" : result !== "true";
    if (!refused) return result;
    this.log(`SCORM : ${name}(${args.join(", ")}) refusé par la plateforme (${this.describeLastError()}) ; le jeu continue`);
    return null;
  }

  lastError() {
    try {
      return String(this.api.LMSGetLastError());
    } catch {
      return "?";
    }
  }

  describeLastError() {
    const code = this.lastError();
    let text = "";
    try {
      text = String(this.api.LMSGetErrorString(code) ?? "");
    } catch {
      text = "";
    }
    return text ? `erreur ${code} : ${text}` : `erreur ${code}`;
  }

  get(element) { return this.call("LMSGetValue", element); }
  set(element, value) { return this.call("LMSSetValue", element, String(value)) !== null; }
  commit() { return this.call("LMSCommit", "") !== null; }
  finish() { return this.call("LMSFinish", "") !== null; }
}
