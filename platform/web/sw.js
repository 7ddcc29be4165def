// The page's service worker: keeps this build's files so that a second visit
// loads from the device and a visit without a network still starts. Each build
// has a cache of its own; a new build's worker drops the old caches once it
// takes over, and the page asks for every file by build (?v=...), so a page
// never mixes files of two builds.
// The build, as its packer wrote it for the page and this worker alike.
var kConfig = __BREWHAVEN_CONFIG__;
var kBuild = kConfig.build;
var kCache = 'brewhaven-' + kBuild;
// What every visit needs: the loader's files by build, and the page with its
// pictures by name. A picture pack joins the cache when a page names it or
// loads it.
var kLoaded = kConfig.loaded;
var kPage = kConfig.pages;

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(kCache).then(function (cache) {
    return cache.addAll(kPage.concat(kLoaded.map(function (n) { return n + '?v=' + kBuild; })));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf('brewhaven-') === 0 && n !== kCache;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page names the picture pack it loaded, which joins this build's cache.
self.addEventListener('message', function (e) {
  var keep = (e.data && e.data.keep) || [];
  e.waitUntil(caches.open(kCache).then(function (cache) {
    return cache.addAll(keep.map(function (n) { return n + '?v=' + kBuild; }));
  }));
});

self.addEventListener('fetch', function (e) {
  var req = e.request;
  var url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== location.origin) return;
  var version = url.searchParams.get('v');
  if (version === kBuild) {
    // A file of this build never changes: the kept copy serves, else the
    // network's is kept.
    e.respondWith(caches.open(kCache).then(function (cache) {
      return cache.match(req).then(function (hit) {
        return hit || fetch(req).then(function (r) {
          if (r.ok) cache.put(req, r.clone());
          return r;
        });
      });
    }));
    return;
  }
  // A file of another build is the network's alone.
  if (version) return;
  // The page and its pictures come from the network when there is one, so a new
  // build is seen on the next visit; without one, the kept copies serve.
  var key = req.mode === 'navigate' ? './' : req;
  e.respondWith(fetch(req).then(function (r) {
    if (r.ok) {
      var copy = r.clone();
      caches.open(kCache).then(function (cache) { cache.put(key, copy); });
    }
    return r;
  }).catch(function () {
    return caches.open(kCache).then(function (cache) {
      return cache.match(key, { ignoreSearch: true });
    }).then(function (hit) { return hit || Response.error(); });
  }));
});
