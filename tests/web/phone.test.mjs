// The page as a phone player meets it, in headless Chromium with a phone's
// screen and touch: the first download, what it costs and the order its packs
// come in, a screen that waits for its pictures, an upright phone, a level of
// either game turned upright or hidden behind another tab, LEVEL UP! running out
// upright, the installable page that starts without a network, saves that
// survive the browser quitting (also killed on LEVEL UP!), the loading screen,
// failed downloads, a browser that keeps no saves, two tabs (the second told so
// on its menu, and taking the saves over once the first has closed), an upload
// of index.html alone, and the sound button that stands for the desktop's mute key.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  centre, ConsoleLog, countTraffic, hashedFile, kWaitMs, launchBrowser, newPage, nextFrame, nodes, pageConfig,
  pageDir, pageView, phone, plainName, plantSave, playFirstLevel, playFirstMinigameLevel, poll, savesNotice,
  sceneTree, screenPixel, screenshotPixels, servePage, shownImages, sleep, startLevelFromMenu, tapDesign, toPage,
  topBar, waitForTree, winningSave,
} from './support.mjs';
import { createPageServer } from '../../platform/web/serve.mjs';

// Bytes over the wire a first visit may cost: a phone's, and a desktop's. The phone's
// grew from 4.0 MB with the backdrops' margins for wide and square screens and the
// pictures that answer a player's taps (4.04 MB).
const kPhoneBytes = 4.1e6;
const kDesktopBytes = 6e6;
// What a phone fetches before its first frame: the program and the first pack
// of its tier (the rest of its kPhoneBytes comes while the game plays).
const kPhoneFirstFrameBytes = 1.7e6;

let server;
let base;
let browser;
let closeBrowser;

before(async () => {
  ({ server, base } = await servePage());
  ({ browser, close: closeBrowser } = await launchBrowser());
});

after(async () => {
  await closeBrowser?.();
  server?.close();
});

// A fresh profile's tab of OWNER shaped as VIEW, its console and its traffic.
async function freshTab(owner, view) {
  const page = await newPage(owner);
  await page.setViewport(view);
  return { page, log: new ConsoleLog(page), traffic: await countTraffic(page) };
}

// Runs PLAY with a fresh profile's tab shaped as VIEW (see freshTab), then closes
// the profile.
async function inFreshProfile(view, play) {
  const context = await browser.createBrowserContext();
  try {
    return await play(await freshTab(context, view));
  } finally {
    await context.close();
  }
}

// The picture packs a visit asked for.
const tierPacks = (traffic) => traffic.urls.map(plainName).filter((n) => /^tier-.*\.data$/.test(n));
// The packs of picture tier TIER, in the order a page loads them.
const packsOf = (tier) => ['start', 'opening', 'rest'].map((p) => `tier-${tier}-${p}.data`);

// How the turn board shows: on screen or not, its picture, and the share of the
// page its drawn picture covers.
const turnBoard = (page) => page.evaluate(() => {
  const img = document.getElementById('turn-picture');
  const shown = getComputedStyle(document.getElementById('turn')).display !== 'none';
  if (!shown || !img.naturalWidth) return { shown, src: img.src, share: 0 };
  const r = img.getBoundingClientRect();
  const scale = Math.min(r.width / img.naturalWidth, r.height / img.naturalHeight);
  const share = (img.naturalWidth * scale * img.naturalHeight * scale) / (innerWidth * innerHeight);
  return { shown, src: img.src, share };
});

// The size of the game's frame on the page in CSS pixels: the lit span of the
// middle row and of the middle column of a screenshot.
async function litFrame(page) {
  const shot = await screenshotPixels(page);
  return shot.evaluate((s) => {
    const lit = (x, y) => s.data.slice((y * s.width + x) * 4, (y * s.width + x) * 4 + 3).some((v) => v > 8);
    const span = (n, at) => {
      let first = -1;
      let last = -1;
      for (let i = 0; i < n; i++) if (at(i)) { if (first < 0) first = i; last = i; }
      return first < 0 ? 0 : last - first + 1;
    };
    const density = s.width / innerWidth;
    return {
      width: span(s.width, (x) => lit(x, s.height >> 1)) / density,
      height: span(s.height, (y) => lit(s.width >> 1, y)) / density,
    };
  });
}

