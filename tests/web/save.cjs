// Saving in the web edition, in headless Chromium or Firefox ESR: the file named after the student, its bytes
// the core's answer file by each way out of the page (the save picker, a download, the share
// sheet), what the screen says afterwards; and how the results arrive for a screen reader:
// focus inside the results page, never on the bare body during the pause, and Russian text
// marked as Russian.
//   node save.cjs SITE_DIR WEB_SOURCE_DIR [chromium|firefox]
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const [siteDir, webDir] = process.argv.slice(2, 4).map((p) => path.resolve(p));
const engine = process.argv[4] || 'chromium';
const puppeteer = require(path.join(webDir, 'node_modules', 'puppeteer-core'));
const { accessible, visible, waitVisible } = require(path.join(__dirname, 'pagechecks.cjs'));
const createTarvelusCore = require(path.join(siteDir, 'tarvelus-core.js'));
const { serveSite } = require(path.join(__dirname, 'siteserver.cjs'));
// The page takes a pointer's press this soon after a pair came up for part of the press that showed it.
const answerGuard = 510;

// What the student types → the file's name. Typed text that a field cannot hold (a line end)
// is left out; the rest goes in as it is, junk and all.
const fileNames = [
  { name: 'Mari Tamm', group: '9b', file: 'Mari Tamm 9b.txt' },
  { name: '  Mari   Tamm ', group: ' 9b  ', file: 'Mari Tamm 9b.txt' },
  { name: 'Mari\tTamm\u00a0', group: '', file: 'Mari Tamm.txt' },
  { name: 'Мария Иванова', group: '9в', file: 'Мария Иванова 9в.txt' },
  { name: 'Jüri Õunapuu-Šmidt', group: '', file: 'Jüri Õunapuu-Šmidt.txt' },
  { name: 'Ju\u0308ri', group: '', file: 'Jüri.txt' },
  { name: 'Mari/Tamm: "9b"?*<>|\\', group: '', file: 'MariTamm 9b.txt' },
  { name: 'Mari\u0007 Tamm\u202e\u200b', group: '9\u0000b', file: 'Mari Tamm 9b.txt' },
  { name: 'Mari * Tamm', group: '9 / b', file: 'Mari Tamm 9 b.txt' },
  { name: 'Jaan Tamm', group: '9.a', file: 'Jaan Tamm 9.a.txt' },
  { name: 'Mari Tamm.TXT', group: '', file: 'Mari Tamm.txt' },
  { name: '.profile', group: '', file: 'profile.txt' },
  { name: ' . .hidden', group: '9b', file: 'hidden 9b.txt' },
  { name: '', group: '', file: 'vastused.txt' },
  { name: '   ', group: ' ', file: 'vastused.txt' },
  { name: '???', group: '**', file: 'vastused.txt' },
  { name: '...', group: '', file: 'vastused.txt' },
  { name: '', group: '9b', file: 'vastused 9b.txt' },
  { name: 'A'.repeat(200), group: '9b', file: `${'A'.repeat(77)} 9b.txt` },
  { name: `${'Ж'.repeat(79)} Ж`, group: '', file: `${'Ж'.repeat(79)}.txt` },
  { name: '😀'.repeat(100), group: '', file: `${'😀'.repeat(80)}.txt` },
  { name: 'Mari', group: 'K'.repeat(40), file: `Mari ${'K'.repeat(20)}.txt` },
];

