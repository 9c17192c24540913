#!/usr/bin/env bash
# Balance files benchmark: builds the demo at --scale N (default 100) with orvik-mkdb, times
# the writers of files 45 and 46 for March and the yearly closing of the city hall
# (bench_saldos), and the raw fetch of the same statements by isql-fb to /dev/null (the
# floor); prints the times and the ratios. File 46's floor is its two statements, the
# balances before the period and the movement.
# Usage: bench/run-saldos.sh [N]   (BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
SCALE=${1:-100}
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja >/dev/null
cmake --build "$BUILD" -j 3 --target orvik-mkdb bench_saldos >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BUILD/db/orvik-mkdb" --out "$WORK/inst" --scale "$SCALE" >/dev/null
mkdir -p "$WORK/out"
DB="$WORK/inst/ZENP_8/ARQ2018/ZENP2018.FDB"

# Best wall time in milliseconds of three runs (after one warm-up run) of isql-fb on files.
fetch_ms() {
  local best=""
  for i in 0 1 2 3; do
    local s e t
    s=$(date +%s%N)
    for f in "$@"; do
      isql-fb -q -user NQPMTVH3 -password quab -ch WIN1252 -i "$f" "$DB" >/dev/null 2>&1
    done
    e=$(date +%s%N)
    t=$(( (e - s) / 1000000 ))
    if [ "$i" -gt 0 ] && { [ -z "$best" ] || [ "$t" -lt "$best" ]; }; then best=$t; fi
  done
  echo "$best"
}

echo "scale: $SCALE"
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_saldos" "$WORK/inst" "$WORK/out" | tee "$WORK/writers.txt"
for ref in 03 13; do
  w45=$(awk -v r="$ref" '$1 == r && $2 == "45:" { print $3 }' "$WORK/writers.txt")
  w46=$(awk -v r="$ref" '$1 == r && $2 == "46:" { print $3 }' "$WORK/writers.txt")
  f45=$(fetch_ms "$WORK/out/sql45_$ref.sql")
  f46=$(fetch_ms "$WORK/out/sql46sd_$ref.sql" "$WORK/out/sql46cc_$ref.sql")
  echo "$ref isql-fb 45: ${f45} ms, 46: ${f46} ms"
  awk -v r="$ref" -v a="$w45" -v b="$f45" -v c="$w46" -v d="$f46" \
    'BEGIN { printf "%s ratio writer / isql-fb: 45 %.2f, 46 %.2f\n", r, a / b, c / d }'
done
