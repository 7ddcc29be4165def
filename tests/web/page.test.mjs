// The browser build played in headless Chromium as a player would: the first
// visit's terms screen, the menu, a won level, a customer served by a drag,
// music, a reload that keeps the saved game, the terms links, and the picture
// tier the page picks for a frame height, which must be the game's.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  ConsoleLog, assetDir, centre, kSavesFolder, kWaitMs, launchBrowser, newPage, nextFrame, pageConfigJs,
  plantSave, poll, savesNotice, screenPixel, servePage, shownImages, startLevelFromMenu, tapDesign, toPage,
  topBar, viewport, waitForTree, winningSave,
} from './support.mjs';

// The cafe's ingredient table as the build exported it beside the assets.
const ingredients = JSON.parse(fs.readFileSync(path.join(assetDir, 'ingredients.json'), 'utf8'));

// Records every window.open and taps the sound on its way to the speakers.
function pageProbes() {
  window.__opened = [];
  window.open = (url) => {
    window.__opened.push(String(url));
    return null;
  };
  const taps = (window.__taps = []);
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const analyser = this.context.createAnalyser();
      analyser.fftSize = 2048;
      connect.call(this, analyser, ...rest);
      connect.call(analyser, target);
      taps.push(analyser);
      return target;
    }
    return connect.call(this, target, ...rest);
  };
  window.__loudness = () => {
    let peak = 0;
    for (const a of taps) {
      const samples = new Float32Array(a.fftSize);
      a.getFloatTimeDomainData(samples);
      for (const v of samples) peak = Math.max(peak, Math.abs(v));
    }
    return { taps: taps.length, peak, state: taps.length ? taps[0].context.state : 'none' };
  };
}

// The records of the page origin's saves: key to its contents (as text when it is
// text, else its length in bytes).
function storedRecords(page) {
  return page.evaluate(async (folder) => {
    const db = await new Promise((resolve, reject) => {
      const req = indexedDB.open(folder, 21);
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    });
    const all = await new Promise((resolve) => {
      const out = {};
      const req = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').openCursor();
      req.onsuccess = () => {
        const c = req.result;
        if (!c) return resolve(out);
        const v = c.value.contents;
        out[c.key] = typeof v === 'string' ? v : v.byteLength;
        c.continue();
      };
    });
    db.close();
    return all;
  }, kSavesFolder);
}

// Whether the main menu's notice board says progress cannot be saved.
const unsavedLineShown = (tree) => savesNotice(tree).includes('can\'t be saved here');

// Pairs of RGB values, drawn on the page and in the asset picture NAME, at the
// points of a grid (fractions of the page and of the picture, which fills the
// page) where the picture is flat, so that scaling cannot blur them.
async function flatPixels(page, base, name) {
  const shot = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (shot, url) => {
    const load = async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.naturalWidth;
      c.height = img.naturalHeight;
      c.getContext('2d').drawImage(img, 0, 0);
      const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      return (fx, fy) => {
        const x = Math.min(c.width - 1, Math.floor(fx * c.width));
        const y = Math.min(c.height - 1, Math.floor(fy * c.height));
        return Array.from(data.slice((y * c.width + x) * 4, (y * c.width + x) * 4 + 3));
      };
    };
    const drawn = await load(`data:image/png;base64,${shot}`);
    const picture = await load(url);
    const pairs = [];
    for (let fx = 0.05; fx < 1; fx += 0.1) {
      for (let fy = 0.05; fy < 1; fy += 0.1) {
        const here = picture(fx, fy);
        const flat = [-0.02, 0.02].every((d) => [picture(fx + d, fy), picture(fx, fy + d)]
          .every((p) => p.every((v, k) => Math.abs(v - here[k]) <= 4)));
        if (flat) pairs.push({ at: [fx, fy], drawn: drawn(fx, fy), picture: here });
      }
    }
    return pairs;
  }, shot, `${base}/__assets/${name}`);
}