// The fakes stand in for the browser's own dialogs, which cannot be answered headless. Each
// records what the page asked of it in window.saveLog; window.pickerAnswer is the name the
// user picks (null: cancelled), window.shareAnswer 'abort' cancels the share sheet.
function installFakes(setup) {
  window.saveLog = [];
  const bytesOf = async (data) => Array.from(data instanceof Blob ? new Uint8Array(await data.arrayBuffer())
                                                                  : new Uint8Array(data.buffer || data, data.byteOffset, data.byteLength));
  if (setup.picker === 'none') {
    window.showSaveFilePicker = undefined;
  } else if (setup.picker === 'fake') {
    window.showSaveFilePicker = async (options) => {
      window.saveLog.push(['picker', options && options.suggestedName]);
      const answer = window.pickerAnswer === undefined ? options.suggestedName : window.pickerAnswer;
      if (answer === null) throw new DOMException('The user aborted a request.', 'AbortError');
      return {
        kind: 'file',
        name: answer,
        createWritable: async () => ({
          write: async (data) => { window.saveLog.push(['write', await bytesOf(data)]); },
          close: async () => { window.saveLog.push(['close']); },
          abort: async () => { window.saveLog.push(['abort']); },
        }),
      };
    };
  }
  if (setup.share) {
    const define = (name, value) => Object.defineProperty(navigator, name, { value, configurable: true });
    define('canShare', (data) => Boolean(data && data.files && data.files.length > 0 &&
                                         data.files.every((f) => f.type === 'text/plain')));
    define('share', async (data) => {
      const file = data.files[0];
      window.saveLog.push(['share', file.name, file.type, await bytesOf(file)]);
      if (window.shareAnswer === 'abort') throw new DOMException('Share canceled', 'AbortError');
    });
  } else {
    Object.defineProperty(navigator, 'canShare', { value: undefined, configurable: true });
  }
}

const activeId = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

async function waitForDownload(dir) {
  for (let wait = 0; wait < 100; ++wait) {
    const names = fs.readdirSync(dir).filter((n) => !n.endsWith('.crdownload'));
    if (names.length > 0) return names;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail('no download');
}

// A page of its own browser context with the given fakes and a folder of its own for
// downloads. Closing the page closes the context.
async function openPage(browser, url, setup, scratch) {
  const downloads = fs.mkdtempSync(path.join(scratch, 'download-'));
  const context = await browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath: downloads } });
  const page = await context.newPage();
  page.once('close', () => context.close().catch(() => {}));
  await page.setViewport(setup.viewport || { width: 800, height: 700 });
  await page.evaluateOnNewDocument(installFakes, setup);
  await page.goto(url);
  await waitVisible(page, '#Panel8');
  return { page, downloads };
}

// The results of a run opened from its answer file (a run of the man's list, as an opened
// file gives), focus ending inside the results page.
async function openResults(page, core, scratch, language, choices) {
  if (language === 'ru') await page.click('#language-ru');
  const file = path.join(scratch, `answers-${language}-${choices.join('')}.txt`);
  fs.writeFileSync(file, core.answerFile(language, 'man', choices));
  await (await page.$('#openfile')).uploadFile(file);
  await waitVisible(page, '#WebBrowser1');
  await waitFocusInPage(page);
  return Array.from(core.answerFile(language, 'man', choices));
}

// What has focus inside the results frame: the page's heading once it has arrived.
async function frameFocus(page) {
  return page.$eval('#WebBrowser1', (frame) => {
    const doc = frame.contentDocument;
    const active = doc && doc.activeElement;
    if (!active || active === doc.body) return { where: document.activeElement.id, inFrame: null };
    return { where: document.activeElement.id, inFrame: active.tagName, role: active.getAttribute('role'),
             text: active.textContent.trim(), first: active === [...doc.querySelectorAll('b')].find((b) => b.textContent.trim()) };
  });
}

async function waitFocusInPage(page) {
  await page.waitForFunction(() => {
    const doc = document.getElementById('WebBrowser1').contentDocument;
    return document.activeElement.id === 'WebBrowser1' && doc && doc.activeElement && doc.activeElement !== doc.body;
  }, { timeout: 5000 }).catch(() => {});
}

