// The counsellor's class page in Chromium, Firefox ESR and WebKitGTK, served from 127.0.0.1,
// against the report command on the same files: a class made here (junk, per-student folders, two students of
// one name, a flat and an all-left profile, a broken file) given as a folder, a .zip, a drop
// and loose files; the overview, the CSV and the workbook as the command writes them; each
// student's pages behind the overview's links; the whole class printed, each page on a sheet of
// its own; the limits that keep a crafted .zip from taking the memory.
//   node classpage.cjs SITE_DIR WEB_SOURCE_DIR TARVELUS_REPORT
'use strict';
const assert = require('node:assert/strict');
const { execFileSync, spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');

const [siteDir, webDir, reportProgram] = process.argv.slice(2).map((p) => path.resolve(p));
const modules = path.join(webDir, 'node_modules');
const puppeteer = require(path.join(modules, 'puppeteer-core'));
const fflate = require(path.join(modules, 'fflate'));
const { accessible } = require(path.join(__dirname, 'pagechecks.cjs'));
const createTarvelusCore = require(path.join(siteDir, 'tarvelus-core.js'));
const { serveSite } = require(path.join(__dirname, 'siteserver.cjs'));

const python = '/usr/bin/python3'; // Debian's, with python3-openpyxl
const workbookCells = path.join(__dirname, 'workbookcells.py');
const charsets = { et: 'windows-1257', ru: 'windows-1251' };
const decode = (bytes, charset) => new TextDecoder(charset).decode(bytes);
const title = '9b';

// Answers that give every type raw 7: each pair's point goes to the type that needs it.
function flatChoices(pairs) {
  const points = [0, 0, 0, 0, 0, 0, 0];
  const choices = [];
  const walk = (i) => {
    if (i === pairs.length) return points.slice(1).every((p) => p === 7);
    for (const [choice, type] of [[0, pairs[i].typea], [1, pairs[i].typeb]]) {
      if (points[type] === 7) continue;
      ++points[type];
      choices[i] = choice;
      if (walk(i + 1)) return true;
      --points[type];
    }
    return false;
  };
  assert.ok(walk(0), 'no flat profile in the item list');
  return choices;
}

// The class as a school's share hands it over, under scratch/9b. Times are whole even seconds,
// which a .zip keeps exactly.
function makeClass(core, scratch) {
  const pairs = core.pairs('et', 'woman');
  const answers = (choice) => Buffer.from(core.answerFile('et', 'woman', pairs.map((_, i) => choice(i))));
  const flat = flatChoices(pairs);
  assert.deepEqual(core.score('et', 'woman', flat).rawpoints, [7, 7, 7, 7, 7, 7]);
  const files = {
    'Mari Tamm.txt': answers((i) => (i % 3 === 0 ? 1 : 0)),
    'rühm 2/Mari Tamm.txt': answers((i) => (i % 5 < 2 ? 1 : 0)),
    'Jaan Kask.txt': answers((i) => ((i * 7) % 11 < 4 ? 1 : 0)),
    'Kõik Vasakul.txt': answers(() => 0),
    'Tasane Profiil.txt': answers((i) => flat[i]),
    'Ülle Õun.txt': answers((i) => i % 2),
    'Zoja Šmidt.txt': answers((i) => (i % 4 < 2 ? 0 : 1)),
    'Juku Juurikas/vastused.txt': answers((i) => (i % 7 < 3 ? 1 : 0)),
    'Anna Lepp/vastused (2).txt': answers((i) => (i % 6 === 1 ? 0 : 1)),
    'Vigane.txt': Buffer.from('tere\r\n'),
    'Thumbs.db': Buffer.from(Array.from({ length: 512 }, (_, i) => i % 256)),
    'desktop.ini': Buffer.from('[.ShellClassInfo]\r\nIconResource=x\r\n'),
    '.peidus.txt': answers(() => 1),
    '~$kokkuvote.docx': Buffer.from('lukk'),
    'tühi.txt': Buffer.alloc(0),
    'pilt.png': Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), Buffer.alloc(200)]),
    '.git/.keep': Buffer.alloc(0),
    // Five folders down: past what is read, and told.
    'a/b/c/d/e/Sügav Õpilane.txt': answers(() => 1),
  };
  const folder = path.join(scratch, title);
  const start = Date.UTC(2026, 11, 1, 8, 0, 0) / 1000;
  const zipped = {};
  Object.entries(files).forEach(([name, bytes], i) => {
    const file = path.join(folder, name);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, bytes);
    const seconds = start + i * 122;
    fs.utimesSync(file, seconds, seconds);
    zipped[`${title}/${name}`] = [bytes, { mtime: new Date(seconds * 1000) }];
  });
  fs.writeFileSync(path.join(scratch, `${title}.zip`), fflate.zipSync(zipped));
  return { folder, names: Object.keys(files) };
}

