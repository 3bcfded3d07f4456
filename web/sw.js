// Keeps the whole game for offline play: every file of the site is cached at
// install (the list and its version are written at build time into
// site-files.js) and then served from the cache first.
importScripts("site-files.js");

const cacheName = `pediachir-${self.SITE_VERSION}`;
// Beside the listed files: "./", how a visit asks for index.html, and the list itself.
const pages = ["./", "site-files.js"];

const urlOf = (path) => path.split("/").map(encodeURIComponent).join("/");

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(cacheName)
      .then((cache) => cache.addAll(pages.concat(self.SITE_FILES.map(([path]) => urlOf(path)))))
      .then(() => self.skipWaiting()));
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
