#!/usr/bin/env bash
# A month's export of every built writer on the demo multiplied 100-fold and 1000-fold, each
# writer side by side with the same statements fetched through the raw Firebird interface
# (bench_exportacao). Prints, per scale, the ratio per writer and in total; then the growth of
# the export's time from 100-fold to 1000-fold and the peak memory of the 1000-fold run.
# Each scale's export runs RUNS times (default 5); the least totals are compared.
# Usage: bench/run-exportacao.sh [MES] [SCALES]   (MES 1..12, default 6; SCALES default
#        "100 1000"; BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
MES=${1:-6}
SCALES=${2:-"100 1000"}
RUNS=${RUNS:-5}
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja >/dev/null
cmake --build "$BUILD" -j 3 --target orvik-mkdb bench_exportacao >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

declare -A total
for n in $SCALES; do
  s=$(date +%s)
  "$BUILD/db/orvik-mkdb" --out "$WORK/x$n" --scale "$n" >/dev/null
  e=$(date +%s)
  echo "== orvik-mkdb --scale $n (built in $((e - s)) s); month $MES, city hall"
  # Each run is a process of its own on the same database. Other load on the machine only
  # ever adds time, so the least total of the export and the least total of the floor over
  # the runs are compared; the per-writer table is the run with the least export total; the
  # peak memory is the highest of the runs.
  best=""
  floor=""
  peak_mb=0
  for r in $(seq "$RUNS"); do
    "$BUILD/bench/bench_exportacao" "$WORK/x$n" "$MES" >"$WORK/run$n.$r" \
      2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2)
    t=$(awk '$1 == "TOTAL" { print $2 }' "$WORK/run$n.$r")
    p=$(awk '$1 == "TOTAL" { print $3 }' "$WORK/run$n.$r")
    if [ -z "$best" ] || awk -v a="$t" -v b="${total[$n]}" 'BEGIN { exit !(a < b) }'; then
      best=$r
      total[$n]=$t
    fi
    if [ -z "$floor" ] || awk -v a="$p" -v b="$floor" 'BEGIN { exit !(a < b) }'; then floor=$p; fi
    mb=$(sed -n 's/^pico de memoria: \([0-9]*\) MB/\1/p' "$WORK/run$n.$r")
    if [ "${mb:-0}" -gt "$peak_mb" ]; then peak_mb=$mb; fi
  done
  echo "the run with the least export total of $RUNS:"
  grep -v '^pico' "$WORK/run$n.$best"
  awk -v a="${total[$n]}" -v b="$floor" -v r="$RUNS" 'BEGIN {
    printf "best of %s runs: export %.1f ms, floor %.1f ms, ratio %.2f\n", r, a, b, a / b }'
  echo "peak memory of the --scale $n export process: $peak_mb MB"
  rm -rf "$WORK/x$n"
done
set -- $SCALES
if [ $# -ge 2 ]; then
  awk -v a="${total[$2]}" -v b="${total[$1]}" -v x="$2" -v y="$1" \
    'BEGIN { printf "export time --scale %s / --scale %s: %.2f\n", x, y, a / b }'
fi
