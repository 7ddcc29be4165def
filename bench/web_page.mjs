// Benchmark of the browser build (not a test): what a first visit downloads
// for each picture tier, compressed as the page's server sends it, the time to
// the first frame on a loopback server, and the frame rate of the page in
// headless Chromium's software WebGL on the main menu and in a cafe level, at
// 960 x 640 and on a phone (844 x 390 at 3 device pixels a CSS pixel).
// Usage, after the web build and `npm ci` in tests/web:
//   node bench/web_page.mjs [SECONDS per reading, default 10]
import fs from 'node:fs';
import path from 'node:path';

import {
  ConsoleLog, framesDrawn, launchBrowser, newPage, pageConfig, pageDir, phone, playFirstLevel, servePage,
  sleep, viewport,
} from '../tests/web/support.mjs';

const seconds = Number(process.argv[2] || 10);
// The tiers as the build lists them.
const kTiers = pageConfig().tiers.map((t) => t.name);

// Bytes a first visit of TIER fetches, as brotli where the build made a copy.
function firstVisitBytes(tier) {
  const config = pageConfig();
  const packs = config.tiers.find((t) => t.name === tier).packs.flatMap((p) => [p.script, p.data]);
  const names = ['index.html', ...config.loaded, ...packs, config.files['title.png']];
  let raw = 0;
  let sent = 0;
  for (const name of names) {
    const file = path.join(pageDir, name);
    raw += fs.statSync(file).size;
    sent += fs.statSync(fs.existsSync(`${file}.br`) ? `${file}.br` : file).size;
  }
  return { raw, sent };
}

// Frames per second over SECONDS of wall time.
async function frameRate(page) {
  const f0 = await framesDrawn(page);
  const t0 = Date.now();
  await sleep(seconds * 1000);
  return ((await framesDrawn(page)) - f0) / ((Date.now() - t0) / 1000);
}

// Milliseconds from the start of the load to the first drawn frame, then the
// frame rates of the menu and of a level.
async function play(browser, base, view) {
  const context = await browser.createBrowserContext();
  try {
    const page = await newPage(context);
    await page.setViewport(view);
    const log = new ConsoleLog(page);
    const t0 = Date.now();
    await page.goto(`${base}/index.html?log-input`);
    await page.waitForFunction(() => window.Module && Module._brewhaven_frames && Module._brewhaven_frames() > 0,
      { polling: 'raf', timeout: 60000 });
    const firstFrame = Date.now() - t0;
    await log.waitFor(/^scene Tos$/);
    await sleep(2000);
    const tos = await frameRate(page);
    await playFirstLevel(page, log);
    await sleep(2000);
    const cafe = await frameRate(page);
    return { firstFrame, tos, cafe };
  } finally {
    await context.close();
  }
}

const mb = (n) => (n / 1e6).toFixed(2);
console.log('first visit (MB):  files  over the wire');
for (const tier of kTiers) {
  const { raw, sent } = firstVisitBytes(tier);
  console.log(`  ${tier.padEnd(8)} ${mb(raw).padStart(10)} ${mb(sent).padStart(10)}`);
}

const { server, base } = await servePage();
const { browser, close } = await launchBrowser();
try {
  const probe = await newPage(browser);
  const gl = await probe.evaluate(() => {
    const g = document.createElement('canvas').getContext('webgl');
    const info = g && g.getExtension('WEBGL_debug_renderer_info');
    return info ? g.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown';
  });
  await probe.close();
  for (const [name, view] of [['960 x 640', viewport], ['phone 844 x 390 at 3', phone(true)]]) {
    const r = await play(browser, base, view);
    console.log(`${name} (${gl}):`);
    console.log(`  first frame  ${r.firstFrame} ms after the load began`);
    console.log(`  terms screen ${r.tos.toFixed(1)} frames/s`);
    console.log(`  cafe level   ${r.cafe.toFixed(1)} frames/s`);
  }
} finally {
  await close();
  server.close();
}
