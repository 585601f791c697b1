// The installed game plays without a network: the site's files are cached on first visit and served
// from the cache, under a name that changes with every build (scripts/web.sh writes it in), so that a
// new build replaces the old cache instead of mixing with it.
"use strict";
const CACHE = "morwick-@VERSION@";
const FILES = ["./", "index.html", "morwick.js", "morwick.wasm", "morwick.data", "manifest.webmanifest",
               "icon.svg", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("morwick-") && n !== CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The site's own files from the cache (then the network); anything else (the game's servers, play
// scripts) straight from the network.
self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== location.origin || url.pathname.includes("/play/")) return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((hit) => hit || fetch(event.request)));
});
