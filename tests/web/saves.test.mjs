// The page's saves store (platform/web/saves-store.js) against fakes of
// IndexedDB and of the page's file system: a fake that fails on command (a full
// quota, a failed request, a throw), and stored records of every shape.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

const sourceDir = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const brewhavenSavesStore = new Function(
  `${fs.readFileSync(path.join(sourceDir, 'platform/web/saves-store.js'), 'utf8')}\nreturn brewhavenSavesStore;`)();

const kFolder = '/brewhaven-saves';
const kDb = `${kFolder}/settings.db`;
const later = (fn) => setTimeout(fn, 0);

// IndexedDB as far as the store uses it, with its records in a Map. FAIL makes it
// fail: 'quota' aborts a readwrite transaction at its commit, 'request' fails a
// put's request (which aborts), 'put' and 'transaction' throw, 'open' throws, and
// 'value' makes reading a record's value throw.
class FakeIndexedDB {
  constructor(records = {}) {
    this.records = new Map(Object.entries(records));
    this.fail = null;
    this.made = Object.keys(records).length > 0;
  }
  open() {
    if (this.fail === 'open') throw new DOMException('no storage here', 'SecurityError');
    const req = {};
    later(() => {
      req.result = new FakeDatabase(this);
      if (!this.made) {
        this.made = true;
        req.transaction = { objectStore: () => req.result.createObjectStore() };
        req.onupgradeneeded?.();
      }
      req.onsuccess?.();
    });
    return req;
  }
}

class FakeDatabase {
  constructor(idb) {
    this.idb = idb;
    this.objectStoreNames = { contains: () => idb.made };
  }
  createObjectStore() {
    return { indexNames: { contains: () => false }, createIndex() {} };
  }
  transaction(_names, mode) {
    if (this.idb.fail === 'transaction') throw new DOMException('closed', 'InvalidStateError');
    return new FakeTransaction(this.idb, mode);
  }
  close() {}
}

class FakeTransaction {
  constructor(idb, mode) {
    Object.assign(this, { idb, mode, changes: [], active: 0, over: false, error: null });
    later(() => this.settle());
  }
  objectStore() {
    return new FakeStore(this);
  }
  // Runs FN(req) on a later turn, as a request's answer comes.
  request(fn) {
    const req = {};
    this.active++;
    later(() => {
      if (!this.over) fn(req);
      this.active--;
      this.settle();
    });
    return req;
  }
  settle() {
    if (this.over || this.active) return;
    this.over = true;
    later(() => {
      if (this.mode === 'readwrite' && this.idb.fail === 'quota') {
        this.error = new DOMException('the quota is used up', 'QuotaExceededError');
        return this.onabort?.();
      }
      for (const [key, value] of this.changes) {
        if (value === undefined) this.idb.records.delete(key);
        else this.idb.records.set(key, value);
      }
      this.oncomplete?.();
    });
  }
  abort(error = new DOMException('aborted', 'AbortError')) {
    if (this.over) return;
    this.over = true;
    this.error = error;
    later(() => this.onabort?.());
  }
}

class FakeStore {
  constructor(t) {
    this.t = t;
  }
  put(value, key) {
    if (this.t.idb.fail === 'put') throw new DOMException('cannot clone', 'DataCloneError');
    if (this.t.idb.fail === 'request') {
      return this.t.request(() => this.t.abort(new DOMException('refused', 'UnknownError')));
    }
    this.t.changes.push([key, structuredClone(value)]);
    return this.t.request((req) => req.onsuccess?.());
  }
  delete(key) {
    this.t.changes.push([key, undefined]);
    return this.t.request((req) => req.onsuccess?.());
  }
  openCursor() {
    const t = this.t;
    const keys = [...t.idb.records.keys()].sort();
    const req = {};
    const step = (i) => t.request(() => {
      req.result = i >= keys.length ? null : {
        key: keys[i],
        get value() {
          if (t.idb.fail === 'value') throw new DOMException('cannot read', 'DataError');
          return structuredClone(t.idb.records.get(keys[i]));
        },
        continue: () => step(i + 1),
      };
      req.onsuccess?.();
    });
    step(0);
    return req;
  }
}

// The page's file system as far as the store uses it.
class FakeFileSystem {
  constructor(files = {}) {
    this.files = new Map(Object.entries(files).map(([p, b]) => [p, { bytes: b, mtime: 1000 }]));
  }
  readdir() {
    return ['.', '..', ...[...this.files.keys()].map((p) => p.slice(kFolder.length + 1))];
  }
  stat(p) {
    return { mode: 0o100644, mtime: new Date(this.files.get(p).mtime) };
  }
  readFile(p) {
    return new Uint8Array(this.files.get(p).bytes);
  }
  writeFile(p, bytes) {
    this.files.set(p, { bytes: new Uint8Array(bytes), mtime: Date.now() });
  }
  utime(p, _a, m) {
    this.files.get(p).mtime = m;
  }
}

