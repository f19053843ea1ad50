// Kolmun's service worker: keeps the whole app in a cache named after this release and answers
// from it, so that the app opens at once and without a network. The build writes the release
// (a hash of everything) and the files with the SHA-256 of each in place of the two markers.
'use strict';

const RELEASE = '@RELEASE@';
const FILES = { '@FILES@': '' };

// Other folders of the same host may hold other copies of Kolmun: each keeps to its own caches.
const SCOPE = self.registration.scope;
const CACHE = `kolmun-${RELEASE} ${SCOPE}`;
const isOurs = (name) => name.startsWith('kolmun-') && name.endsWith(` ${SCOPE}`);

const hex = (bytes) =>
  [...new Uint8Array(bytes)].map((byte) => byte.toString(16).padStart(2, '0')).join('');

// A file straight from the host (the browser's HTTP cache may still hold the last release), and
// only as this release has it: while a release is being copied, the host serves files of the old
// one next to the new worker, and keeping those would keep the player from the new release.
async function fetchOwn(file) {
  const response = await fetch(new Request(file, { cache: 'reload' }));
  const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  if (!response.ok || digest !== FILES[file]) {
    throw new Error(`${file} is not the one of release ${RELEASE}`);
  }
  return [file, response];
}

self.addEventListener('install', (event) => {
  // All files or none: a failed install leaves the release in place, and the browser tries again
  // at a later start. The page is kept under the folder's own address too, the one players open.
  const keep = async () => {
    const files = await Promise.all(Object.keys(FILES).map(fetchOwn));
    const cache = await caches.open(CACHE);
    await Promise.all(files.map(([file, response]) => cache.put(file, response)));
    await cache.put(SCOPE, await cache.match('index.html'));
  };
  // Where the browser can, it answers from the cache on its own, without starting this worker,
  // whose start would take longer than the rest of opening the app. Addresses with a query go
  // to the worker, which ignores the query.
  const route = async () => {
    if (event.addRoutes) {
      const urlPattern = new URLPattern({ baseURL: SCOPE, pathname: '*', search: '' });
      await event.addRoutes({ condition: { urlPattern }, source: { cacheName: CACHE } });
    }
  };
  // The new release takes over as soon as it is kept, so it reaches the player by the next start
  // even where the app is never closed.
  event.waitUntil(Promise.all([keep(), route().catch(() => {})]).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  const old = (name) => isOurs(name) && name !== CACHE;
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter(old).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  event.respondWith(
    caches
      .match(event.request, { cacheName: CACHE, ignoreSearch: true })
      .then((kept) => kept ?? fetch(event.request)),
  );
});
