#!/usr/bin/env bash
# Times whole runs of the program under Xvfb and prints median and spread of each figure.
#   bench/run.sh [RUNS] [BUILD_DIR]      (default 7 runs, build/)
# The designed pauses are part of the figures: 1,000 ms in start-up, 1,000 ms in the results.
set -euo pipefail
runs=${1:-7}
build=${2:-build}
cd "$(dirname "$0")/.."
cmake --build "$build" --target tarvelus-bench -j2 >/dev/null

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1

results=$(mktemp)
for ((i = 1; i <= runs; i++)); do
    DISPLAY=$display BENCH_LAUNCH_NS=$(date +%s%N) "$build/bench/tarvelus-bench" 2>/dev/null |
        grep '^{' >>"$results"
done

python3 - "$results" <<'PY'
import json, statistics, sys
rows = [json.loads(line) for line in open(sys.argv[1])]
def show(key, label, unit, scale=1.0):
    values = sorted(r[key] * scale for r in rows)
    print(f"{label:<44} median {statistics.median(values):9.1f} {unit}"
          f"   min {values[0]:9.1f}   max {values[-1]:9.1f}")
print(f"{len(rows)} runs")
show("startup_ms", "launch to main window shown", "ms")
show("pair_ms_median", "choice click to next pair painted (median)", "ms")
show("pair_ms_max", "choice click to next pair painted (slowest)", "ms")
show("results_ms", "results click to both pages loaded", "ms")
show("peak_kib", "peak memory, sum of the processes' peaks", "MiB", 1 / 1024)
show("pss_kib", "memory after the results, shared pages split", "MiB", 1 / 1024)
show("processes", "processes (program and browser helpers)", "")
PY
rm -f "$results"
