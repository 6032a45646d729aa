#!/bin/sh
# Measures best-match pairing against the five auto-pair passes over the real channel lists of
# ../shared/testdata/autopair (or DATA), and skips when they are absent. Builds the Release variant in
# build-bestmatch-rel unless BUILD_DIR names another build folder; extra arguments go to the program (--details
# lists every channel that is not surely paired right, --no-language tells the matcher no guide language and
# leaves it to the channels' ids and display names, --scale N also times the lists repeated N times).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build-bestmatch-rel}
# A checkout has the test data beside it; a worktree one folder further out.
if [ -z "${DATA:-}" ]; then
  DATA=$ROOT/../shared/testdata/autopair
  [ -d "$DATA" ] || DATA=$ROOT/../../shared/testdata/autopair
fi
if [ ! -f "$DATA/truth.tsv" ]; then
  echo "no test data in $DATA: skipped"
  exit 0
fi

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" --target bench_bestmatch -j2
"$BUILD_DIR/bin/bench_bestmatch" "$DATA" --aliases "$ROOT/data/ChannelAliases.txt" "$@"