// The first customer with an order showing, the stations that make it (in
// building order) and where the customer stands. The bubble's pictures lie
// inside its box; its customer stands about 73 to the right of it.
function firstOrder(tree) {
  const bubble = shownImages(tree, 'bh_bubble.png')[0];
  if (!bubble) return null;
  const [bx] = centre(bubble);
  const customers = shownImages(tree, (n) => /^rt_.*_tired\.png$/.test(n));
  if (!customers.length) return null;
  const customer = customers.reduce((a, b) => (Math.abs(centre(a)[0] - bx - 73) <= Math.abs(centre(b)[0] - bx - 73) ? a : b));
  const [x0, , w] = bubble.box;
  const shown = new Set(shownImages(tree, () => true)
    .filter((n) => n !== bubble && n.pos[1] > 190 && centre(n)[0] >= x0 && centre(n)[0] <= x0 + w)
    .map((n) => n.image));
  // Part by part, in the order the tray takes them; a cake's shelf is whichever of its
  // shelves the level shows.
  const stations = [];
  for (const part of ingredients.parts) {
    for (const row of ingredients.ingredients) {
      if (row.part !== part || !shown.has(row.frame)) continue;
      const station = row.station ?? row.shelves.find((s) => shownImages(tree, s).length);
      if (station) stations.push(station);
    }
  }
  return { stations, customer: centre(customer) };
}

let server;
let base;
let browser;
let closeBrowser;
let page;
let log;

before(async () => {
  ({ server, base } = await servePage());
  ({ browser, close: closeBrowser } = await launchBrowser());
  page = await newPage(browser);
  log = new ConsoleLog(page);
  await page.evaluateOnNewDocument(pageProbes);
  await plantSave(page, base, winningSave());
});

after(async () => {
  await closeBrowser?.();
  server?.close();
});

test('the first visit boots to the terms screen', async () => {
  await page.goto(`${base}/index.html?log-input`);
  await log.waitFor(/^scene Tos$/);
  // The scene is drawn in the frame that logs it; one more and it is on the screen.
  await nextFrame(page);
  // A 640-pixel-high page draws the medium pictures.
  const pairs = await flatPixels(page, base, 'medium/tos_c.png');
  assert.ok(pairs.length >= 10, `enough flat places in the picture (${pairs.length})`);
  for (const { at, drawn, picture } of pairs) {
    const off = Math.max(...drawn.map((v, k) => Math.abs(v - picture[k])));
    assert.ok(off <= 12, `pixel at ${at}: drawn ${drawn} vs picture ${picture}`);
  }
});

test('a click accepts the terms and the main menu opens', async () => {
  const from = log.lines.length;
  await tapDesign(page, [440, 150]);
  await log.waitFor(/^scene MainMenuScreen$/, kWaitMs, from);
  assert.deepEqual(await page.evaluate(() => window.__opened), [], 'accepting opens no page');
});

test('music plays once the player has clicked', async () => {
  const loud = await poll(() => page.evaluate(() => window.__loudness()), (l) => l.peak >= 0.01);
  assert.ok(loud.taps > 0, 'the sound reaches the speakers');
  assert.equal(loud.state, 'running');
  assert.ok(loud.peak >= 0.01, `the output is not silent (peak ${loud.peak})`);
});

// From the main menu, taps Start and then Continue and waits for the level;
// returns where the log stood before Continue was tapped.
const continueSavedRun = () => startLevelFromMenu(page, log, 'bh_menu_cont.png');

test('continuing the saved run wins its level and stores the next one', async () => {
  const from = await continueSavedRun();
  await log.waitFor(/^scene ResultsScreen$/, kWaitMs, from);
  const next = log.lines.length;
  await log.waitFor(/^scene GameplayScene$/, kWaitMs, next);
  await waitForTree(page, (t) => topBar(t)[3] === '3', kWaitMs, 'level 3 on the top bar');
  const stored = await poll(() => page.evaluate(() => Module._brewhaven_saves_stored()), (n) => n >= 1);
  assert.ok(stored >= 1, 'the saved game reaches the browser storage');
});

