// The packs of the game page: the one table of the game's files is the
// site's with every pack the browser took in laid over it. A pack reaches
// the page listed beside the site (packs/index.json: {"packs": ["x.zip", …]},
// taken in once, again when its bytes change) or dropped on the page; each is
// checked by the content module before it is kept (pack.js), and a refused
// one is said on screen with its lines and changes nothing.
import { checkableFiles, PackRefused, readPack, withLaterPictures } from "./pack.js";
import { packKey, storedOverlay, storedPacks, storeOverlay } from "./pack_store.js";

const listing = "packs/index.json";

// The game's files ({path: content}) with the overlay's put in their place or added.
export function overlaid(gameFiles, overlay) {
  return overlay.size === 0 ? gameFiles : { ...gameFiles, ...Object.fromEntries(overlay) };
}

const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, "0")).join("");

function showRefusal(lines) {
  const notice = document.getElementById("pack-notice");
  if (notice) notice.textContent = lines.join("\n");
}

// Checks and keeps one pack; returns false (and says why) when it is refused.
export async function takePack(name, bytes, { siteFiles, gameFiles, log, source = "" }) {
  const { ContentModule } = await import("../content_module.js");
  const content = await ContentModule.load();
  try {
    // Checked as the game would see it: over the site's files and the packs taken before it.
    const before = overlaid(await withLaterPictures(gameFiles), await storedOverlay());
    const { manifest, files } = await readPack(name, bytes, content, checkableFiles(siteFiles, before));
    await storeOverlay(packKey(manifest), { manifest: { ...manifest, source }, files });
    log(`paquet « ${name} » pris : « ${manifest.title} » de ${manifest.author}`);
    return true;
  } catch (error) {
    if (!(error instanceof PackRefused)) throw error;
    for (const line of error.lines) console.warn(`PédiaChir : ${line}`);
    showRefusal(error.lines);
    return false;
  }
}

// The packs listed beside the site that this browser has not taken in as they are now.
async function takeListedPacks(options) {
  // Offline, the packs already taken in are all there is: nothing to ask the server.
  if (!navigator.onLine) return;
  let names;
  try {
    const response = await fetch(listing, { cache: "no-cache" });
    if (!response.ok) return;
    names = (await response.json()).packs ?? [];
  } catch {
    return; // no listing beside the site: the game as it is
  }
  const taken = new Set((await storedPacks()).map(({ manifest }) => manifest.source));
  for (const name of names) {
    const response = await fetch(`packs/${name.split("/").map(encodeURIComponent).join("/")}`, { cache: "no-cache" });
    if (!response.ok) {
      options.log(`paquet « ${name} » listé dans ${listing} mais introuvable (HTTP ${response.status})`);
      continue;
    }
    const bytes = new Uint8Array(await response.arrayBuffer());
    const source = `${name}#${hex(await crypto.subtle.digest("SHA-256", bytes)).slice(0, 16)}`;
    if (!taken.has(source)) await takePack(name, bytes, { ...options, source });
  }
}

// The overlay of this page: the packs taken in (after those newly listed),
// and for the editor's preview the edited files too. Storage that cannot be
// opened leaves the game as it is, said in one line.
export async function packsOfPage({ preview, log, ...options }) {
  try {
    if (!preview) await takeListedPacks({ ...options, log });
    return await storedOverlay({ preview });
  } catch (error) {
    log(`paquets non lus (${error.message}) : le jeu part sans eux`);
    return new Map();
  }
}

// A pack dropped on the page is checked, kept, and the page starts again with it.
export function acceptDroppedPacks(target, options) {
  target.addEventListener("dragover", (event) => event.preventDefault());
  target.addEventListener("drop", async (event) => {
    event.preventDefault();
    for (const file of event.dataTransfer?.files ?? []) {
      if (!/\.zip$/i.test(file.name)) continue;
      if (await takePack(file.name, new Uint8Array(await file.arrayBuffer()), options)) location.reload();
    }
  });
}

// The preview opens on the quiz's first question, as if its step button had been pressed.
export function pressFirstStep(status, canvas, frame) {
  const at = status.pressPoint("Button1");
  if (!at) return;
  const box = canvas.getBoundingClientRect();
  const point = { x: at.x - box.left, y: at.y - box.top };
  frame(1, { ...point, held: true }, "");
  frame(2, { ...point, held: false }, "");
}
