// Whole runs of the web edition in Chromium, Firefox ESR and WebKitGTK, one engine after the
// other, served from 127.0.0.1: the pairs the core gives, the pages shown as the report
// command writes them, the downloaded answer file equal to the core's bytes, and no sideways
// scrolling on a phone.
//   node endtoend.cjs SITE_DIR WEB_SOURCE_DIR TARVELUS_REPORT
// TARVELUS_ENGINES=chromium,firefox,webkit picks the engines (all three by default).
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const [siteDir, webDir, reportProgram] = process.argv.slice(2).map((p) => path.resolve(p));
const { launch, enginesWanted } = require(path.join(__dirname, 'engines.cjs'));
const { accessible, visible, waitVisible } = require(path.join(__dirname, 'pagechecks.cjs'));
const createTarvelusCore = require(path.join(siteDir, 'tarvelus-core.js'));

const { serveSite } = require(path.join(__dirname, 'siteserver.cjs'));

const charsets = { et: 'windows-1257', ru: 'windows-1251' };
const decode = (bytes, charset) => new TextDecoder(charset).decode(bytes);

// The runs: language, sex, how the answers are given, which side each answer takes, and the
// edition: the served site or the single file opened from file://.
const runs = [
  { language: 'et', sex: 'woman', by: 'click', choice: (i) => (i * 7) % 3 === 0 ? 1 : 0, from: 'site' },
  { language: 'ru', sex: 'man', by: 'click', choice: (i) => (i % 5 < 2 ? 0 : 1), from: 'site' },
  { language: 'et', sex: 'man', by: 'keys', choice: (i) => (i % 2), from: 'site' },
  { language: 'ru', sex: 'woman', by: 'click', choice: (i) => (i % 3 === 1 ? 1 : 0), from: 'file' },
];

// The intro text's nine lines, as the window's text box shows them (line ends' blanks aside).
const intro = [
  'Tere!  Olete asunud täitma tarveluste küsimustikku',
  '',
  'Allpool on paarikaupa toodud erinevad elukutsed.',
  'Teie ülesandeks on otsustada, kellena te tahaksite töötada, kui Teil oleks valida ainult kahe',
  'elukutse vahel. Näiteks, kui esimesest elukutsete paarist  (ehitusinsener/ konstruktor)',
  'eelistate Te konstruktori tööd, siis klikkige  konstruktori ametinime all oleval kastikesel.',
  'Kui klikite hiire vasakpoolse klahvi peal, olete esimesest elukutsete paarist oma valiku teinud.',
  'Pärast klikkimist ilmub ekraanile järgmine elukutsete paar.',
  'Samal viisil tehke valik kõigi elukutsepaaride kohta.',
];

// The controls on show whose text runs out of their box.
async function spilled(page) {
  return page.$$eval('button, label', (all) => all
    .filter((e) => !e.closest('[hidden]') && e.getClientRects().length > 0)
    .filter((e) => e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1)
    .map((e) => e.id || e.textContent.trim()));
}

// A press sooner than this after a pair came up is taken as part of the action that showed it.
const pastDoubleClick = () => new Promise((resolve) => setTimeout(resolve, 510));

async function text(page, selector) {
  return page.$eval(selector, (e) => e.textContent);
}

// The result pages as shown, copied out of their frames, since a sandboxed frame runs no
// script, axe's included. A frame is named by its title attribute, which axe checks on the
// screen around it, so the copy is not asked for a title of its own.
async function accessiblePages(page, what) {
  for (const id of ['WebBrowser1', 'EmbeddedWB1']) {
    const shown = await page.$eval(`#${id}`, (frame) => frame.contentDocument.documentElement.outerHTML);
    const copy = await page.browser().newPage();
    await copy.setContent(shown);
    await accessible(copy, `${what}, ${id}`, { rules: { 'document-title': { enabled: false } } });
    await copy.close();
  }
}