// Opens the dialog, fills it in and presses one of its buttons.
async function fillAndPress(page, name, group, button) {
  await page.click('#Panel14');
  await page.waitForFunction(() => document.getElementById('namedialog').open);
  const fill = (selector, value) => page.$eval(selector, (e, v) => {
    e.value = v;
    e.dispatchEvent(new Event('input', { bubbles: true }));
  }, value);
  await fill('#savename', name);
  await fill('#saveclass', group);
  const preview = await page.$eval('#savefilename', (e) => e.textContent);
  await page.click(`#${button}`);
  await page.waitForFunction(() => !document.getElementById('namedialog').open);
  return preview;
}

// Waits until a save has said so, or, where nothing is to be said, long enough for it to have.
async function settled(page, said) {
  if (said) {
    await page.waitForFunction(() => !document.getElementById('saved').hidden, { timeout: 5000 }).catch(() => {});
  } else {
    await new Promise((resolve) => setTimeout(resolve, 300));
  }
}

const saidNow = (page) => page.evaluate(() => ({
  saved: document.getElementById('saved').hidden ? null : document.getElementById('saved').textContent,
  savedLang: document.getElementById('saved').lang,
  status: document.getElementById('status').textContent,
  statusLang: document.getElementById('status').closest('[lang]').lang,
}));

// The picker path: the suggested name is the student's file name, the bytes written are the
// core's answer file and the file is closed; the screen names the file the picker gave.
async function pickerNames(browser, url, core, scratch) {
  const { page } = await openPage(browser, url, { picker: 'fake' }, scratch);
  const choices = Array.from({ length: 42 }, (_, i) => (i * 5) % 7 < 3 ? 1 : 0);
  const expected = await openResults(page, core, scratch, 'et', choices);
  for (const c of fileNames) {
    const what = `picker, name ${JSON.stringify(c.name)} class ${JSON.stringify(c.group)}`;
    await page.evaluate(() => {
      window.saveLog = [];
      document.getElementById('saved').hidden = true;
    });
    const preview = await fillAndPress(page, c.name, c.group, 'savebutton');
    await settled(page, true);
    const log = await page.evaluate(() => window.saveLog);
    assert.deepEqual(log.map((e) => e[0]), ['picker', 'write', 'close'], `${what}: picker calls`);
    assert.equal(log[0][1], c.file, `${what}: suggested name`);
    assert.deepEqual(log[1][1], expected, `${what}: bytes written`);
    assert.ok(preview.endsWith(` ${c.file}`), `${what}: name shown in the dialog: ${preview}`);
    const said = await saidNow(page);
    assert.ok(said.saved && said.saved.includes(`„${c.file}“`), `${what}: after-save message: ${said.saved}`);
    assert.equal(said.status, said.saved, `${what}: spoken`);
  }
  await page.close();
  console.log(`picker: ${fileNames.length} names`);
}

// The picker answered otherwise: another name, cancelled; the dialog cancelled by its button
// and by Escape. A cancel saves nothing and says nothing.
async function pickerAnswers(browser, url, core, scratch) {
  const { page } = await openPage(browser, url, { picker: 'fake' }, scratch);
  const choices = Array.from({ length: 42 }, (_, i) => i % 2);
  const expected = await openResults(page, core, scratch, 'ru', choices);
  const cases = [
    { what: 'picked another name', answer: 'Muu nimi.txt', calls: ['picker', 'write', 'close'], said: 'Muu nimi.txt' },
    { what: 'picked the name offered', answer: undefined, calls: ['picker', 'write', 'close'], said: 'Ivan 9v.txt' },
    { what: 'picker cancelled', answer: null, calls: ['picker'], said: null },
    { what: 'dialog cancelled', button: 'cancelbutton', calls: [], said: null },
    { what: 'dialog closed by Escape', escape: true, calls: [], said: null },
  ];
  for (const c of cases) {
    await page.evaluate((answer) => {
      window.saveLog = [];
      window.pickerAnswer = answer;
      document.getElementById('saved').hidden = true;
      document.getElementById('status').textContent = 'before';
    }, c.answer);
    if (c.escape) {
      await page.click('#Panel14');
      await page.waitForFunction(() => document.getElementById('namedialog').open);
      await page.type('#savename', 'Ivan');
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => !document.getElementById('namedialog').open);
      assert.equal(await activeId(page), 'Panel14', `${c.what}: focus back on the button`);
    } else {
      await fillAndPress(page, 'Ivan', '9v', c.button || 'savebutton');
    }
    await settled(page, c.said !== null);
    const log = await page.evaluate(() => window.saveLog);
    assert.deepEqual(log.map((e) => e[0]), c.calls, `${c.what}: calls`);
    if (c.calls.includes('write')) assert.deepEqual(log[1][1], expected, `${c.what}: bytes`);
    const said = await saidNow(page);
    if (c.said === null) {
      assert.deepEqual([said.saved, said.status], [null, 'before'], `${c.what}: said something`);
    } else {
      assert.ok(said.saved.includes(`«${c.said}»`), `${c.what}: message ${said.saved}`);
      assert.deepEqual([said.savedLang, said.statusLang], ['ru', 'ru'], `${c.what}: message language`);
    }
  }
  await page.close();
  console.log('picker: answers');
}

