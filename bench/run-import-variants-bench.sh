#!/usr/bin/env bash
# What the import's optional work costs and what compressed guides cost: the same guide (every channel paired)
# imported in process into a sink that only counts bytes (import_bench), in every variant below, alternating round
# by round, in one run against the DVBViewer stand-in on a private session bus. The reference is the import as
# users run it (guide check and report on, plain file):
#   noreport  without writing ImportReport.html
#   noguard   without the guide check: programmes handed over while the file is read, nothing staged
#   gzip, xz  the same guide compressed
# Guides: a generated one (SIZE MB), and the real-world de-takealug guide of /work/shared/testdata when it is there.
# Prints median and best seconds of each variant, their ratios to the reference and the peak memory.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build-bench-rel}
SIZE=${SIZE:-200}
ROUNDS=${ROUNDS:-5}
REALWORLD=${REALWORLD:-$ROOT/../shared/testdata/realworld/de-takealug.xml.xz}

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_BENCH=ON -DBUILD_TESTING=ON >/dev/null
cmake --build "$BUILD_DIR" --target dvbviewer-standin xmltv-generator demo-channels import_bench -j2 >/dev/null

WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvex-import-variants-XXXXXX")
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT INT TERM
export BIN="$BUILD_DIR/bin" WORK ROUNDS
mkdir -p "$WORK/run"
"$BIN/xmltv-generator" --size-mb "$SIZE" --channels 60 --seed 42 -o "$WORK/generated.xml"
guides="generated"
if [ -f "$REALWORLD" ]; then
  xz -dc "$REALWORLD" >"$WORK/realworld.xml"
  guides="$guides realworld"
fi
# Each guide gets a data folder of its own, with every channel paired, a channel list for the stand-in and its
# compressed forms.
for guide in $guides; do
  "$ROOT/scripts/orvex-setup-datafolder.sh" "$WORK/$guide" "$ROOT/data" >/dev/null
  mkdir -p "$WORK/$guide/dvbv"
  mv "$WORK/$guide.xml" "$WORK/$guide/Orvex/guide.xml"
  "$BIN/demo-channels" --xmltv "$WORK/$guide/Orvex/guide.xml" --channels-dat "$WORK/$guide/dvbv/channels.dat" \
    --pairings "$WORK/$guide/Orvex/Pairings.xml" >/dev/null
  gzip -6 -c "$WORK/$guide/Orvex/guide.xml" >"$WORK/$guide/Orvex/guide.xml.gz"
  xz -6 -T1 -c "$WORK/$guide/Orvex/guide.xml" >"$WORK/$guide/Orvex/guide.xml.xz"
done
export GUIDES="$guides"

exec dbus-run-session -- python3 -u - <<'PY'
import os, statistics, subprocess, time

BIN, WORK = os.environ["BIN"], os.environ["WORK"]
VARIANTS = {"reference": ("guide.xml", []), "noreport": ("guide.xml", ["noreport"]),
            "noguard": ("guide.xml", ["noguard"]), "gzip": ("guide.xml.gz", []), "xz": ("guide.xml.xz", [])}
for name in os.environ["GUIDES"].split():
    app = f"{WORK}/{name}"
    env = dict(os.environ, ORVEX_COMMON_APPDATA=app, XDG_RUNTIME_DIR=f"{WORK}/run",
               XDG_CONFIG_HOME=f"{WORK}/run/config")
    with open(f"{app}/Orvex/Config.ini", "w") as ini:
        ini.write(f"[Globals]\nDVBViewerFileName={BIN}/dvbviewer-standin\nDVBViewerDataFolder={app}/dvbv/\n")
    standin = subprocess.Popen([f"{BIN}/dvbviewer-standin", "--data", f"{app}/dvbv"], env=env)
    time.sleep(1)
    seconds = {variant: [] for variant in VARIANTS}
    memory = {variant: 0.0 for variant in VARIANTS}
    programmes = {}
    for _ in range(int(os.environ["ROUNDS"])):
        for variant, (file, options) in VARIANTS.items():
            out = subprocess.run([f"{BIN}/import_bench", app, f"{app}/Orvex/{file}", "2", *options], env=env,
                                 check=True, capture_output=True, text=True).stdout
            fields = dict(kv.split("=") for kv in out.split())
            seconds[variant].append(float(fields["seconds"]))
            memory[variant] = max(memory[variant], float(fields["peak_rss_MB"]))
            programmes[variant] = int(fields["programmes"])
    standin.terminate()
    standin.wait()
    assert len(set(programmes.values())) == 1, f"the variants delivered different programmes: {programmes}"
    size = os.path.getsize(f"{app}/Orvex/guide.xml") / 1e6
    print(f"\n{name}: {size:.0f} MB, {programmes['reference']} programmes, {os.environ['ROUNDS']} rounds")
    print(f"{'variant':<10} {'median s':>9} {'best s':>7} {'ratio median':>12} {'ratio best':>10} {'peak MB':>8}")
    med = {v: statistics.median(s) for v, s in seconds.items()}
    best = {v: min(s) for v, s in seconds.items()}
    for variant in VARIANTS:
        print(f"{variant:<10} {med[variant]:9.3f} {best[variant]:7.3f} {med[variant] / med['reference']:12.3f} "
              f"{best[variant] / best['reference']:10.3f} {memory[variant]:8.1f}")
PY
