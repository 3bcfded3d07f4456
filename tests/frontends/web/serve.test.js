// tools/web-serve.sh's server: each file compressed as the browser accepts,
// revalidated by its ETag, never kept on trust, and nothing outside the site.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { promises as fs } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { siteRoot } from "./support/game_page.js";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
let server;
let base;

before(async () => {
  server = spawn("python3", [path.join(root, "tools/web/serve.py"), siteRoot, "0"], { stdio: ["ignore", "pipe", "ignore"] });
  base = await new Promise((resolve, reject) => {
    server.stdout.on("data", (chunk) => {
      const found = /http:\/\/[\d.]+:\d+\//.exec(chunk.toString());
      if (found) resolve(found[0]);
    });
    server.on("exit", (code) => reject(new Error(`serve.py s'est arrêté (${code})`)));
  });
});
after(() => server.kill());

// Node's fetch would undo the encoding: ask with the raw HTTP client instead.
async function get(file, headers) {
  const http = await import("node:http");
  return new Promise((resolve, reject) => {
    http.get(base + file, { headers }, (response) => {
      const chunks = [];
      response.on("data", (c) => chunks.push(c));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
}

test("each file goes brotli, gzip or plain as the browser accepts, with its type and revalidation headers", async (t) => {
  const cases = [
    { file: "pediachir.wasm", accept: "gzip, deflate, br", encoding: "br", type: "application/wasm" },
    { file: "game-files.json", accept: "gzip", encoding: "gzip", type: "application/json; charset=utf-8" },
    { file: "index.html", accept: "br;q=0, gzip", encoding: "gzip", type: "text/html; charset=utf-8" },
    { file: "js/main.js", accept: "", encoding: undefined, type: "text/javascript; charset=utf-8" },
    { file: "assets/sounds/Bravo.mp3", accept: "br", encoding: undefined, type: "audio/mpeg" },
    { file: "assets/fonts/Andika-Regular.woff2", accept: "br", encoding: undefined, type: "font/woff2" },
  ];
  for (const { file, accept, encoding, type } of cases) {
    await t.test(`${file}, Accept-Encoding « ${accept} »`, async () => {
      const response = await get(file, { "Accept-Encoding": accept });
      assert.equal(response.status, 200);
      assert.equal(response.headers["content-encoding"], encoding);
      assert.equal(response.headers["content-type"], type);
      assert.equal(response.headers["cache-control"], "no-cache");
      assert.equal(response.headers.vary, "Accept-Encoding");
      const body = encoding === "br" ? brotliDecompressSync(response.body)
        : encoding === "gzip" ? gunzipSync(response.body) : response.body;
      assert.ok(body.equals(await fs.readFile(path.join(siteRoot, file))));
      const again = await get(file, { "Accept-Encoding": accept, "If-None-Match": response.headers.etag });
      assert.equal(again.status, 304);
      assert.equal(again.body.length, 0);
    });
  }
});

test("the site's root is its page, and nothing outside the site is served", async () => {
  assert.equal((await get("", {})).headers["content-type"], "text/html; charset=utf-8");
  for (const outside of ["../CMakeLists.txt", "%2e%2e/%2e%2e/README.md", "absent.js"]) {
    assert.equal((await get(outside, {})).status, 404, outside);
  }
});

// The browser revalidates and keeps its connection only with an HTTP/1.1 server.
test("it speaks HTTP/1.1, keeps the connection for the next request, and answers If-Modified-Since too", async () => {
  const http = await import("node:http");
  const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
  const sockets = new Set();
  const ask = (file, headers = {}) => new Promise((resolve, reject) => {
    const request = http.get(base + file, { agent, headers }, (response) => {
      response.resume();
      response.on("end", () => resolve({ status: response.statusCode, version: response.httpVersion, headers: response.headers }));
    });
    request.on("socket", (socket) => sockets.add(socket));
    request.on("error", reject);
  });
  const first = await ask("index.html");
  assert.equal(first.version, "1.1");
  assert.equal(first.status, 200);
  const modified = first.headers["last-modified"];
  const cases = [
    { headers: { "If-Modified-Since": modified }, status: 304 },
    { headers: { "If-Modified-Since": "Mon, 01 Jan 2001 00:00:00 GMT" }, status: 200 },
    { headers: { "If-Modified-Since": "pas une date" }, status: 200 },
    // The ETag decides when both are sent.
    { headers: { "If-Modified-Since": modified, "If-None-Match": "\"autre\"" }, status: 200 },
    { headers: { "If-None-Match": `"autre", ${first.headers.etag}` }, status: 304 },
  ];
  for (const { headers, status } of cases) assert.equal((await ask("index.html", headers)).status, status, JSON.stringify(headers));
  assert.equal((await ask("absent.js")).status, 404);
  assert.equal((await ask("index.html")).status, 200);
  assert.equal(sockets.size, 1, "chaque requête a ouvert une connexion");
  agent.destroy();
});