// The report command's outputs for the same class: the overview, its pages, the CSV, the
// workbook. Paths are given as the page names them, relative to the scratch folder.
function command(scratch, name, language, sort, inputs, cwd = scratch) {
  const out = path.join(scratch, `command-${name}`);
  const result = spawnSync(reportProgram, ['--lang', language, '--title', title, '--sort', sort,
                                           '--out', out, '--csv', `${out}.csv`, '--xlsx', `${out}.xlsx`,
                                           ...inputs], { cwd, encoding: 'utf8' });
  // 2: the broken file.
  assert.ok([0, 2].includes(result.status), `command ${name}: ${result.status} ${result.stderr}`);
  return {
    out,
    overview: fs.readFileSync(path.join(out, 'kokkuvote.html')),
    csv: fs.readFileSync(`${out}.csv`),
    workbook: `${out}.xlsx`,
  };
}

function cells(workbook) {
  return JSON.parse(execFileSync(python, [workbookCells, workbook], { encoding: 'utf8' }));
}

async function waitForDownload(dir, ending) {
  for (let wait = 0; wait < 100; ++wait) {
    const names = fs.readdirSync(dir).filter((n) => n.endsWith(ending));
    if (names.length === 1) return path.join(dir, names[0]);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(`no ${ending} download`);
}

async function openPage(browser, url, downloads) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  // Headless printing opens no dialog: the print job is taken from the page as print shows it.
  await page.evaluateOnNewDocument(() => {
    window.printed = 0;
    window.print = () => { ++window.printed; };
  });
  // Firefox is told where to download when it starts.
  const cdp = browser.protocol === 'cdp' ? await page.createCDPSession() : null;
  if (cdp) await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.goto(url);
  await page.waitForFunction(() => document.body.classList.contains('ready'));
  return { page, cdp };
}

// Waits for the report of the files just given: the overview on screen and its count spoken.
async function reported(page) {
  await page.waitForFunction(() => {
    const frame = document.getElementById('overview');
    return !document.getElementById('report').hidden && frame.srcdoc &&
      frame.contentDocument && frame.contentDocument.readyState === 'complete' &&
      document.getElementById('status').textContent.includes(',');
  }, { timeout: 20000 });
}

// Forgets what the page shows, so that the next report is seen to come.
async function forget(page) {
  await page.evaluate(() => {
    document.getElementById('overview').srcdoc = '';
    document.getElementById('status').textContent = '';
  });
}

const shownOverview = (page) => page.$eval('#overview', (frame) => frame.srcdoc);

// Gives the page the class in one of the ways a counsellor can.
async function give(page, cdp, how, paths) {
  await forget(page);
  if (how === 'drop') {
    const box = await (await page.$('#load')).boundingBox();
    const at = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    const data = { items: [], files: paths, dragOperationsMask: 1 };
    for (const type of ['dragEnter', 'dragOver', 'drop'])
      await cdp.send('Input.dispatchDragEvent', { type, ...at, data });
  } else {
    await (await page.$(how === 'folder' ? '#pickfolder' : '#pickfiles')).uploadFile(...paths);
  }
  await reported(page);
}

