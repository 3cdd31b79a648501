// The web edition's run rules in Chromium, Firefox ESR and WebKitGTK: one answer per deliberate
// action, the pair's number on screen, a run that survives a reload, "Lõpeta" asking before
// unsaved answers go, a restart that shows the choices again, and a refused start that names
// what is missing.
//   node runrules.cjs SITE_DIR WEB_SOURCE_DIR      (TARVELUS_ENGINES=chromium,... for fewer)
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const [siteDir, webDir] = process.argv.slice(2).map((p) => path.resolve(p));
const createTarvelusCore = require(path.join(siteDir, 'tarvelus-core.js'));
const { serveSite } = require(path.join(__dirname, 'siteserver.cjs'));
const { visible, waitVisible } = require(path.join(__dirname, 'pagechecks.cjs'));
const { launch, enginesWanted } = require(path.join(__dirname, 'engines.cjs'));

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Longer than the double-click interval the page keeps after showing a pair.
const deliberate = () => sleep(560);

const text = (page, selector) => page.$eval(selector, (e) => e.textContent);
const kept = (page) => page.evaluate(() => sessionStorage.getItem('tarvelus.run'));

// The pair on show as a number: 0 before the run started.
async function pairNumber(page) {
  if (!(await visible(page, '#Panel5'))) return 0;
  const match = /(\d+) \/ 42$/.exec(await text(page, '#pairnumber'));
  assert.ok(match, 'no pair number on the pair screen');
  return Number(match[1]);
}

const box = (page, selector) => page.$eval(selector, (e) => {
  const { x, y, width, height } = e.getBoundingClientRect();
  return { x, y, width, height };
});

async function centre(page, selector) {
  const { x, y, width, height } = await box(page, selector);
  return { x: x + width / 2, y: y + height / 2 };
}

// Dialogs as the respondent answers them: puppeteer's own in Chromium and Firefox; WebKitGTK's
// driver sees none, so there the page's confirm() answers and notes what it asked.
function watchDialogs(page) {
  page.dialogs = [];
  page.answer = true;
  if (!page.page) return;
  page.page.on('dialog', (dialog) => {
    page.dialogs.push({ type: dialog.type(), message: dialog.message() });
    return page.answer ? dialog.accept() : dialog.dismiss();
  });
}

async function answerConfirm(page, yes) {
  page.answer = yes;
  if (page.page) return;
  await page.evaluate((yes) => {
    window.confirm = (message) => {
      window.asked = [...(window.asked || []), message];
      return yes;
    };
  }, yes);
}

async function confirmsAsked(page) {
  if (page.page) return page.dialogs.filter((d) => d.type === 'confirm').map((d) => d.message);
  return page.evaluate(() => window.asked || []);
}

// A tab's end. WebKitGTK's driver opens the next window from this one, which hands on its
// session storage as a page's window.open() does, and with it the run kept for the tab.
async function done(page) {
  await page.evaluate(() => sessionStorage.clear());
  await page.close();
}

// A fresh tab on the welcome screen, the run's choices made but not started.
async function welcome(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 700 });
  watchDialogs(page);
  await page.goto(url);
  await waitVisible(page, '#Panel8');
  return page;
}

async function chooseAndStart(page, language = 'et', sex = 'man') {
  await page.click(`#language-${language}`);
  await page.click(`#sex-${sex}`);
  await page.click('#Panel8');
  await waitVisible(page, '#Panel5');
}

// Answers by keyboard, which no double-click interval holds back: Enter on the focused side.
async function answerByKeys(page, choices) {
  for (const choice of choices) {
    const target = choice === 0 ? 'Panel5' : 'Panel6';
    await page.focus(`#${target}`);
    await page.keyboard.press('Enter');
  }
}

// A tap, or on WebKitGTK, which has no touch screen under test, a click.
const tap = async (page, at) => (page.browser().touch
  ? page.touchscreen.tap(at.x, at.y) : page.mouse.click(at.x, at.y));

