#!/bin/sh
# Generates a 200 MB XMLTV file into a temporary folder and times the channel analysis run over it against reading
# it alone, on a private session bus with a dvbviewer-standin. Builds the Release variant in build-analysis-rel
# unless BUILD_DIR names another build folder; SIZE_MB, REPEAT and ENGINES change the defaults.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build-analysis-rel}
SIZE_MB=${SIZE_MB:-200}
REPEAT=${REPEAT:-3}
ENGINES=${ENGINES:-easyxml,oxml}

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" --target xmltv-generator demo-channels dvbviewer-standin bench_analysis -j2

WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvex-analysis-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM

"$BUILD_DIR/bin/xmltv-generator" --size-mb "$SIZE_MB" --channels 60 --seed 42 -o "$WORK/guide.xml"
dbus-run-session -- "$BUILD_DIR/bin/bench_analysis" --repeat "$REPEAT" --engines "$ENGINES" "$WORK/guide.xml"