// What the desktop tells a screen reader of its shown pages, the shown frames say too: the
// page's language, this run's points as the first bar of each type's row (the other bars
// silent), and a marker, read but not seen, on the three types of the code.
const described = {
  et: { points: 'Punktid', marker: 'Teie tüüp: ' },
  ru: { points: 'Очки', marker: 'Ваш тип: ' },
};
async function describedPages(page, run, scored, what) {
  // Both frames have loaded once the print colours are in.
  await page.waitForFunction(() => ['WebBrowser1', 'EmbeddedWB1'].every((id) =>
    [...document.getElementById(id).contentDocument.querySelectorAll('style')]
      .some((s) => s.textContent.includes('print-color-adjust'))));
  const { points, marker } = described[run.language];
  const shown = await page.$eval('#WebBrowser1', (frame, marker) => {
    const doc = frame.contentDocument;
    const rows = [...doc.querySelectorAll('tr')].filter((row) => row.querySelector('img'));
    const markers = [...doc.querySelectorAll('td')].filter((cell) => cell.textContent.startsWith(marker));
    return {
      lang: doc.documentElement.lang,
      points: rows.map((row) => row.querySelector('img').getAttribute('alt')),
      others: [...new Set(rows.flatMap((row) => [...row.querySelectorAll('img')].slice(1)
        .map((bar) => bar.getAttribute('alt'))))],
      marked: markers.map((cell) => rows.indexOf(cell.parentElement)),
      seen: markers.map((cell) => cell.firstElementChild.getBoundingClientRect())
        .filter((box) => box.width > 1 || box.height > 1).length,
    };
  }, marker);
  assert.equal(shown.lang, run.language, `${what}: results page language`);
  assert.deepEqual(shown.points, scored.stdpoints.map((p) => `${points}: ${p} / 11`), `${what}: bar texts`);
  assert.deepEqual(shown.others, [''], `${what}: other bars`);
  // The code's digits are the types' numbers, which are the rows' order.
  assert.deepEqual(shown.marked, [...scored.typecode].map((d) => Number(d) - 1).sort(), `${what}: marked types`);
  assert.equal(shown.seen, 0, `${what}: marker seen`);
  assert.equal(await page.$eval('#EmbeddedWB1', (frame) => frame.contentDocument.documentElement.lang), 'et',
               `${what}: professions page language`);
}

async function shiftTab(page) {
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
}

// Moves the keyboard focus with Tab until the element with the given id has it.
async function tabTo(page, id) {
  for (let step = 0; step < 30; ++step) {
    if (await page.evaluate(() => document.activeElement && document.activeElement.id) === id) return;
    await page.keyboard.press('Tab');
  }
  assert.fail(`Tab never reached #${id}`);
}

