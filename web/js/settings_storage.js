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
}

// The plain web page's settings, as JSON text.
export const settingsStorage = localSettingsStorage("pediachir.settings");

// Asks the browser not to clear the scores under storage pressure.
export function askPersistentStorage() {
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
}