async function sameOutputs(page, downloads, expected, what) {
  const shown = await shownOverview(page);
  assert.ok(Buffer.from(shown, 'utf8').equals(expected.overview), `${what}: overview bytes`);
  for (const name of fs.readdirSync(downloads)) fs.rmSync(path.join(downloads, name));
  await page.click('#savecsv');
  assert.ok(fs.readFileSync(await waitForDownload(downloads, '.csv')).equals(expected.csv), `${what}: CSV bytes`);
  await page.waitForFunction(() => !document.getElementById('saveworkbook').disabled, { timeout: 20000 });
  await page.click('#saveworkbook');
  const workbook = await waitForDownload(downloads, '.xlsx');
  assert.deepEqual(cells(workbook), cells(expected.workbook), `${what}: workbook`);
}

// Every link of the overview shows that student's two pages as the command wrote them.
async function studentPages(page, expected, language, what) {
  const frame = await (await page.$('#overview')).contentFrame();
  const links = await page.$eval('#overview', (f) => [...new DOMParser().parseFromString(f.srcdoc, 'text/html')
    .querySelectorAll('a[href]')].map((a) => a.getAttribute('href')));
  assert.ok(links.length > 0, `${what}: no links`);
  for (const [i, href] of links.entries()) {
    const link = (await frame.$$('a[href]'))[i];
    if (i % 2) {
      await link.focus();
      await page.keyboard.press('Enter');
    } else {
      await link.click();
    }
    await page.waitForFunction(() => !document.getElementById('student').hidden &&
      document.getElementById('professionsframe').srcdoc.length > 0);
    const written = path.join(expected.out, decodeURIComponent(href));
    const folder = path.dirname(written);
    const tab = href.endsWith('/ametid.html') ? 2 : 1;
    assert.equal(await page.$eval('#tab2', (t) => t.getAttribute('aria-selected')), String(tab === 2), `${what}: ${href} tab`);
    assert.ok(await page.$eval('#resultsframe', (f) => f.srcdoc) ===
              decode(fs.readFileSync(path.join(folder, 'tulemused.html')), charsets[language]), `${what}: ${href} results`);
    assert.ok(await page.$eval('#professionsframe', (f) => f.srcdoc) ===
              decode(fs.readFileSync(path.join(folder, 'ametid.html')), 'windows-1257'), `${what}: ${href} professions`);
    if (i === 0) {
      // The pages read as the questionnaire's: their language, each bar row's points spoken.
      await page.waitForFunction(() => document.getElementById('resultsframe').contentDocument
        .querySelector('img[alt]'));
      const described = await page.$eval('#resultsframe', (f) => ({
        lang: f.contentDocument.documentElement.lang,
        points: [...f.contentDocument.querySelectorAll('img')].map((img) => img.alt).filter((alt) => alt),
      }));
      assert.equal(described.lang, language, `${what}: results page language`);
      assert.equal(described.points.length, 6, `${what}: points spoken: ${described.points}`);
      await accessible(page, `${what}, a student's pages`);
      // The arrow keys move between the two tabs.
      await page.focus(tab === 1 ? '#tab1' : '#tab2');
      await page.keyboard.press('ArrowRight');
      assert.equal(await page.evaluate(() => document.activeElement.id), tab === 1 ? 'tab2' : 'tab1', `${what}: arrow key`);
      assert.equal(await page.$eval('#sheet1', (e) => e.hidden), tab === 1, `${what}: other tab shown`);
    }
    await page.click('#tooverview');
    await page.waitForFunction(() => !document.getElementById('report').hidden);
  }
  return links;
}

// The class printed: the overview, then for each student in the overview's order a sheet of
// results and a sheet of professions, each headed by the student's label. A sheet's page can
// run on to more pages, but no label stands anywhere but at the top of a page.
async function printed(page, scratch, what) {
  const jobs = await page.evaluate(() => window.printed);
  await page.click('#printclass');
  assert.equal(await page.evaluate(() => window.printed), jobs + 1, `${what}: one print job`);
  const labels = await page.$$eval('#printout .label', (all) => all.map((e) => e.textContent));
  const pdf = path.join(scratch, `${what.replace(/\W+/g, '-')}.pdf`);
  fs.writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  const pages = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }).split('\f').slice(0, -1);
  const tops = pages.map((p) => p.split('\n').map((line) => line.trim()).find((line) => line) || '');
  assert.match(pages[0], new RegExp(`^\\s*${title}\\b`), `${what}: the overview first`);
  const headed = tops.filter((top) => labels.includes(top));
  assert.deepEqual(headed, labels, `${what}: a sheet for each page, in order`);
  const anywhere = pages.flatMap((p) => p.split('\n').map((line) => line.trim())).filter((line) => labels.includes(line));
  assert.deepEqual(anywhere, labels, `${what}: a label inside a page`);
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  return { labels, pages: pages.length };
}

