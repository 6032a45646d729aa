#!/bin/sh
# Builds the libFuzzer targets (reading engines, the OXml engine in pieces against one pass, the unpacking reader,
# channels.dat, time stamps, stored passwords, Pairings.xml, the settings XML, Config.ini, the INI store's write and
# read-back, the composer of systemd units and crontab lines) with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each for a bounded time over the seed corpus. Exits non-zero when
# any target finds a crash.
# FUZZ_SECONDS sets the time per target (default 15).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build-fuzz"
SECONDS_PER_TARGET=${FUZZ_SECONDS:-15}
TARGETS="fuzz_xmltv_dom fuzz_xmltv_easyxml fuzz_xmltv_oxml fuzz_xmltv_pieces fuzz_decompress fuzz_channels_dat
  fuzz_xmltv_time fuzz_password fuzz_pairings fuzz_settings_xml fuzz_config_ini fuzz_ini_roundtrip fuzz_scheduled_task"

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVEX_BUILD_FUZZ=ON -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCH=OFF -DORVEX_SANITIZE=ON >/dev/null
# shellcheck disable=SC2086
cmake --build "$BUILD" --target $TARGETS -j2

ARTIFACTS="$BUILD/fuzz-artifacts"
mkdir -p "$ARTIFACTS"
status=0
for target in $TARGETS; do
  work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-fuzz-XXXXXX")
  echo "== $target (${SECONDS_PER_TARGET}s)"
  if ! "$BUILD/bin/$target" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -dict="$ROOT/fuzz/xml.dict" -artifact_prefix="$ARTIFACTS/$target-" -print_final_stats=1 \
      "$work" "$ROOT/fuzz/corpus" 2>"$work.log"; then
    tail -n 40 "$work.log"
    echo "FAILED: $target (reproducer in $ARTIFACTS)"
    status=1
  else
    grep -E "^stat::number_of_executed_units|^Done" "$work.log" || true
  fi
  rm -rf "$work" "$work.log"
done
exit $status
