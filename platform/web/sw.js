// The page's service worker: keeps this build's files so that a second visit
// loads from the device and a visit without a network still starts. Each build
// has a cache of its own; a new build's worker drops the old caches once it
// takes over, and the page asks for every file by build (?v=...), so a page
// never mixes files of two builds.
// The build, as its packer wrote it for the page and this worker alike.
var kConfig = __BREWHAVEN_CONFIG__;
var kBuild = kConfig.build;
var kCache = 'brewhaven-' + kBuild;
// The SHA-256 of each file of this build that the page loads, by name: a kept copy
// that is not the file (cut short, damaged on the device) is fetched again.
var kHashes = __BREWHAVEN_HASHES__;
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

// The page names the picture pack it loaded, which joins this build's cache; a page
// that failed to start asks for the build's cache to be dropped before it tries
// again (the answer goes to the port it sent).
self.addEventListener('message', function (e) {
  if (e.data && e.data.drop) {
    e.waitUntil(caches.delete(kCache).then(function () {
      if (e.ports[0]) e.ports[0].postMessage('dropped');
    }));
    return;
  }
  var keep = (e.data && e.data.keep) || [];
  e.waitUntil(caches.open(kCache).then(function (cache) {
    return cache.addAll(keep.map(function (n) { return n + '?v=' + kBuild; }));
  }));
});

// Whether RESPONSE holds the file of this build that URL names: its SHA-256 is the
// one the build lists (a file it lists none for passes).
function isWhole(url, response) {
  var want = kHashes[url.pathname.split('/').pop()];
  if (!want) return Promise.resolve(true);
  return response.clone().arrayBuffer().then(function (bytes) {
    return crypto.subtle.digest('SHA-256', bytes);
  }).then(function (digest) {
    var hex = Array.prototype.map.call(new Uint8Array(digest), function (b) {
      return (b < 16 ? '0' : '') + b.toString(16);
    }).join('');
    return hex === want;
  });
}

// The network's copy of REQ, kept when whole; one that is not is asked for again
// past the browser's own cache, whose copy may be the damaged one.
function fetchWhole(cache, req, url) {
  return fetch(req).then(function (r) {
    if (!r.ok) return r;
    return isWhole(url, r).then(function (whole) {
      if (whole) {
        cache.put(req, r.clone());
        return r;
      }
      return fetch(new Request(req, { cache: 'reload' })).then(function (again) {
        if (!again.ok) return again;
        return isWhole(url, again).then(function (ok) {
          if (ok) cache.put(req, again.clone());
          return again;
        });
      });
    });
  });
}

self.addEventListener('fetch', function (e) {
  var req = e.request;
  var url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== location.origin) return;
  var version = url.searchParams.get('v');
  if (version === kBuild) {
    // A file of this build never changes: the kept copy serves when it is whole,
    // else the network's is kept.
    e.respondWith(caches.open(kCache).then(function (cache) {
      return cache.match(req).then(function (hit) {
        if (!hit) return fetchWhole(cache, req, url);
        return isWhole(url, hit).then(function (whole) {
          return whole ? hit : cache.delete(req).then(function () { return fetchWhole(cache, req, url); });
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