test('an upright first visit shows the turn board and starts nothing; turned, the game starts in a frame that fills the screen, from one picture set', async () => {
  await inFreshProfile(phone(false), async ({ page, log, traffic }) => {
    await page.goto(`${base}/index.html?log-input`);
    // The program arrives while the phone is upright.
    await poll(async () => traffic.urls.filter((u) => ['index.wasm', 'index.js'].includes(plainName(u))).length, (n) => n === 2);
    const board = await poll(() => turnBoard(page), (b) => b.share > 0);
    assert.ok(board.shown, 'the turn board is on the screen');
    assert.equal(plainName(board.src), 'turn-large.png', 'the board of the tier the phone draws');
    assert.ok(board.share >= 0.6, `the board covers most of the screen (${board.share})`);
    await sleep(500);
    assert.deepEqual(log.lines.filter((l) => l.startsWith('scene ')), [], 'no scene starts');
    assert.deepEqual(tierPacks(traffic), [], 'no pictures are fetched before the phone is turned');

    await page.setViewport(phone(true));
    await log.waitFor(/^scene Tos$/);
    await nextFrame(page);
    assert.equal((await turnBoard(page)).shown, false, 'the board is gone');
    const frame = await litFrame(page);
    assert.ok(Math.abs(frame.width - 844) <= 2 || Math.abs(frame.height - 390) <= 2,
      `the frame fills the screen's width or height (${frame.width} x ${frame.height})`);
    assert.ok(frame.width > frame.height, 'a landscape frame');
    await poll(async () => tierPacks(traffic).length, (n) => n === 3);
    assert.deepEqual(tierPacks(traffic), packsOf('large'), 'one picture set');
    assert.ok(traffic.bytes <= kPhoneBytes, `the first visit costs ${traffic.bytes} bytes`);
  });
});

// Of the screenshot's four edge lines, the smallest share of pixels that are not black.
async function litEdges(page) {
  const shot = await screenshotPixels(page);
  return shot.evaluate((s) => {
    const lit = (x, y) => s.data.slice((y * s.width + x) * 4, (y * s.width + x) * 4 + 3).some((v) => v > 8);
    const share = (n, at) => { let k = 0; for (let i = 0; i < n; i++) if (at(i)) k++; return k / n; };
    return Math.min(share(s.width, (x) => lit(x, 0)), share(s.width, (x) => lit(x, s.height - 1)),
      share(s.height, (y) => lit(0, y)), share(s.height, (y) => lit(s.width - 1, y)));
  });
}

// The dark pixels inside NODE's box on the page: the strokes of the digits it draws.
async function darkPixelsIn(page, node) {
  const [x, y, w, h] = node.box;
  const [left, top] = await toPage(page, [x, y + h]);
  const [right, bottom] = await toPage(page, [x + w, y]);
  const shot = await screenshotPixels(page, { x: left, y: top, width: right - left, height: bottom - top });
  return shot.evaluate((s) => {
    let dark = 0;
    for (let i = 0; i < s.width * s.height; i++) if (s.data.slice(i * 4, i * 4 + 3).every((v) => v < 90)) dark++;
    return dark;
  });
}

const kShapes = [
  phone(true),
  { ...phone(true), width: 800, height: 360 },
  { ...phone(true), width: 932, height: 430 },
  { width: 2560, height: 1080, deviceScaleFactor: 1 },
];

for (const shape of kShapes) {
  const name = `${shape.width} x ${shape.height}`;
  test(`at ${name} the terms and a minigame level fill the screen, and the counters are drawn`, async () => {
    await inFreshProfile(shape, async ({ page, log }) => {
      await page.goto(`${base}/index.html?log-input`);
      await log.waitFor(/^scene Tos$/);
      await sleep(300);
      await nextFrame(page);
      const view = await pageView(page);
      assert.deepEqual(view.pixels, [shape.width, shape.height], 'the game draws over the whole page');
      assert.ok(view.visible[0] >= 480 - 1e-3 && view.visible[1] >= 270 - 1e-3, `it shows ${view.visible}`);
      assert.ok((await litEdges(page)) >= 0.95, 'no black band along an edge of the terms');
      await playFirstMinigameLevel(page, log);
      await sleep(500);
      await nextFrame(page);
      assert.ok((await litEdges(page)) >= 0.95, 'no black band along an edge of the level');
      const counters = nodes(await sceneTree(page), (n) => n.shown && n.type === 'atlas-label');
      assert.ok(counters.length >= 2, 'the level shows its counters');
      for (const c of counters) assert.ok((await darkPixelsIn(page, c)) > 0, `counter ${c.text} is drawn`);
    });
  });

  test(`at ${name} the main menu and a cafe level fill the screen, the menu's buttons on it`, async () => {
    await inFreshProfile(shape, async ({ page, log }) => {
      await page.goto(`${base}/index.html?log-input`);
      await log.waitFor(/^scene Tos$/);
      await tapDesign(page, [440, 150]);
      await waitForTree(page, (t) => shownImages(t, 'bh_menu_start.png')[0], kWaitMs, 'the start button');
      await sleep(500);
      await nextFrame(page);
      const view = await pageView(page);
      assert.deepEqual(view.pixels, [shape.width, shape.height], 'the game draws over the whole page');
      assert.ok(view.visible[0] >= 480 - 1e-3 && view.visible[1] >= 270 - 1e-3, `it shows ${view.visible}`);
      assert.ok((await litEdges(page)) >= 0.95, 'no black band along an edge of the main menu');
      const [ox, oy] = view.origin;
      const [vw, vh] = view.visible;
      const slack = 1 / view.scale;
      const buttons = nodes(await sceneTree(page), (n) => n.shown && n.type === 'menu-item');
      assert.ok(buttons.length >= 5, 'the menu shows its four buttons and the sound button');
      for (const { box: [x, y, w, h], children } of buttons) {
        const what = children[0]?.image;
        assert.ok(x >= ox - slack && y >= oy - slack && x + w <= ox + vw + slack && y + h <= oy + vh + slack,
          `${what} at ${[x, y, w, h]} lies on the screen from ${view.origin} over ${view.visible}`);
      }
      await startLevelFromMenu(page, log, 'bh_menu_normal.png');
      await sleep(500);
      await nextFrame(page);
      assert.ok((await litEdges(page)) >= 0.95, 'no black band along an edge of the level');
    });
  });
}

