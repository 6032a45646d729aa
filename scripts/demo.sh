#!/usr/bin/env bash
# The demo of the main job: a scheduled-style silent import of a generated XMLTV guide into the DVBViewer stand-in.
# Builds Orvex, lays out demo-data/ (a data folder, a guide, pairings and a channel list), runs
# `orvex -xImport` on a private D-Bus session bus (Orvex starts the stand-in itself) and shows what arrived.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root="$PWD"

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCH=OFF >/dev/null
cmake --build build --target orvex dvbviewer-standin xmltv-generator demo-channels

demo="$root/demo-data"
rm -rf "$demo"
data="$demo/Orvex"
echo "== Generating an XMLTV guide (2 MB, 6 channels) and a matching channel list"
scripts/demo-data.sh "$demo"

echo "== Running: orvex -xImport (silent; Orvex launches the DVBViewer stand-in, imports, then closes it)"
export ORVEX_COMMON_APPDATA="$demo" XDG_RUNTIME_DIR="$demo/run" XDG_CONFIG_HOME="$demo/run/config"
dbus-run-session -- "$root/build/bin/orvex" -xImport
echo "   exit code: $? (always 0; the outcome is in the LOG)"

echo
echo "== $data/Orvex.LOG"
cat "$data/Orvex.LOG"

record="$demo/dvbviewer/standin-record.txt"
echo
echo "== What the DVBViewer stand-in received ($record)"
grep -E '^(START|COMMAND|OSD|IMPORT|CLOSING|STOP)' "$record" | cut -c1-160
echo "   programmes stored: $(grep -c '^PROGRAMME' "$record")"
echo
echo "== The first imported programme"
grep -m1 '^PROGRAMME' "$record" | tr '\t' '\n' | sed 's/\\r\\n/\n      /g'
