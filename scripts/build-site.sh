#!/usr/bin/env bash
# Puts the web edition together from web/, the WebAssembly core built by build-web.sh and the
# window's pictures: SITE_DIR is the static site (any web server; an offline app through its
# service worker), SITE_DIR/single/tarvelus.html the one self-contained file for file://, and
# SITE_DIR/single/klass.html the counsellor's class page as one file beside it.
#   scripts/build-site.sh WASM_BUILD_DIR SITE_DIR
set -euo pipefail
wasm=$(realpath "${1:?WASM_BUILD_DIR}")/src/wasm
site=$(realpath -m "${2:?SITE_DIR}")
root=$(realpath "$(dirname "$0")/..")
pictures=$root/src/resources/pictures
rm -rf "$site"
mkdir -p "$site/single"
cp "$root"/web/{index.html,style.css,app.js,manifest.webmanifest} "$site"/
cp "$root"/web/{class.html,class.css,class.js} "$site"/
# The class page's two libraries, as npm ci pinned them, with their licences.
modules=$root/web/node_modules
cp "$modules"/fflate/umd/index.js "$site"/fflate.js
cp "$modules"/exceljs/dist/exceljs.bare.min.js "$site"/exceljs.js
mkdir -p "$site"/licenses
cp "$modules"/fflate/LICENSE "$site"/licenses/fflate.txt
cp "$modules"/exceljs/LICENSE "$site"/licenses/exceljs.txt
# The desktop's own description of the shown pages, so that both editions say the same.
cp "$root"/src/resources/pagedescription.js "$site"/
cp "$wasm"/tarvelus-core.js "$wasm"/tarvelus-core.wasm "$site"/
cp "$pictures"/{banner.png,instructions-ru.png,icon-128.png,icon-256.png} "$site"/
# The cache's name changes with any file, so that a visitor's browser takes the new build.
version=$(find "$site" -maxdepth 1 -type f -print0 | sort -z | xargs -0 cat | sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" "$root"/web/sw.js >"$site"/sw.js
node "$root"/web/build-single.cjs "$site" index.html "$site"/single/tarvelus.html class.html=klass.html
node "$root"/web/build-single.cjs "$site" class.html "$site"/single/klass.html index.html=tarvelus.html
echo "site: $site"
