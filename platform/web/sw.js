// The page's service worker: keeps one build's files so that a second visit
// loads from the device and a visit without a network still starts. Every file
// of a build but the page and this worker carries its content's hash in its
// name, so two builds' files never share an address. A build is installed only
// once every file of it has arrived whole, its page among them naming this very
// build: until then the build before stays, with its own cache, and serves. The
// new build's worker drops the old cache only once it takes over.
// The build, as its packer wrote it for the page and this worker alike.
var kConfig = __BREWHAVEN_CONFIG__;
var kBuild = kConfig.build;
var kCache = 'brewhaven-' + kBuild;
// The SHA-256 of each file of this build by its name: a kept copy that is not the
// file (cut short, damaged on the device) is fetched again.
var kHashes = __BREWHAVEN_HASHES__;
// What every visit needs: the loader's files, and the page with its pictures. A
// tier's picture packs join the cache as the page loads them, or at once when a
// page of an earlier build used that tier.
var kLoaded = kConfig.loaded;
var kPage = kConfig.pages;

// The name of the file URL asks for, when it is one of this build's; '' else.
function ownFile(url) {
  var name = url.pathname.split('/').pop();
  return Object.prototype.hasOwnProperty.call(kHashes, name) ? name : '';
}

// Whether RESPONSE holds the file of this build named NAME: its SHA-256 is the
// one the build lists.
function isWhole(name, response) {
  return response.clone().arrayBuffer().then(function (bytes) {
    return crypto.subtle.digest('SHA-256', bytes);
  }).then(function (digest) {
    var hex = Array.prototype.map.call(new Uint8Array(digest), function (b) {
      return (b < 16 ? '0' : '') + b.toString(16);
    }).join('');
    return hex === kHashes[name];
  });
}

// The network's copy of this build's file NAME, kept in CACHE when whole; one
// that is not is asked for again past the browser's own cache, whose copy may
// be the damaged one. Answers what the network gave, once it is kept.
function fetchWhole(cache, req, name) {
  var keptWhole = function (r) {
    return isWhole(name, r).then(function (whole) {
      return whole ? cache.put(req, r.clone()).then(function () { return true; }) : false;
    });
  };
  return fetch(req).then(function (r) {
    if (!r.ok) return r;
    return keptWhole(r).then(function (kept) {
      if (kept) return r;
      return fetch(new Request(req, { cache: 'reload' })).then(function (again) {
        if (!again.ok) return again;
        return keptWhole(again).then(function () { return again; });
      });
    });
  });
}

// Keeps this build's file NAME in CACHE, whole; fails when it cannot be had. The
// browser's own copy serves first: the page has just fetched it, a name never
// answers another content, and one that is not whole is fetched again.
function keepFile(cache, name) {
  return cache.match(name).then(function (hit) {
    return hit ? isWhole(name, hit) : false;
  }).then(function (kept) {
    if (kept) return null;
    return fetchWhole(cache, new Request(name, { cache: 'force-cache' }), name).then(function (r) {
      return cache.match(name).then(function (now) {
        if (!now) throw new Error(name + ' could not be had whole (' + r.status + ')');
      });
    });
  });
}

// Whether the page text TEXT is this build's: it names the build.
function namesThisBuild(text) { return text.indexOf(kBuild) >= 0; }

// Keeps the page in CACHE under './' when it is this build's page; fails when it is
// not (an upload still under way, or one newer than this worker). The browser's
// copy of the open page's address serves when it names this build, so a first
// visit asks for the page once.
function keepPage(cache) {
  var fromNetwork = function (address, mode) {
    return fetch(address, { cache: mode }).then(function (r) {
      if (!r.ok) throw new Error('the page answered ' + r.status);
      return r.clone().text().then(function (text) {
        return namesThisBuild(text) ? cache.put('./', r).then(function () { return true; }) : false;
      });
    });
  };
  return pageAddress().then(function (address) {
    return fromNetwork(address, 'force-cache');
  }).then(function (kept) {
    return kept || fromNetwork('./', 'reload');
  }).then(function (kept) {
    if (!kept) throw new Error('the page is not of build ' + kBuild);
  });
}

