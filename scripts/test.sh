#!/usr/bin/env bash
# The one test command: installs what is missing, checks the layout of the code (clang-format), builds with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-test/ with warnings as errors, runs every test with
# CTest, runs clang-tidy over src/, tests/ and tools/, then runs the fuzz targets for a short, bounded time and
# clang-tidy over them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-deps.sh
scripts/check-format.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVEX_SANITIZE=ON -DORVEX_WERROR=ON -DBUILD_TESTING=ON \
  -DORVEX_BUILD_TESTS=ON -DORVEX_BUILD_BENCH=OFF
cmake --build build-test
# Leak reports from the system's Qt and D-Bus libraries are not ours to fix; memory errors still abort.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-test --output-on-failure -j2
JOBS="${JOBS:-$(nproc)}" scripts/clang-tidy.sh build-test
if [[ -x scripts/run-fuzz.sh ]]; then
  scripts/run-fuzz.sh
  # The fuzz targets are built with clang in build-fuzz only, so their check runs with that build.
  JOBS="${JOBS:-$(nproc)}" scripts/clang-tidy.sh build-fuzz fuzz
fi
