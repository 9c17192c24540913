#!/usr/bin/env bash
# Scaled demo benchmark: builds the demo installation with orvik-mkdb at --scale N (default
# 100) and, in the same run, the plain demo as the floor; prints both wall times, their ratio
# and the row counts of the volume tables of the scaled exercise.
# Usage: bench/run-mkdb-scale.sh [N]   (BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
SCALE=${1:-100}
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja >/dev/null
cmake --build "$BUILD" -j 3 --target orvik-mkdb >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Wall time in milliseconds of one build of the installation into a fresh folder.
build_ms() {
  local out="$WORK/$1"
  shift
  rm -rf "$out"
  local s e
  s=$(date +%s%N)
  "$BUILD/db/orvik-mkdb" --out "$out" "$@" >/dev/null
  e=$(date +%s%N)
  echo $(( (e - s) / 1000000 ))
}

floor=$(build_ms plain)
scaled=$(build_ms scaled --scale "$SCALE")
echo "orvik-mkdb (plain demo):     ${floor} ms"
echo "orvik-mkdb --scale ${SCALE}:      ${scaled} ms"
awk -v a="$scaled" -v b="$floor" 'BEGIN { printf "ratio scaled / plain: %.2f\n", a / b }'

cat >"$WORK/counts.sql" <<'SQL'
SELECT 'DESPES', COUNT(*) FROM DESPES UNION ALL
SELECT 'DESSUB', COUNT(*) FROM DESSUB UNION ALL
SELECT 'ORDPAG', COUNT(*) FROM ORDPAG UNION ALL
SELECT 'RATEIO_PAGAMENTO', COUNT(*) FROM RATEIO_PAGAMENTO UNION ALL
SELECT 'RECEIT', COUNT(*) FROM RECEIT UNION ALL
SELECT 'DESFOR', COUNT(*) FROM DESFOR UNION ALL
SELECT 'CONDIA_TCE', COUNT(*) FROM CONDIA_TCE UNION ALL
SELECT 'CONPLA_TCE_MES', COUNT(*) FROM CONPLA_TCE_MES;
SQL
echo "rows of the scaled exercise:"
isql-fb -q -user NQPMTVH3 -password quab -i "$WORK/counts.sql" \
  "$WORK/scaled/ZENP_8/ARQ2018/ZENP2018.FDB" | awk 'NF == 2 && $2 ~ /^[0-9]+$/ { printf "  %-18s %s\n", $1, $2 }'
