#!/usr/bin/env bash
# The full silent import (`orvex -xImport`, default engine, guide check on, every channel paired) of a generated
# guide into the DVBViewer stand-in and into the Recording Service stand-in, beside `xmllint --stream --noout` on
# the same file, plain and gzip-compressed, round by round in one run on a private session bus.
# Prints per variant the median and best seconds, the speed relative to xmllint on the plain file (xmllint's
# seconds / the variant's seconds: above 1 is faster than xmllint) and the peak memory of the process.
# BUILD_DIR (default build-rel) is configured as a Release build with ccache when it does not exist yet.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build-rel}
SIZE=${SIZE:-200}
ROUNDS=${ROUNDS:-5}
JOBS=${JOBS:-4}

if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
fi
cmake --build "$BUILD_DIR" --target orvex dvbviewer-standin recording-service-standin xmltv-generator demo-channels \
  -j"$JOBS" >/dev/null

WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvex-import-xmllint-XXXXXX")
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT INT TERM
export BIN="$BUILD_DIR/bin" WORK ROUNDS
"$ROOT/scripts/orvex-setup-datafolder.sh" "$WORK/app" "$ROOT/data" >/dev/null
mkdir -p "$WORK/dvbv" "$WORK/run"
"$BIN/xmltv-generator" --size-mb "$SIZE" --channels 60 --seed 42 -o "$WORK/app/Orvex/guide.xml"
gzip -6 -c "$WORK/app/Orvex/guide.xml" >"$WORK/app/Orvex/guide.xml.gz"
"$BIN/demo-channels" --xmltv "$WORK/app/Orvex/guide.xml" --channels-dat "$WORK/dvbv/channels.dat" \
  --pairings "$WORK/app/Orvex/Pairings.xml" >/dev/null

exec dbus-run-session -- python3 -u - <<'PY'
import os, re, statistics, subprocess, time

BIN, WORK = os.environ["BIN"], os.environ["WORK"]
APP = f"{WORK}/app/Orvex"
env = dict(os.environ, ORVEX_COMMON_APPDATA=f"{WORK}/app", XDG_RUNTIME_DIR=f"{WORK}/run",
           XDG_CONFIG_HOME=f"{WORK}/run/config")

def timed(args):
    """Runs a program; returns (seconds, peak RSS in MB of that very child)."""
    start = time.monotonic()
    child = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{args[0]} failed")
    return time.monotonic() - start, usage.ru_maxrss / 1024

standin = subprocess.Popen([f"{BIN}/dvbviewer-standin", "--data", f"{WORK}/dvbv", "--osd-answer", "now"], env=env)
service = subprocess.Popen([f"{BIN}/recording-service-standin", "--data", f"{WORK}/rs", "--port", "0"], env=env,
                           stdout=subprocess.PIPE, text=True)
port = service.stdout.readline().strip()
time.sleep(1)

def orvex(import_into, guide):
    with open(f"{APP}/Config.ini", "w") as ini:
        ini.write(f"[Globals]\nDVBViewerFileName={BIN}/dvbviewer-standin\nDVBViewerDataFolder={WORK}/dvbv/\n"
                  f"ProgressMessagesTimeout=0\nErrorMessagesTimeout=0\nImportInto={import_into}\nDeleteOldEPG=1\n"
                  f"Port={port}\nInvokeAutoTimer=0\n[Job0]\nXMLTVData={guide}\n")
    # The guide check compares with the last import; each round starts from the same history.
    if os.path.exists(f"{APP}/ImportHistory.txt"):
        os.remove(f"{APP}/ImportHistory.txt")
    result = timed([f"{BIN}/orvex", "-xImport"])
    log = open(f"{APP}/Orvex.LOG", encoding="utf-8", errors="replace").read()
    run = log[log.rfind("IMPORT LOG"):]
    if "Paired <programme> items found: " not in run or "ERROR" in run:
        raise SystemExit("the import failed:\n" + run[-2000:])
    open(f"{APP}/Orvex.LOG", "w").close()
    return result

VARIANTS = {
    "xmllint --stream": lambda: timed(["xmllint", "--stream", "--noout", f"{APP}/guide.xml"]),
    "orvex -> DVBViewer": lambda: orvex(1, "guide.xml"),
    "orvex -> Rec. Service": lambda: orvex(2, "guide.xml"),
    "xmllint --stream (gz)": lambda: timed(["xmllint", "--stream", "--noout", f"{APP}/guide.xml.gz"]),
    "orvex -> DVBViewer (gz)": lambda: orvex(1, "guide.xml.gz"),
    "orvex -> Rec. Service (gz)": lambda: orvex(2, "guide.xml.gz"),
}
seconds = {v: [] for v in VARIANTS}
peak = {v: 0.0 for v in VARIANTS}
for _ in range(int(os.environ["ROUNDS"])):
    for name, run in VARIANTS.items():
        s, m = run()
        seconds[name].append(s)
        peak[name] = max(peak[name], m)
for peer in (standin, service):
    peer.terminate()
    peer.wait()

size = os.path.getsize(f"{APP}/guide.xml") / 1e6
print(f"guide: {size:.0f} MB plain, {os.path.getsize(APP + '/guide.xml.gz') / 1e6:.0f} MB gzip, "
      f"{os.environ['ROUNDS']} rounds; speed = xmllint --stream on the plain file / variant (median, best)")
print(f"{'variant':<28} {'median s':>9} {'best s':>7} {'speed med':>9} {'speed best':>10} {'peak MB':>8}")
ref_med, ref_best = statistics.median(seconds["xmllint --stream"]), min(seconds["xmllint --stream"])
for name in VARIANTS:
    med, best = statistics.median(seconds[name]), min(seconds[name])
    print(f"{name:<28} {med:9.2f} {best:7.2f} {ref_med / med:9.2f} {ref_best / best:10.2f} {peak[name]:8.1f}")
for kind in ("DVBViewer", "Rec. Service"):
    plain = statistics.median(seconds[f"orvex -> {kind}"])
    gz = statistics.median(seconds[f"orvex -> {kind} (gz)"])
    print(f"gzip speed relative to plain, {kind}: {plain / gz:.2f}")
PY
