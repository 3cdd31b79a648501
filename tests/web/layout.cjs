// The web edition's layout on every screen, for each kind of pointer and window, in each engine:
// every control and text reachable (inside the viewport where a window of that size must show
// it whole), touch targets of 44 px on a touch screen and 24 px with a mouse, no sideways
// scrolling, no text over other text with a wider text spacing, a focus outline on every Tab
// stop, the selected tab marked by more than colour (in forced colours too), the hover colour
// for a mouse only, and instructions that speak of touching on a touch screen.
//   node layout.cjs SITE_DIR WEB_SOURCE_DIR [SCREENSHOT_DIR]
// TARVELUS_ENGINES=chromium,firefox,webkit picks the engines (all three by default).
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const [siteDir, webDir, shotsDir] = process.argv.slice(2).map((p) => p && path.resolve(p));
const { launch, enginesWanted } = require(path.join(__dirname, 'engines.cjs'));
const { serveSite } = require(path.join(__dirname, 'siteserver.cjs'));
const { waitVisible } = require(path.join(__dirname, 'pagechecks.cjs'));
const createTarvelusCore = require(path.join(siteDir, 'tarvelus-core.js'));

// whole: every control inside the viewport as the screen opens, no scrolling needed. desktop:
// the window keeps the program's 662 × 536 look.
const viewports = [
  { name: 'phone landscape', width: 844, height: 390, touch: true, whole: true },
  { name: 'tablet', width: 768, height: 1024, touch: true, whole: true },
  { name: 'phone', width: 390, height: 844, touch: true, whole: true },
  { name: 'laptop at 125 %', width: 1093, height: 524, touch: false, whole: true },
  { name: 'desktop', width: 1280, height: 800, touch: false, whole: true, desktop: true },
  { name: '400 % zoom', width: 320, height: 256, touch: false },
  { name: '400 % zoom, tall', width: 320, height: 568, touch: false },
  { name: '200 % zoom', width: 640, height: 512, touch: false },
];

// Every screen's faults, told together at the end.
const failures = [];

function expect(actual, expected, what) {
  if (JSON.stringify(actual) !== JSON.stringify(expected))
    failures.push(`${what}: ${JSON.stringify(actual)}, not ${JSON.stringify(expected)}`);
}

const amber = 'rgb(255, 209, 87)';
const hoverAmber = 'rgb(207, 182, 78)';

// WCAG 1.4.12's text spacing, as its test bookmarklet sets it.
const textSpacing = `* { line-height: 1.5 !important; letter-spacing: 0.12em !important;
  word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }`;

// ---- measured in the page ----

// The shown elements of the page itself; a frame counts as one box.
function shownElements(selector) {
  return [...document.querySelectorAll(selector)].filter((e) =>
    !e.closest('[hidden], .visually-hidden') && e.getClientRects().length > 0 &&
    getComputedStyle(e).visibility !== 'hidden');
}

