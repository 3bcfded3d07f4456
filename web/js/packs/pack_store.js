// The packs a browser has taken in, kept in its IndexedDB so that they last
// across visits and play offline, and the editor's preview, kept apart.
// Each is stored whole, {manifest, files: [[path, text or bytes], …]}, under
// its own key: "pack:<title>" for a pack (a pack of the same title replaces
// it), "preview" for the editor's condition being played beside its form.

const dbName = "pediachir.packs";
const storeName = "overlays";
export const previewKey = "preview";
export const packKey = (manifest) => `pack:${manifest.title}`;

function openDb() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(dbName, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(storeName);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function inStore(mode, act) {
  const db = await openDb();
  try {
    return await new Promise((resolve, reject) => {
      const transaction = db.transaction(storeName, mode);
      const request = act(transaction.objectStore(storeName));
      transaction.oncomplete = () => resolve(request?.result);
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
  } finally {
    db.close();
  }
}

export function storeOverlay(key, { manifest, files }) {
  const record = { manifest, files: [...files], stored: Date.now() };
  return inStore("readwrite", (store) => store.put(record, key));
}

export function removeOverlay(key) {
  return inStore("readwrite", (store) => store.delete(key));
}

// Every pack taken in, oldest first: [{key, manifest, files: Map}].
export async function storedPacks() {
  const [keys, records] = await Promise.all([
    inStore("readonly", (store) => store.getAllKeys()),
    inStore("readonly", (store) => store.getAll()),
  ]);
  return keys.map((key, i) => ({ key, manifest: records[i].manifest, files: new Map(records[i].files), stored: records[i].stored }))
    .filter(({ key }) => key.startsWith("pack:"))
    .sort((a, b) => a.stored - b.stored);
}

export async function storedPreview() {
  const record = await inStore("readonly", (store) => store.get(previewKey));
  return record ? new Map(record.files) : new Map();
}

// The files laid over the game's: every pack in the order taken in (a later
// one wins), then, for the editor's preview, the files being edited.
export async function storedOverlay({ preview = false } = {}) {
  const overlay = new Map();
  for (const pack of await storedPacks()) for (const [path, content] of pack.files) overlay.set(path, content);
  if (preview) for (const [path, content] of await storedPreview()) overlay.set(path, content);
  return overlay;
}
