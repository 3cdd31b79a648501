// Times the counsellor's class page in headless Chromium from a server on 127.0.0.1: a class
// of 30 and of 1,000 answer files in a .zip, from the file picked to the overview on screen
// (the frame after its page has loaded) and to the workbook ready to download; and the whole
// class's printout put together for one print job.
//   node bench/classweb.cjs SITE_DIR [RUNS]
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const siteDir = path.resolve(process.argv[2]);
const runs = Number(process.argv[3] || 7);
const modules = path.join(__dirname, '..', 'web', 'node_modules');
const puppeteer = require(path.join(modules, 'puppeteer-core'));
const fflate = require(path.join(modules, 'fflate'));
const { serveSite } = require(path.join(__dirname, '..', 'tests', 'web', 'siteserver.cjs'));
const createTarvelusCore = require(path.join(siteDir, 'tarvelus-core.js'));

// In the page: for each class picked, its time from the change event to the overview's
// frame drawn and to the workbook's button enabled.
function probe() {
  window.classTimes = [];
  document.addEventListener('change', (event) => {
    if (event.target.id !== 'pickfiles') return;
    const start = event.timeStamp;
    const times = {};
    window.classTimes.push(times);
    const frame = document.getElementById('overview');
    const loaded = () => {
      if (!frame.srcdoc) return;
      frame.removeEventListener('load', loaded);
      requestAnimationFrame(() => setTimeout(() => { times.overview = performance.now() - start; }, 0));
    };
    frame.addEventListener('load', loaded);
    const button = document.getElementById('saveworkbook');
    new MutationObserver((_, observer) => {
      if (button.disabled) return;
      times.workbook = performance.now() - start;
      observer.disconnect();
    }).observe(button, { attributes: true });
  }, true);
  window.print = () => { window.printedAt = performance.now(); };
}

// A class of pseudo-random answers, the same each time.
function makeZip(core, count) {
  let seed = 12345;
  const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  const names = ['Mari', 'Jaan', 'Kati', 'Peeter', 'Liis', 'Toomas', 'Ülle', 'Õnne', 'Žanna', 'Sten'];
  const files = {};
  for (let i = 0; i < count; ++i) {
    const sex = i % 2 ? 'man' : 'woman';
    const choices = core.pairs('et', sex).map(() => (random() < 0.5 ? 0 : 1));
    files[`klass/${names[i % names.length]} ${Math.floor(i / names.length) + 1}.txt`] =
      [core.answerFile('et', sex, choices), { mtime: new Date(2026, 10, 1, 9, 0, 2 * i) }];
  }
  return fflate.zipSync(files);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const largest = (values) => Math.max(...values);

async function main() {
  const core = await createTarvelusCore({ wasmBinary: fs.readFileSync(path.join(siteDir, 'tarvelus-core.wasm')) });
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvelus-classbench-'));
  const server = await serveSite(siteDir);
  const url = `http://127.0.0.1:${server.address().port}/class.html`;
  const browser = await puppeteer.launch({
    executablePath: '/usr/lib/chromium/chromium', headless: true, userDataDir: path.join(scratch, 'profile'),
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  try {
    for (const count of [30, 1000]) {
      const zip = path.join(scratch, `klass-${count}.zip`);
      fs.writeFileSync(zip, makeZip(core, count));
      const overview = [];
      const workbook = [];
      const print = [];
      for (let run = 0; run < runs; ++run) {
        const page = await browser.newPage();
        await page.setViewport({ width: 1100, height: 900 });
        await page.evaluateOnNewDocument(probe);
        await page.goto(url);
        await page.waitForFunction(() => document.body.classList.contains('ready'));
        await (await page.$('#pickfiles')).uploadFile(zip);
        await page.waitForFunction(() => window.classTimes.length === 1 &&
          window.classTimes[0].overview !== undefined && window.classTimes[0].workbook !== undefined,
          { timeout: 60000 });
        const times = await page.evaluate(() => window.classTimes[0]);
        overview.push(times.overview);
        workbook.push(times.workbook);
        const started = await page.evaluate(() => performance.now());
        await page.click('#printclass');
        print.push(await page.evaluate(() => window.printedAt) - started);
        await page.close();
      }
      const line = (what, values) =>
        console.log(`${count} files, ${what}: median ${median(values).toFixed(0)} ms, slowest ${largest(values).toFixed(0)} ms`);
      console.log(`${count} files: .zip of ${(fs.statSync(zip).size / 1024).toFixed(0)} KiB, ${runs} runs`);
      line('picked to the overview on screen', overview);
      line('picked to the workbook ready', workbook);
      line('print click to the printout ready', print);
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
