// The page's saves in IndexedDB: the files of one folder of the page's file
// system, one record each, in the layout earlier builds left (a database named
// after the folder, version 21, object store "FILE_DATA" with a "timestamp"
// index; a record { timestamp: Date, mode, contents: Uint8Array } under the
// file's path), so a player's saves carry over either way.
//
// Every outcome reaches its callback exactly once: a transaction that fails,
// aborts (a full quota) or throws is an error, never a silence. A stored record
// that cannot be read as a file is set aside under "<path>.unreadable-N" and never
// written over; a record's other fields (its timestamp, its mode) are not trusted.
// Loaded into the page as a script of its own ahead of the program, and by the
// tests with fakes of IndexedDB and of the file system.
function brewhavenSavesStore(folder, idb, fs) {
  var kVersion = 21;
  var kStore = 'FILE_DATA';
  var kDirectory = 0x4000, kFileType = 0xf000, kFile = 0x8000;
  var db = null;
  // Keys under the folder that the database holds from this page's view: the ones
  // read at the load and the ones stored since. One of them whose file is gone is
  // removed at the next store.
  var known = {};

  function opened(done) {
    if (db) return done(null, db);
    var req;
    try {
      req = idb.open(folder, kVersion);
    } catch (e) {
      return done(e);
    }
    req.onupgradeneeded = function () {
      var store = req.result.objectStoreNames.contains(kStore)
        ? req.transaction.objectStore(kStore)
        : req.result.createObjectStore(kStore);
      if (!store.indexNames.contains('timestamp')) {
        store.createIndex('timestamp', 'timestamp', { unique: false });
      }
    };
    req.onsuccess = function () {
      db = req.result;
      // Another page that upgrades, or the browser closing it, ends this
      // connection; the next store opens a new one.
      db.onversionchange = function () { db.close(); db = null; };
      db.onclose = function () { db = null; };
      done(null, db);
    };
    req.onerror = function () { done(req.error || new Error('IndexedDB would not open')); };
    req.onblocked = function () { done(new Error('IndexedDB is held by another page')); };
  }

  // One readwrite (or readonly) transaction over the store: WORK(store) makes
  // its requests; DONE(error) once, when it has committed or failed.
  function transaction(mode, work, done) {
    var finished = false;
    var finish = function (e) {
      if (finished) return;
      finished = true;
      done(e);
    };
    opened(function (e, db) {
      if (e) return finish(e);
      var t;
      try {
        t = db.transaction([kStore], mode);
        t.oncomplete = function () { finish(null); };
        // A failed request aborts the transaction; its abort says why.
        t.onabort = function () {
          finish(t.error || new Error('the browser stopped the transaction'));
        };
        work(t.objectStore(kStore));
      } catch (e2) {
        try {
          if (t) t.abort();
        } catch (ignored) {
          // already over
        }
        finish(e2);
      }
    });
  }

  function nameOf(key) {
    if (typeof key !== 'string' || key.indexOf(folder + '/') !== 0) return null;
    var name = key.slice(folder.length + 1);
    return name && name.indexOf('/') < 0 && name !== '.' && name !== '..' ? name : null;
  }

  function bytesOf(value) {
    var c = value && typeof value === 'object' ? value.contents : undefined;
    if (c instanceof Uint8Array) return c;
    if (ArrayBuffer.isView(c)) return new Uint8Array(c.buffer, c.byteOffset, c.byteLength);
    if (c instanceof ArrayBuffer) return new Uint8Array(c);
    // The oldest builds of the layer kept a plain array of bytes.
    var bytes = Array.isArray(c) && c.every(function (b) { return b === (b & 0xff); });
    return bytes ? Uint8Array.from(c) : null;
  }

  function isDirectory(value) {
    return value && typeof value === 'object' && value.contents === undefined &&
      (Number(value.mode) & kFileType) === kDirectory;
  }

  // The regular files of the folder now: { key: { mode, mtime, bytes } }.
  function localFiles() {
    var files = {};
    fs.readdir(folder).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = folder + '/' + name;
      var st = fs.stat(path);
      if ((st.mode & kFileType) !== kFile) return;
      files[path] = { mode: st.mode, mtime: st.mtime, bytes: fs.readFile(path) };
    });
    return files;
  }

  return {
    // Writes every record of the folder into its file; sets aside those that are
    // no file (one entry each in ASIDE: [key, asideKey]). DONE(error, aside): an
    // error when the records could not be read or set aside, so that nothing is
    // stored over them.
    load: function (done) {
      var readable = [], unreadable = [], keys = {}, stuck = null;
      transaction('readonly', function (store) {
        var req = store.openCursor();
        req.onsuccess = function () {
          var cursor = req.result;
          if (!cursor) return;
          var key = cursor.key;
          if (typeof key === 'string') keys[key] = true;
          // What an earlier visit set aside stays where it is, for a person to look at.
          if (nameOf(key) && !/\.unreadable-\d+$/.test(key)) {
            try {
              var value = cursor.value;
              if (bytesOf(value)) readable.push([key, value]);
              else if (!isDirectory(value)) unreadable.push([key, value]);
            } catch (e) {
              // Not even a copy of it can be made: it stays, and nothing is stored.
              stuck = e;
            }
          }
          cursor.continue();
        };
      }, function (e) {
        if (e) return done(e, []);
        var aside = [];
        readable.forEach(function (record) {
          var key = record[0], value = record[1];
          try {
            fs.writeFile(key, bytesOf(value));
            var when = value.timestamp instanceof Date ? value.timestamp.getTime() : NaN;
            if (isFinite(when)) fs.utime(key, when, when);
            known[key] = true;
          } catch (e2) {
            unreadable.push(record);
          }
        });
        if (stuck || !unreadable.length) return done(stuck, aside);
        transaction('readwrite', function (store) {
          unreadable.forEach(function (record) {
            var n = 1;
            while (keys[record[0] + '.unreadable-' + n]) ++n;
            var to = record[0] + '.unreadable-' + n;
            keys[to] = true;
            store.put(record[1], to);
            store.delete(record[0]);
            aside.push([record[0], to]);
          });
        }, function (e3) { done(e3, aside); });
      });
    },
    // Writes every file of the folder as its record, in one transaction, and removes
    // the records of files that are gone. DONE(error) once it has committed or failed.
    store: function (done) {
      var files;
      try {
        files = localFiles();
      } catch (e) {
        return done(e);
      }
      transaction('readwrite', function (store) {
        for (var key in files) {
          var f = files[key];
          store.put({ timestamp: new Date(f.mtime), mode: f.mode, contents: f.bytes }, key);
        }
        for (var old in known) if (!files[old]) store.delete(old);
      }, function (e) {
        if (!e) {
          known = {};
          for (var key in files) known[key] = true;
        }
        done(e);
      });
    },
  };
}
