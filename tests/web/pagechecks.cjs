'use strict';
// What the web tests ask of a page in any engine: whether a control is on show, waiting until it
// is, and axe-core's serious or critical findings on the screen shown.

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const axeSource = fs.readFileSync(
  path.join(__dirname, '..', '..', 'web', 'node_modules', 'axe-core', 'axe.min.js'), 'utf8');

// Shown: inside nothing hidden, and laid out.
function visible(page, selector) {
  return page.$eval(selector, (e) => !e.closest('[hidden]') && e.getClientRects().length > 0);
}

async function waitVisible(page, selector, timeout = 10000) {
  await page.waitForFunction(
    (s) => { const e = document.querySelector(s); return e && !e.closest('[hidden]') && e.getClientRects().length > 0; },
    { timeout }, selector);
}

// axe-core in the page, put there once: no serious or critical findings. Frames are left out
// unless the options say otherwise.
async function accessible(page, where, options = { iframes: false }) {
  if (!(await page.evaluate(() => typeof window.axe !== 'undefined'))) await page.evaluate(axeSource);
  const found = await page.evaluate(async (options) => {
    const result = await window.axe.run(document, { ...options, resultTypes: ['violations'] });
    return result.violations.filter((v) => ['serious', 'critical'].includes(v.impact))
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  }, options);
  assert.deepEqual(found, [], `${where}: accessibility`);
}

module.exports = { axeSource, visible, waitVisible, accessible };
