// The page API of engines.cjs does in each engine what it says, and says where it cannot: the
// viewport's size, the kind of pointer the media queries see, one event per click, tap and
// key, a double click, a held key's repeats, a script's value, a file chosen, a screenshot.
//   node enginecheck.cjs WEB_SOURCE_DIR
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { launch, enginesWanted, Unsupported } = require(path.join(__dirname, 'engines.cjs'));

const webDir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'web'));

const fixture = `<!DOCTYPE html><html><head><title>Proov</title>
<style>body { margin: 0 } button { position: absolute; left: 10px; top: 10px; width: 120px; height: 60px }
#far { top: 3000px }</style></head><body>
<button id="near">near</button><button id="far">far</button><input id="text"><input id="file" type="file">
<script>
  window.seen = [];
  for (const type of ['pointerdown', 'touchstart', 'click', 'dblclick'])
    document.addEventListener(type, (e) => seen.push(type + ':' + (e.pointerType || '') + ':' + (e.target.id || '')));
  document.addEventListener('keydown', (e) => seen.push('keydown:' + e.key + (e.repeat ? ':repeat' : '')));
</script></body></html>`;

const pointerQueries = ['(pointer: coarse)', '(pointer: fine)', '(hover: hover)', '(hover: none)'];

// The width and height of a PNG, from its header.
function pngSize(png) {
  assert.equal(png.subarray(1, 4).toString(), 'PNG');
  return { width: png.readUInt32BE(16), height: png.readUInt32BE(20) };
}

async function check(engine, touch, url, scratch) {
  const what = `${engine} ${touch ? 'touch' : 'mouse'}`;
  const browser = await launch(engine, { webDir, touch });
  try {
    const page = await browser.newPage();
    // Sizes of the layout cases, the smallest first.
    for (const [width, height] of [[320, 256], [844, 390], [1093, 524]]) {
      if (width < 450 && !browser.can.narrow) {
        await assert.rejects(page.setViewport({ width, height }), Unsupported, `${what}: narrow refused`);
        continue;
      }
      await page.setViewport({ width, height, hasTouch: touch });
      await page.goto(url);
      assert.deepEqual(await page.evaluate(() => [window.innerWidth, window.innerHeight]), [width, height],
                       `${what}: viewport ${width}×${height}`);
    }
    // A size set again on a page already shown keeps its pointer.
    await page.setViewport({ width: 1093, height: 524, hasTouch: touch });
    const png = await page.screenshot();
    assert.deepEqual(pngSize(png), { width: 1093, height: 524 }, `${what}: screenshot size`);

    const queries = await page.evaluate((all) => all.filter((q) => matchMedia(q).matches), pointerQueries);
    assert.deepEqual(queries, touch ? ['(pointer: coarse)', '(hover: none)'] : ['(pointer: fine)', '(hover: hover)'],
                     `${what}: pointer media`);

    assert.equal(await page.title(), 'Proov');
    assert.equal(await page.evaluate((a, b) => Promise.resolve(a + b), 2, 3), 5, `${what}: a promise's value`);
    assert.equal(await page.evaluate('document.body.children.length'), 5, `${what}: a script's value`);
    assert.deepEqual(await page.$$eval('button', (all, suffix) => all.map((b) => b.id + suffix), '!'), ['near!', 'far!']);
    assert.equal(await page.$eval('#far', (e) => e.textContent), 'far');
    await assert.rejects(page.$eval('#none', (e) => e.id), `${what}: $eval of nothing`);

    const events = async () => page.evaluate(() => window.seen.splice(0));
    // A click scrolls its target into view first, as puppeteer's does.
    await page.click('#far');
    assert.deepEqual(await events(), ['pointerdown:mouse:far', 'click:mouse:far'], `${what}: click`);
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.mouse.click(40, 40, { count: 2 });
    assert.deepEqual(await events(),
                     ['pointerdown:mouse:near', 'click:mouse:near', 'pointerdown:mouse:near', 'click:mouse:near',
                      'dblclick::near'], `${what}: double click`);
    if (browser.can.touch) {
      await page.touchscreen.tap(40, 40);
      assert.deepEqual(await events(), ['pointerdown:touch:near', 'touchstart::near', 'click:touch:near'],
                       `${what}: tap`);
    } else {
      await assert.rejects(page.touchscreen.tap(40, 40), Unsupported);
      assert.deepEqual(await events(), [], `${what}: a tap refused does nothing`);
    }

    await page.focus('#text');
    await page.keyboard.press('Space');
    await page.keyboard.press('Enter');
    if (browser.can.keyRepeat) {
      await page.keyboard.press('Enter', { repeats: 2 });
      assert.deepEqual(await events(), ['keydown: ', 'keydown:Enter', 'keydown:Enter', 'keydown:Enter:repeat',
                                        'keydown:Enter:repeat'], `${what}: keys`);
    } else {
      await assert.rejects(page.keyboard.press('Enter', { repeats: 2 }), Unsupported);
      assert.deepEqual(await events(), ['keydown: ', 'keydown:Enter'], `${what}: keys`);
    }

    const file = path.join(scratch, 'vastused.txt');
    fs.writeFileSync(file, '1,1,2\r\n');
    await page.uploadFile('#file', file);
    assert.deepEqual(await page.$eval('#file', (e) => [...e.files].map((f) => [f.name, f.size])), [['vastused.txt', 7]],
                     `${what}: file chosen`);

    const done = page.evaluate(() => new Promise((resolve) => setTimeout(() => { window.late = 7; resolve(); }, 300)));
    assert.equal(await page.waitForFunction(() => window.late, { timeout: 5000 }), 7, `${what}: waited for`);
    await done;

    // A second page is a page of its own, and the first goes on after it is closed.
    const second = await browser.newPage();
    await second.goto(`${url}#second`);
    assert.equal(await second.evaluate(() => location.hash), '#second');
    await second.close();
    assert.equal(await page.evaluate(() => location.hash), '', `${what}: first page after the second`);
    await page.close();
    console.log(`${what}: ${await browser.version()}, touch ${browser.can.touch}, key repeats ${browser.can.keyRepeat}`);
  } finally {
    await browser.close();
  }
}

async function main() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvelus-engines-'));
  const page = path.join(scratch, 'proov.html');
  fs.writeFileSync(page, fixture);
  try {
    for (const engine of enginesWanted()) {
      await check(engine, false, `file://${page}`, scratch);
      // WebKitGTK cannot be a touch screen: it says so rather than launching a mouse.
      if (engine === 'webkit') await assert.rejects(launch(engine, { webDir, touch: true }), Unsupported);
      else await check(engine, true, `file://${page}`, scratch);
    }
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
