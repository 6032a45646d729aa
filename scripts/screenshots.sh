#!/usr/bin/env bash
# Renders each window of the interactive program at its default size under a virtual X server into
# docs/screenshots/ (main window, progress dialog while importing, finished, and during a grab run; job editor,
# task builder, help viewer, EPG format editor with its preview, about box, options window with every panel open,
# install window; the pairing window in group and list view, its timings dialog, an auto-pair question and the
# auto-pair criteria), and the import report of the demo guide in headless Chromium.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! command -v xvfb-run >/dev/null; then
  apt-get install -y xvfb xauth >/dev/null
fi
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target ui-screenshots
mkdir -p docs/screenshots
xvfb-run -a -s "-screen 0 1280x2000x24" build/bin/ui-screenshots docs/screenshots

# The import report of the demo's guide (the same guide, pairings and settings as scripts/demo.sh), rendered by
# headless Chromium.
if ! command -v chromium >/dev/null; then
  apt-get install -y chromium >/dev/null
fi
cmake --build build --target orvex dvbviewer-standin xmltv-generator demo-channels
report_work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-report-shot-XXXXXX")
trap 'rm -rf "$report_work"' EXIT
mkdir -p "$report_work/dvbviewer" "$report_work/run" "$report_work/chromium"
scripts/orvex-setup-datafolder.sh "$report_work" data >/dev/null
build/bin/xmltv-generator --size-mb 2 --channels 6 --seed 7 -o "$report_work/Orvex/guide.xml"
build/bin/demo-channels --xmltv "$report_work/Orvex/guide.xml" --channels-dat "$report_work/dvbviewer/channels.dat" \
  --pairings "$report_work/Orvex/Pairings.xml" --extra 2 >/dev/null
cat >"$report_work/Orvex/Config.ini" <<INI
[Globals]
DVBViewerFileName=$PWD/build/bin/dvbviewer-standin
DVBViewerDataFolder=$report_work/dvbviewer/
DVBViewerParameters=--data "$report_work/dvbviewer" --osd-answer now
OnEndAction=1
[Job0]
XMLTVData=guide.xml
CalculateMissingStopTimes=1
TitleSelect=1
INI
ORVEX_COMMON_APPDATA="$report_work" XDG_RUNTIME_DIR="$report_work/run" XDG_CONFIG_HOME="$report_work/run/config" \
  dbus-run-session -- build/bin/orvex -xImport
chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$report_work/chromium" \
  --screenshot="$PWD/docs/screenshots/import-report.png" --window-size=1280,1200 \
  "file://$report_work/Orvex/ImportReport.html"
