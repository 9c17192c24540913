#!/usr/bin/env bash
# The audit court's spreadsheet of 2018 on a scaled installation, written in constant-memory
# mode (the program's default) and in normal mode, against its statement fetched through the
# raw Firebird interface (the floor). Each run is a process of its own and prints rows, seconds
# and peak resident memory; the three runs alternate RUNS times (default 5) and the least time
# and the least peak memory of each are compared with the floor's of the same run.
# Usage: bench/run-planilha.sh [scale]   (scale defaults to 100; BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
SCALE=${1:-100}
RUNS=${RUNS:-5}
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja >/dev/null
cmake --build "$BUILD" -j 3 --target orvik-mkdb bench_planilha >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BUILD/db/orvik-mkdb" --out "$WORK" --scale "$SCALE" >/dev/null
echo "orvik-mkdb --scale $SCALE"
for ((i = 1; i <= RUNS; i++)); do
  for modo in piso constante normal; do
    LC_NUMERIC=C "$BUILD/bench/bench_planilha" "$WORK" "$modo" 2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2)
  done
done | tee "$WORK/runs.txt"
# "modo: N linhas, S s, pico de memória M MB": the least seconds and megabytes of each mode.
awk -v runs="$RUNS" '
  { modo = $1; sub(":", "", modo); linhas[modo] = $2; s = $4 + 0; m = $(NF - 1) + 0
    if (!(modo in t) || s < t[modo]) t[modo] = s
    if (!(modo in mem) || m < mem[modo]) mem[modo] = m }
  END {
    printf "best of %d runs: floor %.2f s, %.0f MB (%s lines)\n", runs, t["piso"], mem["piso"], linhas["piso"]
    for (k = 0; k < 2; k++) {
      modo = k == 0 ? "constante" : "normal"
      if (linhas[modo] != linhas["piso"]) { printf "%s wrote %s lines, the floor fetched %s\n", modo, linhas[modo], linhas["piso"]; bad = 1 }
      printf "%s: %.2f s, %.0f MB; ratio to the floor: time %.2f, memory %.2f\n", modo, t[modo], mem[modo], t[modo] / t["piso"], mem[modo] / mem["piso"]
    }
    exit bad
  }' "$WORK/runs.txt"
