#!/usr/bin/env bash
# Fetch benchmark: 200,000 rows x 10 columns (text, integer, NUMERIC(15,2), date) read through
# platform/sql's typed accessors (bench_fetch DB), through its Values (bench_fetch --values DB)
# and, side by side in the same run, through the raw Firebird interface (bench_fetch --raw DB,
# the floor). Both reads attach, fetch every row, take every
# column and detach; each prints its own elapsed and processor time. Best of fifteen alternating runs (RUNS) after a
# warm-up of each; both the elapsed and the processor time (every thread of the process, which
# other load on the machine disturbs less) are compared.
# Usage: bench/run-fetch.sh [rows]   (BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
ROWS=${1:-200000}
RUNS=${RUNS:-15}
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja >/dev/null
cmake --build "$BUILD" -j 3 --target bench_fetch >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
DB="$WORK/BENCH.FDB"
"$BUILD/bench/bench_fetch" --create "$DB" "$ROWS"

ms() { sed -n 's/.*elapsed_ms=\([0-9]*\).*/\1/p'; }
cpu() { sed -n 's/.*cpu_ms=\([0-9]*\).*/\1/p'; }
sum() { sed -n 's/\(rows=.* money=[-0-9]*\).*/\1/p'; }

ours_out=$("$BUILD/bench/bench_fetch" "$DB")
raw_out=$("$BUILD/bench/bench_fetch" --raw "$DB")
if [ "$(echo "$ours_out" | sum)" != "$(echo "$raw_out" | sum)" ]; then
  echo "the two reads differ: $ours_out / $raw_out" >&2
  exit 1
fi
if [ "$("$BUILD/bench/bench_fetch" --values "$DB" | sum)" != "$(echo "$raw_out" | sum)" ]; then
  echo "the Value read differs from the raw one" >&2
  exit 1
fi
# Best elapsed and best processor time of each read over the alternating runs.
declare -A best
least() {  # least KEY VALUE: keeps the smaller of best[KEY] and VALUE
  if [ -z "${best[$1]:-}" ] || [ "$2" -lt "${best[$1]}" ]; then best[$1]=$2; fi
}
keep() {  # keep NAME OUTPUT
  least "$1.elapsed" "$(echo "$2" | ms)"
  least "$1.cpu" "$(echo "$2" | cpu)"
}
for _ in $(seq "$RUNS"); do
  keep typed "$("$BUILD/bench/bench_fetch" "$DB")"
  keep values "$("$BUILD/bench/bench_fetch" --values "$DB")"
  keep raw "$("$BUILD/bench/bench_fetch" --raw "$DB")"
done
figures() { echo "${best[$1.elapsed]} ms elapsed, ${best[$1.cpu]} ms processor"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ratios() {
  echo "$(ratio "${best[$1.elapsed]}" "${best[raw.elapsed]}") elapsed, $(ratio "${best[$1.cpu]}" "${best[raw.cpu]}") processor"
}
echo "rows: $ROWS ($(echo "$ours_out" | sum)), best of $RUNS alternating runs"
echo "platform/sql (Query, typed accessors): $(figures typed)"
echo "platform/sql (Query, Values):          $(figures values)"
echo "raw Firebird interface:                $(figures raw)"
echo "ratio platform/sql typed / raw: $(ratios typed)"
echo "ratio platform/sql Values / raw: $(ratios values)"