// Everything a reader or a hand needs, and the part of each that can be brought into view.
// Only a box that cannot scroll (overflow hidden) or the viewport cuts an element off; inside
// a box that scrolls, the box itself must be reachable and tall enough to read in.
function reachable(shownSource) {
  const shown = (0, eval)(`(${shownSource})`);
  const name = (e) => e.id ? `#${e.id}` : `${e.tagName.toLowerCase()} "${e.textContent.trim().slice(0, 30)}"`;
  const items = shown('button, input, label, select, [role=tab], [tabindex], legend, p, h1, h2, h3, img, iframe, .memo, .pictures')
    .filter((e) => !(e.tagName === 'INPUT' && e.type === 'radio'));
  const faults = [];
  for (const e of items) {
    e.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const box = e.getBoundingClientRect();
    let visible = { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
    let room = { width: window.innerWidth, height: window.innerHeight };
    const cut = (r) => {
      visible = { left: Math.max(visible.left, r.left), top: Math.max(visible.top, r.top),
                  right: Math.min(visible.right, r.right), bottom: Math.min(visible.bottom, r.bottom) };
    };
    cut({ left: 0, top: 0, right: window.innerWidth, bottom: window.innerHeight });
    for (let a = e.parentElement; a && a !== document.documentElement; a = a.parentElement) {
      const style = getComputedStyle(a);
      if (style.overflowX === 'visible' && style.overflowY === 'visible') continue;
      const r = a.getBoundingClientRect();
      const inner = { left: r.left + a.clientLeft, top: r.top + a.clientTop,
                      right: r.left + a.clientLeft + a.clientWidth, bottom: r.top + a.clientTop + a.clientHeight };
      cut(inner);
      if (/auto|scroll/.test(style.overflowX + style.overflowY)) {
        room = { width: Math.min(room.width, a.clientWidth), height: Math.min(room.height, a.clientHeight) };
      }
    }
    const width = Math.max(0, visible.right - visible.left);
    const height = Math.max(0, visible.bottom - visible.top);
    if (width < Math.min(box.width, room.width) - 1 || height < Math.min(box.height, room.height) - 1)
      faults.push(`${name(e)} shows ${Math.round(width)}×${Math.round(height)} of ${Math.round(box.width)}×${Math.round(box.height)}`);
    // A box that scrolls its text must show a few lines of it.
    const style = getComputedStyle(e);
    if (e.tagName === 'IFRAME' || /auto|scroll/.test(style.overflowY)) {
      const line = parseFloat(style.lineHeight) || 1.2 * parseFloat(style.fontSize);
      const needed = e.tagName === 'IFRAME' ? 100 : Math.min(e.scrollHeight, 4 * line);
      if (box.height < needed - 1) faults.push(`${name(e)} is ${Math.round(box.height)} px high, ${Math.round(needed)} needed`);
    }
  }
  window.scrollTo(0, 0);
  for (const e of document.querySelectorAll('*')) if (e.scrollTop) e.scrollTop = 0;
  return faults;
}

// The controls a hand aims at, each as the box that takes its press: a radio button's label.
function targets(shownSource) {
  const shown = (0, eval)(`(${shownSource})`);
  const seen = new Set();
  const found = [];
  for (const e of shown('button, input, select, label, [role=tab]')) {
    const target = e.tagName === 'INPUT' && e.type === 'radio' && e.closest('label') ? e.closest('label') : e;
    if (seen.has(target)) continue;
    seen.add(target);
    const box = target.getBoundingClientRect();
    found.push({ name: target.id || target.textContent.trim().slice(0, 30), width: box.width, height: box.height,
                 left: box.left, top: box.top, right: box.right, bottom: box.bottom });
  }
  return found;
}

// Text over other text: the shown part of every text run, compared with every other.
function overlaps(shownSource) {
  const shown = (0, eval)(`(${shownSource})`);
  const runs = [];
  for (const element of shown('body *')) {
    if (element.tagName === 'IFRAME') continue;
    for (const node of element.childNodes) {
      if (node.nodeType !== Node.TEXT_NODE || !node.textContent.trim()) continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      // What a box that scrolls or cuts shows of it.
      let clip = { left: -1e9, top: -1e9, right: 1e9, bottom: 1e9 };
      for (let a = element; a && a !== document.documentElement; a = a.parentElement) {
        const style = getComputedStyle(a);
        if (style.overflowX === 'visible' && style.overflowY === 'visible') continue;
        const r = a.getBoundingClientRect();
        clip = { left: Math.max(clip.left, r.left), top: Math.max(clip.top, r.top),
                 right: Math.min(clip.right, r.right), bottom: Math.min(clip.bottom, r.bottom) };
      }
      for (const r of range.getClientRects()) {
        const box = { left: Math.max(r.left, clip.left), top: Math.max(r.top, clip.top),
                      right: Math.min(r.right, clip.right), bottom: Math.min(r.bottom, clip.bottom) };
        if (box.right - box.left > 1 && box.bottom - box.top > 1)
          runs.push({ node, text: node.textContent.trim().slice(0, 30), box });
      }
    }
  }
  const faults = [];
  for (let i = 0; i < runs.length; ++i) {
    for (let j = i + 1; j < runs.length; ++j) {
      if (runs[i].node === runs[j].node) continue;
      const a = runs[i].box;
      const b = runs[j].box;
      const w = Math.min(a.right, b.right) - Math.max(a.left, b.left);
      const h = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
      if (w > 2 && h > 2) faults.push(`"${runs[i].text}" over "${runs[j].text}"`);
    }
  }
  // Text that runs out of its control.
  for (const e of shown('button, label, [role=tab]')) {
    if (e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1)
      faults.push(`${e.id || e.textContent.trim().slice(0, 30)} spills out of its box`);
  }
  return [...new Set(faults)];
}

// The focused element's outline: drawn, at least 2 px, and 3:1 against what lies around it.
function focusRing() {
  const e = document.activeElement;
  if (!e || e === document.body || e.id === 'tab-start') return null;
  const rgb = (colour) => {
    const m = colour.match(/rgba?\(([\d.]+),\s*([\d.]+),\s*([\d.]+)(?:,\s*([\d.]+))?/);
    return m ? { r: +m[1], g: +m[2], b: +m[3], a: m[4] === undefined ? 1 : +m[4] } : null;
  };
  const luminance = ({ r, g, b }) => {
    const l = (c) => { c /= 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
    return 0.2126 * l(r) + 0.7152 * l(g) + 0.0722 * l(b);
  };
  const background = (from) => {
    for (let a = from; a; a = a.parentElement) {
      const c = rgb(getComputedStyle(a).backgroundColor);
      if (c && c.a > 0.5) return c;
    }
    return { r: 255, g: 255, b: 255 };
  };
  const style = getComputedStyle(e);
  const offset = parseFloat(style.outlineOffset) || 0;
  const width = parseFloat(style.outlineWidth) || 0;
  const colour = rgb(style.outlineColor);
  // Drawn outside the element, it lies on the parent; drawn inside, on the element's own face.
  const behind = e.tagName === 'IFRAME' && offset < 0 ? { r: 255, g: 255, b: 255 }
    : background(offset + width > 0 ? e.parentElement : e);
  const [hi, lo] = [luminance(colour || behind), luminance(behind)].sort((x, y) => y - x);
  return { id: e.id || e.tagName, style: style.outlineStyle, width, contrast: (hi + 0.05) / (lo + 0.05) };
}

// What tells the selected tab from the other besides colour.
function tabCues() {
  const cue = (id) => {
    const s = getComputedStyle(document.getElementById(id));
    const after = getComputedStyle(document.getElementById(id), '::before').content;
    return { weight: Number(s.fontWeight) >= 600 ? 'bold' : 'normal', top: `${s.borderTopStyle} ${s.borderTopWidth}`,
             underline: s.textDecorationLine, mark: after === 'none' || after === 'normal' ? '' : after };
  };
  const selected = document.querySelector('[role=tab][aria-selected=true]').id;
  const other = document.querySelector('[role=tab][aria-selected=false]').id;
  return { selected: cue(selected), other: cue(other) };
}

// ---- the checks of one screen at one viewport ----

async function checkScreen(page, screen, viewport, what) {
  const shownSource = shownElements.toString();
  const faults = [];
  const fault = (list, label) => { for (const f of list) faults.push(`${label}: ${f}`); };
  // Each screen as it opens: nothing scrolled by the checks before.
  await page.evaluate(() => {
    window.scrollTo(0, 0);
    for (const e of document.querySelectorAll('*')) if (e.scrollTop || e.scrollLeft) e.scrollTop = e.scrollLeft = 0;
  });

  const sideways = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
  if (sideways > 0) faults.push(`scrolls ${sideways} px sideways`);

  const found = await page.evaluate(targets, shownSource);
  const least = viewport.touch ? 44 : 24;
  fault(found.filter((t) => t.width < least - 0.5 || t.height < least - 0.5)
    .map((t) => `${t.name} ${Math.round(t.width)}×${Math.round(t.height)}`), `under ${least} px`);
  if (viewport.whole) {
    fault(found.filter((t) => t.left < -0.5 || t.top < -0.5 || t.right > viewport.width + 0.5 || t.bottom > viewport.height + 0.5)
      .map((t) => `${t.name} at ${Math.round(t.left)},${Math.round(t.top)}–${Math.round(t.right)},${Math.round(t.bottom)}`),
    'outside the viewport');
  }
  if (viewport.desktop && ['welcome', 'pair', 'results'].includes(screen)) {
    const box = await page.$eval('#window', (e) => [e.offsetWidth, e.offsetHeight]);
    if (box[0] !== 662 || box[1] !== 536) faults.push(`the window is ${box.join('×')}, not 662×536`);
  }
  fault(await page.evaluate(reachable, shownSource), 'cut off');

  await page.evaluate((css) => {
    const style = document.createElement('style');
    style.id = 'text-spacing';
    style.textContent = css;
    document.head.appendChild(style);
  }, textSpacing);
  fault(await page.evaluate(overlaps, shownSource), 'text spacing');
  await page.evaluate(() => document.getElementById('text-spacing').remove());

  fault(await tabStops(page), 'focus');
  if (shotsDir) await page.screenshot({ path: path.join(shotsDir, `${what.replace(/[^\w]+/g, '-')}.png`) });
  for (const f of faults) failures.push(`${what}: ${f}`);
}

// Whether the focus is on the page's last Tab stop. Firefox gives a page that Tab has left for
// its own bar no focus again, so the cycle ends there rather than going round.
function onLastStop(shownSource) {
  const shown = (0, eval)(`(${shownSource})`);
  const stops = shown('button, input, select, textarea, a[href], iframe, [tabindex]')
    .filter((e) => !e.disabled && e.tabIndex >= 0);
  return stops.length > 0 && document.activeElement === stops[stops.length - 1];
}

// Tab from the top of the page to its last stop; each stop must show its outline.
async function tabStops(page) {
  // Tab goes on from the last focus, blurred or not: from a mark at the page's top instead.
  await page.evaluate(() => {
    const mark = document.createElement('span');
    mark.id = 'tab-start';
    mark.tabIndex = -1;
    document.body.prepend(mark);
    mark.focus();
    window.scrollTo(0, 0);
  });
  const faults = [];
  const stops = [];
  for (let press = 0; press < 40; ++press) {
    await page.keyboard.press('Tab');
    const ring = await page.evaluate(focusRing);
    if (!ring) {
      if (stops.length) break; // out of the page: the cycle is done
      continue;
    }
    if (stops.length && ring.id === stops[0]) break;
    if (stops[stops.length - 1] === ring.id) continue; // still inside the same frame
    stops.push(ring.id);
    if (ring.style === 'none' || ring.width < 2) faults.push(`${ring.id} has no outline`);
    else if (ring.contrast < 3) faults.push(`${ring.id}'s outline is ${ring.contrast.toFixed(2)}:1`);
    if (await page.evaluate(onLastStop, shownElements.toString())) break;
  }
  if (!stops.length) faults.push('no Tab stop');
  await page.evaluate(() => {
    document.getElementById('tab-start').remove();
    if (document.activeElement) document.activeElement.blur();
  });
  return faults;
}

// ---- driving the screens ----

async function press(page, selector, touch) {
  if (touch) await page.tap(selector);
  else await page.click(selector);
}

// One answer: the status moves on by one, a press that was not taken is made again.
async function answer(page, selector, touch) {
  const before = await page.$eval('#status', (e) => e.textContent);
  for (let attempt = 0; attempt < 8; ++attempt) {
    await press(page, selector, touch);
    for (let wait = 0; wait < 10; ++wait) {
      if (await page.$eval('#status', (e) => e.textContent) !== before) return;
      await new Promise((resolve) => setTimeout(resolve, 25 * (attempt + 1)));
    }
  }
  assert.fail(`${selector} answered nothing`);
}

async function background(page, id) {
  return page.$eval(`#${id}`, (e) => getComputedStyle(e).backgroundColor);
}

// The darker amber under a mouse in the zone, and never after a tap.
async function hoverColours(page, browser, touch, what) {
  const box = await page.$eval('#Panel5', (e) => {
    const r = e.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  if (!touch) {
    await page.mouse.move(box.left + box.width / 2, box.top + box.height / 2);
    expect(await background(page, 'Panel5'), hoverAmber, `${what}: a mouse in the zone`);
    await page.mouse.move(box.left + 4, box.top + 4);
    expect(await background(page, 'Panel5'), amber, `${what}: a mouse in the margin`);
    await page.mouse.move(1, 1);
  }
  if (!browser.can.touch) return 0;
  await answer(page, '#Panel6', true);
  expect([await background(page, 'Panel5'), await background(page, 'Panel6')], [amber, amber], `${what}: colours after a tap`);
  return 1;
}

// The instructions of the run's language as shown: a touch screen is told to touch.
async function instructions(page, language, touch, what) {
  const shown = await page.evaluate((language) => {
    if (language === 'et') return document.getElementById('Memo1').innerText;
    const img = [...document.querySelectorAll('#Panel11 img')].filter((e) => e.getClientRects().length > 0);
    return img.map((e) => e.alt).join('\n');
  }, language);
  const [mouse, hand] = language === 'et' ? [/hiire vasakpoolse klahvi/, /puudutage/] : [/Щёлкните/, /Коснитесь/];
  if (!(touch ? hand : mouse).test(shown) || (touch ? mouse : hand).test(shown))
    failures.push(`${what}: instructions in ${language} for ${touch ? 'touch' : 'a mouse'}: ${shown.slice(0, 400)}`);
  if (touch && /klikki|klikite|щелч|щёлк/i.test(shown)) failures.push(`${what}: ${language} instructions speak of clicking`);
}

// The selected tab's cue, in normal colours and, where the engine can, in forced colours.
async function selectedTab(page, browser, what) {
  const modes = browser.can.forcedColors === 'page' ? [false, true] : [browser.forcedColors];
  for (const forced of modes) {
    if (browser.can.forcedColors === 'page')
      await page.emulateMediaFeatures([{ name: 'forced-colors', value: forced ? 'active' : 'none' }]);
    assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), forced);
    const { selected, other } = await page.evaluate(tabCues);
    if (JSON.stringify(selected) === JSON.stringify(other))
      failures.push(`${what}${forced ? ', forced colours' : ''}: the selected tab differs by colour alone`);
  }
}

async function walk(browser, url, kind, core, scratch) {
  const touch = kind === 'touch';
  const sizes = viewports.filter((v) => v.touch === touch).filter((v) => {
    if (v.width >= 450 || browser.can.narrow) return true;
    console.log(`${browser.name} ${v.name}: not checked, its window is no narrower than about 450 px`);
    return false;
  });
  const language = touch ? 'et' : 'ru';
  const page = await browser.newPage();
  await page.setViewport({ width: sizes[0].width, height: sizes[0].height, hasTouch: touch });
  let checked = 0;
  const atEvery = async (screen) => {
    for (const viewport of sizes) {
      await page.setViewport({ width: viewport.width, height: viewport.height, hasTouch: touch });
      await checkScreen(page, screen, viewport, `${browser.name} ${viewport.name} ${viewport.width}×${viewport.height}: ${screen}`);
      ++checked;
    }
  };

  // The start screen lasts its 1,000 ms pause: one check of its text at the first size.
  await page.goto(url);
  const start = await page.evaluate(reachable, shownElements.toString());
  assert.deepEqual(start, [], `${browser.name} ${kind}: start screen`);
  assert.ok(await page.evaluate(() => !document.getElementById('start').hidden), `${browser.name}: start screen gone before it was checked`);

  await waitVisible(page, '#Panel8', 15000);
  await atEvery('welcome et');
  await instructions(page, 'et', touch, `${browser.name} ${kind}`);
  await press(page, '#language-ru', touch);
  await waitVisible(page, '#Panel11', 15000);
  await atEvery('welcome ru');
  await instructions(page, 'ru', touch, `${browser.name} ${kind}`);
  await press(page, `#language-${language}`, touch);
  await press(page, '#sex-woman', touch);
  await press(page, '#Panel8', touch);
  await waitVisible(page, '#Panel5', 15000);
  await atEvery(`pair ${language}`);
  const pairs = core.pairs(language, 'woman').length;
  for (let i = await hoverColours(page, browser, touch, `${browser.name} ${kind}`); i < pairs; ++i)
    await answer(page, i % 2 ? '#Panel5' : '#Panel6', touch);
  await waitVisible(page, '#Panel9', 15000);
  await atEvery('end');
  await press(page, '#Panel9', touch);
  await waitVisible(page, '#WebBrowser1', 15000);
  await page.waitForFunction(() => document.getElementById('WebBrowser1').contentDocument.body);
  await atEvery('results');
  await selectedTab(page, browser, `${browser.name} ${kind} results`);
  await press(page, '#tab2', touch);
  await waitVisible(page, '#EmbeddedWB1', 15000);
  await atEvery('professions');
  await selectedTab(page, browser, `${browser.name} ${kind} professions`);
  // A run with unsaved answers may ask before it ends; the closing screen is what is checked.
  await page.evaluate(() => { window.confirm = () => true; });
  await press(page, '#Panel18', touch);
  await waitVisible(page, '#again', 15000);
  await atEvery('finish');
  await page.close();
  return checked;
}

// Firefox takes forced colours at launch: the tabs shown through an answer file opened.
async function forcedTabs(url, core, scratch) {
  const browser = await launch('firefox', { webDir, forcedColors: true });
  try {
    const page = await browser.newPage();
    await page.goto(url);
    await waitVisible(page, '#Panel8', 15000);
    const file = path.join(scratch, 'vastused.txt');
    fs.writeFileSync(file, core.answerFile('et', 'man', core.pairs('et', 'man').map((_, i) => i % 2)));
    await page.uploadFile('#openfile', file);
    await waitVisible(page, '#WebBrowser1', 15000);
    await selectedTab(page, browser, 'firefox forced colours results');
    await page.close();
  } finally {
    await browser.close();
  }
}

async function main() {
  const core = await createTarvelusCore({ wasmBinary: fs.readFileSync(path.join(siteDir, 'tarvelus-core.wasm')) });
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvelus-layout-'));
  if (shotsDir) fs.mkdirSync(shotsDir, { recursive: true });
  const server = await serveSite(siteDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  try {
    for (const engine of enginesWanted()) {
      const started = Date.now();
      let checked = 0;
      // Chromium switches to touch page by page; Firefox takes its pointer at launch.
      const mouse = await launch(engine, { webDir });
      try {
        checked += await walk(mouse, url, 'mouse', core, scratch);
        if (mouse.can.touchPerPage) checked += await walk(mouse, url, 'touch', core, scratch);
      } finally {
        await mouse.close();
      }
      if (engine === 'firefox') {
        const touch = await launch(engine, { webDir, touch: true });
        try {
          checked += await walk(touch, url, 'touch', core, scratch);
        } finally {
          await touch.close();
        }
        await forcedTabs(url, core, scratch);
      }
      if (engine === 'webkit') console.log('webkit: no touch cases, it cannot be a touch screen');
      console.log(`${engine}: ${checked} screens × viewports checked in ${((Date.now() - started) / 1000).toFixed(1)} s`);
    }
  } finally {
    server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  for (const f of failures) console.error(f);
  assert.equal(failures.length, 0, `${failures.length} layout faults`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
