// Texts of cmi.suspend_data that a platform or a hand may have damaged, with
// what each holds that still reads and the entries that do not.
import { sheetScoreKeys } from "./conditions.js";

const V = "Volume", A = "AppendicectomieScore", H = "HernieInguinaleScore";
const all = ["ap", "hi", "ii", "oi", "sp", "am", "ad"];
export const damaged = [
  { text: `p1;40;vo:1,${all.map((code) => `${code}:4`).join(",")},zz:2`,
    values: { [V]: 1, ...Object.fromEntries(sheetScoreKeys().map((key) => [key, 4])) }, unread: ["zz:2"], revision: 40 },
  { text: "p1;40;vo:1,ap:4,hi:4,zz:2", values: { [V]: 1, [A]: 4, [H]: 4 }, unread: ["zz:2"], revision: 40 },
  { text: "p1;40;vo:1,ap:4,", values: { [V]: 1, [A]: 4 }, unread: [], revision: 40 },
  { text: "p1;40;vo:1,ap:+4,hi:4", values: { [V]: 1, [H]: 4 }, unread: ["ap:+4"], revision: 40 },
  { text: "p1;1234567890123456;vo:1,ap:4", values: { [V]: 1, [A]: 4 }, unread: [], revision: 0 },
  { text: "p1;x;vo:1,ap:4", values: { [V]: 1, [A]: 4 }, unread: [], revision: 0 },
  { text: "p1;3;vo:1,~%E0%A4%A:1,ap:4", values: { [V]: 1, [A]: 4 }, unread: ["~%E0%A4%A:1"], revision: 3 },
  { text: "p1;3;vo:1.5,ap:4", values: { [A]: 4 }, unread: ["vo:1.5"], revision: 3 },
  { text: "p1;3;vo:2147483648,ap:4", values: { [A]: 4 }, unread: ["vo:2147483648"], revision: 3 },
  { text: "p1;3;vo,ap:4", values: { [A]: 4 }, unread: ["vo"], revision: 3 },
  { text: "p1;3;vo:1;,ap:4", values: { [A]: 4 }, unread: ["vo:1;"], revision: 3 },
  { text: "p1;3;vo:1,,ap:2", values: { [V]: 1, [A]: 2 }, unread: [], revision: 3 },
  { text: "p1;3;AP:4,vo:1", values: { [V]: 1 }, unread: ["AP:4"], revision: 3 },
  { text: "p1;3;ap:,vo:1,hi: 3", values: { [V]: 1 }, unread: ["ap:", "hi: 3"], revision: 3 },
];

