#!/usr/bin/env bash
# What the import report costs: the same guide (every channel paired) imported in process into a sink that only
# counts bytes (import_bench), with and without writing the report, alternating, in one run against the DVBViewer
# stand-in on a private session bus. Guides: a generated one, and the real-world de-takealug guide of
# /work/shared/testdata when it is there. Prints median and best seconds of each and their ratios.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build-bench-rel}
SIZE=${SIZE:-100}
ROUNDS=${ROUNDS:-11}
REALWORLD=${REALWORLD:-$ROOT/../shared/testdata/realworld/de-takealug.xml.xz}

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_BENCH=ON -DBUILD_TESTING=ON >/dev/null
cmake --build "$BUILD_DIR" --target dvbviewer-standin xmltv-generator demo-channels import_bench -j2 >/dev/null

WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvex-report-bench-XXXXXX")
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT INT TERM
export BIN="$BUILD_DIR/bin" WORK ROUNDS
mkdir -p "$WORK/run"
"$BIN/xmltv-generator" --size-mb "$SIZE" --channels 60 --seed 42 -o "$WORK/generated.xml"
guides="generated"
if [ -f "$REALWORLD" ]; then
  xz -dc "$REALWORLD" >"$WORK/realworld.xml"
  guides="$guides realworld"
fi
# Each guide gets a data folder of its own, with every channel paired, and a channel list for the stand-in.
for guide in $guides; do
  "$ROOT/scripts/orvex-setup-datafolder.sh" "$WORK/$guide" "$ROOT/data" >/dev/null
  mkdir -p "$WORK/$guide/dvbv"
  mv "$WORK/$guide.xml" "$WORK/$guide/Orvex/guide.xml"
  "$BIN/demo-channels" --xmltv "$WORK/$guide/Orvex/guide.xml" --channels-dat "$WORK/$guide/dvbv/channels.dat" \
    --pairings "$WORK/$guide/Orvex/Pairings.xml" >/dev/null
done
export GUIDES="$guides"

exec dbus-run-session -- python3 -u - <<'PY'
import os, statistics, subprocess, time

BIN, WORK = os.environ["BIN"], os.environ["WORK"]
print(f"{'guide':<10} {'MB':>5} {'programmes':>10} {'report kB':>9} {'no report s':>11} {'report s':>9} "
      f"{'ratio median':>12} {'ratio best':>10}")
for name in os.environ["GUIDES"].split():
    app = f"{WORK}/{name}"
    env = dict(os.environ, ORVEX_COMMON_APPDATA=app, XDG_RUNTIME_DIR=f"{WORK}/run",
               XDG_CONFIG_HOME=f"{WORK}/run/config")
    with open(f"{app}/Orvex/Config.ini", "w") as ini:
        ini.write(f"[Globals]\nDVBViewerFileName={BIN}/dvbviewer-standin\nDVBViewerDataFolder={app}/dvbv/\n")
    standin = subprocess.Popen([f"{BIN}/dvbviewer-standin", "--data", f"{app}/dvbv"], env=env)
    time.sleep(1)
    guide = f"{app}/Orvex/guide.xml"
    seconds = {"noreport": [], "report": []}
    programmes = 0
    for _ in range(int(os.environ["ROUNDS"])):
        for mode in seconds:
            out = subprocess.run([f"{BIN}/import_bench", app, guide, "2", mode], env=env, check=True,
                                 capture_output=True, text=True).stdout
            fields = dict(kv.split("=") for kv in out.split())
            seconds[mode].append(float(fields["seconds"]))
            programmes = int(fields["programmes"])
    standin.terminate()
    standin.wait()
    med = {mode: statistics.median(values) for mode, values in seconds.items()}
    best = {mode: min(values) for mode, values in seconds.items()}
    print(f"{name:<10} {os.path.getsize(guide) / 1e6:5.0f} {programmes:10} "
          f"{os.path.getsize(f'{app}/Orvex/ImportReport.html') / 1e3:9.0f} {med['noreport']:11.3f} "
          f"{med['report']:9.3f} {med['report'] / med['noreport']:12.3f} {best['report'] / best['noreport']:10.3f}")
PY
