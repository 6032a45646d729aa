#!/usr/bin/env bash
# Renders each window of the interactive program at its default size under a virtual X server into
# docs/screenshots/ (main window, progress dialog while importing, finished, and during a grab run; job editor,
# the job editor pointing to the format language of a German guide, task builder, help viewer, EPG format editor
# with its preview, about box, options window with every panel open, install window, the error box of a failed
# import; the pairing window in group and list view, its timings dialog, an auto-pair question, the auto-pair
# criteria, a pairing search without a hit and the best-match review over the real channel list of ../shared/testdata when it is there; Tandrel's
# window and its options dialog), and the import report of the demo guide in headless Chromium. The windows are
# rendered once more in German into docs/screenshots/de/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! command -v xvfb-run >/dev/null; then
  apt-get install -y xvfb xauth >/dev/null
fi
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target ui-screenshots
mkdir -p docs/screenshots
xvfb-run -a -s "-screen 0 1280x2000x24" build/bin/ui-screenshots docs/screenshots
# The same windows on a German desktop.
mkdir -p docs/screenshots/de
LANG=de_DE.UTF-8 LC_ALL= LC_MESSAGES= LANGUAGE= xvfb-run -a -s "-screen 0 1280x2000x24" build/bin/ui-screenshots \
  docs/screenshots/de

# The import report of the demo's guide (laid out by demo-data.sh, as for scripts/demo.sh), rendered by headless
# Chromium.
if ! command -v chromium >/dev/null; then
  apt-get install -y chromium >/dev/null
fi
cmake --build build --target orvex dvbviewer-standin xmltv-generator demo-channels
report_work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-report-shot-XXXXXX")
trap 'rm -rf "$report_work"' EXIT
mkdir -p "$report_work/chromium"
scripts/demo-data.sh "$report_work" >/dev/null
ORVEX_COMMON_APPDATA="$report_work" XDG_RUNTIME_DIR="$report_work/run" XDG_CONFIG_HOME="$report_work/run/config" \
  dbus-run-session -- build/bin/orvex -xImport
chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$report_work/chromium" \
  --screenshot="$PWD/docs/screenshots/import-report.png" --window-size=1280,1200 \
  "file://$report_work/Orvex/ImportReport.html"
