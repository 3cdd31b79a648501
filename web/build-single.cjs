// One self-contained HTML file from the site folder: styles, scripts, pictures and the
// WebAssembly core inlined, so that it runs from file:// (a USB stick, an e-mail attachment).
//   node build-single.cjs SITE_DIR OUT_FILE
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const [site, out] = process.argv.slice(2);
const read = (name) => fs.readFileSync(path.join(site, name));
const dataUrl = (name, type) => `data:${type};base64,${read(name).toString('base64')}`;
// A script's text must not close its element early.
const script = (name) => read(name).toString('utf8').replace(/<\/script/gi, '<\\/script');

let html = read('index.html').toString('utf8');
const replace = (from, to) => {
  if (!html.includes(from)) throw new Error(`index.html lacks ${from}`);
  html = html.replace(from, () => to);
};
replace('<link rel="stylesheet" href="style.css">', `<style>\n${read('style.css')}</style>`);
replace('<link rel="manifest" href="manifest.webmanifest">', '');
replace('src="banner.png"', `src="${dataUrl('banner.png', 'image/png')}"`);
replace('src="instructions-ru.png"', `src="${dataUrl('instructions-ru.png', 'image/png')}"`);
replace('<script src="tarvelus-core.js" defer></script>',
        `<script type="application/octet-stream" id="corewasm">${read('tarvelus-core.wasm').toString('base64')}</script>\n` +
        `<script>\n${script('tarvelus-core.js')}\n</script>`);
replace('<script src="pagedescription.js" defer></script>',
        `<script>\n${script('pagedescription.js')}\n</script>`);
replace('<script src="app.js" defer></script>', `<script>\n${script('app.js')}\n</script>`);
fs.writeFileSync(out, html);