// No picker: a download named after the student, the core's bytes, the folder said; by the
// keyboard alone, the dialog's fields reached in order and Enter saving. The typed name is
// offered again in the same run, and forgotten by a restart.
async function downloads(browser, url, core, scratch) {
  const { page, downloads: dir } = await openPage(browser, url, { picker: 'none' }, scratch);
  const choices = Array.from({ length: 42 }, (_, i) => (i % 3 === 0 ? 1 : 0));
  const expected = await openResults(page, core, scratch, 'et', choices);
  await page.focus('#Panel14');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('namedialog').open);
  assert.equal(await activeId(page), 'savename', 'dialog: focus on the name');
  await accessible(page, 'name dialog');
  await page.keyboard.type('Mari Tamm');
  await page.keyboard.press('Tab');
  assert.equal(await activeId(page), 'saveclass', 'dialog: Tab to the class');
  await page.keyboard.type('9b');
  await page.keyboard.press('Enter');
  const names = await waitForDownload(dir);
  assert.deepEqual(names, ['Mari Tamm 9b.txt'], 'download name');
  assert.deepEqual(Array.from(fs.readFileSync(path.join(dir, names[0]))), expected, 'download bytes');
  const said = await saidNow(page);
  assert.ok(said.saved && said.saved.includes('„Mari Tamm 9b.txt“') && said.saved.includes('allalaadimiste'),
            `download message: ${said.saved}`);
  assert.ok(await visible(page, '#saved'), 'message on screen');
  // The second tab's button saves the same, and offers what was typed.
  await page.click('#tab2');
  assert.ok(await visible(page, '#saved'), 'message on the second tab');
  await page.click('#Panel19');
  await page.waitForFunction(() => document.getElementById('namedialog').open);
  assert.deepEqual(await page.$$eval('#savename, #saveclass', (all) => all.map((e) => e.value)), ['Mari Tamm', '9b'],
                   'same run: typed name offered again');
  await page.$eval('#savename', (e) => { e.value = 'Мария Иванова'; e.dispatchEvent(new Event('input')); });
  await page.click('#savebutton');
  for (let wait = 0; wait < 50 && fs.readdirSync(dir).filter((n) => !n.endsWith('.crdownload')).length < 2; ++wait)
    await new Promise((resolve) => setTimeout(resolve, 100));
  assert.deepEqual(fs.readdirSync(dir).sort(), ['Mari Tamm 9b.txt', 'Мария Иванова 9b.txt'], 'second download');
  assert.deepEqual(Array.from(fs.readFileSync(path.join(dir, 'Мария Иванова 9b.txt'))), expected, 'second bytes');

  // The next student: nothing of the last one is offered or shown.
  await page.click('#Panel17');
  await waitVisible(page, '#Panel8');
  await openResults(page, core, scratch, 'et', choices.map((c) => 1 - c));
  assert.ok(!(await visible(page, '#saved')), 'restart: last message still shown');
  await page.click('#Panel14');
  await page.waitForFunction(() => document.getElementById('namedialog').open);
  assert.deepEqual(await page.$$eval('#savename, #saveclass', (all) => all.map((e) => e.value)), ['', ''],
                   'restart: last student\'s name offered');
  assert.match(await page.$eval('#savefilename', (e) => e.textContent), / vastused\.txt$/);
  await page.keyboard.press('Escape');
  await page.close();
  console.log('download: named, same bytes, forgotten at restart');
}