async function classRuns(browser, engine, url, made, scratch, downloads) {
  const { page, cdp } = await openPage(browser, url, downloads);
  await accessible(page, `${engine.name}: class page, empty`);

  // A folder picked (Firefox's automation cannot pick one: there the .zip of it): the class
  // takes its name, and every count is spoken.
  const first = engine.folders
    ? { how: 'folder', paths: [made.folder], inputs: [`${title}/`] }
    : { how: 'files', paths: [path.join(scratch, `${title}.zip`)], inputs: [`${title}.zip`] };
  const what = `${engine.name}: ${first.how} ${first.inputs[0]}`;
  const firstRun = command(scratch, 'first', 'et', 'name', first.inputs);
  await give(page, cdp, first.how, first.paths);
  assert.equal(await page.$eval('#classtitle', (e) => e.value), title, `${what}: title`);
  assert.equal(await page.$eval('#status', (e) => e.textContent),
               '9 vastajat, 1 vigane fail, eiratud: 7, vahele jäetud: 1', `${what}: counts spoken`);
  await sameOutputs(page, downloads, firstRun, what);
  await accessible(page, `${what}, overview`);
  const links = await studentPages(page, firstRun, 'et', what);
  // Two per student with pages: the two of the same name have a folder each.
  assert.equal(links.length, 18, `${what}: links`);
  assert.equal(new Set(links.map((l) => l.split('/')[0])).size, 9, `${what}: page folders`);
  const print = await printed(page, scratch, `${what} print`);
  assert.equal(print.labels.length, 18, 'printed sheets');
  // In the overview's order, both sheets of a student under the name the overview shows; the
  // two of one name told apart on paper.
  const shownNames = await (await page.$('#overview')).contentFrame()
    .then((frame) => frame.$$eval('a[href$="/tulemused.html"]', (all) => all.map((a) => a.textContent)));
  assert.deepEqual(print.labels.map((l) => l.split(' · ')[0]), shownNames.flatMap((name) => [name, name]),
                   `${what}: sheets in the overview's order`);
  const tamm = print.labels.filter((l) => l.startsWith('Mari Tamm'));
  assert.equal(new Set(tamm).size, 2, `same names told apart: ${tamm}`);

  // The same class as a .zip, in Russian, by code, and dropped as a folder.
  const zip = path.join(scratch, `${title}.zip`);
  const cases = [
    { how: 'files', paths: [zip], inputs: [`${title}.zip`], language: 'et', sort: 'name',
      status: '9 vastajat, 1 vigane fail, eiratud: 7, vahele jäetud: 1' },
    { how: 'files', paths: [zip], inputs: [`${title}.zip`], language: 'ru', sort: 'code',
      status: '9 респондентов, 1 ошибочный файл, не учтено: 7, пропущено: 1' },
    { how: 'drop', paths: [made.folder], inputs: [`${title}/`], language: 'et', sort: 'code',
      status: '9 vastajat, 1 vigane fail, eiratud: 7, vahele jäetud: 1' },
    // Loose files picked at once, named as the command names them when given one by one; the
    // class's name typed, since no folder gives it.
    { how: 'files', inputs: made.names.filter((n) => !n.includes('/') && n.endsWith('.txt') && !n.startsWith('.') && n !== 'tühi.txt'),
      language: 'et', sort: 'name', status: '6 vastajat, 1 vigane fail', typed: title },
  ];
  for (const [i, run] of cases.entries()) {
    // A drop is made through Chromium's own protocol.
    if (run.how === 'drop' && !cdp) continue;
    const what = `${engine.name}: ${run.how} ${run.inputs[0]} ${run.language} by ${run.sort}`;
    await page.click(`#language-${run.language}`);
    await page.select('#sort', run.sort);
    const paths = run.paths || run.inputs.map((n) => path.join(made.folder, n));
    const expected = command(scratch, `case${i}`, run.language, run.sort, run.inputs,
                             run.paths ? scratch : made.folder);
    if (run.typed) {
      await page.focus('#classtitle');
      await page.$eval('#classtitle', (e) => e.select());
      await page.keyboard.type(run.typed);
      await page.keyboard.press('Tab');
    }
    await give(page, cdp, run.how, paths);
    assert.equal(await page.$eval('#classtitle', (e) => e.value), title, `${what}: title`);
    assert.equal(await page.$eval('#status', (e) => e.textContent), run.status, `${what}: counts spoken`);
    await sameOutputs(page, downloads, expected, what);
    if (run.language === 'ru') {
      assert.equal(await page.$eval('html', (e) => e.lang), 'ru');
      await studentPages(page, expected, 'ru', what);
      await printed(page, scratch, what);
      await accessible(page, `${what}, overview`);
    }
  }
  await page.close();
}

