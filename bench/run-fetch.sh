#!/usr/bin/env bash
# Fetch benchmark: 200,000 rows x 10 columns (text, integer, NUMERIC(15,2), date)
# read through platform/sql (bench_fetch) and by isql-fb to /dev/null.
# Usage: bench/run-fetch.sh [rows]   (BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
ROWS=${1:-200000}
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja >/dev/null
cmake --build "$BUILD" -j 4 --target bench_fetch >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
DB="$WORK/BENCH.FDB"
"$BUILD/bench/bench_fetch" --create "$DB" "$ROWS"
SQL="SELECT ID, NOME, CODIGO, QTD, VALOR, SALDO, DATA, DESCRICAO, CONTA, TIPO FROM BENCH ORDER BY ID;"
echo "$SQL" >"$WORK/select.sql"

# Best wall time of three runs (after one warm-up run) of a command.
best() {
  local best=""
  "$@" >/dev/null 2>&1
  for _ in 1 2 3; do
    local s e t
    s=$(date +%s%N)
    "$@" >/dev/null 2>&1
    e=$(date +%s%N)
    t=$(( (e - s) / 1000000 ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}

"$BUILD/bench/bench_fetch" "$DB"
ours=$(best "$BUILD/bench/bench_fetch" "$DB")
isql=$(best isql-fb -q -user SYSDBA -ch WIN1252 -i "$WORK/select.sql" "$DB")
echo "rows: $ROWS"
echo "bench_fetch (platform/sql): ${ours} ms"
echo "isql-fb to /dev/null:       ${isql} ms"
awk -v a="$ours" -v b="$isql" 'BEGIN { printf "ratio bench_fetch / isql-fb: %.2f\n", a / b }'