test('a customer is served by a drag', async () => {
  // The first customer walks in and shows an order bubble.
  const tree = await waitForTree(page, (t) => firstOrder(t) && t, kWaitMs, 'a customer with an order');
  const order = firstOrder(tree);
  const before = topBar(tree);
  for (const station of order.stations) {
    const item = shownImages(tree, station)[0];
    assert.ok(item, `station ${station} is on the counter`);
    await tapDesign(page, centre(item));
  }
  const [tx, ty] = await toPage(page, [281, 115]);
  const [cx, cy] = await toPage(page, order.customer);
  await page.mouse.move(tx, ty);
  await page.mouse.down();
  await page.mouse.move(tx + 4, ty + 4);
  await page.mouse.move(cx, cy, { steps: 8 });
  await page.mouse.up();
  const after = await waitForTree(page, (t) => {
    const bar = topBar(t);
    return bar[1] !== before[1] && bar;
  }, kWaitMs, 'the score to change');
  assert.ok(Number(after[1]) > Number(before[1]), `score ${before[1]} -> ${after[1]}`);
  assert.equal(after[2], '2x', 'a correct serve raises the multiplier');
});

test('a reload keeps the saved game: no terms, and Continue finds the level', async () => {
  const from = log.lines.length;
  await page.reload();
  await log.waitFor(/^scene MainMenuScreen$/, kWaitMs, from);
  const scenes = log.lines.slice(from).filter((l) => l.startsWith('scene '));
  assert.deepEqual(scenes, ['scene SplashScreen', 'scene MainMenuScreen']);
  await continueSavedRun();
  const bar = await waitForTree(page, (t) => topBar(t).length === 5 && topBar(t), kWaitMs, 'the top bar');
  assert.equal(bar[3], '3', 'the level after the won one');
});

test('a level follows the page size edge to edge, laid out as it was', async () => {
  await page.setViewport({ width: 1200, height: 540 });
  try {
    // The level laid out in the 960 x 640 frame's 480 x 320 units keeps them: the view
    // shows all 320 units high, 540 / 320 page pixels a unit, its centre in the middle.
    const corner = await poll(() => toPage(page, [0, 320]), (c) => c && Math.abs(c[0] - 195) <= 0.5);
    assert.deepEqual(corner.map(Math.round), [195, 0]);
    assert.deepEqual((await toPage(page, [240, 160])).map(Math.round), [600, 270]);
    // The game has taken the new size; a frame drawn after that shows the backdrop
    // out to the page's edge.
    await nextFrame(page);
    const side = await screenPixel(page, { x: 0, y: 200, width: 100, height: 100 }, 50, 50);
    assert.notDeepEqual(side, [0, 0, 0], 'the backdrop reaches the side of the page');
  } finally {
    await page.setViewport(viewport);
  }
});

test('the page picks the picture tier the game\'s launch picks, at every frame height', async () => {
  // Whole and half device pixels, across the heights of phones to large desktops.
  const heights = Array.from({ length: 4401 }, (_, i) => 200 + i / 2);
  const launch = execFileSync('node', ['--no-experimental-fetch', pageConfigJs, '--tiers', ...heights.map(String)],
    { encoding: 'utf8' }).trim().split('\n');
  const context = await browser.createBrowserContext();
  try {
    const fresh = await newPage(context);
    await fresh.goto(`${base}/index.html`, { waitUntil: 'domcontentloaded' });
    const { picked, tiers } = await fresh.evaluate((heights) => ({
      picked: heights.map((h) => tierFor(h).name), tiers: kConfig.tiers.map((t) => t.name),
    }), heights);
    assert.deepEqual([...new Set(launch)], tiers, 'the heights cross every tier, in order');
    const wrong = heights.map((h, i) => `${h}: page ${picked[i]}, launch ${launch[i]}`)
      .filter((_, i) => picked[i] !== launch[i]);
    assert.deepEqual(wrong, []);
  } finally {
    await context.close();
  }
});

