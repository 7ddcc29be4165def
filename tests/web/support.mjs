// Shared pieces of the browser build's tests and benchmark: the build's
// folders, a static server for the page, Chromium through puppeteer-core, and
// reading the game's scene tree from the page.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

import { createPageServer, serveFile } from '../../platform/web/serve.mjs';

export const sourceDir = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
// The browser build's folder (scripts/test-web.sh passes it).
export const buildDir = path.resolve(process.env.BREWHAVEN_WEB_BUILD || path.join(sourceDir, 'build-web'));
export const pageDir = path.join(buildDir, 'web');
export const assetDir = path.join(buildDir, 'assets');
export const runnerJs = path.join(buildDir, 'brewhaven.js');
// The build's program that answers what the game decides for the page (the
// picture tier of a frame height), as tools/page_config.cpp says.
export const pageConfigJs = path.join(buildDir, 'page_config.js');

// A file of the page folder by its plain name (index.wasm): its address, which
// carries its content's hash (/index.3f2a9c1e.wasm), as a pattern.
export function hashedFile(plain) {
  const dot = plain.lastIndexOf('.');
  const quote = (t) => t.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  return new RegExp(`/${quote(plain.slice(0, dot))}\\.[0-9a-f]{8}${quote(plain.slice(dot))}$`);
}
// An address's file name without its content's hash (/tier-large-start.30b79da1.data:
// tier-large-start.data).
export const plainName = (address) => new URL(address, 'http://x/').pathname.split('/').pop()
  .replace(/\.[0-9a-f]{8}(?=\.[a-z]+$)/, '');
// The build config the packer wrote into the page folder's index.html.
export function pageConfig(dir = pageDir) {
  const page = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
  return JSON.parse(/var kConfig = (\{.*\});\n/.exec(page)[1]);
}

// The page is laid out for this size: the design's 480 x 320 at scale 2, so
// design points from the game's own tests land where they say.
export const viewport = { width: 960, height: 640 };

// The bound on every wait for the page or the game: waits end as soon as what
// they wait for comes, so this only bounds a broken run, and a busy machine may
// take many times an idle one's time to load, draw and answer.
export const kWaitMs = 60000;
// How often waits that read the page from here look again.
const kPollMs = 100;

