#!/usr/bin/env bash
# Start-up benchmark of the window program: `orvex` from process start to its main window painted on a virtual
# X server (ORVEX_QUIT_WHEN_SHOWN makes it quit right after the first paint), with a laid-out data folder and a
# Config.ini of three jobs. Prints each run's wall time and the median, in milliseconds.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build-bench-rel}
RUNS=${RUNS:-11}

if ! command -v xvfb-run >/dev/null; then
  apt-get install -y xvfb xauth >/dev/null
fi
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" --target orvex -j2 >/dev/null

WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvex-startup-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM
"$ROOT/scripts/orvex-setup-datafolder.sh" "$WORK" "$ROOT/data" >/dev/null
cat >"$WORK/Orvex/Config.ini" <<INI
[Globals]
DVBViewerFileName=/usr/bin/true
DVBViewerDataFolder=$WORK/dvbviewer/
[Job0]
XMLTVData=tvguide.xml
Grabber=/usr/bin/tv_grab_eu
Parameters=--days 7
[Job1]
XMLTVData=rytec.xml
Grabber=http://epg.example.org/rytec.xml
[Job2]
XMLTVData=local.xml
INI

export ORVEX_COMMON_APPDATA="$WORK" ORVEX_QUIT_WHEN_SHOWN=1 XDG_RUNTIME_DIR="$WORK/run" ORVEX="$BUILD_DIR/bin/orvex"
mkdir -p "$WORK/run" && chmod 700 "$WORK/run"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$ORVEX" >/dev/null 2>&1 # warm-up: file cache and fonts
  times=()
  for ((i = 0; i < '"$RUNS"'; i++)); do
    start=$(date +%s%N)
    "$ORVEX" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
  done
  echo "runs (ms): ${times[*]}"
  sorted=($(printf "%s\n" "${times[@]}" | sort -n))
  echo "median: ${sorted[$((${#sorted[@]} / 2))]} ms"
'
