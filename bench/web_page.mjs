// Benchmark of the browser build (not a test): the download's size, raw and
// compressed, and the frame rate of the page in headless Chromium's software
// WebGL on the main menu and in a cafe level.
// Usage, after the web build and `npm ci` in tests/web:
//   node bench/web_page.mjs [SECONDS per reading, default 10]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {
  ConsoleLog, centre, framesDrawn, launchBrowser, pageDir, servePage, shownImages, sleep, tapDesign,
  waitForTree,
} from '../tests/web/support.mjs';

const seconds = Number(process.argv[2] || 10);

function sizes() {
  const rows = [];
  let raw = 0;
  let gz = 0;
  let br = 0;
  for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
    const bytes = fs.readFileSync(path.join(pageDir, name));
    const row = {
      name, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length,
      brotli: zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
    };
    rows.push(row);
    raw += row.raw;
    gz += row.gzip;
    br += row.brotli;
  }
  rows.push({ name: 'total', raw, gzip: gz, brotli: br });
  return rows;
}

// Frames per second over SECONDS of wall time.
async function frameRate(page) {
  const f0 = await framesDrawn(page);
  const t0 = Date.now();
  await sleep(seconds * 1000);
  return ((await framesDrawn(page)) - f0) / ((Date.now() - t0) / 1000);
}

const mb = (n) => (n / 1e6).toFixed(2);
console.log('download size (MB):   raw    gzip  brotli');
for (const r of sizes()) console.log(`  ${r.name.padEnd(12)} ${mb(r.raw).padStart(7)} ${mb(r.gzip).padStart(7)} ${mb(r.brotli).padStart(7)}`);

const { server, base } = await servePage();
const { browser, close } = await launchBrowser();
try {
  const page = await browser.newPage();
  const log = new ConsoleLog(page);
  await page.goto(`${base}/index.html?log-input`);
  await log.waitFor(/^scene Tos$/, 60000);
  await tapDesign(page, [440, 150]);
  const start = await waitForTree(page, (t) => shownImages(t, 'bh_menu_start.png')[0], 15000, 'the menu');
  await sleep(2000);
  const menu = await frameRate(page);
  await tapDesign(page, centre(start));
  const normal = await waitForTree(page, (t) => shownImages(t, 'bh_menu_normal.png')[0], 10000, 'the difficulty');
  await sleep(600);
  await tapDesign(page, centre(normal));
  await log.waitFor(/^scene GameplayScene$/, 10000);
  await sleep(2000);
  const cafe = await frameRate(page);
  const gl = await page.evaluate(() => {
    const g = document.createElement('canvas').getContext('webgl');
    const info = g && g.getExtension('WEBGL_debug_renderer_info');
    return info ? g.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown';
  });
  console.log(`frame rate at 960 x 640 (${gl}):`);
  console.log(`  main menu   ${menu.toFixed(1)} frames/s`);
  console.log(`  cafe level  ${cafe.toFixed(1)} frames/s`);
} finally {
  await close();
  server.close();
}