// A .zip that would take the memory is not unpacked, nor one that is no .zip; an encrypted
// entry and one too large for answers are named. All are listed where the counsellor looks.
async function zipLimits(browser, url, scratch, downloads) {
  const folder = fs.mkdtempSync(path.join(scratch, 'zips-'));
  const write = (name, bytes) => {
    fs.writeFileSync(path.join(folder, name), bytes);
    return path.join(folder, name);
  };
  const small = Buffer.from('1,1,\r\n');
  const many = {};
  for (let i = 0; i <= 20000; ++i) many[`f${i}.txt`] = small;
  // 33.6 MB of answer files' size, as the command holds no more; and 1,030 entries each too
  // large for answers, whose stand-ins would hand the core 67.5 MB.
  const answerSized = {};
  for (let i = 0; i < 560; ++i) answerSized[`f${i}.txt`] = new Uint8Array(60 * 1024);
  const large = {};
  for (let i = 0; i < 1030; ++i) large[`f${i}.txt`] = new Uint8Array(65 * 1024);
  // The encryption flag set in both headers of the one entry.
  const locked = Buffer.from(fflate.zipSync({ 'salajane.txt': small }));
  locked[6] |= 1;
  locked[locked.indexOf(Buffer.from([0x50, 0x4b, 0x01, 0x02])) + 8] |= 1;
  // One entry's deflate stream made to start with a reserved block type.
  const partly = Buffer.from(fflate.zipSync({ 'hea.txt': small, 'katki.txt': new Uint8Array(1000) }));
  const header = partly.indexOf(Buffer.from('katki.txt')) - 30;
  partly[header + 30 + partly.readUInt16LE(header + 26) + partly.readUInt16LE(header + 28)] = 0x07;
  const cases = [
    { file: write('pooleldi.zip', partly), path: 'pooleldi.zip/katki.txt', reason: /^vigane zip-fail, jäeti vahele: /,
      read: 'pooleldi.zip/hea.txt' },
    { file: write('palju.zip', fflate.zipSync(many, { level: 1 })), reason: 'zip-fail on liiga suur või liiga paljude failidega, jäeti vahele' },
    { file: write('suur.zip', fflate.zipSync(answerSized, { level: 1 })), reason: 'zip-fail on liiga suur või liiga paljude failidega, jäeti vahele' },
    { file: write('pildid.zip', fflate.zipSync(large, { level: 1 })), reason: 'zip-fail on liiga suur või liiga paljude failidega, jäeti vahele' },
    { file: write('katki.zip', Buffer.from('PK\x03\x04 see ei ole zip-fail')), reason: /^vigane zip-fail, jäeti vahele: / },
    { file: write('lukus.zip', locked), path: 'lukus.zip/salajane.txt', reason: 'parooliga kaitstud fail, jäeti vahele' },
    { file: write('film.zip', fflate.zipSync({ 'film.txt': new Uint8Array(5 << 20) }, { level: 1 })),
      path: 'film.zip/film.txt', reason: 'liiga suur vastuste failiks' },
  ];
  const { page, cdp } = await openPage(browser, url, downloads);
  await give(page, cdp, 'files', cases.map((c) => c.file));
  const listed = await page.$eval('#overview', (frame) => Object.fromEntries(
    [...frame.contentDocument.querySelectorAll('li')].map((li) => {
      const text = li.textContent;
      const colon = text.indexOf(': ');
      return [text.slice(0, colon), text.slice(colon + 2)];
    })));
  for (const c of cases) {
    const where = c.path || path.basename(c.file);
    assert.ok(where in listed, `${where} not listed: ${JSON.stringify(listed)}`);
    if (typeof c.reason === 'string') assert.equal(listed[where], c.reason, where);
    else assert.match(listed[where], c.reason, where);
    if (c.read) assert.ok(!(c.read in listed), `${c.read} not read`);
  }
  await page.close();
}