// A fingertip's tap, which Chromium moves onto the nearest control within its radius as it
// does on a touch screen; the other engines get a plain tap.
async function fingerTap(page, at) {
  if (page.engine !== 'chromium') return tap(page, at);
  const cdp = await page.page.createCDPSession();
  const point = { x: at.x, y: at.y, radiusX: 24, radiusY: 24, force: 1 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Faulty actions at a pair: each must answer exactly one pair, never the one it brought up.
const faults = [
  {
    name: 'double click',
    act: async (page) => {
      await deliberate();
      await page.click('#Panel6', { count: 2 });
    },
  },
  {
    name: 'two taps 90 ms apart',
    act: async (page) => {
      await deliberate();
      const at = await centre(page, '#Panel5');
      await tap(page, at);
      await sleep(90);
      await tap(page, at);
    },
  },
  {
    // The second tap lands where "Alusta" was, on whatever the first one brought up.
    name: 'double tap on Alusta',
    fromWelcome: true,
    act: async (page) => {
      const at = await centre(page, '#Panel8');
      await tap(page, at);
      await sleep(90);
      await tap(page, at);
    },
  },
  {
    name: 'Enter held with repeats',
    needs: 'keyRepeat',
    act: async (page) => {
      await deliberate();
      await page.focus('#Panel5');
      await page.keyboard.press('Enter', { repeats: 9 });
    },
  },
  {
    // Between the two choices nothing is answered; a deliberate tap after it answers one.
    name: 'tap in the gap between the choices',
    act: async (page) => {
      await deliberate();
      const left = await box(page, '#Panel5');
      const right = await box(page, '#Panel6');
      const gap = left.y === right.y
        ? { x: (left.x + left.width + right.x) / 2, y: left.y + left.height / 2 }
        : { x: left.x + left.width / 2, y: (left.y + left.height + right.y) / 2 };
      assert.ok(gap.x > left.x + left.width || gap.y > left.y + left.height, 'no gap between the choices');
      await fingerTap(page, gap);
      await sleep(100);
      assert.equal(await pairNumber(page), 1, 'the tap in the gap answered');
      await deliberate();
      await tap(page, await centre(page, '#Panel6'));
    },
  },
];

async function faultyActions(browser, url, engine) {
  for (const fault of faults) {
    const what = `${engine}, ${fault.name}`;
    if (fault.needs && !browser.can[fault.needs]) {
      console.log(`${what}: not here, the engine's driver cannot ${fault.needs}`);
      continue;
    }
    const page = await welcome(browser, url);
    let before = 0;
    if (fault.fromWelcome) {
      await page.click('#language-et');
      await page.click('#sex-man');
    } else {
      await chooseAndStart(page);
      before = await pairNumber(page);
      assert.equal(before, 1, what);
    }
    await fault.act(page);
    await sleep(200); // anything late would have come by now
    assert.equal(await pairNumber(page), before + 1, `${what}: moved by other than one`);
    const answers = (await kept(page)).split(';')[4];
    assert.equal(answers.length, before, `${what}: answers kept`);
    await done(page);
  }
}

async function reloadResumes(browser, url, core, engine) {
  const page = await welcome(browser, url);
  await chooseAndStart(page, 'ru', 'woman');
  const pairs = core.pairs('ru', 'woman');
  const choices = pairs.map((_, i) => (i * 5) % 3 === 1 ? 1 : 0);
  await answerByKeys(page, choices.slice(0, 7));
  assert.equal(await text(page, '#pairnumber'), 'Пара 8 / 42', engine);
  assert.equal(await page.$eval('#pairnumber', (e) => e.lang), 'ru', engine);
  const before = await kept(page);

  // Leaving with answers not saved asks first (WebKitGTK's driver says yes unseen).
  page.dialogs = [];
  await page.reload();
  await waitVisible(page, '#Panel5');
  if (page.page) assert.deepEqual(page.dialogs.map((d) => d.type), ['beforeunload'], `${engine}: leaving asked`);
  assert.equal(await text(page, '#pairnumber'), 'Пара 8 / 42', `${engine}: resumed pair`);
  assert.equal(await text(page, '#Panel5'), pairs[7].namea, `${engine}: resumed pair`);
  assert.equal(await text(page, '#Label3'), 'Кем-бы Вы хотели работать?', engine);
  assert.equal(await kept(page), before, `${engine}: resumed answers`);

  // The answers before the reload and after it make the run's points.
  await answerByKeys(page, choices.slice(7));
  await waitVisible(page, '#Panel9');
  assert.equal(await page.title(), core.score('ru', 'woman', choices).caption, `${engine}: points`);
  await page.click('#Panel9');
  await waitVisible(page, '#WebBrowser1');
  await page.reload();
  await waitVisible(page, '#WebBrowser1');
  assert.equal(await page.title(), core.score('ru', 'woman', choices).caption, `${engine}: results resumed`);
  await page.waitForFunction(() => document.getElementById('EmbeddedWB1').srcdoc.length > 0);

  // "Lõpeta" with the answers unsaved asks, in the run's language; saying no keeps them.
  await page.click('#tab2');
  await waitVisible(page, '#Panel18');
  page.dialogs = [];
  await answerConfirm(page, false);
  await page.click('#Panel18');
  await sleep(200);
  assert.deepEqual(await confirmsAsked(page), ['Ответы не сохранены. Всё равно завершить?'], engine);
  assert.ok(await visible(page, '#EmbeddedWB1'), `${engine}: finished without a yes`);
  await answerConfirm(page, true);
  await page.click('#Panel18');
  await waitVisible(page, '#again');
  assert.equal(await kept(page), null, `${engine}: finished run kept`);
  // Nothing left to lose: no question on leaving.
  page.dialogs = [];
  await page.reload();
  await waitVisible(page, '#Panel8');
  assert.deepEqual(page.dialogs, [], `${engine}: asked with nothing to lose`);
  await done(page);
}

// After a whole run, its results and a restart, the next run shows both choices again.
async function restartShowsChoices(browser, url, engine) {
  const page = await welcome(browser, url);
  await chooseAndStart(page);
  await answerByKeys(page, new Array(42).fill(1));
  await waitVisible(page, '#Panel9');
  assert.ok(!(await visible(page, '#Panel5')) && !(await visible(page, '#Panel6')), engine);
  await page.click('#Panel9');
  await waitVisible(page, '#WebBrowser1');
  await page.click('#tab2');
  await waitVisible(page, '#Panel17');
  await page.click('#Panel17');
  await waitVisible(page, '#Panel8');
  assert.equal(await page.$$eval('#choices input:checked', (all) => all.length), 0, engine);
  await chooseAndStart(page, 'ru', 'man');
  assert.ok(await visible(page, '#Panel5'), `${engine}: left choice after the restart`);
  assert.ok(await visible(page, '#Panel6'), `${engine}: right choice after the restart`);
  assert.ok(!(await visible(page, '#Panel9')), `${engine}: results button after the restart`);
  assert.equal(await text(page, '#pairnumber'), 'Пара 1 / 42', engine);
  await done(page);
}

// A refused start says, in words and at once, every choice still missing, and puts focus on
// the first missing group.
const refusals = [
  { name: 'nothing chosen', chosen: [], named: ['keel', 'sugu'], lang: 'et', focus: 'language' },
  { name: 'sex only', chosen: ['sex-woman'], named: ['keel'], lang: 'et', focus: 'language' },
  { name: 'language only', chosen: ['language-et'], named: ['sugu'], lang: 'et', focus: 'sex' },
  { name: 'Russian only', chosen: ['language-ru'], named: ['пол'], lang: 'ru', focus: 'sex' },
];
const groupWords = { et: ['keel', 'sugu'], ru: ['язык', 'пол'] };

async function refusedStarts(browser, url, engine) {
  for (const refusal of refusals) {
    const what = `${engine}, refused with ${refusal.name}`;
    const page = await welcome(browser, url);
    for (const id of refusal.chosen) await page.click(`#${id}`);
    await page.click('#Panel8');
    await sleep(100);
    assert.ok(await visible(page, '#welcome'), `${what}: started`);
    const note = await page.$eval('#startrefusal', (e) => ({
      text: e.textContent, lang: e.closest('[lang]').lang, role: e.getAttribute('role'),
      seen: e.getClientRects().length > 0,
    }));
    assert.equal(note.role, 'alert', what);
    assert.ok(note.seen, `${what}: not seen`);
    assert.equal(note.lang, refusal.lang, what);
    const words = note.text.split(/[^\p{L}]+/u);
    for (const word of groupWords[refusal.lang])
      assert.equal(words.includes(word), refusal.named.includes(word), `${what}: "${note.text}" and ${word}`);
    assert.equal(await page.evaluate(() => document.activeElement.name), refusal.focus, `${what}: focus`);

    // The missing choice made, the note goes and the start works.
    for (const id of ['language-et', 'sex-man'])
      if (!refusal.chosen.some((c) => c.split('-')[0] === id.split('-')[0])) await page.click(`#${id}`);
    assert.equal(await text(page, '#startrefusal'), '', `${what}: note stays`);
    await page.click('#Panel8');
    await waitVisible(page, '#Panel5');
    await done(page);
  }
}

async function main() {
  const wasmBinary = fs.readFileSync(path.join(siteDir, 'tarvelus-core.wasm'));
  const core = await createTarvelusCore({ wasmBinary });
  const server = await serveSite(siteDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  try {
    for (const engine of enginesWanted()) {
      const started = Date.now();
      // A touch screen where the engine has one under test; WebKitGTK's is a mouse.
      const browser = await launch(engine, { webDir, touch: engine !== 'webkit' });
      try {
        await faultyActions(browser, url, engine);
        await reloadResumes(browser, url, core, engine);
        await restartShowsChoices(browser, url, engine);
        await refusedStarts(browser, url, engine);
      } finally {
        await browser.close();
      }
      console.log(`${engine}: run rules hold (${Date.now() - started} ms)`);
    }
  } finally {
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
