#!/usr/bin/env bash
# Checks the habits the compiler does not: formatting and a small clang-tidy set.
#   scripts/check-style.sh [BUILD_DIR]   (default build/, configured: it needs compile_commands.json)
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

[[ -f $build/compile_commands.json ]] || { echo "no $build/compile_commands.json: configure first" >&2; exit 1; }
# Our sources only: the generated moc files are Qt's.
run-clang-tidy -p "$build" -quiet -warnings-as-errors='*' "^$PWD/(src|tests|bench|fuzz)/" >"$build/clang-tidy.log" 2>&1 ||
    { grep -E 'warning:|error:' "$build/clang-tidy.log" >&2 || cat "$build/clang-tidy.log" >&2; exit 1; }
echo "format and clang-tidy: clean"