// From the questionnaire's start to the class page and back, on the site and between the two
// single files.
async function links(browser, url, scratch) {
  const single = `file://${path.join(siteDir, 'single', 'tarvelus.html')}`;
  for (const start of [url, single]) {
    const page = await browser.newPage();
    await page.goto(start);
    await page.waitForFunction(() => !document.getElementById('welcome').hidden, { timeout: 10000 });
    await page.click('#language-ru');
    assert.equal(await page.$eval('#classlink', (e) => e.textContent), 'Сводка по классу (для учителя)');
    await page.click('#language-et');
    assert.equal(await page.$eval('#classlink', (e) => e.textContent), 'Klassi kokkuvõte (õpetajale)');
    await Promise.all([page.waitForNavigation(), page.click('#classlink')]);
    await page.waitForFunction(() => document.body.classList.contains('ready'));
    // The single file works alone: the class from a .zip without the site beside it.
    if (start === single) {
      await (await page.$('#pickfiles')).uploadFile(path.join(scratch, `${title}.zip`));
      await reported(page);
    }
    await Promise.all([page.waitForNavigation(), page.click('#back')]);
    await page.waitForFunction(() => !document.getElementById('welcome').hidden, { timeout: 10000 });
    await page.close();
  }
}

// A phone: nothing scrolls sideways, every control is at least 44 px high.
async function phone(browser, url, scratch) {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(`${url}class.html`);
  await page.waitForFunction(() => document.body.classList.contains('ready'));
  await (await page.$('#pickfiles')).uploadFile(path.join(scratch, `${title}.zip`));
  await reported(page);
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
  assert.ok(overflow <= 0, `phone: ${overflow} px sideways`);
  // A radio button's label is its target.
  const small = await page.$$eval('button, a.button, input:not([type=radio]), select, label', (all) => all
    .filter((e) => !e.closest('[hidden]') && e.getClientRects().length > 0)
    .filter((e) => e.getBoundingClientRect().height < 44)
    .map((e) => e.id || e.textContent.trim()));
  assert.deepEqual(small, [], 'phone: touch targets under 44 px');
  await page.close();
}

// Once visited, the class page works with its server gone, from the service worker's cache.
async function offline(browser, scratch) {
  const server = await serveSite(siteDir);
  const url = `http://127.0.0.1:${server.address().port}/class.html`;
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(() => document.body.classList.contains('ready'));
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 15000 });
  await page.close();
  await new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
  const again = await browser.newPage();
  await again.goto(url);
  await again.waitForFunction(() => document.body.classList.contains('ready'));
  await (await again.$('#pickfiles')).uploadFile(path.join(scratch, `${title}.zip`));
  await reported(again);
  assert.match(await again.$eval('#status', (e) => e.textContent), /^9 vastajat/, 'offline: the class read');
  await again.close();
}

