// Times the web edition in headless Chromium from a server on 127.0.0.1: navigation to the
// first screen, click to the next pair on screen, results click to both pages shown; and the
// app's size gzipped. A figure ends when the frame after the change has been drawn (the
// task after its animation frame).
//   node bench/web.cjs SITE_DIR [RUNS]
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const os = require('node:os');
const zlib = require('node:zlib');

const siteDir = path.resolve(process.argv[2]);
const runs = Number(process.argv[3] || 5);
const puppeteer = require(path.join(__dirname, '..', 'web', 'node_modules', 'puppeteer-core'));
const { serveSite } = require(path.join(__dirname, '..', 'tests', 'web', 'siteserver.cjs'));

// Gzipped, as a server that compresses would send it.
const gzipped = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;

// In the page: each click's time from its event to the second animation frame after it.
function probe() {
  window.clickTimes = [];
  window.addEventListener('click', (event) => {
    const id = event.target.id;
    const start = event.timeStamp;
    const done = () => window.clickTimes.push({ id, ms: performance.now() - start });
    if (id !== 'Panel9') {
      requestAnimationFrame(() => setTimeout(done, 0));
      return;
    }
    // The results: both pages loaded into their frames, then a frame.
    const frames = ['WebBrowser1', 'EmbeddedWB1'].map((f) => document.getElementById(f));
    let left = frames.length;
    for (const frame of frames) {
      frame.addEventListener('load', () => {
        if (--left === 0) requestAnimationFrame(() => setTimeout(done, 0));
      }, { once: true });
    }
  }, true);
}

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};

async function main() {
  const server = await serveSite(siteDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvelus-bench-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/lib/chromium/chromium', headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const first = [];
  const welcome = [];
  const pairs = [];
  const results = [];
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext(); // a first visit each time
    const page = await context.newPage();
    await page.setViewport({ width: 800, height: 700 });
    await page.evaluateOnNewDocument(probe);
    await page.goto(url);
    await page.waitForFunction(() => !document.getElementById('welcome').hidden);
    const paint = await page.evaluate(() => {
      const fcp = performance.getEntriesByName('first-contentful-paint')[0];
      return fcp ? fcp.startTime : NaN;
    });
    first.push(paint);
    welcome.push(await page.evaluate(() => performance.now()));
    await page.click('#language-et');
    await page.click('#sex-man');
    await page.click('#Panel8');
    for (let i = 0; i < 42; ++i) {
      // A press within the double-click interval after a pair came up answers nothing.
      await new Promise((resolve) => setTimeout(resolve, 510));
      await page.click(i % 2 ? '#Panel5' : '#Panel6');
      await page.waitForFunction((n) => window.clickTimes.length >= n, {}, i + 2);
    }
    await page.click('#Panel9');
    await page.waitForFunction(() => window.clickTimes.some((t) => t.id === 'Panel9'), { timeout: 10000 });
    const times = await page.evaluate(() => window.clickTimes);
    pairs.push(...times.filter((t) => t.id === 'Panel5' || t.id === 'Panel6').map((t) => t.ms));
    results.push(times.find((t) => t.id === 'Panel9').ms);
    await context.close();
  }
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });

  // The counsellor's class page and its libraries are the site's too, but no questionnaire loads them.
  const classPage = ['class.html', 'class.css', 'class.js', 'fflate.js', 'exceljs.js'];
  const files = fs.readdirSync(siteDir).filter((n) => fs.statSync(path.join(siteDir, n)).isFile());
  const site = files.filter((n) => !classPage.includes(n));
  const siteBytes = site.reduce((sum, n) => sum + gzipped(path.join(siteDir, n)), 0);
  const classBytes = classPage.reduce((sum, n) => sum + gzipped(path.join(siteDir, n)), 0);
  const single = gzipped(path.join(siteDir, 'single', 'tarvelus.html'));
  const median = (v) => percentile(v, 50).toFixed(1);
  console.log(`${runs} runs, ${pairs.length} pair clicks`);
  console.log(`first screen painted (start screen), median (p95): ${median(first)} (${percentile(first, 95).toFixed(1)}) ms`);
  // The first run also starts the browser's processes: each run in order shows whether it stands out.
  console.log(`  each run in order: ${first.map((ms) => ms.toFixed(0)).join(', ')} ms`);
  console.log(`welcome screen after the splash pause, median: ${median(welcome)} ms`);
  console.log(`click to next pair on screen, median (p95): ${median(pairs)} (${percentile(pairs, 95).toFixed(1)}) ms`);
  console.log(`results click to both pages shown, median (p95): ${median(results)} (${percentile(results, 95).toFixed(1)}) ms`);
  console.log(`the questionnaire's site gzipped: ${(siteBytes / 1024).toFixed(1)} KiB (${site.length} files); single file gzipped: ${(single / 1024).toFixed(1)} KiB`);
  console.log(`the class page's own files gzipped: ${(classBytes / 1024).toFixed(1)} KiB (${classPage.length} files); its single file gzipped: ${(gzipped(path.join(siteDir, 'single', 'klass.html')) / 1024).toFixed(1)} KiB`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