// The one file saved into dir, once the browser has finished writing it (Chromium writes a
// .crdownload, Firefox a .part beside it first).
async function waitForDownload(dir) {
  for (let wait = 0; wait < 100; ++wait) {
    const all = fs.readdirSync(dir);
    const names = all.filter((n) => !/\.(crdownload|part)$/.test(n));
    if (names.length === 1 && all.length === 1 && fs.statSync(path.join(dir, names[0])).size > 0)
      return path.join(dir, names[0]);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(`no download in ${dir}: ${fs.readdirSync(dir).join(', ')}`);
}

// WebKitGTK's MiniBrowser saves a download nowhere a test can see: the bytes and the name that
// the page hands to its download link are taken instead, and written into dir.
async function catchDownloadLink(page) {
  await page.evaluate(() => {
    window.caught = null;
    const createObjectURL = URL.createObjectURL;
    const blobs = new Map();
    URL.createObjectURL = (blob) => {
      const url = createObjectURL(blob);
      blobs.set(url, blob);
      return url;
    };
    HTMLAnchorElement.prototype.click = function click() {
      const blob = blobs.get(this.href);
      if (blob) blob.arrayBuffer().then((buffer) => { window.caught = { name: this.download, bytes: [...new Uint8Array(buffer)] }; });
    };
  });
}
async function caughtDownload(page, dir) {
  const caught = await page.waitForFunction(() => window.caught, { timeout: 10000 });
  fs.writeFileSync(path.join(dir, caught.name), Buffer.from(caught.bytes));
  return path.join(dir, caught.name);
}

// Opens the questionnaire with nothing kept from an earlier run: a window that WebKitGTK's driver
// opens takes the session storage of the one before, as window.open does, and the kept run would
// resume in it.
async function openFresh(page, url) {
  await page.goto(url);
  if (await page.evaluate(() => sessionStorage.length > 0)) {
    await page.evaluate(() => sessionStorage.clear());
    await page.goto(url);
  }
}

async function wholeRun(browser, url, core, run, scratch, downloads) {
  const what = `${browser.name}: ${run.language} ${run.sex} by ${run.by} from the ${run.from}`;
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 700 });
  // The save picker cannot be answered headless: the download path is the one tested here.
  // Only Chromium has the picker; WebKitGTK could not take the script before the page's own.
  if (browser.can.newDocument) await page.evaluateOnNewDocument(() => { window.showSaveFilePicker = undefined; });
  for (const name of fs.readdirSync(downloads)) fs.rmSync(path.join(downloads, name));

  await openFresh(page, url);
  await waitVisible(page, '#Panel8');
  assert.equal(await page.$eval('html', (e) => e.lang), 'et');
  assert.deepEqual(await page.$eval('#Memo1', (e) => e.innerText.split('\n').map((line) => line.trimEnd())), intro,
                   `${what}: intro text`);

  // Start does nothing until both groups have a choice. Arrows check the second radio of a
  // group, Space the focused one.
  const pick = (value, first) => page.keyboard.press(value === first ? 'Space' : 'ArrowDown');
  if (run.by === 'keys') {
    await tabTo(page, 'sex-man');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'language-et');
    await pick(run.language, 'et');
    await tabTo(page, 'Panel8');
    await page.keyboard.press('Enter');
  } else {
    await page.click(`input[name=language][value=${run.language}]`);
    await page.click('#Panel8');
  }
  assert.ok(await visible(page, '#welcome'), `${what}: started without a sex`);
  assert.equal(await visible(page, '#Panel11'), run.language === 'ru', `${what}: instructions`);
  await accessible(page, `${what}, welcome`);
  assert.equal(await text(page, '#Panel8'), run.language === 'ru' ? 'Начало' : 'Alusta');

  const pairs = core.pairs(run.language, run.sex);
  const choices = pairs.map((_, i) => run.choice(i));
  if (run.by === 'keys') {
    // The refusal put focus on the missing group.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'sex-man');
    await pick(run.sex, 'man');
    await tabTo(page, 'Panel8');
    await page.keyboard.press('Enter');
  } else {
    await page.click(`input[name=sex][value=${run.sex}]`);
    await page.click('#Panel8');
  }
  await waitVisible(page, '#Panel5');
  await accessible(page, `${what}, questions`);
  assert.equal(await text(page, '#Label3'),
               run.language === 'ru' ? 'Кем-бы Вы хотели работать?' : 'Kellena tahaksite töötada?');

  for (let i = 0; i < pairs.length; ++i) {
    assert.equal(await text(page, '#Panel5'), pairs[i].namea, `${what}: pair ${i + 1} left`);
    assert.equal(await text(page, '#Panel6'), pairs[i].nameb, `${what}: pair ${i + 1} right`);
    const number = `${run.language === 'ru' ? 'Пара' : 'Paar'} ${i + 1} / 42`;
    assert.equal(await text(page, '#pairnumber'), number, `${what}: pair number`);
    assert.match(await text(page, '#status'), new RegExp(`^${number}: `), `${what}: announced`);
    const target = choices[i] === 0 ? 'Panel5' : 'Panel6';
    if (run.by === 'keys') {
      // Focus stays on the choice just made: Tab and Shift+Tab move between the two.
      const focused = await page.evaluate(() => document.activeElement.id);
      if (focused !== target) await (target === 'Panel6' ? page.keyboard.press('Tab') : shiftTab(page));
      assert.equal(await page.evaluate(() => document.activeElement.id), target);
      await page.keyboard.press(i % 2 ? 'Enter' : 'Space');
    } else {
      // A deliberate click: not within the double-click interval after the pair came up.
      await pastDoubleClick();
      await page.click(`#${target}`);
    }
  }

  const scored = core.score(run.language, run.sex, choices);
  await waitVisible(page, '#Panel9');
  assert.equal(await text(page, '#Label3'),
               run.language === 'ru' ? 'Спасибо за работу!' : 'Täname täitmise eest');
  assert.equal(await text(page, '#Panel9'), run.language === 'ru' ? 'Результаты' : 'Tulemused');
  assert.equal(await page.title(), scored.caption, `${what}: caption`);
  await accessible(page, `${what}, end`);

  if (run.by === 'keys') {
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Panel9');
    await page.keyboard.press('Enter');
  } else {
    await page.click('#Panel9');
  }
  await waitVisible(page, '#WebBrowser1');
  assert.ok(!(await visible(page, '#banner')), `${what}: banner on the results`);
  await page.waitForFunction(() => document.getElementById('EmbeddedWB1').srcdoc.length > 0);
  const shownResults = await page.$eval('#WebBrowser1', (e) => e.srcdoc);
  const shownProfessions = await page.$eval('#EmbeddedWB1', (e) => e.srcdoc);
  await accessible(page, `${what}, results`);
  await describedPages(page, run, scored, what);
  await accessiblePages(page, what);

  // Save: the download is the core's answer file for these answers. The name asked first is
  // left empty here (tests/web/save.cjs names the file).
  if (!browser.can.download) await catchDownloadLink(page);
  if (run.by === 'keys') {
    await tabTo(page, 'Panel14');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('namedialog').open);
    await page.keyboard.press('Enter');
  } else {
    await page.click('#Panel14');
    await page.waitForFunction(() => document.getElementById('namedialog').open);
    await page.click('#savebutton');
  }
  const savedFile = browser.can.download ? await waitForDownload(downloads) : await caughtDownload(page, downloads);
  const saved = fs.readFileSync(savedFile);
  assert.deepEqual(saved, Buffer.from(core.answerFile(run.language, run.sex, choices)),
                   `${what}: answer file`);

  // The counsellor's command reads the download unchanged and writes the pages the page shows.
  const out = fs.mkdtempSync(path.join(scratch, 'report-'));
  execFileSync(reportProgram, ['--lang', run.language, '--out', out, savedFile]);
  const reportResults = fs.readFileSync(path.join(out, 'tulemused.html'));
  const reportProfessions = fs.readFileSync(path.join(out, 'ametid.html'));
  assert.deepEqual(Buffer.from(core.resultsPage(run.language, scored.typecode, scored.stdpoints)),
                   reportResults, `${what}: results page bytes`);
  assert.deepEqual(Buffer.from(core.professionsPage(scored.typecode)), reportProfessions,
                   `${what}: professions page bytes`);
  assert.ok(shownResults === decode(reportResults, charsets[run.language]), `${what}: results page shown`);
  assert.ok(shownProfessions === decode(reportProfessions, 'windows-1257'), `${what}: professions page shown`);
  // The print colours are added to the shown document, not to the page.
  assert.ok(await page.$eval('#WebBrowser1', (e) =>
    [...e.contentDocument.querySelectorAll('style')].some((s) => s.textContent.includes('print-color-adjust: exact'))));

  // The second tab, then back to an empty Estonian welcome screen: by the restart, or in
  // Russian by the closing screen, which forgets the run.
  await page.click('#tab2');
  await waitVisible(page, '#EmbeddedWB1');
  assert.ok(!(await visible(page, '#WebBrowser1')));
  await accessible(page, `${what}, second tab`);
  if (run.language === 'ru') {
    await page.click('#Panel18');
    await waitVisible(page, '#again');
    assert.equal(await page.title(), 'Tarveluste küsimustik', `${what}: closing title`);
    assert.deepEqual(await page.$$eval('iframe', (all) => all.map((e) => e.srcdoc)), ['', ''], `${what}: pages kept`);
    assert.deepEqual(await spilled(page), [], `${what}: closing screen`);
    await accessible(page, `${what}, closing`);
    await page.click('#again');
  } else {
    await page.click('#Panel17');
  }
  await waitVisible(page, '#Panel8');
  assert.equal(await page.$$eval('#choices input:checked', (e) => e.length), 0);
  assert.equal(await text(page, '#Panel8'), 'Alusta');
  assert.ok(await visible(page, '#Memo1'));

  // The saved file opened again shows the same results; a file that is not one is refused.
  const bad = path.join(scratch, 'not-answers.txt');
  fs.writeFileSync(bad, 'tere\r\n');
  await page.click(`#language-${run.language}`);
  if (browser.can.fileChooser) {
    const [opener] = await Promise.all([page.waitForFileChooser(), page.click('#openfile')]);
    await opener.accept([bad]);
  } else {
    // WebKitGTK's driver answers no file chooser: the file is set on the input, as a chooser would.
    await page.uploadFile('#openfile', bad);
  }
  await page.waitForFunction(() => document.getElementById('openerror').textContent.length > 0);
  // The reason too in the chosen language.
  assert.match(await text(page, '#openerror'),
    run.language === 'ru' ? /строка 1: не в формате номер,тип,тип/ : /rida 1: ei ole kujul number,tüüp,tüüp/);
  assert.equal(await page.$eval('#openerror', (e) => e.closest('[lang]').lang), run.language,
               `${what}: the refusal's language`);
  assert.ok(await visible(page, '#welcome'));
  await page.$eval('#WebBrowser1', (e) => { e.srcdoc = ''; });
  await page.uploadFile('#openfile', savedFile);
  await waitVisible(page, '#WebBrowser1');
  await page.waitForFunction(() => document.getElementById('EmbeddedWB1').srcdoc.length > 0);
  assert.ok(await page.$eval('#WebBrowser1', (e) => e.srcdoc) === shownResults, `${what}: reopened results`);
  assert.ok(await page.$eval('#EmbeddedWB1', (e) => e.srcdoc) === shownProfessions, `${what}: reopened professions`);
  assert.equal(await page.title(), scored.caption, `${what}: reopened caption`);
  await page.close();
  console.log(`${what}: ${scored.letters}, ${saved.length} bytes saved`);
}