// WebKitGTK (the engine of every iPhone) has no headless mode and no puppeteer: its MiniBrowser
// in an X server of its own, driven over WebDriver by WebKitWebDriver.
class WebKitSession {
  static async start() {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'],
                       { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    const display = await new Promise((resolve, reject) => {
      xvfb.stdio[3].once('data', (data) => resolve(`:${String(data).trim()}`));
      xvfb.once('exit', (code) => reject(new Error(`Xvfb ended: ${code}`)));
    });
    const port = await freePort();
    const driver = spawn('/usr/bin/WebKitWebDriver', [`--port=${port}`],
                         { env: { ...process.env, DISPLAY: display, GDK_BACKEND: 'x11' }, stdio: 'ignore' });
    const session = new WebKitSession(`http://127.0.0.1:${port}`, [driver, xvfb]);
    for (let wait = 0; ; ++wait) {
      try {
        await fetch(`${session.base}/status`);
        break;
      } catch (error) {
        if (wait === 100) throw error;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
    const made = await session.call('POST', '/session', { capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
                                    args: ['--automation'] } } } });
    session.id = made.sessionId;
    return session;
  }

  constructor(base, processes) {
    this.base = base;
    this.processes = processes;
  }

  async call(method, where, body) {
    const response = await fetch(`${this.base}${where}`, {
      method, headers: { 'Content-Type': 'application/json' }, body: body && JSON.stringify(body) });
    const { value } = await response.json();
    if (value && value.error) throw new Error(`WebKitWebDriver ${where}: ${value.error}: ${value.message}`);
    return value;
  }

  go(url) {
    return this.call('POST', `/session/${this.id}/url`, { url });
  }

  // A function's body run in the page with the arguments given; its promise awaited.
  run(body, ...args) {
    return this.call('POST', `/session/${this.id}/execute/async`, {
      script: `const done = arguments[arguments.length - 1];
               Promise.resolve((async (...args) => { ${body} })(...[...arguments].slice(0, -1))).then(done);`,
      args });
  }

