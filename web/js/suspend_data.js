// The settings store as one short text for a learning platform's
// cmi.suspend_data (4,096 characters at most in SCORM 1.2), and for the copy
// kept in the browser beside it:
//
//   p1;<revision>;<code>:<value>,<code>:<value>,…
//
// The game's own keys travel as two-letter codes; any other key as "~" and
// its URI-encoded name. The revision grows with every change, so that of the
// platform's text and the browser's copy the newer one wins at the next launch.
// The codes are stored by platforms: never change or reuse one. A condition
// added later has no code of its own and travels under its name.

export const suspendDataLimit = 4096;

const format = "p1";

const codeOfKey = new Map([
  ["Volume", "vo"],
  ["AppendicectomieScore", "ap"],
  ["HernieInguinaleScore", "hi"],
  ["InvaginationIntestinaleScore", "ii"],
  ["OcclusionIntestinaleScore", "oi"],
  ["StenoseDuPyloreScore", "sp"],
  ["AmygdalectomieScore", "am"],
  ["AdenoidectomieScore", "ad"],
]);
const keyOfCode = new Map([...codeOfKey].map(([key, code]) => [code, key]));

const int32 = /^-?\d{1,10}$/;
const inInt32 = (n) => n >= -2147483648 && n <= 2147483647;

// The code an entry travels under, by the key it names.
const codeOf = (key) => codeOfKey.get(key) ?? "~" + encodeURIComponent(key);

// values: { key: integer }, revision: integer ≥ 0. `unread`: entries of a
// stored text that this version could not read, written back as they came,
// except those under the code of a key that `values` now holds.
export function encodeSettings(values, revision, unread = []) {
  const entries = Object.entries(values).map(([key, value]) => `${codeOf(key)}:${value}`);
  const written = new Set(Object.keys(values).map(codeOf));
  const kept = unread.filter((entry) => !written.has(entry.slice(0, Math.max(entry.lastIndexOf(":"), 0))));
  return `${format};${revision};${[...entries, ...kept].join(",")}`;
}

// The key an entry "<code>:<value>" names, or null when its code does not read.
export function keyOfEntry(entry) {
  const colon = entry.lastIndexOf(":");
  if (colon < 0) return null;
  const code = entry.slice(0, colon);
  if (keyOfCode.has(code)) return keyOfCode.get(code);
  if (!code.startsWith("~")) return null;
  try {
    return decodeURIComponent(code.slice(1));
  } catch {
    return null;
  }
}

// One entry "<code>:<value>" as { key, value }, or { problem } in French.
function readEntry(entry) {
  const key = keyOfEntry(entry);
  if (!key) return { problem: `entrée « ${entry} » illisible` };
  const number = entry.slice(entry.lastIndexOf(":") + 1);
  if (!int32.test(number) || !inInt32(Number(number))) return { problem: `valeur de « ${key} » dans « ${entry} » : entier attendu` };
  return { key, value: Number(number) };
}

// What a stored text holds: { values, revision, unread, problems }, every
// readable entry read, the others kept in `unread` and each named in
// `problems` (French); or { problem } when the text is not of this format at
// all. A revision that does not read counts as 0: the other copy, if any,
// then wins.
export function decodeSettings(text) {
  const parts = text.split(";");
  if (parts.length < 3 || parts[0] !== format) return { problem: "format inconnu" };
  const problems = [];
  let revision = 0;
  if (/^\d{1,15}$/.test(parts[1])) revision = Number(parts[1]);
  else problems.push(`révision « ${parts[1]} » illisible, comptée 0`);
  // A ";" inside the entries is no separator of ours: the entry holding it stays unread.
  const body = parts.slice(2).join(";");
  const pairs = [];
  const unread = [];
  for (const entry of body.split(",")) {
    if (entry === "") continue;
    const read = readEntry(entry);
    if (read.problem) {
      problems.push(read.problem);
      unread.push(entry);
    } else {
      pairs.push([read.key, read.value]);
    }
  }
  // fromEntries makes own properties even of names such as "__proto__".
  return { values: Object.fromEntries(pairs), revision, unread, problems };
}
