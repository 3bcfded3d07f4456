// The game's settings live in local storage under one key, as JSON text.
// Every call survives browsers that refuse storage: they throw on access.

const key = "pediachir.settings";
const asideKey = "pediachir.settings.corrupt";

function storage() {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

export const settingsStorage = {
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
};

// Asks the browser not to clear the scores under storage pressure.
export function askPersistentStorage() {
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
}
