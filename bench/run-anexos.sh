#!/usr/bin/env bash
# Revenue annexes on a scaled installation: each annex from its print entry to the PDF,
# against the same statements fetched through the raw Firebird interface.
# Usage: bench/run-anexos.sh [scale]   (scale defaults to 100; BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
SCALE=${1:-100}
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja >/dev/null
cmake --build "$BUILD" -j 3 --target orvik-mkdb bench_anexos >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BUILD/db/orvik-mkdb" --out "$WORK" --scale "$SCALE" >/dev/null
echo "orvik-mkdb --scale $SCALE"
"$BUILD/bench/bench_anexos" "$WORK" 2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2)
