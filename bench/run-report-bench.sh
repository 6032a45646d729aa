#!/usr/bin/env bash
# What the import report costs: the same generated guide (every channel paired) imported in process into a sink
# that only counts bytes (import_bench), with and without writing the report, alternating, in one run against the
# DVBViewer stand-in on a private session bus. Prints the median seconds of each and their ratio.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build-bench-rel}
SIZE=${SIZE:-100}
ROUNDS=${ROUNDS:-5}

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_BENCH=ON -DBUILD_TESTING=ON >/dev/null
cmake --build "$BUILD_DIR" --target dvbviewer-standin xmltv-generator demo-channels import_bench -j2 >/dev/null

WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvex-report-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM
export BIN="$BUILD_DIR/bin" WORK SIZE ROUNDS
"$ROOT/scripts/orvex-setup-datafolder.sh" "$WORK/app" "$ROOT/data" >/dev/null
mkdir -p "$WORK/dvbv" "$WORK/run"
"$BIN/xmltv-generator" --size-mb "$SIZE" --channels 60 --seed 42 -o "$WORK/app/Orvex/guide.xml"
"$BIN/demo-channels" --xmltv "$WORK/app/Orvex/guide.xml" --channels-dat "$WORK/dvbv/channels.dat" \
  --pairings "$WORK/app/Orvex/Pairings.xml" >/dev/null

exec dbus-run-session -- python3 -u - <<'PY'
import os, statistics, subprocess, time

BIN, WORK = os.environ["BIN"], os.environ["WORK"]
env = dict(os.environ, ORVEX_COMMON_APPDATA=f"{WORK}/app", XDG_RUNTIME_DIR=f"{WORK}/run",
           XDG_CONFIG_HOME=f"{WORK}/run/config")
with open(f"{WORK}/app/Orvex/Config.ini", "w") as ini:
    ini.write(f"[Globals]\nDVBViewerFileName={BIN}/dvbviewer-standin\nDVBViewerDataFolder={WORK}/dvbv/\n")
standin = subprocess.Popen([f"{BIN}/dvbviewer-standin", "--data", f"{WORK}/dvbv"], env=env)
time.sleep(1)

guide = f"{WORK}/app/Orvex/guide.xml"
report = f"{WORK}/app/Orvex/ImportReport.html"
seconds = {"noreport": [], "report": []}
fields = {}
for round in range(int(os.environ["ROUNDS"])):
    for mode in ("noreport", "report"):
        out = subprocess.run([f"{BIN}/import_bench", f"{WORK}/app", guide, "2", mode], env=env, check=True,
                             capture_output=True, text=True).stdout
        fields[mode] = dict(kv.split("=") for kv in out.split())
        seconds[mode].append(float(fields[mode]["seconds"]))
standin.terminate()
standin.wait()

mb = os.path.getsize(guide) / 1e6
print(f"guide: {mb:.0f} MB, {fields['report']['programmes']} programmes delivered, report "
      f"{os.path.getsize(report) / 1e3:.0f} kB, {os.environ['ROUNDS']} rounds")
print(f"{'what':<22} {'median s':>9} {'min s':>7} {'peakMB':>7}")
for mode, label in (("noreport", "import, no report"), ("report", "import + report")):
    print(f"{label:<22} {statistics.median(seconds[mode]):9.2f} {min(seconds[mode]):7.2f} "
          f"{float(fields[mode]['peak_rss_MB']):7.1f}")
ratio = statistics.median(seconds["report"]) / statistics.median(seconds["noreport"])
print(f"ratio report/no report (medians): {ratio:.3f}")
PY
