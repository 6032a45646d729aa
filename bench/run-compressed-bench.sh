#!/bin/sh
# Reads one generated guide plain, gzip- and xz-compressed with the streaming engines and prints the speed ratios
# and peak memory (compressed_read_bench). SIZE_MB sets the guide size (default 20; 200 for the full figure).
# Builds the Release variant in build-bench-rel unless BUILD_DIR names another build folder.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build-bench-rel}

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" --target xmltv-generator xmltv_read_bench compressed_read_bench -j2
ORVEX_BENCH_GUIDE_MB=${SIZE_MB:-20} "$BUILD_DIR/bin/compressed_read_bench"
