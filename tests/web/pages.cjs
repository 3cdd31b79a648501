// The result pages as the web edition shows them, in headless Chromium from 127.0.0.1: what
// the accessibility tree gives a screen reader (header cells, headings, the points' text, the
// language) and the code's rows marked by more than their colour, also in forced colours.
//   node pages.cjs SITE_DIR WEB_SOURCE_DIR
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const [siteDir, webDir] = process.argv.slice(2).map((p) => path.resolve(p));
const puppeteer = require(path.join(webDir, 'node_modules', 'puppeteer-core'));
const createTarvelusCore = require(path.join(siteDir, 'tarvelus-core.js'));
const { serveSite } = require(path.join(__dirname, 'siteserver.cjs'));

const words = {
  et: { points: 'Punktid', marker: 'Teie tüüp: ', columns: ['Isiksusetüüpide iseloomustus', 'punkte'],
        types: ['Praktik', 'Intellektuaal', 'Sotsiaal', 'Konventsionaal', 'Ettevõtlik', 'Artistlik'] },
  ru: { points: 'Очки', marker: 'Ваш тип: ', columns: ['Краткая характеристика типов личностей', 'очки'],
        types: ['Практик', 'Интеллектуал', 'Социальный тип', 'Конвенциональный тип', 'Предприимчивый тип',
                'Артистичный тип'] },
};
const maxPoints = 11;

// The runs, each from an answer file, which the web edition reads as a man's: each choice
// takes the profession of one type wherever it stands, so that type gets the top standard
// points, 11 where the variant's table allows it.
const cases = [
  { language: 'et', type: 4 },
  { language: 'ru', type: 2 },
  { language: 'ru', type: 1 },
];

function choicesFor(core, run) {
  return core.pairs(run.language, 'man').map((pair) => (pair.typeb === run.type ? 1 : 0));
}

// The accessibility tree of a frame, flattened in reading order.
async function axNodes(frame) {
  const flat = [];
  const walk = (node) => {
    flat.push(node);
    for (const child of node.children || []) walk(child);
  };
  walk(await frame.accessibility.snapshot({ interestingOnly: false }));
  return flat;
}

const squash = (text) => (text || '').replace(/\s+/g, ' ').trim();