const record = (bytes, extra = {}) => ({
  timestamp: new Date(5000), mode: 0o100644, contents: new Uint8Array(bytes), ...extra,
});

// Calls OP(done) and resolves with every error it was called with, a moment after
// its first call (a second call would show).
function outcome(op) {
  return new Promise((resolve) => {
    const calls = [];
    op((e) => {
      calls.push(e ?? null);
      if (calls.length === 1) setTimeout(() => resolve(calls), 20);
    });
  });
}

test('a store that fails calls back once with why, changes nothing, and the next one works', async () => {
  for (const fail of ['quota', 'request', 'put', 'transaction', 'open']) {
    const idb = new FakeIndexedDB({ [kDb]: record([1, 2, 3]) });
    const files = new FakeFileSystem({ [kDb]: new Uint8Array([9, 9]) });
    const store = brewhavenSavesStore(kFolder, idb, files);
    idb.fail = fail;
    const failed = await outcome((done) => store.store(done));
    assert.equal(failed.length, 1, `${fail}: one answer`);
    assert.ok(failed[0], `${fail}: an error`);
    assert.deepEqual([...idb.records.get(kDb).contents], [1, 2, 3], `${fail}: nothing written`);
    idb.fail = null;
    assert.deepEqual(await outcome((done) => store.store(done)), [null], `${fail}: the next one works`);
    assert.deepEqual([...idb.records.get(kDb).contents], [9, 9], fail);
  }
});

test('stored records of any shape load as files or are set aside, never written over', async () => {
  const saved = [1, 2, 3];
  const cases = [
    { name: 'as earlier builds stored it', value: record(saved), loads: true },
    { name: 'a mode of 0', value: record(saved, { mode: 0 }), loads: true },
    { name: 'a timestamp that is no date', value: record(saved, { timestamp: 'yesterday' }), loads: true },
    { name: 'a timestamp that is no time', value: record(saved, { timestamp: new Date(NaN) }), loads: true },
    { name: 'contents as an ArrayBuffer', value: { contents: new Uint8Array(saved).buffer }, loads: true },
    { name: 'contents as a plain array', value: { contents: saved }, loads: true },
    { name: 'contents as an array of no bytes', value: { contents: [1, 300, 'x'] }, loads: false },
    { name: 'contents as text', value: record([], { contents: 'not bytes' }), loads: false },
    { name: 'no contents', value: { timestamp: new Date(), mode: 0o100644 }, loads: false },
    { name: 'a number', value: 42, loads: false },
  ];
  for (const c of cases) {
    const idb = new FakeIndexedDB({ [kDb]: c.value, [`${kDb}.unreadable-1`]: 'an earlier one', '/elsewhere/x': 7 });
    const files = new FakeFileSystem();
    const store = brewhavenSavesStore(kFolder, idb, files);
    let aside;
    const loaded = await outcome((done) => store.load((e, moved) => { aside = moved; done(e); }));
    assert.deepEqual(loaded, [null], c.name);
    if (c.loads) {
      assert.deepEqual([...files.files.get(kDb).bytes], saved, c.name);
      assert.deepEqual(aside, [], c.name);
    } else {
      assert.ok(!files.files.has(kDb), c.name);
      assert.deepEqual(aside, [[kDb, `${kDb}.unreadable-2`]], c.name);
      assert.deepEqual(idb.records.get(`${kDb}.unreadable-2`), c.value, c.name);
    }
    // The game's fresh database is stored; what was set aside stays as it was.
    files.writeFile(kDb, new Uint8Array([7]));
    assert.deepEqual(await outcome((done) => store.store(done)), [null], c.name);
    assert.deepEqual([...idb.records.get(kDb).contents], [7], c.name);
    assert.equal(idb.records.get(`${kDb}.unreadable-1`), 'an earlier one', c.name);
    assert.equal(idb.records.get('/elsewhere/x'), 7, c.name);
    if (!c.loads) assert.deepEqual(idb.records.get(`${kDb}.unreadable-2`), c.value, c.name);
  }
});

test('a record that cannot even be read fails the load and stays', async () => {
  const idb = new FakeIndexedDB({ [kDb]: record([1]) });
  idb.fail = 'value';
  const store = brewhavenSavesStore(kFolder, idb, new FakeFileSystem());
  const [e] = await outcome((done) => store.load((err) => done(err)));
  assert.ok(e, 'an error, so the page stores nothing over it');
  assert.deepEqual([...idb.records.get(kDb).contents], [1]);
});
