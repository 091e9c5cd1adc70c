// Serves the site offline: on install it keeps every file of this build in
// a cache named for the build, and answers from it before the network. A
// new build has a new name here (web/assemble.py writes it), so the browser
// installs it afresh and the old build's cache is dropped when it takes over.
'use strict';

const VERSION = '@SPINDLE_VERSION@';
const FILES = ['./'].concat([/*@SPINDLE_FILES@*/]);
const CACHE = 'spindle-' + VERSION;

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches.keys()
            .then((names) => Promise.all(names.filter((n) => n.startsWith('spindle-') && n !== CACHE).map((n) => caches.delete(n))))
            .then(() => self.clients.claim()));
});

// The site's own files from the cache (the page's address may carry a
// query); anything else, or a file this build does not have, from the network.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(
        caches.open(CACHE)
            .then((cache) => cache.match(request, { ignoreSearch: true }))
            .then((cached) => cached || fetch(request)));
});