test('a desktop\'s first visit fetches one picture set within its budget', async () => {
  await inFreshProfile({ width: 1920, height: 1080 }, async ({ page, log, traffic }) => {
    await page.goto(`${base}/index.html?log-input`);
    await log.waitFor(/^scene Tos$/);
    await poll(async () => tierPacks(traffic).length, (n) => n === 3);
    assert.deepEqual(tierPacks(traffic), packsOf('large'));
    assert.ok(traffic.bytes <= kDesktopBytes, `the first visit costs ${traffic.bytes} bytes`);
  });
});

// The levels a phone may turn upright: how a fresh profile reaches one, and what
// shows once it is paused.
const kLevels = [
  { game: 'cafe', scene: 'GameplayScene', play: playFirstLevel,
    paused: (t) => nodes(t, (n) => n.shown && n.text === 'RESUME')[0] },
  { game: 'minigame', scene: 'EGGameplayScene', play: playFirstMinigameLevel,
    paused: (t) => shownImages(t, 'button_resume.png')[0] },
];

for (const level of kLevels) {
  test(`a ${level.game} level turned upright pauses under the turn board and shows its pause overlay when turned back`, async () => {
    await inFreshProfile(phone(true), async ({ page, log }) => {
      await page.goto(`${base}/index.html?log-input`);
      await level.play(page, log);
      assert.equal(level.paused(await waitForTree(page, (t) => t)), undefined, 'the level plays');
      await page.setViewport(phone(false));
      await waitForTree(page, level.paused, kWaitMs, 'the pause overlay');
      assert.ok((await turnBoard(page)).shown, 'the turn board covers the paused level');
      await page.setViewport(phone(true));
      await poll(() => turnBoard(page), (b) => !b.shown);
      await nextFrame(page);
      assert.ok(level.paused(await waitForTree(page, (t) => t)), 'the level is still paused, its overlay showing');
      assert.equal(log.lines.filter((l) => l.startsWith('scene ')).at(-1), `scene ${level.scene}`);
    });
  });
}

for (const level of kLevels) {
  test(`a ${level.game} level in a tab hidden behind another comes back paused`, async () => {
    await inFreshProfile(phone(true), async ({ page, log }) => {
      await page.goto(`${base}/index.html?log-input`);
      await level.play(page, log);
      assert.equal(level.paused(await waitForTree(page, (t) => t)), undefined, 'the level plays');
      const other = await newPage(page.browserContext());
      await other.goto(`${base}/__blank`);
      await other.bringToFront();
      await poll(() => page.evaluate(() => document.visibilityState), (v) => v === 'hidden');
      await sleep(500);
      await page.bringToFront();
      await nextFrame(page);
      assert.ok(level.paused(await waitForTree(page, (t) => t)), 'the level waits on its pause overlay');
      await other.close();
    });
  });
}

// A saved run whose level is won at once, continued from a fresh profile's menu
// (the terms accepted first); returns where LOG stood as the level was asked for.
async function continueWinningRun(page, log) {
  await plantSave(page, base, winningSave());
  await page.goto(`${base}/index.html?log-input`);
  await log.waitFor(/^scene Tos$/);
  await tapDesign(page, [440, 150]);
  return startLevelFromMenu(page, log, 'bh_menu_cont.png');
}

test('held upright as LEVEL UP! runs out, the next level opens paused and stays paused when turned back', async () => {
  await inFreshProfile(phone(true), async ({ page, log }) => {
    const from = await continueWinningRun(page, log);
    await log.waitFor(/^scene ResultsScreen$/, kWaitMs, from);
    const results = log.lines.length;
    await page.setViewport(phone(false));
    await log.waitFor(/^scene GameplayScene$/, kWaitMs, results);
    const paused = kLevels[0].paused;
    const opened = await waitForTree(page, (t) => paused(t) && t, kWaitMs, 'the pause overlay');
    assert.equal(topBar(opened)[4], '180.0', 'the clock has not run');
    await sleep(1000);
    assert.equal(topBar(await sceneTree(page))[4], '180.0', 'the clock stands still under the turn board');
    await page.setViewport(phone(true));
    await poll(() => turnBoard(page), (b) => !b.shown);
    await nextFrame(page);
    assert.ok(paused(await sceneTree(page)), 'the level waits on its pause overlay');
  });
});

