// An outside yardstick of the page (a benchmark, never a test: a busy machine
// moves the scores): Lighthouse's mobile run (a simulated mid-range phone on a
// slow mobile network), held upright and on its side, and its desktop run,
// against the page served as scripts/web.sh serves it, in the machine's
// Chromium. Prints the scores, the load's main timings and what scored low.
// Usage, after the web build and `npm ci` here (Lighthouse is an optional
// dependency: `npm ci --omit=optional` leaves it out):
//   node tests/web/lighthouse.mjs
import { launchBrowser, newPage, servePage } from './support.mjs';

let lighthouse;
let desktopConfig;
try {
  lighthouse = (await import('lighthouse')).default;
  desktopConfig = (await import('lighthouse/core/config/desktop-config.js')).default;
} catch {
  console.error('lighthouse: not installed; run `npm ci` in tests/web');
  process.exit(2);
}

const kCategories = ['performance', 'accessibility', 'best-practices'];
// Lighthouse's phone is held upright, where the page shows its turn board and
// waits; the same phone on its side starts the game.
const kSideways = {
  extends: 'lighthouse:default',
  settings: { screenEmulation: { mobile: true, width: 823, height: 412, deviceScaleFactor: 1.75, disabled: false } },
};
const kTimings = [['largest-contentful-paint', 'LCP'], ['interactive', 'TTI'], ['first-contentful-paint', 'FCP'],
  ['total-blocking-time', 'TBT']];

const { server, base } = await servePage();
const { browser, close } = await launchBrowser();
try {
  for (const [name, config] of [['mobile', undefined], ['mobile on its side', kSideways], ['desktop', desktopConfig]]) {
    const page = await newPage(browser);
    const result = await lighthouse(`${base}/`, { logLevel: 'error', onlyCategories: kCategories }, config, page);
    await page.close();
    const { categories, audits } = result.lhr;
    const scores = kCategories.map((c) => `${c} ${Math.round(categories[c].score * 100)}`).join(', ');
    const timings = kTimings.map(([id, short]) => `${short} ${(audits[id].numericValue / 1000).toFixed(1)} s`).join(', ');
    console.log(`${name}: ${scores}; ${timings}`);
    for (const c of kCategories) {
      for (const ref of categories[c].auditRefs) {
        const audit = audits[ref.id];
        if (ref.weight > 0 && audit.score !== null && audit.score < 0.9) {
          console.log(`  ${c}: ${audit.title} (${audit.displayValue || Math.round(audit.score * 100)})`);
        }
      }
    }
  }
} finally {
  await close();
  server.close();
}
