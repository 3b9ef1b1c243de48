// The site's files, kept in a cache named after the build, so the page
// works with no network after one visit; a new build's worker fills a
// cache of its own and drops the old ones.
const cache_name = 'seltrace-@SITE_VERSION@';
// The names, joined by blanks, are written in by the build: the files every
// page needs, fetched at once, and the summary page's, kept once it has
// loaded them.
const site_files = '@SITE_FILES@'.split(' ');
const later_files = new Set('@LATER_FILES@'.split(' ').map((f) => new URL(f, location).pathname));

// Each file from the server, not from the browser's HTTP cache, which may
// still hold the old build's.
self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(cache_name)
      .then((cache) => cache.addAll(['./', ...site_files].map((f) => new Request(f, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('seltrace-') && n !== cache_name).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// The page's query is the program's: any query is the same page.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin) {
    return;
  }
  event.respondWith(
    caches.open(cache_name).then(async (cache) => {
      const kept = await cache.match(event.request, { ignoreSearch: true });
      if (kept !== undefined) {
        return kept;
      }
      const response = await fetch(event.request);
      if (response.ok && later_files.has(new URL(event.request.url).pathname)) {
        await cache.put(event.request, response.clone());
      }
      return response;
    }),
  );
});
