// Benchmark of the page's start (not a test: a busy machine moves every figure).
// Serves the game's page and a minimal SDL2 page built by the same toolchain
// (build-web/bench-page, one quad a frame), and, with --before DIR, a second
// build of the game's page (an older build's web/ folder) to pair against, then
// reports side by side, as medians over runs that take turns (A B, B A, ...):
//   - the first frame on loopback, from the start of the navigation;
//   - the longest main-thread task from the navigation to a second after the
//     first frame;
//   - on a throttled phone line (1.6 Mbps down, 750 kbps up, 150 ms round trip;
//     844 x 390 at 3, on its side): the first frame and the bytes moved by then,
//     when the terms can be tapped, and when the tier's last picture has arrived;
//   - Lighthouse with the phone on its side (844 x 390 at 3): performance, total
//     blocking time, accessibility and best practices.
// Every visit is a first one, in a fresh browser profile.
// Usage, after the web build and `npm ci` in tests/web:
//   node bench/web_start.mjs [--runs N] [--throttled N] [--lighthouse N] [--before DIR]
import path from 'node:path';

import { createPageServer } from '../platform/web/serve.mjs';
import { buildDir, launchBrowser, newPage, pageDir, phone, sleep } from '../tests/web/support.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? args[i + 1] : fallback;
};
const kRuns = Number(option('runs', 9));
const kThrottledRuns = Number(option('throttled', 3));
const kLighthouseRuns = Number(option('lighthouse', 3));
const before = option('before', '');

// The phone line of the measurement, as CDP takes it (bytes per second, ms).
const kLine = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
// How long the tasks are watched after the first frame, in milliseconds.
const kAfterFirstFrameMs = 1000;
// The longest a throttled visit may take to reach the terms and its last picture.
const kThrottledWaitMs = 120000;

// The pages compared: where each is served from, its address, and how it counts
// its frames.
const pages = [
  { name: 'minimal page', dir: path.join(buildDir, 'bench-page'), query: '', frames: 'minimal_frames' },
  { name: 'game page', dir: pageDir, query: '?log-input', frames: 'brewhaven_frames', game: true },
];
if (before) pages.push({ name: 'game page before', dir: path.resolve(before), query: '?log-input', frames: 'brewhaven_frames', game: true });

async function serve(dir) {
  const server = createPageServer(dir);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, base: `http://127.0.0.1:${server.address().port}` };
}

// Milliseconds from the start of the navigation to the first drawn frame, read
// in the page at the frame it notices.
function firstFrameAt(page, counter, timeout) {
  return page.waitForFunction((counter) => {
    const f = window.Module && Module.calledRun && Module[`_${counter}`];
    return f && f() > 0 ? performance.now() : 0;
  }, { polling: 'raf', timeout }, counter).then((h) => h.jsonValue());
}

