// Keeps the game's page and its icons, so that it starts with no network
// once it has been opened. A new build names a new cache (the page's digest,
// put in by scripts/build-web.sh) and the old one goes.
"use strict";
var Cache = "zarnok-@PAGE_DIGEST@";
var Files = ["./", "index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png", "icon-maskable-512.png",
             "apple-touch-icon.png"];

self.addEventListener("install", function (E) {
  E.waitUntil(caches.open(Cache).then(function (C) { return C.addAll(Files); }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener("activate", function (E) {
  E.waitUntil(caches.keys().then(function (Names) {
    return Promise.all(Names.filter(function (N) { return N !== Cache; }).map(function (N) { return caches.delete(N); }));
  }).then(function () { return self.clients.claim(); }));
});

// What is kept comes from the cache; the rest, or all on a cache's miss, from the network.
self.addEventListener("fetch", function (E) {
  if (E.request.method !== "GET")
    return;
  E.respondWith(caches.open(Cache).then(function (C) {
    return C.match(E.request, { ignoreSearch: true }).then(function (Kept) {
      if (Kept)
        return Kept;
      return fetch(E.request).catch(function (Fault) {
        if (E.request.mode === "navigate")
          return C.match("./");
        throw Fault;
      });
    });
  }));
});