test('the terms links open only https addresses, in a new tab', async () => {
  // A first visit in a fresh profile, embedded with one plain-http link setting.
  const context = await browser.createBrowserContext();
  try {
    const fresh = await newPage(context);
    const freshLog = new ConsoleLog(fresh);
    await fresh.evaluateOnNewDocument(pageProbes);
    await fresh.evaluateOnNewDocument(() => {
      window.brewhavenEnv = {
        BREWHAVEN_TOS_URL: 'http://cafe.example/tos',
        BREWHAVEN_PRIVACY_URL: 'https://cafe.example/privacy',
      };
    });
    await fresh.goto(`${base}/index.html?log-input`);
    await freshLog.waitFor(/^scene Tos$/);
    // The terms screen writes no line of its own for an open: the tab the page opens tells.
    const opened = () => fresh.evaluate(() => window.__opened);
    await tapDesign(fresh, [380, 100]);
    await poll(opened, (o) => o.length >= 1);
    await tapDesign(fresh, [380, 200]);
    assert.deepEqual(await poll(opened, (o) => o.length >= 2),
      ['https://brewhaven.example/terms', 'https://cafe.example/privacy']);
    assert.ok(freshLog.lines.some((l) => /BREWHAVEN_TOS_URL is not an absolute https address/.test(l)));
  } finally {
    await context.close();
  }
});

test('a finger accepts the terms, and hiding the page stores that at once', async () => {
  const context = await browser.createBrowserContext();
  try {
    const fresh = await newPage(context);
    await fresh.setViewport({ ...viewport, hasTouch: true });
    const freshLog = new ConsoleLog(fresh);
    await fresh.goto(`${base}/index.html?log-input`);
    await freshLog.waitFor(/^scene Tos$/);
    const [ax, ay] = await toPage(fresh, [440, 150]);
    await fresh.touchscreen.tap(ax, ay);
    await freshLog.waitFor(/^touch ended 440 150$/);
    await freshLog.waitFor(/^scene MainMenuScreen$/);
    // The browser's mouse events made from the touch do not press a second time.
    assert.deepEqual(freshLog.lines.filter((l) => l.startsWith('touch ')), ['touch began 440 150', 'touch ended 440 150']);
    const before = await fresh.evaluate(() => Module._brewhaven_saves_stored());
    // Another tab in front hides the game's page.
    const other = await newPage(context);
    await other.bringToFront();
    const stored = await poll(() => fresh.evaluate(() => Module._brewhaven_saves_stored()), (n) => n > before);
    assert.ok(stored > before, 'the hidden page stores the saves');
    await fresh.bringToFront();
    const from = freshLog.lines.length;
    await fresh.reload();
    await freshLog.waitFor(/^scene MainMenuScreen$/, kWaitMs, from);
    assert.ok(!freshLog.lines.slice(from).includes('scene Tos'), 'the terms are not asked again');
  } finally {
    await context.close();
  }
});

// Makes the page's IndexedDB refuse saves on command (window.__refuseSaves): 'abort'
// aborts each readwrite transaction, as a full quota does at its commit; 'throw'
// makes each put throw, as a value the browser cannot keep does.
function refusingStorage() {
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (names, mode, ...rest) {
    const t = transaction.call(this, names, mode, ...rest);
    if (mode === 'readwrite' && window.__refuseSaves === 'abort') setTimeout(() => t.abort(), 0);
    return t;
  };
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    if (window.__refuseSaves === 'throw') throw new DOMException('the browser cannot keep this', 'DataCloneError');
    return put.apply(this, args);
  };
}

