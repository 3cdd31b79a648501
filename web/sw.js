// Keeps the whole app in the browser's cache, so that it starts with no network after the
// first visit. The build stamps the version with the files' checksum: a new build replaces
// the old cache in one piece.
'use strict';
const version = 'tarvelus-@VERSION@';
const files = ['./', 'index.html', 'style.css', 'app.js', 'pagedescription.js', 'tarvelus-core.js',
               'tarvelus-core.wasm', 'banner.png', 'instructions-ru.png', 'manifest.webmanifest',
               'icon-128.png', 'icon-256.png', 'class.html', 'class.css', 'class.js', 'fflate.js',
               'exceljs.js'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(version).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key !== version).map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(version)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