// The share sheet where the browser shares files: offered beside saving, the student's file
// with the core's bytes; cancelled, nothing is said or downloaded. Without file sharing the
// button is not there.
async function sharing(browser, url, core, scratch) {
  const { page: plain } = await openPage(browser, url, { picker: 'fake' }, scratch);
  await openResults(plain, core, scratch, 'et', Array(42).fill(0));
  await plain.click('#Panel14');
  await plain.waitForFunction(() => document.getElementById('namedialog').open);
  assert.ok(!(await visible(plain, '#sharebutton')), 'share offered where files cannot be shared');
  await plain.close();

  const { page, downloads: dir } = await openPage(browser, url, { picker: 'none', share: true }, scratch);
  const choices = Array.from({ length: 42 }, (_, i) => (i % 4 === 1 ? 1 : 0));
  const expected = await openResults(page, core, scratch, 'ru', choices);
  const cases = [
    { what: 'shared', answer: 'ok', said: true },
    { what: 'share cancelled', answer: 'abort', said: false },
  ];
  for (const c of cases) {
    await page.evaluate((answer) => {
      window.saveLog = [];
      window.shareAnswer = answer;
      document.getElementById('saved').hidden = true;
      document.getElementById('status').textContent = 'before';
    }, c.answer);
    await fillAndPress(page, 'Мария Иванова', '9в', 'sharebutton');
    await settled(page, c.said);
    const log = await page.evaluate(() => window.saveLog);
    assert.deepEqual(log.map((e) => e.slice(0, 3)), [['share', 'Мария Иванова 9в.txt', 'text/plain']], `${c.what}: shared file`);
    assert.deepEqual(log[0][3], expected, `${c.what}: bytes`);
    const said = await saidNow(page);
    if (c.said) {
      assert.ok(said.saved && said.saved.includes('«Мария Иванова 9в.txt»'), `${c.what}: message ${said.saved}`);
      assert.equal(said.statusLang, 'ru', `${c.what}: spoken language`);
    } else {
      assert.deepEqual([said.saved, said.status], [null, 'before'], `${c.what}: said something`);
    }
  }
  assert.deepEqual(fs.readdirSync(dir), [], 'sharing downloaded a file');
  // Saving is still there beside sharing.
  await fillAndPress(page, 'Мария Иванова', '9в', 'savebutton');
  assert.deepEqual(await waitForDownload(dir), ['Мария Иванова 9в.txt'], 'download beside sharing');
  await page.close();
  console.log('share: offered, the file given, cancel silent');
}

// The open dialog on a phone: inside the screen, every target 44 px high.
async function phoneDialog(browser, url, core, scratch) {
  const { page } = await openPage(browser, url, {
    picker: 'none', share: true,
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  }, scratch);
  await openResults(page, core, scratch, 'et', Array(42).fill(1));
  await page.tap('#Panel14');
  await page.waitForFunction(() => document.getElementById('namedialog').open);
  const boxes = await page.$$eval('#namedialog button, #namedialog input, #namedialog label', (all) => all
    .filter((e) => e.getClientRects().length > 0)
    .map((e) => { const b = e.getBoundingClientRect(); return { id: e.id, top: b.top, left: b.left, right: b.right, bottom: b.bottom, height: b.height }; }));
  assert.equal(boxes.length, 7, 'dialog controls on show');
  assert.deepEqual(boxes.filter((b) => b.height < 44).map((b) => b.id), [], 'dialog: targets under 44 px');
  assert.deepEqual(boxes.filter((b) => b.left < 0 || b.top < 0 || b.right > 390 || b.bottom > 844).map((b) => b.id), [],
                   'dialog: outside the screen');
  await page.close();
  console.log('phone: dialog fits');
}