test('the browser killed one frame into LEVEL UP! continues at the next level', async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brewhaven-profile-'));
  try {
    let session = await launchBrowser(profile);
    try {
      const page = await newPage(session.browser);
      const log = new ConsoleLog(page);
      const from = await continueWinningRun(page, log);
      await log.waitFor(/^scene ResultsScreen$/, kWaitMs, from);
      await nextFrame(page);
      const chromium = session.browser.process();
      const gone = new Promise((resolve) => chromium.once('exit', resolve));
      chromium.kill('SIGKILL');
      await gone;
    } catch (e) {
      await session.close();
      throw e;
    }
    session = await launchBrowser(profile);
    try {
      const page = await newPage(session.browser);
      const log = new ConsoleLog(page);
      await page.goto(`${base}/index.html?log-input`);
      await log.waitFor(/^scene MainMenuScreen$/);
      await startLevelFromMenu(page, log, 'bh_menu_cont.png');
      const bar = await waitForTree(page, (t) => topBar(t).length === 5 && topBar(t), kWaitMs, 'the top bar');
      assert.equal(bar[3], '3', 'the level after the won one');
    } finally {
      await session.close();
    }
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a screen that is not a level is laid out again when the page changes shape', async () => {
  await inFreshProfile(phone(true), async ({ page, log }) => {
    await page.goto(`${base}/index.html?log-input`);
    await log.waitFor(/^scene Tos$/);
    await tapDesign(page, [440, 150]);
    await log.waitFor(/^scene MainMenuScreen$/);
    const from = log.lines.length;
    await page.setViewport({ ...phone(true), width: 800, height: 600 });
    await log.waitFor(/^scene MainMenuScreen$/, kWaitMs, from);
    await nextFrame(page);
    const frame = await litFrame(page);
    assert.ok(Math.abs(frame.width - 800) <= 2 && Math.abs(frame.height - 600) <= 2,
      `the menu fills the new shape (${frame.width} x ${frame.height})`);
  });
});

// The picture packs' files the page's offline copy holds.
const offlinePacks = (page) => page.evaluate(async () => {
  let n = 0;
  for (const name of await caches.keys()) {
    n += (await (await caches.open(name)).keys()).filter((r) => /\/tier-/.test(r.url)).length;
  }
  return n;
});

test('the manifest lists its icons, the worker keeps the page, and without a network a reload starts the game with every picture', async () => {
  // A server of its own, stopped halfway: the network really is gone.
  const own = await servePage();
  const context = await browser.createBrowserContext();
  try {
    const { page, log } = await freshTab(context, phone(true));
    await page.goto(`${own.base}/index.html?log-input`);
    await log.waitFor(/^scene Tos$/);
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    const icons = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
      const img = new Image();
      img.src = icon.src;
      await img.decode();
      return `${img.naturalWidth}x${img.naturalHeight} ${icon.sizes} ${icon.purpose}`;
    })), manifest.icons);
    assert.deepEqual(icons, ['192x192 192x192 any', '512x512 512x512 any', '512x512 512x512 maskable']);

    await page.evaluate(() => navigator.serviceWorker.ready);
    let from = log.lines.length;
    await page.reload();
    await log.waitFor(/^scene SplashScreen$/, kWaitMs, from);
    assert.ok(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)), 'the worker controls the page');

    // Every picture pack has arrived and is kept.
    await poll(() => page.evaluate(() => Module._brewhaven_files_on_their_way()), (n) => n === 0);
    assert.equal(await poll(() => offlinePacks(page), (n) => n === 6), 6);

    own.server.closeAllConnections();
    await new Promise((resolve) => own.server.close(resolve));
    from = log.lines.length;
    await page.reload();
    await log.waitFor(/^scene SplashScreen$/, kWaitMs, from);
    assert.equal(await poll(() => page.evaluate(() => Module._brewhaven_files_on_their_way()), (n) => n === 0), 0,
      'every picture is there without a network');
    assert.equal(await page.$('#loading.failed'), null, 'no download failed');
  } finally {
    await context.close();
    own.server.close();
  }
});

// Makes the page folder DIR another build of the page: its program's script
// changed by a comment under its new hashed name, the page and its worker naming
// that build (their compressed copies, now stale, gone). Returns the new build's name.
function makeAnotherBuild(dir) {
  const sha = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
  const config = pageConfig(dir);
  const old = config.program.script;
  const script = Buffer.concat([fs.readFileSync(path.join(dir, old)), Buffer.from('\n// another build\n')]);
  const name = old.replace(/\.[0-9a-f]{8}\.js$/, `.${sha(script).slice(0, 8)}.js`);
  fs.writeFileSync(path.join(dir, name), script);
  const build = sha(config.build).slice(0, 16);
  const sizes = { ...config.sizes, [name]: script.length };
  delete sizes[old];
  const next = {
    ...config, build, sizes, program: { ...config.program, script: name },
    files: { ...config.files, 'index.js': name }, loaded: config.loaded.map((n) => (n === old ? name : n)),
  };
  const rewrite = (file, edit) => {
    fs.writeFileSync(path.join(dir, file), edit(fs.readFileSync(path.join(dir, file), 'utf8')));
    for (const ext of ['.br', '.gz']) fs.rmSync(path.join(dir, file + ext), { force: true });
  };
  const withConfig = (text) => text.replace(/var kConfig = \{.*\};\n/, () => `var kConfig = ${JSON.stringify(next)};\n`);
  rewrite('index.html', withConfig);
  rewrite('sw.js', (text) => {
    const hashes = JSON.parse(/var kHashes = (\{.*\});\n/.exec(text)[1]);
    delete hashes[old];
    hashes[name] = sha(script);
    return withConfig(text).replace(/var kHashes = \{.*\};\n/, () => `var kHashes = ${JSON.stringify(hashes)};\n`);
  });
  return build;
}

