#!/bin/sh
# Generates 20 MB and 200 MB XMLTV files into a temporary folder and times every reading engine on them against
# `xmllint --stream`. Builds the Release variant in build-bench-rel unless BUILD_DIR names another build folder.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build-bench-rel}
REPEAT=${REPEAT:-3}

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" --target xmltv-generator xmltv_read_bench -j2

WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvex-xmltv-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM

for size in 20 200; do
  "$BUILD_DIR/bin/xmltv-generator" --size-mb "$size" --channels 60 --seed 42 -o "$WORK/guide-$size.xml"
done
"$BUILD_DIR/bin/xmltv_read_bench" --repeat "$REPEAT" "$WORK/guide-20.xml" "$WORK/guide-200.xml"
