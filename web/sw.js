// Keeps the whole game for offline play: every file of the site (the list,
// sizes, digests and version are written at build time into site-files.js)
// is cached at install and then served from the cache first.
//
// A new version installs beside the one in use, taking the files whose digest
// has not changed from the old cache and the others from the server, checked
// against their digest, never a stale copy from the HTTP cache. It takes over
// only when the page asks (its notice, between two quizzes) or when no page
// of the game is open.
importScripts("site-files.js");

const cacheName = `pediachir-${self.SITE_VERSION}`;
// Beside the listed files, the list itself, and index.html once more under
// "./", how a visit asks for it. Every file is fetched by its name: a server
// that hosts the game under a sub-path may answer its folder's address with
// 404, never index.html.
// Inside each cache, the list it was filled from: what a later version may take from it.
const listKey = "pediachir-site-files.json";
const parallelFetches = 4;

const urlOf = (path) => path.split("/").map(encodeURIComponent).join("/");

const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, "0")).join("");

async function digestOf(response) {
  return hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer())).slice(0, 16);
}

// The server's copy: revalidated first (cheap when the HTTP cache holds the
// right one), fetched again past the HTTP cache when its digest is not the listed one.
async function fetchChecked(path, digest) {
  for (const mode of ["no-cache", "reload"]) {
    const response = await fetch(urlOf(path), { cache: mode });
    if (!response.ok) throw new Error(`${path} : HTTP ${response.status}`);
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

async function fill() {
  const cache = await caches.open(cacheName);
  const copies = await earlierCopies();
  const queue = self.SITE_FILES.slice();
  const worker = async () => {
    while (queue.length > 0) {
      const [path, , digest] = queue.shift();
      const copy = copies.get(`${path}|${digest}`);
      const kept = copy && await copy.cache.match(copy.url);
      await cache.put(urlOf(path), kept || await fetchChecked(path, digest));
    }
  };
  await Promise.all(Array.from({ length: parallelFetches }, worker));
  await cache.put("site-files.js", await fetchChecked("site-files.js", undefined));
  await cache.put("./", await cache.match(urlOf("index.html")));
  await cache.put(listKey, new Response(JSON.stringify(self.SITE_FILES), { headers: { "Content-Type": "application/json" } }));
}

// A cache whose filling failed is dropped whole: no later version takes
// files from it, and the next visit's install starts afresh.
async function install() {
  try {
    await fill();
  } catch (error) {
    await caches.delete(cacheName);
    throw error;
  }
  // The very first version has no one to wait for.
  if (!self.registration.active) await self.skipWaiting();
}

self.addEventListener("install", (event) => event.waitUntil(install()));

self.addEventListener("message", (event) => {
  if (event.data === "pediachir-take-over") self.skipWaiting();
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
