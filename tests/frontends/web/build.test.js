// Building twice from the same sources gives the same site, byte for byte,
// and so the same version: a rebuild never sends returning learners the
// whole game again.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { promises as fs } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
const site = path.join(root, "build-web/site");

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

test("a second build of unchanged sources gives identical files and version", {
  skip: process.env.PEDIACHIR_WEB_SITE ? "PEDIACHIR_WEB_SITE names a site this build does not write" : false,
}, async () => {
  // The site was built before the tests began (tests/frontends/web/run.sh): anything
  // stamped with the build's time differs in this later build.
  const first = await digests(site);
  execFileSync(path.join(root, "tools/web-build.sh"), { stdio: "ignore" });
  const second = await digests(site);
  assert.deepEqual(Object.keys(second).sort(), Object.keys(first).sort());
  const changed = Object.keys(first).filter((file) => first[file] !== second[file]);
  assert.deepEqual(changed, []);
});