  async until(body, ...args) {
    for (let wait = 0; wait < 200; ++wait) {
      if (await this.run(body, ...args)) return;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.fail(`WebKitGTK: waited in vain for ${body}`);
  }

  async uploadFile(selector, file) {
    const element = await this.call('POST', `/session/${this.id}/element`, { using: 'css selector', value: selector });
    await this.call('POST', `/session/${this.id}/element/${Object.values(element)[0]}/value`, { text: file });
  }

  async close() {
    try {
      await this.call('DELETE', `/session/${this.id}`);
    } finally {
      for (const child of this.processes) child.kill();
    }
  }
}

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// The .zip in WebKitGTK, in Estonian by name and in Russian by code: the overview, the CSV and
// the workbook as the command writes them, and every student's pages. Its automation saves no
// download where a test can see it: what the page hands to its download link is read instead.
async function webkitRuns(url, scratch) {
  const session = await WebKitSession.start();
  try {
    await session.go(url);
    await session.until('return document.body.classList.contains("ready");');
    await session.run(`
      window.saved = [];
      HTMLAnchorElement.prototype.click = function () {
        if (!this.download) return;
        window.saved.push(fetch(this.href).then((r) => r.arrayBuffer()).then((bytes) =>
          ({ name: this.download, bytes: btoa(String.fromCharCode(...new Uint8Array(bytes))) })));
      };`);
    const saved = async (button) => {
      await session.run('window.saved = []; document.getElementById(args[0]).click();', button);
      const [file] = await session.run('return Promise.all(window.saved);');
      return Buffer.from(file.bytes, 'base64');
    };
    for (const [i, run] of [{ language: 'et', sort: 'name' }, { language: 'ru', sort: 'code' }].entries()) {
      const what = `WebKitGTK: ${title}.zip ${run.language} by ${run.sort}`;
      const expected = command(scratch, `webkit${i}`, run.language, run.sort, [`${title}.zip`]);
      await session.run(`document.getElementById('language-' + args[0]).click();
                         const sort = document.getElementById('sort');
                         sort.value = args[1];
                         sort.dispatchEvent(new Event('change'));
                         document.getElementById('overview').srcdoc = '';
                         document.getElementById('status').textContent = '';`, run.language, run.sort);
      await session.uploadFile('#pickfiles', path.join(scratch, `${title}.zip`));
      await session.until(`const frame = document.getElementById('overview');
        return frame.srcdoc && frame.contentDocument.readyState === 'complete' &&
          !document.getElementById('saveworkbook').disabled;`);
      const shown = await session.run('return document.getElementById("overview").srcdoc;');
      assert.ok(Buffer.from(shown, 'utf8').equals(expected.overview), `${what}: overview bytes`);
      assert.ok((await saved('savecsv')).equals(expected.csv), `${what}: CSV bytes`);
      const workbook = path.join(scratch, `webkit${i}.xlsx`);
      fs.writeFileSync(workbook, await saved('saveworkbook'));
      assert.deepEqual(cells(workbook), cells(expected.workbook), `${what}: workbook`);
      const links = await session.run(`return [...new DOMParser().parseFromString(
        document.getElementById('overview').srcdoc, 'text/html').querySelectorAll('a[href]')]
        .map((a) => a.getAttribute('href'));`);
      assert.equal(links.length, 18, `${what}: links`);
      for (const [n, href] of links.entries()) {
        // Clicked after the script has returned: WebKitWebDriver waits out a navigation its
        // script starts, even one within the page.
        await session.run(`const link = document.getElementById('overview').contentDocument.querySelectorAll('a[href]')[args[0]];
                           setTimeout(() => link.click(), 0);`, n);
        await session.until(`return !document.getElementById('student').hidden;`);
        const pages = await session.run(`return ['resultsframe', 'professionsframe'].map((id) => document.getElementById(id).srcdoc);`);
        const folder = path.dirname(path.join(expected.out, decodeURIComponent(href)));
        assert.ok(pages[0] === decode(fs.readFileSync(path.join(folder, 'tulemused.html')), charsets[run.language]), `${what}: ${href} results`);
        assert.ok(pages[1] === decode(fs.readFileSync(path.join(folder, 'ametid.html')), 'windows-1257'), `${what}: ${href} professions`);
        await session.run(`document.getElementById('tooverview').click();`);
      }
    }
  } finally {
    await session.close();
  }
}

const chromiumArgs = ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                      '--disable-component-update', '--disable-sync'];
const engines = [
  { name: 'Chromium', folders: true, phone: true, offline: true,
    launch: (profile) => puppeteer.launch({ executablePath: '/usr/lib/chromium/chromium', headless: true,
                                            userDataDir: profile, args: chromiumArgs }) },
  // Firefox ESR over WebDriver BiDi: downloads go where its preferences say, without asking.
  { name: 'Firefox ESR', folders: false, phone: false, offline: false,
    launch: (profile, downloads) => puppeteer.launch({
      browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
      extraPrefsFirefox: { 'browser.download.dir': downloads, 'browser.download.folderList': 2,
                           'browser.download.useDownloadDir': true,
                           'browser.download.always_ask_before_handling_new_types': false },
    }) },
];

async function main() {
  const wasmBinary = fs.readFileSync(path.join(siteDir, 'tarvelus-core.wasm'));
  const core = await createTarvelusCore({ wasmBinary });
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvelus-class-'));
  const server = await serveSite(siteDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  try {
    const made = makeClass(core, scratch);
    for (const engine of engines) {
      const downloads = fs.mkdtempSync(path.join(scratch, 'download-'));
      const browser = await engine.launch(fs.mkdtempSync(path.join(scratch, 'profile-')), downloads);
      try {
        await classRuns(browser, engine, `${url}class.html`, made, scratch, downloads);
        console.log(`${engine.name}: the command's overview, CSV, workbook and pages; the class printed`);
        await zipLimits(browser, `${url}class.html`, scratch, downloads);
        console.log(`${engine.name}: zip limits held`);
        await links(browser, url, scratch);
        if (engine.phone) await phone(browser, url, scratch);
        if (engine.offline) await offline(browser, scratch);
      } finally {
        await browser.close();
      }
    }
    await webkitRuns(`${url}class.html`, scratch);
    console.log('WebKitGTK: the command\'s overview, CSV, workbook and pages');
  } finally {
    server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
