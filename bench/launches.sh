#!/usr/bin/env bash
# Starts the program again and again on an Xvfb display and counts the launches whose main
# window came on screen; each is ended once it has shown.
#   bench/launches.sh [COUNT] [BUILD_DIR] [ENV=VALUE...]     (default 100, build/)
set -euo pipefail
count=${1:-100}
build=${2:-build}
shift 2 || shift $#
cd "$(dirname "$0")/.."
cmake --build "$build" --target tarvelus -j2 >/dev/null

display=:$((80 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1

shown=0
times=()
for ((i = 1; i <= count; i++)); do
    start=$(date +%s%N)
    env DISPLAY="$display" "$@" "$build/src/app/tarvelus" >/dev/null 2>&1 &
    program=$!
    if window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible \
        --name '^Tarveluste küsimustik$' 2>/dev/null | head -1) && [[ -n $window ]]; then
        shown=$((shown + 1))
        times+=($((($(date +%s%N) - start) / 1000000)))
    else
        echo "launch $i: no main window within 20 s" >&2
    fi
    kill $program 2>/dev/null || true
    wait $program 2>/dev/null || true
    sleep 0.5 # the browser's helper processes go with it
done
echo "$shown of $count launches showed the main window"
printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END {
    if (NR) printf "launch to window mapped: median %d ms, max %d ms\n", t[int((NR + 1) / 2)], t[NR] }'
[[ $shown -eq $count ]]