// WCAG's contrast of two computed colours, "rgb(r, g, b)".
function contrast(a, b) {
  const luminance = (colour) => {
    const [r, g, bl] = colour.match(/[\d.]+/g).slice(0, 3).map((v) => {
      const c = Number(v) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// What marks each type's row beside its background: the first cell's left edge, and the
// colour behind it (the row's, else the page's), as the frame draws them.
async function rowMarks(frame) {
  return frame.$$eval('tr', (rows) => rows.filter((row) => row.querySelector('img')).map((row) => {
    const cell = getComputedStyle(row.cells[0]);
    const opaque = (c) => c && !/^rgba\(.*,\s*0\)$/.test(c) && c !== 'transparent';
    // Nothing painted behind: the canvas, in forced colours the user's.
    const probe = document.createElement('i');
    probe.style.backgroundColor = 'Canvas';
    document.body.append(probe);
    const canvas = getComputedStyle(probe).backgroundColor;
    probe.remove();
    const behind = [row.cells[0], row, document.body, document.documentElement]
      .map((e) => getComputedStyle(e).backgroundColor).find(opaque) || canvas;
    return { width: parseFloat(cell.borderLeftWidth), style: cell.borderLeftStyle,
             colour: cell.borderLeftColor, behind };
  }));
}

async function openResults(browser, url, core, run, scratch) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForSelector('#Panel8:not([hidden])', { visible: true });
  await page.click(`#language-${run.language}`);
  const file = path.join(scratch, `${run.language}-${run.type}.txt`);
  // An opened answer file goes straight to its results.
  fs.writeFileSync(file, core.answerFile(run.language, 'man', choicesFor(core, run)));
  await (await page.$('#openfile')).uploadFile(file);
  // Both frames have been described once the print colours are in.
  await page.waitForFunction(() => ['WebBrowser1', 'EmbeddedWB1'].every((id) =>
    [...(document.getElementById(id).contentDocument?.querySelectorAll('style') || [])]
      .some((s) => s.textContent.includes('print-color-adjust'))), { timeout: 15000 });
  const frames = {};
  for (const id of ['WebBrowser1', 'EmbeddedWB1']) frames[id] = await (await page.$(`#${id}`)).contentFrame();
  return { page, frames };
}

async function checkRun(browser, url, core, run, scratch) {
  const what = `${run.language}, type ${run.type}`;
  const scored = core.score(run.language, 'man', choicesFor(core, run));
  const { page, frames } = await openResults(browser, url, core, run, scratch);
  const results = frames.WebBrowser1;
  const w = words[run.language];
  const code = [...scored.typecode].map(Number);

  // Header cells: the row above the types names every column, each type's cell its row.
  const tree = await axNodes(results);
  const names = (role) => tree.filter((n) => n.role === role).map((n) => squash(n.name));
  assert.deepEqual(names('columnheader'), [...w.columns, ...Array.from({ length: 10 }, (_, k) => String(k + 1))],
                   `${what}: column headers`);
  const rowHeaders = names('rowheader');
  assert.equal(rowHeaders.length, 6, `${what}: row headers`);
  rowHeaders.forEach((name, i) => {
    const start = (code.includes(i + 1) ? w.marker : '') + w.types[i];
    assert.ok(name.startsWith(start), `${what}: row header ${i + 1} is "${name.slice(0, 40)}"`);
  });

  // The points as spoken, out of the standard points' real maximum.
  const spoken = tree.filter((n) => n.role === 'image' && n.name).map((n) => n.name);
  assert.deepEqual(spoken, scored.stdpoints.map((p) => `${w.points}: ${p} / ${maxPoints}`), `${what}: points`);

  // Every text of the page has the page's language nearest, the points' texts too.
  const languages = await results.evaluate(() => {
    const found = new Set();
    const walker = document.createTreeWalker(document.documentElement, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode())
      if (/\p{L}/u.test(node.textContent))
        found.add(node.parentElement.closest('[lang]')?.lang ?? 'none');
    for (const image of document.images)
      if (image.alt) found.add(image.closest('[lang]')?.lang ?? 'none');
    return [...found];
  });
  assert.deepEqual(languages, [run.language], `${what}: languages of the texts`);
  assert.equal(await results.evaluate(() => document.documentElement.lang), run.language);

  // The code's three rows carry a thick edge the others lack, against what is behind it, in
  // the page's colours and in forced colours, light and dark, alike.
  // Puppeteer's own call does not know forced colours; the protocol's does.
  const client = await page.createCDPSession();
  const modes = [
    { name: 'own colours', forced: 'none', scheme: 'light' },
    { name: 'forced light colours', forced: 'active', scheme: 'light' },
    { name: 'forced dark colours', forced: 'active', scheme: 'dark' },
  ];
  for (const { name, forced, scheme } of modes) {
    await client.send('Emulation.setEmulatedMedia', {
      features: [{ name: 'forced-colors', value: forced }, { name: 'prefers-color-scheme', value: scheme }],
    });
    const mode = `${what}, ${name}`;
    assert.equal(await results.evaluate(() => matchMedia('(forced-colors: active)').matches), forced === 'active',
                 mode);
    const marks = await rowMarks(results);
    marks.forEach((mark, i) => {
      if (code.includes(i + 1)) {
        assert.ok(mark.width >= 4 && mark.style === 'solid', `${mode}: row ${i + 1} edge ${mark.width} ${mark.style}`);
        assert.ok(contrast(mark.colour, mark.behind) >= 3, `${mode}: row ${i + 1} edge ${mark.colour} on ${mark.behind}`);
      } else {
        assert.ok(mark.width <= 1, `${mode}: row ${i + 1} unmarked, edge ${mark.width}`);
      }
    });
  }
  await client.detach();

  // The professions page: "Sobiksid veel" and, under it, each related code's group, in the
  // page's order, as headings a reader can move between.
  const professions = new TextDecoder('windows-1257').decode(core.professionsPage(scored.typecode));
  const groups = [...professions.matchAll(/<\/table><b>([A-Z]{3})<\/b>/g)].map((m) => m[1]);
  assert.ok(groups.length > 0, `${what}: related groups on the page`);
  await page.click('#tab2'); // a hidden frame has no accessibility tree
  await page.waitForSelector('#EmbeddedWB1', { visible: true });
  const headings = (await axNodes(frames.EmbeddedWB1)).filter((n) => n.role === 'heading')
    .map((n) => `${n.level} ${squash(n.name)}`);
  assert.deepEqual(headings, ['2 Sobiksid veel', ...groups.map((g) => `3 ${g}`)], `${what}: headings`);
  await page.close();
  const top = scored.stdpoints[run.type - 1];
  console.log(`${what}: ${scored.letters}, ${groups.length} groups, type ${run.type} at ${top} points`);
  return top;
}

async function main() {
  const wasmBinary = fs.readFileSync(path.join(siteDir, 'tarvelus-core.wasm'));
  const core = await createTarvelusCore({ wasmBinary });
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvelus-pages-'));
  const server = await serveSite(siteDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  // Chromium's sandbox cannot start as root.
  const sandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await puppeteer.launch({
    executablePath: '/usr/lib/chromium/chromium',
    headless: true,
    userDataDir: path.join(scratch, 'profile'),
    args: [...sandbox, '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  try {
    const tops = [];
    for (const run of cases) tops.push(await checkRun(browser, url, core, run, scratch));
    // The maximum is only shown to be right where a type reaches it.
    assert.ok(tops.includes(maxPoints), `no run reached ${maxPoints} points: ${tops}`);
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