test('an upload of index.html alone never mixes two builds; once finished the new build runs, and offline too', async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'brewhaven-upload-'));
  const served = path.join(scratch, 'served');
  const upload = path.join(scratch, 'new');
  fs.cpSync(pageDir, served, { recursive: true });
  fs.cpSync(pageDir, upload, { recursive: true });
  const newBuild = makeAnotherBuild(upload);
  const host = createPageServer(served);
  await new Promise((resolve) => host.listen(0, '127.0.0.1', resolve));
  const at = `http://127.0.0.1:${host.address().port}/index.html?log-input`;
  const context = await browser.createBrowserContext();
  try {
    const { page, log } = await freshTab(context, phone(true));
    const build = () => page.evaluate(() => kBuild);
    // What the device keeps: the caches and the files in each.
    const kept = () => page.evaluate(async () => Promise.all((await caches.keys()).map(async (n) => [
      n, (await (await caches.open(n)).keys()).map((k) => new URL(k.url).pathname.split('/').pop())])));
    await page.goto(at);
    await log.waitFor(/^scene Tos$/);
    const oldBuild = await build();
    await poll(kept, (c) => c.length === 1 && c[0][1].some((n) => /^tier-large-/.test(n)));

    // The new page is up, its files are not: the page says it could not load, and
    // runs nothing of the old build under the new one's names.
    for (const ext of ['', '.br', '.gz']) fs.rmSync(path.join(served, 'index.html' + ext), { force: true });
    fs.copyFileSync(path.join(upload, 'index.html'), path.join(served, 'index.html'));
    let from = log.lines.length;
    await page.reload();
    await page.waitForSelector('#loading.failed #retry', { visible: true });
    assert.equal(await build(), newBuild);
    assert.ok(!log.lines.slice(from).some((l) => l.startsWith('scene ')), 'nothing of the old build ran');

    // The upload finishes: the new build runs, and its worker keeps all of it, the
    // picture packs this phone uses among it, in place of the old build.
    fs.cpSync(upload, served, { recursive: true });
    for (const ext of ['.br', '.gz']) fs.rmSync(path.join(served, 'sw.js' + ext), { force: true });
    from = log.lines.length;
    await page.reload();
    await log.waitFor(/^scene (Tos|MainMenuScreen)$/, kWaitMs, from);
    assert.equal(await build(), newBuild);
    const config = pageConfig(upload);
    const tier = config.tiers.find((t) => t.name === 'large');
    const whole = [...config.loaded, ...config.pages.filter((n) => n !== './'),
      ...tier.packs.flatMap((p) => [p.script, p.data])];
    const caches = await poll(kept, (c) => c.length === 1 && c[0][0] === `brewhaven-${newBuild}` &&
      whole.every((n) => c[0][1].includes(n)));
    assert.deepEqual(caches.map((c) => c[0]), [`brewhaven-${newBuild}`], `the old build ${oldBuild} is dropped`);
    assert.deepEqual(whole.filter((n) => !caches[0][1].includes(n)), [], 'the whole new build is kept');

    // Without a network it starts from what the device keeps: the new build.
    host.closeAllConnections();
    await new Promise((resolve) => host.close(resolve));
    from = log.lines.length;
    await page.reload();
    await log.waitFor(/^scene (Tos|MainMenuScreen)$/, kWaitMs, from);
    assert.equal(await build(), newBuild);
  } finally {
    await context.close();
    host.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});

