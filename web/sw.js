// Keeps the page's files for starts without a network. Each build writes this file anew with its
// own version and the digest of every file, so a worker serves only the files of its own build:
// its cache is filled whole and checked before it may take over, and a new build's worker
// deletes the caches of the builds before it once it is in charge.
'use strict';

const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'flintvale-' + BUILD;
const PREFIX = 'flintvale-';

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), function (b) {
    return b.toString(16).padStart(2, '0');
  }).join('');
}

// Every file fetched (revalidated against the browser's own cache, so a first visit does not
// download the page twice) and checked against this build's digest before any is kept: a host
// half way through an update gives a mix, which is refused, and the next start tries again.
async function fill() {
  const fetched = [];
  for (const file of FILES) {
    const response = await fetch(new Request(file.path, { cache: 'no-cache' }));
    if (!response.ok) throw new Error(file.path + ': ' + response.status);
    const body = await response.clone().arrayBuffer();
    const digest = hex(await crypto.subtle.digest('SHA-256', body));
    if (digest !== file.sha256) throw new Error(file.path + ' is not of build ' + BUILD);
    fetched.push([file.path, response]);
  }
  const cache = await caches.open(CACHE);
  for (const [path, response] of fetched) await cache.put(path, response);
}

self.addEventListener('install', function (event) {
  event.waitUntil(fill().catch(async function (e) {
    await caches.delete(CACHE);
    throw e;
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith(PREFIX) && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }));
});

// A start that finds this worker waiting asks it to take over before it loads anything.
self.addEventListener('message', function (event) {
  if (event.data === 'take-over') event.waitUntil(self.skipWaiting());
});

const known = new Set(FILES.map(function (f) { return f.path; }));

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  // The page's own address, with or without its query (?culture=…), is its index.html.
  const path = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!known.has(path)) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(path);
  }).then(function (kept) {
    return kept || fetch(request);
  }));
});
