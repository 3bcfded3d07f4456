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

// values: { key: integer }, revision: integer ≥ 0.
export function encodeSettings(values, revision) {
  const entries = Object.entries(values).map(([key, value]) =>
    `${codeOfKey.get(key) ?? "~" + encodeURIComponent(key)}:${value}`);
  return `${format};${revision};${entries.join(",")}`;
}

// { values, revision } from a text of encodeSettings, or { problem } in French.
export function decodeSettings(text) {
  const parts = text.split(";");
  if (parts.length !== 3 || parts[0] !== format) return { problem: "format inconnu" };
  if (!/^\d{1,15}$/.test(parts[1])) return { problem: "révision illisible" };
  const pairs = [];
  for (const entry of parts[2] === "" ? [] : parts[2].split(",")) {
    const colon = entry.lastIndexOf(":");
    const [code, number] = [entry.slice(0, colon), entry.slice(colon + 1)];
    let key = keyOfCode.get(code);
    if (!key && code.startsWith("~")) {
      try {
        key = decodeURIComponent(code.slice(1));
      } catch {
        key = undefined;
      }
    }
    if (colon < 0 || !key) return { problem: `entrée « ${entry} » illisible` };
    if (!int32.test(number) || !inInt32(Number(number))) return { problem: `valeur de « ${key} » : entier attendu` };
    pairs.push([key, Number(number)]);
  }
  // fromEntries makes own properties even of names such as "__proto__".
  return { values: Object.fromEntries(pairs), revision: Number(parts[1]) };
}