// The main thread's tasks of a trace (Chromium's RunTask events on the page's
// renderer thread), as [start µs, duration µs].
function mainThreadTasks(trace, base) {
  const events = JSON.parse(trace).traceEvents;
  const mains = new Set(events.filter((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain')
    .map((e) => `${e.pid}:${e.tid}`));
  // The renderer that loaded the page is the one whose main thread parsed it.
  const ours = new Set(events.filter((e) => mains.has(`${e.pid}:${e.tid}`) &&
    JSON.stringify(e.args || {}).includes(base)).map((e) => `${e.pid}:${e.tid}`));
  return events.filter((e) => /RunTask$/.test(e.name) && e.ph === 'X' && ours.has(`${e.pid}:${e.tid}`))
    .map((e) => [e.ts, e.dur]);
}

// A first visit on loopback: the first frame and the longest task until a second after it.
async function loopbackVisit(browser, p) {
  const context = await browser.createBrowserContext();
  try {
    const page = await newPage(context);
    await page.setViewport(phone(true));
    await page.tracing.start({ categories: ['toplevel', 'devtools.timeline', '__metadata'] });
    await page.goto(`${p.base}/index.html${p.query}`, { waitUntil: 'domcontentloaded' });
    const firstFrame = await firstFrameAt(page, p.frames, 60000);
    await sleep(kAfterFirstFrameMs);
    const tasks = mainThreadTasks(Buffer.from(await page.tracing.stop()).toString(), p.base);
    return { firstFrame, longestTask: Math.max(0, ...tasks.map(([, dur]) => dur / 1000)) };
  } finally {
    await context.close();
  }
}

// The picture packs the game page's build config names for the tier it picked.
const tierPacksOf = (page) => page.evaluate(() => {
  const tier = tierFor(canvas.getBoundingClientRect().height * devicePixelRatio);
  return (tier.packs || [tier.pack]).map((p) => p.data);
});

// A first visit on the phone line: first frame, bytes moved by then, and for the
// game's page when the terms can be tapped and its tier's last picture arrived
// (milliseconds from the start of the navigation).
async function throttledVisit(browser, p) {
  const context = await browser.createBrowserContext();
  // The service worker fetches on the same line once it has taken the page over.
  context.on('targetcreated', async (target) => {
    if (target.type() !== 'service_worker') return;
    const worker = await target.createCDPSession();
    await worker.send('Network.enable');
    await worker.send('Network.emulateNetworkConditions', kLine);
  });
  try {
    const page = await newPage(context);
    await page.setViewport(phone(true));
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', kLine);
    let bytes = 0;
    let navigatedAt = 0;
    const finished = new Map();
    const urls = new Map();
    cdp.on('Network.requestWillBeSent', (e) => {
      urls.set(e.requestId, e.request.url);
      if (!navigatedAt && e.type === 'Document') navigatedAt = e.timestamp;
    });
    cdp.on('Network.dataReceived', (e) => { bytes += e.encodedDataLength; });
    cdp.on('Network.loadingFinished', (e) => {
      finished.set(new URL(urls.get(e.requestId) || 'http://x/').pathname.slice(1), (e.timestamp - navigatedAt) * 1000);
    });
    await page.goto(`${p.base}/index.html${p.query}`, { waitUntil: 'domcontentloaded' });
    const firstFrame = await firstFrameAt(page, p.frames, kThrottledWaitMs);
    const result = { firstFrame, bytes };
    if (p.game) {
      // The terms can be tapped once their screen runs and no picture is awaited.
      result.terms = await page.waitForFunction(() => {
        const scene = JSON.parse(Module.UTF8ToString(Module._brewhaven_scene()));
        return scene && scene.class === 'Tos' && !document.body.classList.contains('waiting') ? performance.now() : 0;
      }, { polling: 100, timeout: kThrottledWaitMs }).then((h) => h.jsonValue());
      const packs = await tierPacksOf(page);
      const arrived = () => packs.every((n) => finished.has(n));
      const end = Date.now() + kThrottledWaitMs;
      while (!arrived() && Date.now() < end) await sleep(100);
      result.lastPicture = arrived() ? Math.max(...packs.map((n) => finished.get(n))) : NaN;
    }
    return result;
  } finally {
    await context.close();
  }
}

let lighthouse;
try {
  lighthouse = (await import('../tests/web/node_modules/lighthouse/core/index.js')).default;
} catch {
  console.error('web_start: Lighthouse is not installed (npm ci in tests/web); its rows are left out');
}
// Lighthouse's phone run (its simulated slow line and CPU), the phone on its side.
const kSideways = {
  extends: 'lighthouse:default',
  settings: { screenEmulation: { mobile: true, width: 844, height: 390, deviceScaleFactor: 3, disabled: false } },
};
const kCategories = ['performance', 'accessibility', 'best-practices'];

async function lighthouseVisit(browser, p) {
  const page = await newPage(browser);
  try {
    const { lhr } = await lighthouse(`${p.base}/index.html`, { logLevel: 'error', onlyCategories: kCategories }, kSideways, page);
    const score = (c) => Math.round(lhr.categories[c].score * 100);
    return {
      performance: score('performance'), tbt: lhr.audits['total-blocking-time'].numericValue,
      accessibility: score('accessibility'), bestPractices: score('best-practices'),
    };
  } finally {
    await page.close();
  }
}

const median = (xs) => {
  const s = xs.filter((x) => Number.isFinite(x)).sort((a, b) => a - b);
  if (!s.length) return NaN;
  return s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// Runs VISIT N times for each of PAGES, the order turning each round; the
// readings of each page, in the order they were taken.
async function inTurns(n, pagesHere, visit) {
  const readings = pagesHere.map(() => []);
  for (let round = 0; round < n; round++) {
    const order = pagesHere.map((_, i) => i);
    if (round % 2) order.reverse();
    for (const i of order) readings[i].push(await visit(pagesHere[i]));
  }
  return readings;
}

// One row per figure: each page's median, and each game page over the minimal one.
function report(title, pagesHere, readings, rows) {
  console.log(`${title}`);
  for (const [label, pick, unit] of rows) {
    const medians = readings.map((r) => median(r.map(pick)));
    const cells = pagesHere.map((p, i) => `${p.name} ${Number.isFinite(medians[i]) ? medians[i].toFixed(unit === 'MB' ? 2 : 0) : '-'}`);
    const ratio = pagesHere[0].game || !Number.isFinite(medians[0]) || medians[0] === 0 ? ''
      : `  (${medians.slice(1).map((m) => `${(m / medians[0]).toFixed(2)}x`).join(', ')} of the minimal page)`;
    console.log(`  ${label.padEnd(28)} ${cells.join(' | ')} ${unit}${label.startsWith('first frame') ? ratio : ''}`);
  }
}

for (const p of pages) Object.assign(p, await serve(p.dir));
const { browser, close } = await launchBrowser();
try {
  console.log(`web_start: ${kRuns} loopback, ${kThrottledRuns} throttled and ${kLighthouseRuns} Lighthouse runs a page, in turns`);
  const loop = await inTurns(kRuns, pages, (p) => loopbackVisit(browser, p));
  report(`loopback, phone 844 x 390 at 3 (medians of ${kRuns}):`, pages, loop, [
    ['first frame', (r) => r.firstFrame, 'ms'],
    ['longest main-thread task', (r) => r.longestTask, 'ms'],
  ]);
  if (kThrottledRuns > 0) {
    const line = await inTurns(kThrottledRuns, pages, (p) => throttledVisit(browser, p));
    report(`1.6 Mbps / 750 kbps / 150 ms, phone 844 x 390 at 3 (medians of ${kThrottledRuns}):`, pages, line, [
      ['first frame (throttled)', (r) => r.firstFrame, 'ms'],
      ['bytes by the first frame', (r) => r.bytes / 1e6, 'MB'],
      ['terms can be tapped', (r) => r.terms, 'ms'],
      ['last picture of the tier', (r) => r.lastPicture, 'ms'],
      ['last picture - first frame', (r) => r.lastPicture - r.firstFrame, 'ms'],
    ]);
  }
  if (lighthouse && kLighthouseRuns > 0) {
    const games = pages.filter((p) => p.game);
    const lh = await inTurns(kLighthouseRuns, games, (p) => lighthouseVisit(browser, p));
    report(`Lighthouse, phone on its side 844 x 390 at 3 (medians of ${kLighthouseRuns}):`, games, lh, [
      ['performance', (r) => r.performance, ''],
      ['total blocking time', (r) => r.tbt, 'ms'],
      ['accessibility', (r) => r.accessibility, ''],
      ['best practices', (r) => r.bestPractices, ''],
    ]);
  }
} finally {
  await close();
  for (const p of pages) p.server.close();
}