// The address of an open page of this worker's scope (it may carry options), else './'.
function pageAddress() {
  var scope = new URL(self.registration.scope);
  return self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then(function (all) {
    var open = all.map(function (c) { return new URL(c.url); }).filter(function (u) {
      return u.origin === scope.origin &&
             (u.pathname === scope.pathname || u.pathname === scope.pathname + 'index.html');
    })[0];
    return open ? open.href : './';
  });
}

// The tiers whose picture packs the caches of earlier builds hold: this build keeps
// the same ones, so an update leaves the device with the whole new build.
function tiersKeptBefore() {
  return caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf('brewhaven-') === 0 && n !== kCache;
    }).map(function (n) {
      return caches.open(n).then(function (c) { return c.keys(); });
    }));
  }).then(function (lists) {
    var paths = [];
    lists.forEach(function (keys) {
      keys.forEach(function (k) { paths.push(new URL(k.url).pathname.split('/').pop()); });
    });
    return kConfig.tiers.filter(function (t) {
      var prefix = 'tier-' + t.name + '-';
      return paths.some(function (p) {
        return p.indexOf(prefix) === 0 && p.slice(-5) === '.data';
      });
    });
  });
}

self.addEventListener('install', function (e) {
  e.waitUntil(Promise.all([caches.open(kCache), tiersKeptBefore()]).then(function (got) {
    var cache = got[0];
    var files = kLoaded.concat(kPage.filter(function (n) { return n !== './'; }));
    got[1].forEach(function (t) {
      t.packs.forEach(function (p) { files.push(p.script, p.data); });
    });
    return Promise.all([keepPage(cache)].concat(files.map(function (n) { return keepFile(cache, n); })));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf('brewhaven-') === 0 && n !== kCache;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page names each picture pack as it arrives, which joins this build's cache when it
// is this build's; a page of this build that failed to start asks for the build's
// cache to be dropped before it tries again (the answer goes to the port it sent).
self.addEventListener('message', function (e) {
  if (e.data && e.data.drop) {
    var mine = e.data.drop === kBuild;
    e.waitUntil((mine ? caches.delete(kCache) : Promise.resolve()).then(function () {
      if (e.ports[0]) e.ports[0].postMessage(mine ? 'dropped' : 'kept');
    }));
    return;
  }
  var keep = ((e.data && e.data.keep) || []).filter(function (n) {
    return Object.prototype.hasOwnProperty.call(kHashes, n);
  });
  e.waitUntil(caches.open(kCache).then(function (cache) {
    return Promise.all(keep.map(function (n) {
      return keepFile(cache, n).catch(function () {});
    }));
  }));
});

self.addEventListener('fetch', function (e) {
  var req = e.request;
  var url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== location.origin) return;
  var name = ownFile(url);
  if (name) {
    // A file of this build never changes: the kept copy serves when it is whole,
    // else the network's is kept.
    e.respondWith(caches.open(kCache).then(function (cache) {
      return cache.match(name).then(function (hit) {
        if (!hit) return fetchWhole(cache, new Request(name), name);
        return isWhole(name, hit).then(function (whole) {
          return whole ? hit : cache.delete(name).then(function () {
            return fetchWhole(cache, new Request(name), name);
          });
        });
      });
    }));
    return;
  }
  // Anything else but the page (another build's file, this worker) is the
  // network's alone.
  if (req.mode !== 'navigate') return;
  // The page comes from the network when there is one, so a new build is seen on
  // the next visit; it is kept only when it is this build's, and without a network
  // the kept one serves.
  e.respondWith(fetch(req).then(function (r) {
    if (!r.ok) return r;
    var type = r.headers.get('Content-Type') || 'text/html';
    r.clone().text().then(function (text) {
      if (!namesThisBuild(text)) return null;
      return caches.open(kCache).then(function (cache) {
        return cache.put('./', new Response(text, { headers: { 'Content-Type': type } }));
      });
    }).catch(function () {});
    return r;
  }).catch(function () {
    return caches.open(kCache).then(function (cache) { return cache.match('./'); })
      .then(function (hit) { return hit || Response.error(); });
  }));
});
