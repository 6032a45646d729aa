#!/usr/bin/env bash
# The demo of the main job: a scheduled-style silent import of an XMLTV guide into the DVBViewer stand-in.
#   scripts/demo.sh              a generated guide (2 MB, 6 channels) with a matching generated channel list
#   scripts/demo.sh --real-list  the real German guide and the real Astra 19.2E list of 1,229 services from
#                                ../shared/testdata (or $ORVEX_TESTDATA), paired by `orvex --pair --apply`;
#                                says so and ends with 0 when that data is absent
# Builds Orvex, lays out demo-data/ (a data folder, a guide, pairings and a channel list), runs
# `orvex -xImport` on a private D-Bus session bus and shows what arrived.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root="$PWD"

mode=generated
case "${1:-}" in
"") ;;
--real-list) mode=real ;;
*)
  echo "Usage: scripts/demo.sh [--real-list]" >&2
  exit 2
  ;;
esac

if [[ $mode == real ]]; then
  testdata=${ORVEX_TESTDATA:-}
  if [[ -z $testdata ]]; then
    for candidate in "$root/../shared/testdata" "$root/../../shared/testdata"; do
      [[ -d $candidate ]] && testdata=$(cd "$candidate" && pwd) && break
    done
  fi
  guide="$testdata/realworld/de-takealug.xml.xz"
  list="$testdata/autopair/channels-astra.tsv"
  if [[ -z $testdata || ! -f $guide || ! -f $list ]]; then
    echo "== Skipped: the real guide and channel list are not there (looked for realworld/de-takealug.xml.xz and"
    echo "   autopair/channels-astra.tsv in ${testdata:-../shared/testdata}; set ORVEX_TESTDATA to their folder)"
    exit 0
  fi
fi

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCH=OFF >/dev/null
cmake --build build --target orvex dvbviewer-standin xmltv-generator demo-channels

demo="$root/demo-data"
rm -rf "$demo"
data="$demo/Orvex"
standin="$root/build/bin/dvbviewer-standin"
export ORVEX_COMMON_APPDATA="$demo" XDG_RUNTIME_DIR="$demo/run" XDG_CONFIG_HOME="$demo/run/config"

if [[ $mode == generated ]]; then
  echo "== Generating an XMLTV guide (2 MB, 6 channels) and a matching channel list"
  scripts/demo-data.sh "$demo"
  echo "== Running: orvex -xImport (silent; Orvex launches the DVBViewer stand-in, imports, then closes it)"
  dbus-run-session -- "$root/build/bin/orvex" -xImport
  echo "   exit code: $? (always 0; the outcome is in the LOG)"
else
  echo "== The real German guide (${guide#"$testdata/"}) and the Astra 19.2E list (${list#"$testdata/"})"
  mkdir -p "$demo/dvbviewer" "$demo/run"
  scripts/orvex-setup-datafolder.sh "$demo" "$root/data"
  cp "$guide" "$data/"
  cat >"$data/Config.ini" <<INI
[Globals]
DVBViewerFileName=$standin
DVBViewerDataFolder=$demo/dvbviewer/
DVBViewerParameters=--data "$demo/dvbviewer" --channels "$list" --osd-answer now
OnEndAction=2
[Job0]
XMLTVData=$(basename "$guide")
CalculateMissingStopTimes=1
TitleSelect=1
INI
  # Pairing needs DVBViewer running, so the stand-in is started first; the import then finds it and closes it.
  dbus-run-session -- bash -euo pipefail -c '
    "$1" --data "$2/dvbviewer" --channels "$3" --osd-answer now >/dev/null 2>&1 &
    standin=$!
    for _ in $(seq 100); do
      dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.orvex.DVBViewer 2>/dev/null | grep -q "boolean true" && break
      sleep 0.1
    done
    echo "== Running: orvex --pair --apply (best-match pairing of the guide with the 1,229 services)"
    "$4" --pair --apply >"$2/pairing-proposals.tsv"
    echo "   proposals: $(($(wc -l <"$2/pairing-proposals.tsv") - 1)) lines in demo-data/pairing-proposals.tsv"
    echo "== Running: orvex -xImport (silent; imports into the running stand-in, then closes it)"
    "$4" -xImport
    # The run closes DVBViewer at its end (OnEndAction=2); a stand-in still there is stopped.
    for _ in $(seq 50); do kill -0 "$standin" 2>/dev/null || break; sleep 0.1; done
    kill "$standin" 2>/dev/null || true
    wait
  ' demo "$standin" "$demo" "$list" "$root/build/bin/orvex"
  echo "   exit code: $? (always 0; the outcome is in the LOG)"
fi

echo
echo "== $data/Orvex.LOG"
if [[ $mode == generated ]]; then
  cat "$data/Orvex.LOG"
else
  # One line per pair, twice (read and validated): those are counted, not shown.
  pairLine='^[0-9-]+ [0-9:]+ [0-9]{12,}'
  grep -vE "$pairLine" "$data/Orvex.LOG"
  echo "   ($(grep -cE "$pairLine" "$data/Orvex.LOG") lines of the pairs read and validated are left out)"
  echo
  echo "== The import report ($data/ImportReport.html) says"
  grep -oE '<p>[0-9]+ programmes delivered[^<]*</p>|<p class="note">[^<]*</p>' "$data/ImportReport.html" |
    sed -E 's/<[^>]+>//g; s/^/   /'
fi

record="$demo/dvbviewer/standin-record.txt"
echo
echo "== What the DVBViewer stand-in received ($record)"
grep -E '^(START|COMMAND|OSD|IMPORT|CLOSING|STOP)' "$record" | cut -c1-160
echo "   programmes stored: $(grep -c '^PROGRAMME' "$record")"
echo
echo "== The first imported programme"
grep -m1 '^PROGRAMME' "$record" | tr '\t' '\n' | sed 's/\\r\\n/\n      /g'