// A phone's width: no screen scrolls sideways, every control is at least 44 px high, none
// grows to fill the screen, and their text stays inside them. WebKitGTK can be no touch screen
// and its window no narrower than some 450 px: there the stacked screens at 480 px by mouse.
async function phone(browser, url, core) {
  const page = await browser.newPage();
  const height = 844;
  const touch = browser.can.touch;
  await page.setViewport({ width: browser.can.narrow ? 390 : 480, height, isMobile: touch, hasTouch: touch,
                           ...(browser.can.scale === 'page' ? { deviceScaleFactor: 3 } : {}) });
  const press = (selector) => (touch ? page.tap(selector) : page.click(selector));
  await openFresh(page, url);
  await waitVisible(page, '#Panel8');
  const fits = async (where) => {
    where = `${browser.name} phone, ${where}`;
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    assert.ok(overflow <= 0, `${where}: ${overflow} px sideways`);
    const sizes = await page.$$eval('button, label, input[type=file]', (all) => all
      .filter((e) => !e.closest('[hidden]') && e.getClientRects().length > 0)
      .map((e) => ({ name: e.id || e.textContent.trim(), height: e.getBoundingClientRect().height })));
    assert.deepEqual(sizes.filter((s) => s.height < 44).map((s) => s.name), [], `${where}: touch targets under 44 px`);
    assert.deepEqual(sizes.filter((s) => s.height > height / 4).map((s) => s.name), [], `${where}: controls filling the screen`);
    assert.deepEqual(await spilled(page), [], `${where}: text out of its control`);
  };
  await fits('welcome');
  await press('input[name=language][value=et]');
  await press('input[name=sex][value=man]');
  await press('#Panel8');
  await waitVisible(page, '#Panel5');
  await fits('questions');
  for (let i = 0; i < core.pairs('et', 'man').length; ++i) {
    await pastDoubleClick();
    await press('#Panel6');
  }
  await waitVisible(page, '#Panel9');
  await fits('end');
  await press('#Panel9');
  await waitVisible(page, '#WebBrowser1');
  await fits('results');
  await press('#tab2');
  await waitVisible(page, '#EmbeddedWB1');
  await fits('professions');
  // Unsaved answers: "Lõpeta" asks first (the page's question answered here, in every engine).
  await page.evaluate(() => {
    window.asked = [];
    window.confirm = (message) => { window.asked.push(message); return true; };
  });
  await press('#Panel18');
  await waitVisible(page, '#again');
  assert.deepEqual(await page.evaluate(() => window.asked), ['Vastused on salvestamata. Kas lõpetada ikkagi?'],
                   'phone: finishing unsaved');
  await fits('closing');
  await page.close();
}