// Every Cyrillic text and alt text has lang="ru" nearest, the frames' documents included.
async function cyrillicNotRussian(page) {
  return page.evaluate(() => {
    const cyrillic = /[\u0400-\u04ff]/;
    const wrong = [];
    const russian = (e) => { const marked = e && e.closest('[lang]'); return marked && marked.lang === 'ru'; };
    const check = (doc, where) => {
      const walker = doc.createTreeWalker(doc.documentElement, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (cyrillic.test(node.data) && !russian(node.parentElement) && node.parentElement.tagName !== 'SCRIPT')
          wrong.push(`${where}: ${node.data.trim().slice(0, 40)}`);
      }
      for (const e of doc.querySelectorAll('[alt], [aria-label], [title], [placeholder]')) {
        for (const name of ['alt', 'aria-label', 'title', 'placeholder']) {
          const value = e.getAttribute(name);
          if (value && cyrillic.test(value) && !russian(e)) wrong.push(`${where} ${name}: ${value.slice(0, 40)}`);
        }
      }
    };
    check(document, 'page');
    for (const frame of document.querySelectorAll('iframe'))
      if (frame.contentDocument && frame.contentDocument.documentElement) check(frame.contentDocument, frame.id);
    return wrong;
  });
}

// Samples where focus is, from now until the results page has it.
async function watchFocus(page) {
  await page.evaluate(() => {
    window.focusSeen = [];
    const note = () => {
      const active = document.activeElement;
      const where = !active || active === document.body ? 'body' : active.id || active.tagName;
      if (window.focusSeen[window.focusSeen.length - 1] !== where) window.focusSeen.push(where);
    };
    note();
    window.focusWatch = setInterval(note, 2);
    document.addEventListener('focusout', () => setTimeout(note, 0), true);
  });
}

