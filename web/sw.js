// Keeps the whole game for offline play: every file of the site (the list,
// sizes, digests and version are written at build time into site-files.js)
// is cached at install and then served from the cache first.
//
// A new version installs beside the one in use, taking the files whose digest
// has not changed from the old cache and the others from the server, checked
// against their digest, never a stale copy from the HTTP cache. It takes over
// only when the page asks (its notice, between two quizzes) or when no page
// of the game is open.
//
// A listed file that the server answers with an HTTP error (a sheet its
// administrator did not upload) is left out, the rest cached, and the open
// pages are told which files are missing; a page opened later asks for them.
// Any other failure (a network error, a full disk, a file that is not the
// listed one) drops the new cache whole.
importScripts("site-files.js");

const cacheName = `pediachir-${self.SITE_VERSION}`;
// Beside the listed files, the list itself, and index.html once more under
// "./", how a visit asks for it. Every file is fetched by its name: a server
// that hosts the game under a sub-path may answer its folder's address with
// 404, never index.html.
// Inside each cache, the list it was filled from: what a later version may take from it.
const listKey = "pediachir-site-files.json";
// Inside each cache, the listed files the server did not have at install.
const missingKey = "pediachir-missing-files.json";
// Without these no page of the game opens offline: their absence fails the install.
const required = new Set(["index.html", "site-files.js"]);
const parallelFetches = 4;

const urlOf = (path) => path.split("/").map(encodeURIComponent).join("/");

const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, "0")).join("");

async function digestOf(response) {
  return hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer())).slice(0, 16);
}

// A file the server answers with an HTTP error: the rest of the game can do without it.
class MissingFile extends Error {}

// The server's copy: revalidated first (cheap when the HTTP cache holds the
// right one), fetched again past the HTTP cache when its digest is not the listed one.
async function fetchChecked(path, digest) {
  for (const mode of ["no-cache", "reload"]) {
    const response = await fetch(urlOf(path), { cache: mode });
    if (!response.ok) throw new (required.has(path) ? Error : MissingFile)(`${path} : HTTP ${response.status}`);
    if (!digest || await digestOf(response) === digest) return response;
  }
  throw new Error(`${path} : contenu différent de celui de la version ${self.SITE_VERSION}`);
}

// Files of earlier versions still cached, by path and digest.
async function earlierCopies() {
  const copies = new Map();
  for (const name of await caches.keys()) {
    if (!name.startsWith("pediachir-") || name === cacheName) continue;
    const cache = await caches.open(name);
    const list = await cache.match(listKey);
    if (!list) continue;
    for (const [path, , digest] of await list.json()) copies.set(`${path}|${digest}`, { cache, url: urlOf(path) });
  }
  return copies;
}

async function copyOf(path, digest, copies) {
  const copy = copies.get(`${path}|${digest}`);
  const kept = copy && await copy.cache.match(copy.url);
  return kept || fetchChecked(path, digest);
}

// Resolves to the listed files the server did not have.
async function fill() {
  const cache = await caches.open(cacheName);
  const copies = await earlierCopies();
  const queue = self.SITE_FILES.slice();
  const missing = [];
  const worker = async () => {
    while (queue.length > 0) {
      const [path, , digest] = queue.shift();
      try {
        await cache.put(urlOf(path), await copyOf(path, digest, copies));
      } catch (error) {
        if (!(error instanceof MissingFile)) throw error;
        missing.push(path);
      }
    }
  };
  await Promise.all(Array.from({ length: parallelFetches }, worker));
  await cache.put("site-files.js", await fetchChecked("site-files.js", undefined));
  await cache.put("./", await cache.match(urlOf("index.html")));
  missing.sort();
  await cache.put(missingKey, jsonResponse(missing));
  await cache.put(listKey, jsonResponse(self.SITE_FILES));
  return missing;
}

const jsonResponse = (value) => new Response(JSON.stringify(value), { headers: { "Content-Type": "application/json" } });

function tellMissing(missing, clients) {
  for (const client of clients) client.postMessage({ pediachirMissingFiles: missing });
}

// A cache whose filling failed is dropped whole: no later version takes
// files from it, and the next visit's install starts afresh.
async function install() {
  let missing;
  try {
    missing = await fill();
  } catch (error) {
    await caches.delete(cacheName);
    throw error;
  }
  if (missing.length > 0) tellMissing(missing, await self.clients.matchAll({ type: "window", includeUncontrolled: true }));
  // The very first version has no one to wait for.
  if (!self.registration.active) await self.skipWaiting();
}

self.addEventListener("install", (event) => event.waitUntil(install()));

self.addEventListener("message", (event) => {
  if (event.data === "pediachir-take-over") self.skipWaiting();
  if (event.data === "pediachir-missing-files") {
    event.waitUntil(caches.open(cacheName)
      .then((cache) => cache.match(missingKey))
      .then((list) => list ? list.json() : [])
      .then((missing) => tellMissing(missing, [event.source])));
  }
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("pediachir-") && name !== cacheName)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(cacheName)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(event.request)));
});
