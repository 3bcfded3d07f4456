// Content packs: a zip of the game's data files under the game's own paths
// (assets/pathologies/X.json, assets/texts/X.json, assets/scenes/…, pictures
// under assets/sprites/…) with a manifest, pack.json, at its root. A pack
// is checked whole before use, by the content module: its listing (paths,
// kinds, sizes), its manifest, then every file with the game's content
// check over the game as it would be with the pack. A single fault refuses
// it whole, with one line per fault, and changes nothing.
import { writeZip, zipEntries, zipRead, ZipError } from "./zip.js";

export const manifestPath = "pack.json";
const textFile = /\.(json|svg|txt)$/i;
const checkedFolders = /^assets\/(scenes|texts|pathologies)\//;

// A pack refused: one line per fault, « <pack> : <entrée> : <ce qui ne va pas> »,
// then the line that says it is refused, as the desktop says them (the lines
// come from the content module, src/packs/pack_rules.hpp).
export class PackRefused extends Error {
  constructor(lines) {
    super(lines.join("\n"));
    this.lines = lines;
  }
}

function refused(content, name, faults) {
  const lines = [...new Set(faults)].map((fault) => `${name} : ${fault}`);
  return new PackRefused([...lines, content.refusalLine(name, lines.length)]);
}

const asContent = (path, bytes) => (textFile.test(path) ? new TextDecoder().decode(bytes) : bytes);

// name: the pack's file name, for its lines; bytes: the zip; content: a ContentModule; gameFiles: Map of the files the
// pack goes over, as the content check needs them (see checkableFiles).
// Resolves to {manifest, files: Map path → text or bytes}.
export async function readPack(name, bytes, content, gameFiles) {
  // The zip's own faults, found by the page's reader and said as the desktop's reader says them.
  const unzipped = async (read) => {
    try {
      return await read();
    } catch (error) {
      if (error instanceof ZipError) throw refused(content, name, content.zipProblem(error).map((p) => p.line));
      throw error;
    }
  };
  const entries = await unzipped(() => zipEntries(bytes));
  // The directory's claims first, then the manifest, then the files: a bound passed costs nothing to inflate.
  const listing = entries.map(({ path, size, packedSize, method, flags, unixMode }) => ({ path, size, packedSize, method, flags, unixMode }));
  const early = content.packProblems(listing, "");
  if (early.length > 0) throw refused(content, name, early.map((p) => p.line));
  const manifestEntry = entries.find((e) => e.path === manifestPath);
  const manifestText = new TextDecoder().decode(await unzipped(() => zipRead(bytes, manifestEntry)));
  const manifestFaults = content.packProblems(listing, manifestText);
  if (manifestFaults.length > 0) throw refused(content, name, manifestFaults.map((p) => p.line));

  const files = new Map();
  await unzipped(async () => {
    for (const entry of entries) {
      if (entry.path === manifestPath || entry.path.endsWith("/")) continue;
      files.set(entry.path, asContent(entry.path, await zipRead(bytes, entry)));
    }
  });
  const kinds = content.packFileProblems(files);
  if (kinds.length > 0) throw refused(content, name, kinds.map((p) => p.line));
  const lines = checkOver(content, gameFiles, files);
  if (lines.length > 0) throw refused(content, name, lines);
  return { manifest: JSON.parse(manifestText), files };
}

// The content check's lines for the game with `files` laid over it.
export function checkOver(content, gameFiles, files) {
  const merged = new Map([...gameFiles, ...files]);
  const result = content.check(merged);
  // The check reads the scenes, texts and sheets; any other JSON of the pack must read too.
  const otherJson = [...files.keys()].filter((p) => p.endsWith(".json") && !checkedFolders.test(p));
  return [...result.problems, ...content.jsonProblems(otherJson)].map((p) => p.line);
}

// The files of a pack as a zip: its manifest first, then the files by path.
export function packZip(manifest, files) {
  const sorted = [...files].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
  return writeZip([[manifestPath, JSON.stringify(manifest, null, 2) + "\n"], ...sorted]);
}

// The site's files as one table: the first screen's (gameFiles, with what is
// laid over them) and the other scenes' pictures, which the page fetches after
// the first frame and the content check looks for.
export async function withLaterPictures(gameFiles) {
  try {
    const response = await fetch("game-pictures.json");
    return response.ok ? { ...(await response.json()), ...gameFiles } : gameFiles;
  } catch {
    return gameFiles;
  }
}

// What the content check needs of the site: the scene files, texts, sheets
// and vector pictures as they are, and, for the files it only looks for
// (pictures sent as PNG, sounds), an empty file of the name it looks for.
// The web sends each sound as MP3 where the game's folder has its WAV.
export function checkableFiles(siteFiles, gameFiles) {
  const files = new Map(Object.entries(gameFiles));
  for (const [path] of siteFiles) {
    const sound = /^assets\/sounds\/(.+)\.mp3$/.exec(path);
    if (sound) files.set(`assets/sounds/${sound[1]}.wav`, "");
    else if (/^assets\/sprites\/.+\.(png|svg|webp)$/.test(path) && !files.has(path)) files.set(path, "");
  }
  return files;
}