// Serves the page's folder as scripts/web.sh does, the generated assets under
// /__assets/ (for comparing drawn pixels with the pictures) and an empty page at
// /__blank (for setting up the origin's storage), on a free loopback port.
export async function servePage() {
  const server = createPageServer(pageDir, (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (url.pathname === '/__blank') {
      res.writeHead(200, { 'Content-Type': 'text/html' }).end('<!doctype html><title>blank</title>');
      return true;
    }
    if (!url.pathname.startsWith('/__assets/')) return false;
    req.url = url.pathname.slice(9);
    if (!serveFile(assetDir, req, res)) res.writeHead(404).end();
    return true;
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, base: `http://127.0.0.1:${server.address().port}` };
}

// Chromium: the BREWHAVEN_CHROMIUM setting, else the first of its names on PATH.
export function findChromium() {
  if (process.env.BREWHAVEN_CHROMIUM) return process.env.BREWHAVEN_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  return '';
}

// Headless Chromium with WebGL on its software renderer and a fresh profile, or
// PROFILE (a folder the caller keeps and removes) to open a browser again on what
// an earlier one left. The machine's network is closed, so everything that calls
// home is off.
export async function launchBrowser(profile = '') {
  const owned = !profile;
  if (owned) profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brewhaven-chromium-'));
  const args = [
    '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--disable-default-apps', '--mute-audio',
    `--window-size=${viewport.width},${viewport.height}`,
  ];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, userDataDir: profile, args,
    defaultViewport: viewport, timeout: kWaitMs, protocolTimeout: 2 * kWaitMs,
  });
  const close = async () => {
    await browser.close();
    if (owned) fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A new tab of OWNER (the browser or one of its contexts) whose loads and waits
// are bounded by kWaitMs.
export async function newPage(owner) {
  const page = await owner.newPage();
  page.setDefaultTimeout(kWaitMs);
  return page;
}

// Collects the page's console lines, and waits for one that matches.
export class ConsoleLog {
  constructor(page) {
    this.lines = [];
    this.waiters = [];
    page.on('console', (m) => this.add(m.text()));
    page.on('pageerror', (e) => this.add(`pageerror: ${e.message}`));
  }
  add(line) {
    this.lines.push(line);
    this.waiters = this.waiters.filter((w) => !(w.test(line) && (w.resolve(line), true)));
  }
  // The first line from index FROM on that matches RE, waiting up to MS for it.
  async waitFor(re, ms = kWaitMs, from = 0) {
    const seen = this.lines.slice(from).find((l) => re.test(l));
    if (seen) return seen;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no console line ${re} in ${ms} ms; saw:\n${this.lines.join('\n')}`)), ms);
      this.waiters.push({ test: (l) => re.test(l), resolve: (l) => { clearTimeout(timer); resolve(l); } });
    });
  }
}

// The running scene as the runner's tree (see docs/headless-runner.md).
export async function sceneTree(page) {
  return JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._brewhaven_scene())));
}

// Every node of TREE (pre-order) for which PRED holds.
export function nodes(tree, pred, out = []) {
  if (!tree) return out;
  if (pred(tree)) out.push(tree);
  for (const child of tree.children || []) nodes(child, pred, out);
  return out;
}

// Shown nodes whose picture is IMAGE (a string, or a test on the name).
export function shownImages(tree, image) {
  const match = typeof image === 'string' ? (n) => n === image : image;
  return nodes(tree, (n) => n.shown && n.image && match(n.image));
}

// The centre of a node's world box, in design units.
export const centre = (n) => [n.box[0] + n.box[2] / 2, n.box[1] + n.box[3] / 2];

// How the design space lies on the canvas: pixels, origin, visible, scale (CSS pixels).
export async function pageView(page) {
  return JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._brewhaven_view())));
}

// A design point as a page point (CSS pixels).
export async function toPage(page, [x, y]) {
  return JSON.parse(await page.evaluate((x, y) => Module.UTF8ToString(Module._brewhaven_design_to_page(x, y)), x, y));
}

// MS of wall time: the pause between polls, and the benchmark's measured stretches.
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Frames the page has drawn so far.
export const framesDrawn = (page) => page.evaluate(() => Module._brewhaven_frames());

// Waits until the page has drawn a frame that began after this call: input sent
// before it has reached the game (a frame takes in what the browser queued before
// it), and what the game showed before it is on the screen.
export async function nextFrame(page) {
  const seen = await framesDrawn(page);
  await page.waitForFunction((n) => Module._brewhaven_frames() > n, { polling: 'raf' }, seen);
}

// A tap at a design point: press, held for a frame, release; returns once the
// game has taken the release, so what the tap does has been done.
export async function tapDesign(page, point) {
  const [x, y] = await toPage(page, point);
  await page.mouse.move(x, y);
  await page.mouse.down();
  await nextFrame(page);
  await page.mouse.up();
  await nextFrame(page);
}

// Reads READ() until DONE holds for what it read or MS pass, and returns the last
// reading either way, for the caller's checks to judge.
export async function poll(read, done, ms = kWaitMs) {
  const end = Date.now() + ms;
  for (;;) {
    const got = await read();
    if (done(got) || Date.now() > end) return got;
    await sleep(kPollMs);
  }
}

// Waits until the scene tree satisfies PRED (returns its truthy result) or MS pass.
export async function waitForTree(page, pred, ms = kWaitMs, what = 'the scene') {
  const got = await poll(async () => {
    const tree = await sceneTree(page);
    return tree && pred(tree);
  }, Boolean, ms);
  if (!got) throw new Error(`timed out waiting for ${what}`);
  return got;
}

// Counts the bytes PAGE receives over the wire (as Chromium counts them: headers
// and compressed bodies) and the addresses it asked for, from now on.
export async function countTraffic(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  const traffic = { bytes: 0, urls: [], cdp };
  const urls = new Map();
  cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
  cdp.on('Network.loadingFinished', (e) => {
    traffic.bytes += e.encodedDataLength;
    if (urls.has(e.requestId)) traffic.urls.push(urls.get(e.requestId));
  });
  return traffic;
}

// The phone the page is tried on: 390 x 844 at 3 device pixels a CSS pixel, touch.
export const phone = (landscape) => ({
  width: landscape ? 844 : 390, height: landscape ? 390 : 844, deviceScaleFactor: 3,
  isMobile: true, hasTouch: true, isLandscape: landscape,
});

// Accepts the terms, then Start and Normal: a cafe level from a fresh profile.
// LOG is the page's ConsoleLog.
export async function playFirstLevel(page, log) {
  await log.waitFor(/^scene Tos$/);
  await tapDesign(page, [440, 150]);
  await startLevelFromMenu(page, log, 'bh_menu_normal.png');
}

// Accepts the terms, then the main menu's minigame button, Start Game and the
// how-to's Start: a minigame level from a fresh profile. LOG is the page's ConsoleLog.
export async function playFirstMinigameLevel(page, log) {
  await log.waitFor(/^scene Tos$/);
  await tapDesign(page, [440, 150]);
  const steps = [
    ['MainMenuScreen', (t) => shownImages(t, 'bh_menu_minigame.png')[0]],
    ['EGMainMenu', (t) => nodes(t, (n) => n.shown && n.text === 'Start Game')[0]],
    ['EGHowTo', (t) => shownImages(t, 'bh_menu_start.png')[0]],
  ];
  for (const [scene, button] of steps) {
    await log.waitFor(new RegExp(`^scene ${scene}$`));
    await tapDesign(page, centre(await waitForTree(page, button, kWaitMs, `${scene}'s button`)));
  }
  await log.waitFor(/^scene EGGameplayScene$/);
}

// From the main menu, taps Start and then the difficulty screen's button CHOICE
// (its picture) and waits for the level; returns where LOG stood before CHOICE.
export async function startLevelFromMenu(page, log, choice) {
  const start = await waitForTree(page, (t) => shownImages(t, 'bh_menu_start.png')[0], kWaitMs, 'the start button');
  await tapDesign(page, centre(start));
  const button = await waitForTree(page, (t) => shownImages(t, choice)[0], kWaitMs, choice);
  const from = log.lines.length;
  await tapDesign(page, centre(button));
  await log.waitFor(/^scene GameplayScene$/, kWaitMs, from);
  return from;
}

// A screenshot of CLIP (CSS pixels of the page; all of it when not given),
// decoded inside the page: a handle to its { width, height, data } (RGBA rows).
export async function screenshotPixels(page, clip) {
  const shot = await page.screenshot({ encoding: 'base64', ...(clip ? { clip } : {}) });
  return page.evaluateHandle(async (shot) => {
    const img = new Image();
    img.src = `data:image/png;base64,${shot}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.naturalWidth;
    c.height = img.naturalHeight;
    c.getContext('2d').drawImage(img, 0, 0);
    return { width: c.width, height: c.height, data: c.getContext('2d').getImageData(0, 0, c.width, c.height).data };
  }, shot);
}

// The RGB value at (X, Y) of a screenshot of CLIP, in the screenshot's own pixels.
export async function screenPixel(page, clip, x, y) {
  const shot = await screenshotPixels(page, clip);
  return shot.evaluate((s, x, y) => Array.from(s.data.slice((y * s.width + x) * 4, (y * s.width + x) * 4 + 3)), x, y);
}

// --- saved games ---

// Where the page keeps its saves in IndexedDB: the saves folder's name is the
// database's, and each file is one record of Emscripten's IDBFS layout.
export const kSavesFolder = '/brewhaven-saves';

// A saved run that wins its level at once (its score is past the goal) and
// then, with the goal raised by 1020, plays the next level for real.
const kWinningRun = [
  'set int levelSave 2', 'set int lvlTypeSave 1', 'set int scoreSave 100', 'set int goalSave 0',
  'set int increaseSave 1000', 'set float spawnSave 3', 'set float patienceSave 7',
  'set float movementSave 5', 'set bool difficultySave false', '',
].join('\n');

// The settings database of KWinningRun (and EXTRA, script lines), written by the
// runner built for Node.
export function winningSave(extra = '') {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'brewhaven-save-'));
  fs.writeFileSync(path.join(dir, 'script.txt'), kWinningRun + extra);
  execFileSync('node', ['--no-experimental-fetch', runnerJs, '--headless', '--script',
    path.join(dir, 'script.txt'), '--data-dir', path.join(dir, 'data')]);
  const bytes = fs.readFileSync(path.join(dir, 'data', 'settings.db'));
  fs.rmSync(dir, { recursive: true, force: true });
  return bytes;
}

// Puts BYTES in the page origin's IndexedDB as the saved settings, as an earlier
// visit would have left them; SHAPE spoils the record: 'mode 0', 'timestamp text'
// or 'contents text'.
export async function plantSave(page, base, bytes, shape = '') {
  await page.goto(`${base}/__blank`);
  await page.evaluate(async (folder, data, shape) => {
    const db = await new Promise((resolve, reject) => {
      const req = indexedDB.open(folder, 21);
      req.onupgradeneeded = () => {
        req.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
      };
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    });
    await new Promise((resolve, reject) => {
      const t = db.transaction(['FILE_DATA'], 'readwrite');
      const record = { timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(data) };
      if (shape === 'mode 0') record.mode = 0;
      if (shape === 'timestamp text') record.timestamp = 'yesterday';
      if (shape === 'contents text') record.contents = 'not bytes';
      t.objectStore('FILE_DATA').put(record, `${folder}/settings.db`);
      t.oncomplete = resolve;
      t.onerror = () => reject(t.error);
    });
    db.close();
  }, kSavesFolder, Array.from(bytes), shape);
}

// Labels of the cafe's top bar in their left-to-right order: goal, score,
// multiplier, level, clock.
export function topBar(tree) {
  return nodes(tree, (n) => n.type === 'label' && n.font === 'MarkerFelt.ttf' && n.shown && n.pos[1] > 260)
    .sort((a, b) => a.pos[0] - b.pos[0])
    .map((n) => n.text);
}

// The writing on the main menu's notice board about the saves, or '' without one.
export function savesNotice(tree) {
  const board = shownImages(tree, 'rt_chalkboard_blank.png')[0];
  if (!board) return '';
  const [x, y] = centre(board);
  return nodes(tree, (n) => n.shown && n.type === 'label' && Math.abs(n.pos[0] - x) < 1 && Math.abs(n.pos[1] - y) < 1)
    .map((n) => n.text).join('\n');
}
