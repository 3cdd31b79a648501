#!/usr/bin/env bash
# Checks the habits the compiler does not: formatting and a small clang-tidy set.
#   scripts/check-style.sh [BUILD_DIR]   (default build/, configured: it needs compile_commands.json)
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

[[ -f $build/compile_commands.json ]] || { echo "no $build/compile_commands.json: configure first" >&2; exit 1; }
# Our sources only: the generated moc files are Qt's. Any finding fails the check.
log=$build/clang-tidy.log
run-clang-tidy -p "$build" -quiet "^$PWD/(src|tests|bench|fuzz)/" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log"
if grep -E '(warning|error): ' "$log" >&2; then
    echo "clang-tidy: findings above (full log: $log)" >&2
    exit 1
fi
echo "format and clang-tidy: clean"
