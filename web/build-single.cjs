// One self-contained HTML file from a page of the site folder: styles, scripts, pictures and
// the WebAssembly core inlined, so that it runs from file:// (a USB stick, an e-mail
// attachment). Links between the site's pages are turned into links between the single files.
//   node build-single.cjs SITE_DIR PAGE OUT_FILE [SITE_PAGE=SINGLE_FILE ...]
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const [site, page, out, ...renames] = process.argv.slice(2);
const read = (name) => fs.readFileSync(path.join(site, name));
const dataUrl = (name, type) => `data:${type};base64,${read(name).toString('base64')}`;
// A script's text must not close its element early.
const script = (name) => read(name).toString('utf8').replace(/<\/script/gi, '<\\/script');

let html = read(page).toString('utf8');
const replaceAll = (pattern, to) => {
  if (!pattern.test(html)) throw new Error(`${page} lacks ${pattern}`);
  html = html.replace(new RegExp(pattern.source, 'g'), to);
};
replaceAll(/<link rel="stylesheet" href="([^"]+)">/, (_, name) => `<style>\n${read(name)}</style>`);
html = html.replace('<link rel="manifest" href="manifest.webmanifest">', '');
html = html.replace(/src="([^"]+\.png)"/g, (_, name) => `src="${dataUrl(name, 'image/png')}"`);
replaceAll(/<script src="([^"]+)" defer><\/script>/, (_, name) => {
  const inline = `<script>\n${script(name)}\n</script>`;
  if (name !== 'tarvelus-core.js') return inline;
  return `<script type="application/octet-stream" id="corewasm">${read('tarvelus-core.wasm').toString('base64')}</script>\n${inline}`;
});
for (const rename of renames) {
  const [from, to] = rename.split('=');
  html = html.replaceAll(`href="${from}"`, `href="${to}"`);
}
fs.writeFileSync(out, html);
