#!/usr/bin/env bash
# The audit court's spreadsheet of 2018 on a scaled installation, written in constant-memory
# mode and in normal mode, against its statement fetched through the raw Firebird interface.
# Each run is a process of its own; each prints rows, seconds and peak resident memory.
# Usage: bench/run-planilha.sh [scale]   (scale defaults to 100; BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
SCALE=${1:-100}
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja >/dev/null
cmake --build "$BUILD" -j 3 --target orvik-mkdb bench_planilha >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BUILD/db/orvik-mkdb" --out "$WORK" --scale "$SCALE" >/dev/null
echo "orvik-mkdb --scale $SCALE"
for modo in piso constante normal; do
  "$BUILD/bench/bench_planilha" "$WORK" "$modo" 2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2)
done