test('the browser quit right after the terms are accepted opens again on the main menu', async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brewhaven-profile-'));
  try {
    let session = await launchBrowser(profile);
    try {
      const page = await newPage(session.browser);
      const log = new ConsoleLog(page);
      await page.goto(`${base}/index.html?log-input`);
      await log.waitFor(/^scene Tos$/);
      await tapDesign(page, [440, 150]);
      await log.waitFor(/^scene MainMenuScreen$/);
    } finally {
      await session.close();
    }
    session = await launchBrowser(profile);
    try {
      const page = await newPage(session.browser);
      const log = new ConsoleLog(page);
      await page.goto(`${base}/index.html?log-input`);
      await log.waitFor(/^scene MainMenuScreen$/);
      assert.ok(!log.lines.includes('scene Tos'), 'the terms are not asked again');
    } finally {
      await session.close();
    }
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('the loading screen shows before the game\'s script has arrived, and its bar moves', async () => {
  await inFreshProfile(phone(true), async ({ page, log, traffic }) => {
    // A slow mobile line: the program takes many seconds to come.
    await traffic.cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 100, downloadThroughput: 400e3 / 8, uploadThroughput: 400e3 / 8,
    });
    await page.goto(`${base}/index.html?log-input`, { waitUntil: 'domcontentloaded' });
    const look = () => page.evaluate(() => ({
      shown: getComputedStyle(document.getElementById('loading')).display !== 'none',
      bar: Number(document.getElementById('bar').getAttribute('aria-valuenow')),
      title: document.querySelector('#loading img').complete,
    }));
    const first = await look();
    assert.ok(first.shown, 'the loading screen is up');
    assert.ok(!traffic.urls.some((u) => plainName(u) === 'index.js'), 'before the game\'s script has arrived');
    const corner = await screenPixel(page, { x: 0, y: 0, width: 4, height: 4 }, 0, 0);
    assert.deepEqual(corner, [0xf6, 0xb9, 0x7a], 'the loading screen is painted');
    const later = await poll(look, (l) => l.bar > first.bar && l.bar > 0);
    assert.ok(later.bar > first.bar, `the bar moves (${first.bar}% -> ${later.bar}%)`);
    await traffic.cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
    });
    await log.waitFor(/^scene Tos$/);
    await poll(look, (l) => !l.shown);
    assert.equal((await look()).shown, false, 'the canvas takes over at the first frame');
  });
});

test('a download that fails or a script cut short says so, and the retry button loads the game', async () => {
  const script = fs.readFileSync(path.join(pageDir, pageConfig().program.script));
  const spoils = [
    { name: 'the program refused', file: hashedFile('index.wasm'), spoil: (r) => r.abort() },
    // The last picture pack comes while the game plays.
    { name: 'the rest of the pictures refused', file: hashedFile('tier-large-rest.data'), spoil: (r) => r.abort() },
    {
      name: 'half the game\'s script', file: hashedFile('index.js'),
      spoil: (r) => r.respond({ status: 200, contentType: 'text/javascript', body: script.subarray(0, script.length >> 1) }),
    },
  ];
  for (const { name, file, spoil } of spoils) {
    await inFreshProfile(phone(true), async ({ page, log }) => {
      // The page's own requests, not its worker's, are the ones spoiled here.
      await page.setBypassServiceWorker(true);
      await page.setRequestInterception(true);
      let refuse = true;
      page.on('request', (r) => (refuse && file.test(r.url()) ? spoil(r) : r.continue()));
      await page.goto(`${base}/index.html?log-input`);
      await page.waitForSelector('#loading.failed #retry', { visible: true });
      assert.match(await page.$eval('#status', (e) => e.textContent), /could not load/, name);
      refuse = false;
      await page.click('#retry');
      await log.waitFor(/^scene Tos$/);
    });
  }
});

// The size of the kept copy (in the worker's cache of this build) of the file of
// this build whose path matches PATTERN (a regular expression's source); -1 when none.
const keptCopy = (page, pattern) => page.evaluate(async (pattern) => {
  const cache = await caches.open(`brewhaven-${kBuild}`);
  const key = (await cache.keys()).find((k) => new RegExp(pattern).test(new URL(k.url).pathname));
  return key ? (await (await cache.match(key)).arrayBuffer()).byteLength : -1;
}, pattern);

test('a damaged copy the worker keeps is fetched again, and the retry button drops them all', async () => {
  const damages = [
    { name: 'a program that is none', file: hashedFile('index.wasm').source, how: 'garbage' },
    { name: 'half the game\'s script', file: hashedFile('index.js').source, how: 'half' },
    { name: 'half a picture pack', file: hashedFile('tier-large-start.data').source, how: 'half' },
  ];
  for (const { name, file, how } of damages) {
    await inFreshProfile(phone(true), async ({ page, log }) => {
      await page.goto(`${base}/index.html?log-input`);
      await log.waitFor(/^scene Tos$/);
      await poll(() => keptCopy(page, file), (n) => n > 0);
      const whole = await page.evaluate(async (pattern, how) => {
        const cache = await caches.open(`brewhaven-${kBuild}`);
        const key = (await cache.keys()).find((k) => new RegExp(pattern).test(new URL(k.url).pathname));
        const hit = await cache.match(key);
        const bytes = await hit.arrayBuffer();
        const spoiled = how === 'half' ? bytes.slice(0, bytes.byteLength >> 1) : new TextEncoder().encode('not a program');
        await cache.put(key, new Response(spoiled, { headers: hit.headers }));
        return bytes.byteLength;
      }, file, how);
      const from = log.lines.length;
      await page.reload();
      await log.waitFor(/^scene (Tos|MainMenuScreen)$/, kWaitMs, from);
      const seen = log.lines.slice(from);
      assert.ok(!seen.some((l) => /cannot be decoded|pageerror/.test(l)), `${name}: ${seen.join('\n')}`);
      assert.ok(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)), `${name}: through the worker`);
      assert.equal(await poll(() => keptCopy(page, file), (n) => n === whole), whole, `${name}: kept whole again`);
    });
  }
  // A start that failed drops the build's kept copies before it tries again.
  await inFreshProfile(phone(true), async ({ page, log }) => {
    await page.goto(`${base}/index.html?log-input`);
    await log.waitFor(/^scene Tos$/);
    await poll(() => keptCopy(page, hashedFile('index.wasm').source), (n) => n > 0);
    await page.evaluate(async () => {
      await (await caches.open(`brewhaven-${kBuild}`)).put('/marker', new Response('x'));
      failed('a test');
    });
    const from = log.lines.length;
    await page.click('#retry');
    await log.waitFor(/^scene (Tos|MainMenuScreen)$/, kWaitMs, from);
    assert.equal(await keptCopy(page, '^/marker$'), -1, 'the kept copies were dropped');
  });
});