// The offline app: once visited, the site starts and runs with its server gone.
async function offline(browser, url, server, core) {
  const page = await browser.newPage();
  await page.goto(url);
  await waitVisible(page, '#Panel8');
  // The service worker has taken the page over once its cache is filled.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 15000 });
  // Every file of the site is kept, or the app would miss it offline.
  const cached = await page.evaluate(async () => {
    const names = [];
    for (const key of await caches.keys())
      for (const request of await (await caches.open(key)).keys()) names.push(new URL(request.url).pathname.slice(1));
    return names;
  });
  const files = fs.readdirSync(siteDir).filter((n) => n !== 'sw.js' && fs.statSync(path.join(siteDir, n)).isFile());
  assert.deepEqual(files.filter((n) => !cached.includes(n)), [], `${browser.name} offline: files the service worker does not keep`);
  await page.close();
  await new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
  const again = await browser.newPage();
  await again.goto(url);
  await waitVisible(again, '#Panel8');
  await again.click('input[name=language][value=et]');
  await again.click('input[name=sex][value=woman]');
  await again.click('#Panel8');
  await waitVisible(again, '#Panel5');
  assert.equal(await text(again, '#Panel5'), core.pairs('et', 'woman')[0].namea, `${browser.name} offline`);
  await again.close();
  console.log(`${browser.name} offline: starts with the server gone`);
}

