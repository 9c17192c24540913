#!/usr/bin/env bash
# A month's export of every built writer on the demo multiplied 100-fold and 1000-fold, each
# writer side by side with the same statements fetched through the raw Firebird interface
# (bench_exportacao). Prints, per scale, the ratio per writer and in total; then the growth of
# the export's time from 100-fold to 1000-fold and the peak memory of the 1000-fold run.
# Usage: bench/run-exportacao.sh [MES] [SCALES]   (MES 1..12, default 6; SCALES default
#        "100 1000"; BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
MES=${1:-6}
SCALES=${2:-"100 1000"}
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
  "$BUILD/bench/bench_exportacao" "$WORK/x$n" "$MES" >"$WORK/out$n" \
    2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2)
  grep -v '^pico' "$WORK/out$n"
  total[$n]=$(awk '$1 == "TOTAL" { print $2 }' "$WORK/out$n")
  peak=$(sed -n 's/^pico de memoria: //p' "$WORK/out$n")
  echo "peak memory of the --scale $n export process: $peak"
  rm -rf "$WORK/x$n"
done
set -- $SCALES
if [ $# -ge 2 ]; then
  awk -v a="${total[$2]}" -v b="${total[$1]}" -v x="$2" -v y="$1" \
    'BEGIN { printf "export time --scale %s / --scale %s: %.2f\n", x, y, a / b }'
fi
