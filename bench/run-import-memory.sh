#!/usr/bin/env bash
# Peak memory of the full silent import (`orvex -xImport`, default engine, guide check on, import report on, every
# channel paired) into the Recording Service stand-in, for generated guides of growing size, beside the peak of
# `xmllint --stream --noout` on the same file in the same run as the reference that does not grow with the guide.
# Each guide is generated into a temporary folder and deleted after its size is measured.
# STOPS=1 has the job calculate missing stop times (a second read that keeps every paired programme's start).
# SIZES (MB, default "200 600 1200"), ROUNDS (default 1: the peak hardly varies), BUILD_DIR (default build-rel,
# configured as a Release build with ccache when it does not exist yet), TMPDIR (where the guides are written).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build-rel}
SIZES=${SIZES:-"200 600 1200"}
ROUNDS=${ROUNDS:-1}
JOBS=${JOBS:-4}

if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
fi
cmake --build "$BUILD_DIR" --target orvex dvbviewer-standin recording-service-standin xmltv-generator demo-channels -j"$JOBS" >/dev/null

WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvex-import-memory-XXXXXX")
trap '[ -n "${KEEP:-}" ] || rm -rf "$WORK"' EXIT INT TERM
largest=0
for size in $SIZES; do [ "$size" -gt "$largest" ] && largest=$size; done
# The guide, the staging spool and the stand-in's records of the largest guide at once, with room to spare.
need=$((largest * 4))
free=$(df -Pm "$WORK" | awk 'NR == 2 { print $4 }')
if [ "$free" -lt "$need" ]; then
  echo "need about $need MB free in $WORK, have $free MB" >&2
  exit 2
fi
export BIN="$BUILD_DIR/bin" WORK ROUNDS SIZES ROOT

dbus-run-session -- python3 -u - <<'PY'
import os, shutil, subprocess, time

BIN, WORK, ROOT = os.environ["BIN"], os.environ["WORK"], os.environ["ROOT"]
APP = f"{WORK}/app/Orvex"
env = dict(os.environ, ORVEX_COMMON_APPDATA=f"{WORK}/app", XDG_RUNTIME_DIR=f"{WORK}/run",
           XDG_CONFIG_HOME=f"{WORK}/run/config")
os.makedirs(f"{WORK}/run", exist_ok=True)
os.makedirs(f"{WORK}/dvbv", exist_ok=True)
subprocess.run([f"{ROOT}/scripts/orvex-setup-datafolder.sh", f"{WORK}/app", f"{ROOT}/data"], check=True,
               stdout=subprocess.DEVNULL)

def peak_of(args):
    """Runs a program; returns (seconds, its peak RSS in MB). GNU time measures it: a child of this script would
    start its high-water mark at this script's own size."""
    start = time.monotonic()
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", f"{WORK}/peak", *args], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    seconds = time.monotonic() - start
    return seconds, int(open(f"{WORK}/peak").read().split()[-1]) / 1024

def orvex(port):
    with open(f"{APP}/Config.ini", "w") as ini:
        ini.write(f"[Globals]\nDVBViewerFileName={BIN}/dvbviewer-standin\nDVBViewerDataFolder={WORK}/dvbv/\n"
                  f"ProgressMessagesTimeout=0\nErrorMessagesTimeout=0\nImportInto=2\nDeleteOldEPG=1\n"
                  f"Port={port}\nInvokeAutoTimer=0\n[Job0]\nXMLTVData=guide.xml\n"
                  f"CalculateMissingStopTimes={os.environ.get('STOPS', '0')}\n")
    # The guide check compares with the last import; each round starts from the same history.
    if os.path.exists(f"{APP}/ImportHistory.txt"):
        os.remove(f"{APP}/ImportHistory.txt")
    result = peak_of([f"{BIN}/orvex", "-xImport"])
    log = open(f"{APP}/Orvex.LOG", encoding="utf-8", errors="replace").read()
    run = log[log.rfind("IMPORT LOG"):]
    if "Paired <programme> items found: " not in run or "ERROR" in run or "Import report: " not in run:
        raise SystemExit("the import failed:\n" + run[-2000:])
    open(f"{APP}/Orvex.LOG", "w").close()
    return result

print(f"{'guide MB':>8} {'programmes':>10} {'orvex s':>8} {'orvex peak MB':>13} {'xmllint peak MB':>15} "
      f"{'ratio':>6}")
for size in os.environ["SIZES"].split():
    guide = f"{APP}/guide.xml"
    subprocess.run([f"{BIN}/xmltv-generator", "--size-mb", size, "--channels", "60", "--seed", "42", "-o", guide],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run([f"{BIN}/demo-channels", "--xmltv", guide, "--channels-dat", f"{WORK}/dvbv/channels.dat",
                    "--pairings", f"{APP}/Pairings.xml"], check=True, stdout=subprocess.DEVNULL)
    programmes = 0
    tail = b""
    with open(guide, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            programmes += (tail + block).count(b"<programme ")
            tail = block[-10:]
    shutil.rmtree(f"{WORK}/rs", ignore_errors=True)
    standin = subprocess.Popen([f"{BIN}/dvbviewer-standin", "--data", f"{WORK}/dvbv", "--osd-answer", "now"], env=env)
    service = subprocess.Popen([f"{BIN}/recording-service-standin", "--data", f"{WORK}/rs", "--port", "0"], env=env,
                               stdout=subprocess.PIPE, text=True)
    port = service.stdout.readline().strip()
    time.sleep(1)
    seconds, peak, reference = [], 0.0, 0.0
    for _ in range(int(os.environ["ROUNDS"])):
        s, m = orvex(port)
        seconds.append(s)
        peak = max(peak, m)
        reference = max(reference, peak_of(["xmllint", "--stream", "--noout", guide])[1])
    for peer in (standin, service):
        peer.terminate()
        peer.wait()
    mb = os.path.getsize(guide) / 1e6
    os.remove(guide)
    shutil.rmtree(f"{WORK}/rs", ignore_errors=True)
    print(f"{mb:8.0f} {programmes:10d} {min(seconds):8.2f} {peak:13.1f} {reference:15.1f} {peak / reference:6.2f}")
PY
