// Keeps the whole site so the game starts offline after its first visit. The site build writes
// its version (a hash of every file) and file list below; a new build is a new cache, filled
// whole before it takes over, and the old one is dropped.
'use strict';
var VERSION = "__VERSION__";
var FILES = ["__FILES__"];
var CACHE = 'velmora-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(
    caches.open(CACHE).then(function (cache) {
      // Revalidated, not taken from the browser's HTTP cache: that may still hold the old build.
      return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'no-cache' }); }));
    }).then(function () { return self.skipWaiting(); })
  );
});

self.addEventListener('activate', function (event) {
  event.waitUntil(
    caches.keys().then(function (keys) {
      return Promise.all(keys.filter(function (k) {
        return k.indexOf('velmora-') === 0 && k !== CACHE;
      }).map(function (k) { return caches.delete(k); }));
    }).then(function () { return self.clients.claim(); })
  );
});

self.addEventListener('fetch', function (event) {
  var req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then(function (cache) {
      // index.html?demo=… and ?level=… are the same page.
      var lookup = req.mode === 'navigate' ? cache.match(req, { ignoreSearch: true }) : cache.match(req);
      return lookup.then(function (hit) { return hit || fetch(req); });
    })
  );
});
