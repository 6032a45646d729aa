#!/usr/bin/env bash
# Renders each window of the interactive program at its default size under a virtual X server into
# docs/screenshots/ (main window, progress dialog while importing, finished, and during a grab run; job editor,
# task builder, help viewer, EPG format editor with its preview, about box, options window with every panel open,
# install window; the pairing window in group and list view, its timings dialog, an auto-pair question and the
# auto-pair criteria).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! command -v xvfb-run >/dev/null; then
  apt-get install -y xvfb xauth >/dev/null
fi
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target ui-screenshots
mkdir -p docs/screenshots
xvfb-run -a -s "-screen 0 1280x2000x24" build/bin/ui-screenshots docs/screenshots
