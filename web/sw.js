// The page's offline copy. The build writes BUILD (a hash of every file below), FILES and
// CONTENT_NAMED (the pattern of the names tools/web/content_names.py gives the game's files);
// a new build is a new worker, which keeps its own files under its own name and drops the
// caches of the builds before it once it has taken over.
const BUILD = "dev";
const FILES = ["./", "index.html"];
const CACHE = "heartstrings-" + BUILD;
// Files named by their content never change under their name: the cache answers them.
// Unfinished, no name matches.
const CONTENT_NAMED = /(?!)/;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("heartstrings-") && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

async function cacheFirst(request) {
  const cached = await caches.match(request);
  return cached || fetch(request);
}

// The page and its few plain-named files come from the network when it answers, so that a
// launch finds a new build at once; with no network, from this build's copy.
async function networkFirst(request, url) {
  try {
    return await fetch(request);
  } catch (e) {
    const cache = await caches.open(CACHE);
    const cached = await cache.match(request, { ignoreSearch: true }) ||
      (request.mode === "navigate" || url.pathname.endsWith("/") ? await cache.match("index.html") : undefined);
    if (cached) return cached;
    throw e;
  }
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  event.respondWith(CONTENT_NAMED.test(url.pathname) ? cacheFirst(request) : networkFirst(request, url));
});
