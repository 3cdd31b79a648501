#!/usr/bin/env bash
# Builds the core for WebAssembly with Debian's emscripten into BUILD_DIR (default build-web/):
# BUILD_DIR/src/wasm/tarvelus-core.js and tarvelus-core.wasm.
#   scripts/build-web.sh [BUILD_DIR]
set -euo pipefail
build=$(realpath -m "${1:-build-web}")
cd "$(dirname "$0")/.."
# Debian's emscripten finds its JavaScript tools (acorn) only here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel
cmake --build "$build" -j2
