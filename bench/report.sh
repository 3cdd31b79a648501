#!/usr/bin/env bash
# Times the report command over a class-sized and a large batch of generated answer files.
#   bench/report.sh [FILES] [RUNS] [BUILD_DIR]     (default 10000 files, 3 runs, build/)
# Prints, per figure, the median and the spread of the runs: the table alone, the table with
# every file's pages and the overview, one file alone, one file with its PDFs, and a class of 30
# and of 300 with every PDF, the workbook and klass.pdf; for the classes also the time per
# respondent and the merge alone (qpdf, the library the command merges with, over the same
# parts).
set -euo pipefail
files=${1:-10000}
runs=${2:-3}
build=${3:-build}
cd "$(dirname "$0")/.."
cmake --build "$build" --target tarvelus-report tarvelus-report-pdf -j2 >/dev/null
report=$PWD/$build/src/cli/tarvelus-report

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bench/make-answers.py "$files" "$work/in"
first=vastus00000.txt # the generator's first name

# seconds of one run, and the peak memory in KiB from GNU time
timed() {
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || {
        cat "$work/err" >&2
        exit 1
    }
    cat "$work/time"
}

figure() {
    local label=$1
    shift
    local all=()
    for ((i = 1; i <= runs; i++)); do
        [[ $1 == qpdf ]] || rm -rf "$work/out" "$work/table.csv"
        all+=("$(timed "$@")")
    done
    printf '%s\n' "${all[@]}" | python3 -c '
import statistics, sys
label = sys.argv[1]
rows = [tuple(map(float, line.split())) for line in sys.stdin]
secs = sorted(r[0] for r in rows)
mem = max(r[1] for r in rows) / 1024
print(f"{label:<40} median {statistics.median(secs):7.2f} s   min {secs[0]:7.2f} s"
      f"   max {secs[-1]:7.2f} s   peak memory {mem:6.1f} MiB")' "$label"
}

echo "$files files, $runs runs, $(nproc) cores"
figure "table ($files files)" "$report" --csv "$work/table.csv" "$work/in"
figure "table, pages, overview ($files files)" \
    "$report" --csv "$work/table.csv" --out "$work/out" "$work/in"
figure "one file: caption and pages" "$report" --out "$work" "$work/in/$first"
figure "one file with PDFs" "$report" --pdf --out "$work" "$work/in/$first"

for class in 30 300; do
    # A class of 300 prints 900 sheets: one run is enough to tell.
    [[ $class -eq 300 ]] && runs=1
    bench/make-answers.py "$class" "$work/class$class"
    line=$(figure "class of $class: PDFs, workbook, klass.pdf" \
        "$report" --pdf --xlsx "$work/table.xlsx" --out "$work/out" "$work/class$class")
    echo "$line"
    median=$(sed -E 's/.*median +([0-9.]+) s.*/\1/' <<<"$line")
    python3 -c "import sys; print(f'{\"  per respondent\":<40} {float(sys.argv[1]) / int(sys.argv[2]):.3f} s')" \
        "$median" "$class"
    parts=("$work/out/kokkuvote.pdf")
    for folder in "$work/out"/vastus*; do
        parts+=("$folder"/*" - tulemused.pdf" "$folder"/*" - ametid.pdf")
    done
    figure "  merge of $class respondents" qpdf --empty --pages "${parts[@]}" -- "$work/merged.pdf"
done