async function main() {
  const wasmBinary = fs.readFileSync(path.join(siteDir, 'tarvelus-core.wasm'));
  const core = await createTarvelusCore({ wasmBinary });
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvelus-web-'));
  const single = `file://${path.join(siteDir, 'single', 'tarvelus.html')}`;
  try {
    for (const engine of enginesWanted()) {
      const started = Date.now();
      const server = await serveSite(siteDir);
      const url = `http://127.0.0.1:${server.address().port}/`;
      const downloads = fs.mkdtempSync(path.join(scratch, `download-${engine}-`));
      const browser = await launch(engine, { webDir, downloads });
      try {
        // The offline app first, on a server of its own that it stops: after the runs WebKitGTK
        // shows the page an empty cache storage, though its worker still serves from it.
        const offlineServer = await serveSite(siteDir);
        await offline(browser, `http://127.0.0.1:${offlineServer.address().port}/`, offlineServer, core);
        for (const run of runs) await wholeRun(browser, run.from === 'file' ? single : url, core, run, scratch, downloads);
        // Firefox takes a touch screen at launch only.
        if (engine === 'firefox') {
          const touch = await launch(engine, { webDir, touch: true });
          try {
            await phone(touch, url, core);
          } finally {
            await touch.close();
          }
        } else {
          await phone(browser, url, core);
        }
      } finally {
        await browser.close();
        if (server.listening) server.close();
      }
      console.log(`${engine}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
    }
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
