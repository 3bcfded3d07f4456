// A static server for the built site on 127.0.0.1 and a free port, with the
// types a browser needs (application/wasm for streaming compilation).
// `headers`: sent with every file, such as a careless host's long Cache-Control;
// `types`: types by extension that replace ours (a host that serves .wasm as
// application/octet-stream); `missing(request, pathname)`: true for the
// requests answered with 404 (a sub-path server that gives "/" no page).
import { createReadStream, promises as fs } from "node:fs";
import http from "node:http";
import path from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json; charset=utf-8",
  ".webmanifest": "application/manifest+json; charset=utf-8",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".mp3": "audio/mpeg",
  ".woff2": "font/woff2",
  ".txt": "text/plain; charset=utf-8",
};

export async function serveSite(root, { headers = {}, types: hostTypes = {}, missing = () => false } = {}) {
  const server = http.createServer(async (request, response) => {
    const { pathname } = new URL(request.url, "http://127.0.0.1");
    if (missing(request, pathname)) {
      response.writeHead(404).end();
      return;
    }
    const relative = decodeURIComponent(pathname).replace(/^\/+/, "") || "index.html";
    const file = path.resolve(root, relative);
    if (!file.startsWith(path.resolve(root) + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const stat = await fs.stat(file);
      if (!stat.isFile()) throw new Error("not a file");
      response.writeHead(200, {
        "Content-Type": hostTypes[path.extname(file)] ?? types[path.extname(file)] ?? "application/octet-stream",
        "Content-Length": stat.size,
        ...headers,
      });
      createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
