#!/usr/bin/env bash
# What the web pages' accessibility costs a respondent with a screen reader: whole runs as in
# bench/run.sh, on a session bus with the accessibility bus up and Qt's bridge on, in rounds
# that alternate the pages' accessibility on (the program's default) and off.
#   bench/accessibility.sh [ROUNDS] [RUNS] [BUILD_DIR]     (default 3 rounds of 2 runs, build/)
set -euo pipefail
rounds=${1:-3}
runs=${2:-2}
build=${3:-build}
cd "$(dirname "$0")/.."
for ((i = 1; i <= rounds; i++)); do
    for state in on off; do
        echo "== round $i: the pages' accessibility $state"
        setting=()
        [[ $state == off ]] && setting=(QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY=0)
        dbus-run-session -- env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "${setting[@]}" \
            bench/run.sh "$runs" "$build" 2>&1 | grep -v '^dbus-daemon'
    done
done