test('a save the browser refuses says so once, shows the notice, and the next save tries again', async () => {
  for (const how of ['abort', 'throw']) {
    const context = await browser.createBrowserContext();
    try {
      const fresh = await newPage(context);
      const freshLog = new ConsoleLog(fresh);
      await fresh.evaluateOnNewDocument(refusingStorage);
      await fresh.goto(`${base}/index.html?log-input`);
      await freshLog.waitFor(/^scene Tos$/);
      await tapDesign(fresh, [440, 150]);
      await freshLog.waitFor(/^scene MainMenuScreen$/);
      await waitForTree(fresh, (t) => shownImages(t, 'bh_menu_start.png').length > 0, kWaitMs, 'the menu');
      await fresh.evaluate((how) => { window.__refuseSaves = how; }, how);
      await fresh.keyboard.press('m');
      await freshLog.waitFor(/^saves: cannot store the saved game in the browser/);
      await fresh.keyboard.press('m');
      // The menu says so from the next time it is shown: there and back from About.
      const about = await waitForTree(fresh, (t) => shownImages(t, 'bh_menu_about.png')[0], kWaitMs, 'About');
      await tapDesign(fresh, centre(about));
      const back = await waitForTree(fresh, (t) => shownImages(t, 'btn_back_up.png')[0], kWaitMs, 'the way back');
      await tapDesign(fresh, centre(back));
      await waitForTree(fresh, unsavedLineShown, kWaitMs, `${how}: the notice that progress will not be kept`);
      const refused = freshLog.lines.filter((l) => l.startsWith('saves: cannot store'));
      assert.equal(refused.length, 1, `${how}: one line for a row of refused saves`);

      await fresh.evaluate(() => { window.__refuseSaves = ''; });
      const stored = await fresh.evaluate(() => Module._brewhaven_saves_stored());
      await fresh.keyboard.press('m');
      await freshLog.waitFor(/^saves: the saved game is stored in the browser again$/);
      assert.ok(await fresh.evaluate(() => Module._brewhaven_saves_stored()) > stored, how);
      await waitForTree(fresh, (t) => !unsavedLineShown(t), kWaitMs, `${how}: the notice to go`);
    } finally {
      await context.close();
    }
  }
});

test('a stored save of a damaged shape loads when its bytes are whole, else is set aside', async () => {
  const bytes = winningSave('set int app_installed 1\n');
  for (const shape of ['mode 0', 'timestamp text', 'contents text']) {
    const context = await browser.createBrowserContext();
    try {
      const fresh = await newPage(context);
      const freshLog = new ConsoleLog(fresh);
      await plantSave(fresh, base, bytes, shape);
      await fresh.goto(`${base}/index.html?log-input`);
      const whole = shape !== 'contents text';
      await freshLog.waitFor(whole ? /^scene MainMenuScreen$/ : /^scene Tos$/);
      if (whole) {
        await waitForTree(fresh, (t) => shownImages(t, 'bh_menu_start.png').length > 0, kWaitMs, 'the menu');
        await fresh.keyboard.press('m');
      } else {
        assert.ok(freshLog.lines.some((l) => l.startsWith('saves: the stored record /brewhaven-saves/settings.db ' +
          'is no file the game can read; kept it as /brewhaven-saves/settings.db.unreadable-1')), shape);
        await tapDesign(fresh, [440, 150]);
        // The player is told why the game starts anew.
        await freshLog.waitFor(/^scene MainMenuScreen$/);
        await waitForTree(fresh, (t) => savesNotice(t).includes('was damaged'), kWaitMs, `${shape}: the notice`);
      }
      await poll(() => fresh.evaluate(() => Module._brewhaven_saves_stored()), (n) => n >= 1);
      const records = await storedRecords(fresh);
      assert.ok(records[`${kSavesFolder}/settings.db`] > 0, `${shape}: the game's save is stored`);
      if (!whole) assert.equal(records[`${kSavesFolder}/settings.db.unreadable-1`], 'not bytes', shape);
      assert.ok(!freshLog.lines.some((l) => l.startsWith('pageerror')), `${shape}: ${freshLog.lines.join('\n')}`);
    } finally {
      await context.close();
    }
  }
});
