// Runs the browser test files, each in a `node --test` of its own, several at
// a time: PEDIACHIR_WEB_FILES_AT_ONCE (default 1; tests/CMakeLists.txt sets it
// from the core count). The files that took longest last time start first, as
// ctest orders its tests, so that no long file is left running alone at the
// end; their times are kept in PEDIACHIR_WEB_TEST_TIMES (a JSON file; unset:
// none kept, the files in name order). Each file's report is printed whole
// once it ends, never mixed with another's.
import { spawn } from "node:child_process";
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const atOnce = Math.max(1, Number.parseInt(process.env.PEDIACHIR_WEB_FILES_AT_ONCE ?? "1", 10) || 1);
const timesFile = process.env.PEDIACHIR_WEB_TEST_TIMES;

function lastTimes() {
  try {
    return JSON.parse(readFileSync(timesFile, "utf8"));
  } catch {
    return {};
  }
}

// A file never timed goes first: it may be a long one.
const last = timesFile ? lastTimes() : {};
const files = readdirSync(here).filter((name) => name.endsWith(".test.js")).sort()
  .sort((a, b) => (last[b] ?? Infinity) - (last[a] ?? Infinity) || 0);

function runFile(file) {
  return new Promise((resolve) => {
    const started = performance.now();
    const child = spawn(process.execPath, ["--test", file], { cwd: here, stdio: ["ignore", "pipe", "pipe"] });
    const output = [];
    child.stdout.on("data", (chunk) => output.push(chunk));
    child.stderr.on("data", (chunk) => output.push(chunk));
    child.on("close", (code) => resolve({
      file, passed: code === 0, seconds: (performance.now() - started) / 1000, output: Buffer.concat(output),
    }));
  });
}

const waiting = [...files];
const done = [];
async function lane() {
  while (waiting.length > 0) {
    const result = await runFile(waiting.shift());
    process.stdout.write(`==> ${result.file} : ${result.passed ? "réussi" : "ÉCHEC"} (${result.seconds.toFixed(1)} s)\n`);
    process.stdout.write(result.output);
    done.push(result);
  }
}
await Promise.all(Array.from({ length: atOnce }, lane));

if (timesFile) {
  const times = Object.fromEntries(done.map(({ file, seconds }) => [file, Math.round(seconds * 10) / 10]));
  writeFileSync(timesFile, `${JSON.stringify(times, null, 1)}\n`);
}
const failed = done.filter(({ passed }) => !passed).map(({ file }) => file);
console.log(`${files.length} fichiers de tests, ${atOnce} à la fois : ${failed.length === 0 ? "tous réussis"
  : `en échec : ${failed.join(", ")}`}`);
process.exitCode = failed.length === 0 ? 0 : 1;
