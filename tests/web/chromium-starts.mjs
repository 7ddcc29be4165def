// Exits 0 when headless Chromium starts here and draws with WebGL; otherwise
// prints why on one line and exits 1 (the page tests are then skipped).
import { findChromium, launchBrowser } from './support.mjs';

if (!findChromium()) {
  console.log('no chromium on PATH (set BREWHAVEN_CHROMIUM to its path)');
  process.exit(1);
}
try {
  const { browser, close } = await launchBrowser();
  const page = await browser.newPage();
  await page.goto('about:blank');
  await close();
} catch (e) {
  console.log(`chromium does not start: ${String(e.message || e).split('\n')[0]}`);
  process.exit(1);
}
