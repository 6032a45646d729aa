#!/usr/bin/env bash
# Lays out the demo's data in <folder>: a data folder with a generated guide (2 MB, 6 channels), its pairings and
# Config.ini, and a channel list for the DVBViewer stand-in in <folder>/dvbviewer/. Used by demo.sh and
# screenshots.sh; needs build/bin/ with xmltv-generator, demo-channels and dvbviewer-standin.
# Usage: scripts/demo-data.sh <folder>
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root="$PWD"
demo=$1
data="$demo/Orvex"

mkdir -p "$demo/dvbviewer" "$demo/run"
scripts/orvex-setup-datafolder.sh "$demo" "$root/data"
build/bin/xmltv-generator --size-mb 2 --channels 6 --seed 7 -o "$data/guide.xml"
build/bin/demo-channels --xmltv "$data/guide.xml" --channels-dat "$demo/dvbviewer/channels.dat" \
  --pairings "$data/Pairings.xml" --extra 2

cat >"$data/Config.ini" <<INI
[Globals]
DVBViewerFileName=$root/build/bin/dvbviewer-standin
DVBViewerDataFolder=$demo/dvbviewer/
DVBViewerParameters=--data "$demo/dvbviewer" --osd-answer now
OnEndAction=1
[Job0]
XMLTVData=guide.xml
CalculateMissingStopTimes=1
TitleSelect=1
INI
