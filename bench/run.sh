#!/usr/bin/env bash
# Times whole runs of the program on an Xvfb display, by what reaches the screen, and sums up:
# medians and 95th percentiles over all runs; memory with shared pages split (PSS) and with each
# physical page of the program and its helper processes counted once (needs root).
#   bench/run.sh [RUNS] [VARIANT...]      (default 7 runs, build/)
# A variant is a build folder, optionally followed by environment settings for its runs:
#   bench/run.sh 7 build-before build build,QT_XCB_GL_INTEGRATION=xcb_glx,QT_QUICK_BACKEND=rhi
# The runs alternate between the variants, so that they share the machine's ups and downs. The
# designed pauses are part of the figures: 1,000 ms in start-up, 1,000 ms in the results.
set -euo pipefail
runs=${1:-7}
shift || true
variants=("${@:-build}")
cd "$(dirname "$0")/.."
for variant in "${variants[@]}"; do
    cmake --build "${variant%%,*}" --target tarvelus-bench -j2 >/dev/null
done

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
results=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$results"' EXIT
sleep 1

for ((i = 1; i <= runs; i++)); do
    for variant in "${variants[@]}"; do
        build=${variant%%,*}
        settings=()
        [[ $variant == *,* ]] && IFS=, read -ra settings <<<"${variant#*,}"
        out="$results/$(echo "$variant" | tr '/' '_')"
        env DISPLAY="$display" BENCH_LAUNCH_NS="$(date +%s%N)" "${settings[@]}" \
            "$build/bench/tarvelus-bench" 2>/dev/null |
            grep '^{' >>"$out" || echo "run $i of $variant failed" >&2
        sleep 1 # the helper processes of the last run go first
    done
done

for variant in "${variants[@]}"; do
    python3 - "$variant" "$results/$(echo "$variant" | tr '/' '_')" <<'PY'
import json, statistics, sys
rows = [json.loads(line) for line in open(sys.argv[2])]
def pct(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, round(p / 100 * (len(values) - 1)))]
def show(label, values, unit, scale=1.0):
    values = [v * scale for v in values]
    print(f"  {label:<48} median {statistics.median(values):8.1f}  p95 {pct(values, 95):8.1f}"
          f"  min {min(values):8.1f}  max {max(values):8.1f} {unit}")
print(f"{sys.argv[1]}: {len(rows)} runs")
show("launch to main window on screen", [r["startup_ms"] for r in rows], "ms")
show("  of which launch to the window's show()", [r["show_called_ms"] for r in rows], "ms")
show("choice click to next pair on screen (all clicks)",
     [v for r in rows for v in r["pair_ms"]], "ms")
show("results click to results page on screen", [r["results_page_ms"] for r in rows], "ms")
show("results click to input taken again", [r["input_again_ms"] for r in rows], "ms")
show("tab click to professions page on screen", [r["professions_ms"] for r in rows], "ms")
show("results click to both pages painted",
     [max(r["results_page_ms"], r["input_again_ms"]) + r["professions_ms"] for r in rows], "ms")
show("memory at idle (PSS, all processes)", [r["idle_pss_kib"] for r in rows], "MiB", 1 / 1024)
show("memory after the results (PSS)", [r["results_pss_kib"] for r in rows], "MiB", 1 / 1024)
show("memory at peak (PSS, highest sample)", [r["peak_pss_kib"] for r in rows], "MiB", 1 / 1024)
show("sum of each process's peak RSS", [r["peak_rss_sum_kib"] for r in rows], "MiB", 1 / 1024)
show("memory at idle (each page once)", [r["idle_unique_kib"] for r in rows], "MiB", 1 / 1024)
show("memory after the results (each page once)", [r["results_unique_kib"] for r in rows], "MiB",
     1 / 1024)
show("memory at peak (each page once)", [r["peak_unique_kib"] for r in rows], "MiB", 1 / 1024)
show("processes (program and helpers)", [r["processes"] for r in rows], "")
PY
done