test('a browser that keeps no saves (a private window) says so on the main menu', async () => {
  await inFreshProfile(phone(true), async ({ page, log }) => {
    await page.evaluateOnNewDocument(() => { delete window.indexedDB; });
    await page.goto(`${base}/index.html?log-input`);
    await log.waitFor(/^saves: cannot keep /);
    await log.waitFor(/^scene Tos$/);
    await tapDesign(page, [440, 150]);
    await log.waitFor(/^scene MainMenuScreen$/);
    const notice = await waitForTree(page, (t) => savesNotice(t), kWaitMs, 'the notice board');
    assert.match(notice, /can't be saved here/);
    assert.doesNotMatch(notice, /log|IndexedDB|settings/, 'in the player\'s words');
  });
});

test('when the first tab closes, the second takes the saves over at its next start', async () => {
  const context = await browser.createBrowserContext();
  try {
    const first = await freshTab(context, phone(true));
    await first.page.goto(`${base}/index.html?log-input`);
    await first.log.waitFor(/^scene Tos$/);
    await tapDesign(first.page, [440, 150]);
    await first.log.waitFor(/^scene MainMenuScreen$/);
    const second = await freshTab(context, phone(true));
    await second.page.goto(`${base}/index.html?log-input`);
    await second.log.waitFor(/^scene MainMenuScreen$/);
    await waitForTree(second.page, (t) => savesNotice(t), kWaitMs, 'the notice in the second tab');
    await first.page.close();
    const from = second.log.lines.length;
    await second.page.reload();
    await second.log.waitFor(/^scene MainMenuScreen$/, kWaitMs, from);
    await sleep(2500);  // the menu's buttons, and a board if there were one
    assert.equal(savesNotice(await sceneTree(second.page)), '', 'no notice once it holds the saves');
    assert.ok(!second.log.lines.slice(from).some((l) => /another tab/.test(l)));
    await second.page.keyboard.press('m');
    await second.log.waitFor(/^sound: muted$/, kWaitMs, from);
    const stored = await poll(() => second.page.evaluate(() => Module._brewhaven_saves_stored()), (n) => n >= 1);
    assert.ok(stored >= 1, 'its changes reach the browser storage');
  } finally {
    await context.close();
  }
});

// Whether the page shows its mark of a screen that waits for pictures, and the
// colour at the middle of the screen.
const waitingLook = async (page) => ({
  waiting: await page.evaluate(() => document.body.classList.contains('waiting')),
  middle: await screenPixel(page, { x: 412, y: 185, width: 20, height: 20 }, 30, 30),
});
const near = (got, want) => got.every((v, k) => Math.abs(v - want[k]) <= 6);

test('the terms opened before their picture has arrived wait for it, taking no touch, then show it', async () => {
  await inFreshProfile(phone(true), async ({ page, log }) => {
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    let held = null;
    page.on('request', (r) => (!held && hashedFile('tier-large-opening.data').test(new URL(r.url()).pathname) ? (held = r) : r.continue()));
    await page.goto(`${base}/index.html?log-input`);
    await log.waitFor(/^scene Tos$/);
    const waiting = await poll(() => waitingLook(page), (l) => l.waiting);
    assert.ok(waiting.waiting, 'the page shows its mark');
    assert.ok(near(waiting.middle, [255, 255, 255]), `the splash's white stays on the screen (${waiting.middle})`);
    const [ax, ay] = await toPage(page, [440, 150]);
    await page.touchscreen.tap(ax, ay);
    await sleep(500);
    assert.ok(!log.lines.some((l) => /^touch /.test(l)), 'the waiting screen takes no touch');
    held.continue();
    const shown = await poll(() => waitingLook(page), (l) => !l.waiting);
    assert.ok(!shown.waiting, 'the mark is gone');
    assert.ok(near(shown.middle, [255, 250, 240]), `the terms picture shows (${shown.middle})`);
    await tapDesign(page, [440, 150]);
    await log.waitFor(/^scene MainMenuScreen$/);
  });
});

test('a first visit asks for the program and the first picture pack before its first frame, and for every file once', async () => {
  const own = await servePage();
  const asked = [];
  own.server.on('request', (req) => asked.push(req.url));
  const context = await browser.createBrowserContext();
  try {
    const { page, traffic } = await freshTab(context, phone(true));
    // The later packs are asked for in the very frame the page sees the first one drawn,
    // before a test could look: each fetch notes whether a frame had been drawn by then.
    await page.evaluateOnNewDocument(() => {
      const own = window.fetch.bind(window);
      window.beforeFirstFrame = [];
      window.fetch = (url, ...rest) => {
        const drawn = window.Module && Module._brewhaven_frames && Module._brewhaven_frames() > 0;
        if (!drawn) window.beforeFirstFrame.push(String(url));
        return own(url, ...rest);
      };
    });
    await page.goto(`${own.base}/index.html`);
    await page.waitForFunction(() => window.Module && Module.calledRun && Module._brewhaven_frames() > 0,
      { polling: 'raf' });
    const byFirstFrame = traffic.bytes;
    assert.ok(byFirstFrame <= kPhoneFirstFrameBytes, `${byFirstFrame} bytes before the first frame`);
    const early = await page.evaluate(() => window.beforeFirstFrame);
    const packs = early.map(plainName).filter((n) => /^tier-/.test(n)).sort();
    assert.deepEqual(packs, ['tier-large-start.data', 'tier-large-start.js']);
    await poll(() => page.evaluate(() => Module._brewhaven_files_on_their_way()), (n) => n === 0);
    await poll(() => offlinePacks(page), (n) => n === 6);
    const twice = asked.filter((u, i) => asked.indexOf(u) !== i);
    assert.deepEqual(twice, [], `asked for: ${asked.join(' ')}`);
  } finally {
    await context.close();
    own.server.close();
  }
});

test('a second tab says the save is in use and keeps its changes to itself', async () => {
  const context = await browser.createBrowserContext();
  try {
    const first = await freshTab(context, phone(true));
    await first.page.goto(`${base}/index.html?log-input`);
    await first.log.waitFor(/^scene Tos$/);
    await tapDesign(first.page, [440, 150]);
    await first.log.waitFor(/^scene MainMenuScreen$/);
    const second = await freshTab(context, phone(true));
    await second.page.goto(`${base}/index.html?log-input`);
    // The second tab reads what the first one stored.
    await second.log.waitFor(/^scene MainMenuScreen$/);
    const inUse = (l) => /^saves: the saved game is open in another tab/.test(l);
    assert.equal(second.log.lines.filter(inUse).length, 1, 'one line in the second tab');
    assert.equal(first.log.lines.filter(inUse).length, 0, 'none in the first');
    // The player sees it too: the second tab's menu says so on its notice board.
    await waitForTree(second.page, (t) => savesNotice(t).includes('open in another tab'), kWaitMs,
      'the notice in the second tab');
    assert.equal(savesNotice(await sceneTree(first.page)), '', 'no notice in the first tab');
    // The player mutes the game in the second tab: a change kept in that tab alone.
    await second.page.keyboard.press('m');
    await second.log.waitFor(/^sound: muted$/);
    await sleep(500);
    assert.equal(await second.page.evaluate(() => Module._brewhaven_saves_stored()), 0, 'the second tab stores nothing');
    await second.page.close();
    const from = first.log.lines.length;
    await first.page.reload();
    await first.log.waitFor(/^scene MainMenuScreen$/, kWaitMs, from);
    assert.ok(!first.log.lines.slice(from).some((l) => l.startsWith('sound: muted')), 'the first tab\'s save is its own');
  } finally {
    await context.close();
  }
});

test('on a phone the main menu\'s sound button mutes, and the next visit starts muted and shows it', async () => {
  await inFreshProfile(phone(true), async ({ page, log }) => {
    await page.goto(`${base}/index.html?log-input`);
    await log.waitFor(/^scene Tos$/);
    await tapDesign(page, [440, 150]);
    await log.waitFor(/^scene MainMenuScreen$/);
    const on = await waitForTree(page, (t) => shownImages(t, 'btn_sound_on.png')[0], kWaitMs, 'the sound button');
    await tapDesign(page, centre(on));
    await log.waitFor(/^sound: muted$/);
    await waitForTree(page, (t) => shownImages(t, 'btn_sound_off.png')[0], kWaitMs, 'the button showing no sound');
    const from = log.lines.length;
    await page.reload();
    await log.waitFor(/^sound: muted \(M turns it on\)$/, kWaitMs, from);
    await log.waitFor(/^scene MainMenuScreen$/, kWaitMs, from);
    await waitForTree(page, (t) => shownImages(t, 'btn_sound_off.png')[0], kWaitMs, 'the kept switch on the next visit');
  });
});
