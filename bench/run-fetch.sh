#!/usr/bin/env bash
# Fetch benchmark: 200,000 rows x 10 columns (text, integer, NUMERIC(15,2), date) read through
# platform/sql's typed accessors (bench_fetch DB), through its Values (bench_fetch --values DB)
# and, side by side in the same run, through the raw Firebird interface (bench_fetch --raw DB,
# the floor). Both reads attach, fetch every row, take every
# column and detach; each prints its own elapsed time. Best of five alternating runs after a
# warm-up of each.
# Usage: bench/run-fetch.sh [rows]   (BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
ROWS=${1:-200000}
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja >/dev/null
cmake --build "$BUILD" -j 3 --target bench_fetch >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
DB="$WORK/BENCH.FDB"
"$BUILD/bench/bench_fetch" --create "$DB" "$ROWS"

ms() { sed -n 's/.*elapsed_ms=\([0-9]*\).*/\1/p'; }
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
ours=""
values=""
raw=""
for _ in 1 2 3 4 5; do
  o=$("$BUILD/bench/bench_fetch" "$DB" | ms)
  v=$("$BUILD/bench/bench_fetch" --values "$DB" | ms)
  r=$("$BUILD/bench/bench_fetch" --raw "$DB" | ms)
  if [ -z "$ours" ] || [ "$o" -lt "$ours" ]; then ours=$o; fi
  if [ -z "$values" ] || [ "$v" -lt "$values" ]; then values=$v; fi
  if [ -z "$raw" ] || [ "$r" -lt "$raw" ]; then raw=$r; fi
done
echo "rows: $ROWS ($(echo "$ours_out" | sum))"
echo "platform/sql (Query, typed accessors): ${ours} ms"
echo "platform/sql (Query, Values):          ${values} ms"
echo "raw Firebird interface:                ${raw} ms"
awk -v a="$ours" -v b="$raw" 'BEGIN { printf "ratio platform/sql typed / raw: %.2f\n", a / b }'
awk -v a="$values" -v b="$raw" 'BEGIN { printf "ratio platform/sql Values / raw: %.2f\n", a / b }'
