// Keeps the game's page and its icons, so that it starts with no network
// once it has been opened. A new build names a new cache (the page's digest,
// put in by scripts/build-web.sh) and the old one goes.
//
// A web site is one origin, and a host may put other apps beside the game
// (https://NAME.example/zarnok/ beside https://NAME.example/other-app/): the
// caches of the origin are theirs as much as the game's. So the worker keeps
// and deletes only caches named after the game and its folder, and keeps
// nothing but the game's own files.
"use strict";
var Folder = new URL(self.registration.scope).pathname;
var Own = "zarnok " + Folder + " ";
var Cache = Own + "@PAGE_DIGEST@";
var Files = ["./", "index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png", "icon-maskable-512.png",
             "apple-touch-icon.png"];
var FileUrls = Files.map(function (F) { return new URL(F, self.registration.scope).href; });

self.addEventListener("install", function (E) {
  // Past the browser's HTTP cache: a page kept from before would be kept
  // under the new build's name.
  var Requests = Files.map(function (F) { return new Request(F, { cache: "reload" }); });
  E.waitUntil(caches.open(Cache).then(function (C) { return C.addAll(Requests); }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener("activate", function (E) {
  E.waitUntil(caches.keys().then(function (Names) {
    return Promise.all(Names.filter(function (N) { return N.indexOf(Own) === 0 && N !== Cache; })
                            .map(function (N) { return caches.delete(N); }));
  }).then(function () { return self.clients.claim(); }));
});

// The game's files come from its cache, or from the network on a miss; a page
// of the game's folder that cannot be had offline is the game's page. Any
// other request is left to the browser.
self.addEventListener("fetch", function (E) {
  var Url = new URL(E.request.url);
  var Navigate = E.request.mode === "navigate";
  if (E.request.method !== "GET" || (!Navigate && FileUrls.indexOf(Url.origin + Url.pathname) < 0))
    return;
  E.respondWith(caches.open(Cache).then(function (C) {
    return C.match(E.request, { ignoreSearch: true }).then(function (Kept) {
      if (Kept)
        return Kept;
      return fetch(E.request).catch(function (Fault) {
        if (Navigate)
          return C.match("./");
        throw Fault;
      });
    });
  }));
});
