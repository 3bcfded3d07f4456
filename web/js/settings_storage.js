// The game's settings live in local storage under one key, as text.
// Every call survives browsers that refuse storage: they throw on access.

function storage() {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

// The settings under `key`; an unusable text is kept aside under `key` + ".corrupt".
export function localSettingsStorage(key) {
  const asideKey = `${key}.corrupt`;
  return {
    key,
    available() {
      try {
        const s = storage();
        if (!s) return false;
        s.getItem(key);
        return true;
      } catch {
        return false;
      }
    },
    read() {
      try {
        return storage().getItem(key);
      } catch {
        return null;
      }
    },
    write(text) {
      try {
        storage().setItem(key, text);
        return true;
      } catch {
        return false;
      }
    },
    keepAside(text) {
      try {
        storage().setItem(asideKey, text);
        return true;
      } catch {
        return false;
      }
    },
    remove() {
      try {
        storage().removeItem(key);
      } catch {
        // Nothing to do: a browser that refuses storage holds nothing under it.
      }
    },
  };
}

function storedObject(text) {
  try {
    const values = JSON.parse(text ?? "{}");
    return values !== null && typeof values === "object" && !Array.isArray(values) ? values : {};
  } catch {
    return {};
  }
}

// The plain web page's settings: a JSON object under "pediachir.settings".
// Each change of the game is merged into what is stored at that moment, as
// another tab may have stored other scores since this one started; a change
// the browser refuses (a full quota) waits in memory, and `saving` says so on
// screen and tries again. The text stays the game's to read: a text that is
// not JSON is the game's to keep aside, and is replaced by the next change.
export class PageSettings {
  constructor(local, saving) {
    this.local = local;
    this.saving = saving;
    this.waiting = null; // { cleared, changes: Map } not stored yet
  }

  available() { return this.local.available(); }

  read() {
    const stored = this.local.read();
    return this.waiting ? JSON.stringify(this.merged(stored)) : stored;
  }

  keepAside(text) { return this.local.keepAside(text); }

  set(key, value) {
    this.waiting ??= { cleared: false, changes: new Map() };
    this.waiting.changes.set(key, value);
    return this.store();
  }

  deleteAll() {
    this.waiting = { cleared: true, changes: new Map() };
    return this.store();
  }

  // Calls `changed` when another tab stores settings.
  follow(win, changed) {
    win.addEventListener("storage", (event) => {
      if (event.key === this.local.key || event.key === null) changed();
    });
  }

  merged(stored) {
    const values = this.waiting.cleared ? {} : storedObject(stored);
    for (const [key, value] of this.waiting.changes) values[key] = value;
    return values;
  }

  store() {
    const kept = this.local.write(JSON.stringify(this.merged(this.local.read())));
    if (kept) this.waiting = null;
    this.saving.result(kept, () => this.waiting && this.store());
    return kept;
  }
}

// Asks the browser not to clear the scores under storage pressure.
export function askPersistentStorage() {
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
}
