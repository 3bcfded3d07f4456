// A tiny learning platform whose run-time (support/xhr_lms.html) sends each
// commit as a synchronous request: this server keeps the cmi values it is
// sent, as a platform's database would, and serves the unpacked package.
import { createReadStream, promises as fs } from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { unpackedPackage } from "./lms_page.js";

const here = path.dirname(fileURLToPath(import.meta.url));
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".json": "application/json; charset=utf-8", ".css": "text/css; charset=utf-8", ".svg": "image/svg+xml",
  ".png": "image/png", ".mp3": "audio/mpeg", ".woff2": "font/woff2" };

const body = (request) => new Promise((resolve) => {
  let text = "";
  request.on("data", (chunk) => { text += chunk; });
  request.on("end", () => resolve(text));
});

// `cmi`: the values held (element → text); `finishes`: LMSFinish calls received.
export async function serveXhrPlatform() {
  const { root } = await unpackedPackage();
  await fs.copyFile(path.join(here, "xhr_lms.html"), path.join(root, "lms.html"));
  const platform = { cmi: {}, finishes: 0 };
  const server = http.createServer(async (request, response) => {
    const { pathname } = new URL(request.url, "http://127.0.0.1");
    if (pathname === "/cmi" && request.method === "GET") {
      response.writeHead(200, { "Content-Type": "application/json" }).end(JSON.stringify(platform.cmi));
      return;
    }
    if (pathname === "/cmi" && request.method === "POST") {
      Object.assign(platform.cmi, JSON.parse(await body(request)));
      response.writeHead(200).end("true");
      return;
    }
    if (pathname === "/finish" && request.method === "POST") {
      await body(request);
      platform.finishes += 1;
      response.writeHead(200).end("true");
      return;
    }
    const file = path.resolve(root, decodeURIComponent(pathname).replace(/^\/+/, "") || "lms.html");
    try {
      if (!file.startsWith(root + path.sep) || !(await fs.stat(file)).isFile()) throw new Error("absent");
      response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream" });
      createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  platform.url = `http://127.0.0.1:${server.address().port}/`;
  platform.close = async () => {
    await new Promise((resolve) => server.close(resolve));
    await fs.rm(root, { recursive: true, force: true });
  };
  return platform;
}
