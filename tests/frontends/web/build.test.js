// Building twice from the same sources gives the same site, byte for byte,
// and so the same version: a rebuild never sends returning learners the
// whole game again.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { promises as fs } from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
const webBuild = path.join(root, "build-web");
const site = path.join(webBuild, "site");
// What tools/scorm-package.sh keeps beside the site (its schema files, its
// package): not the build's, and written meanwhile by the packaging tests.
const besideTheBuild = (name) => name.startsWith("scorm-schemas") || name.startsWith("pediachir-scorm");

async function digests(folder, prefix = "") {
  const found = {};
  for (const entry of await fs.readdir(folder, { withFileTypes: true })) {
    const name = prefix + entry.name;
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) Object.assign(found, await digests(full, name + "/"));
    else found[name] = createHash("sha256").update(await fs.readFile(full)).digest("hex");
  }
  return found;
}

test("a second build of unchanged sources, in another folder, gives identical files and version", {
  skip: process.env.PEDIACHIR_WEB_SITE ? "PEDIACHIR_WEB_SITE names a site this build does not write" : false,
}, async () => {
  // The site was built before the tests began (tests/frontends/web/run.sh): anything
  // stamped with the build's time, or with the folder it was built in, differs
  // in this later build. It goes into a copy of the build folder, whose compiled
  // module ninja finds up to date (cp -a keeps the files' times), so that the
  // other test files read build-web/site untouched meanwhile.
  const copy = await fs.mkdtemp(path.join(os.tmpdir(), "pediachir-web-build-"));
  try {
    const entries = (await fs.readdir(webBuild)).filter((name) => !besideTheBuild(name));
    execFileSync("cp", ["-a", ...entries.map((name) => path.join(webBuild, name)), copy]);
    execFileSync(path.join(root, "tools/web-build.sh"), {
      env: { ...process.env, PEDIACHIR_WEB_BUILD: copy }, stdio: ["ignore", "ignore", "pipe"],
    });
    const first = await digests(site);
    const second = await digests(path.join(copy, "site"));
    assert.deepEqual(Object.keys(second).sort(), Object.keys(first).sort());
    const changed = Object.keys(first).filter((file) => first[file] !== second[file]);
    assert.deepEqual(changed, []);
  } finally {
    await fs.rm(copy, { recursive: true, force: true });
  }
});