// A whole Russian run by clicks: the live region, the pair screen's keys, every screen's
// Russian text marked; then the results click: focus stays on the results panel through the
// pause and goes into the results page, onto its heading.
async function russianRun(browser, url, core, scratch) {
  const { page } = await openPage(browser, url, { picker: 'fake' }, scratch);
  await page.click('#language-ru');
  await page.click('#sex-woman');
  assert.deepEqual(await cyrillicNotRussian(page), [], 'welcome in Russian');
  await page.click('#Panel8');
  await waitVisible(page, '#Panel5');
  const pairs = core.pairs('ru', 'woman');
  const choices = pairs.map((_, i) => (i % 3 === 2 ? 1 : 0));
  for (let i = 0; i < pairs.length; ++i) {
    await page.waitForFunction((n) => document.getElementById('status').textContent.startsWith(`Пара ${n} / 42`), {}, i + 1);
    const status = await page.$eval('#status', (e) => ({ lang: e.closest('[lang]').lang, text: e.textContent }));
    assert.equal(status.lang, 'ru', `pair ${i + 1}: live region language for ${status.text}`);
    if (i === 0 || i === 41) {
      assert.deepEqual(await cyrillicNotRussian(page), [], `pair ${i + 1}`);
      assert.ok(await visible(page, '#keys'), 'keys not on the pair screen');
      const keys = await page.$eval('#keys', (e) => ({ lang: e.lang, text: e.textContent }));
      assert.equal(keys.lang, 'ru', 'keys language');
      assert.match(keys.text, /Tab.*Enter/, 'keys named');
    }
    await new Promise((resolve) => setTimeout(resolve, answerGuard));
    await page.click(choices[i] === 0 ? '#Panel5' : '#Panel6');
  }
  await waitVisible(page, '#Panel9');
  assert.ok(!(await visible(page, '#keys')), 'keys on the end screen');
  assert.deepEqual(await cyrillicNotRussian(page), [], 'end screen');
  assert.equal(await page.$eval('#status', (e) => e.closest('[lang]').lang), 'ru', 'end: live region language');

  assert.equal(await activeId(page), 'Panel9');
  await watchFocus(page);
  await page.click('#Panel9');
  await waitVisible(page, '#WebBrowser1');
  await waitFocusInPage(page);
  const seen = await page.evaluate(() => { clearInterval(window.focusWatch); return window.focusSeen; });
  assert.deepEqual(seen, ['Panel9', 'WebBrowser1'], 'focus from the results click to the page');
  const focus = await frameFocus(page);
  assert.deepEqual([focus.inFrame, focus.role, focus.first], ['B', 'heading', true], `focus in the page: ${JSON.stringify(focus)}`);
  // Orca takes the move into the frame silently: the live region says the heading, in Russian.
  assert.deepEqual(await page.$eval('#status', (e) => [e.textContent, e.closest('[lang]').lang]), [focus.text.replace(/\s+/g, ' '), 'ru'],
                   'results: heading spoken');
  assert.deepEqual(await cyrillicNotRussian(page), [], 'results');

  await fillAndPress(page, 'Анна', '', 'savebutton');
  await page.waitForFunction(() => !document.getElementById('saved').hidden);
  assert.deepEqual(await cyrillicNotRussian(page), [], 'after saving');
  assert.deepEqual((await page.evaluate(() => window.saveLog)).find((e) => e[0] === 'write')[1],
                   Array.from(core.answerFile('ru', 'woman', choices)), 'saved bytes of the run');
  await page.click('#Panel14');
  await page.waitForFunction(() => document.getElementById('namedialog').open);
  assert.deepEqual(await cyrillicNotRussian(page), [], 'save dialog');
  await page.keyboard.press('Escape');
  await page.close();
  console.log('russian run: marked Russian, focus into the results page');
}

// An Estonian file opened from the welcome screen goes to its results the same way.
async function openedFocus(browser, url, core, scratch) {
  const { page } = await openPage(browser, url, { picker: 'fake' }, scratch);
  // As a keyboard user has it, on the file opener.
  await page.focus('#openfile');
  await watchFocus(page);
  await openResults(page, core, scratch, 'et', Array.from({ length: 42 }, (_, i) => (i % 5 ? 0 : 1)));
  const seen = await page.evaluate(() => { clearInterval(window.focusWatch); return window.focusSeen; });
  assert.deepEqual(seen, ['openfile', 'Panel9', 'WebBrowser1'], 'opened file: focus on the way to the page');
  const focus = await frameFocus(page);
  assert.deepEqual([focus.where, focus.inFrame, focus.role, focus.first], ['WebBrowser1', 'B', 'heading', true],
                   `opened file: focus ${JSON.stringify(focus)}`);
  assert.equal(await page.$eval('#status', (e) => e.closest('[lang]').lang), 'et', 'Estonian live region');
  await page.close();
  console.log('opened file: focus into the results page');
}

async function main() {
  const wasmBinary = fs.readFileSync(path.join(siteDir, 'tarvelus-core.wasm'));
  const core = await createTarvelusCore({ wasmBinary });
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvelus-save-'));
  const server = await serveSite(siteDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch(engine === 'firefox' ? {
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: true,
    userDataDir: path.join(scratch, 'profile'),
  } : {
    executablePath: '/usr/lib/chromium/chromium',
    headless: true,
    userDataDir: path.join(scratch, 'profile'),
    // Chromium's sandbox cannot run as root; anyone else keeps it.
    args: [...(process.getuid() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  try {
    for (const test of [pickerNames, pickerAnswers, downloads, sharing, phoneDialog, russianRun, openedFocus])
      await test(browser, url, core, scratch);
    console.log(`${engine}: all passed`);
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
