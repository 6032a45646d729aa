#!/usr/bin/env bash
# The full silent import (`orvex -xImport`, default engine, guide check on and off, every channel paired) of a generated
# guide into the DVBViewer stand-in and into the Recording Service stand-in, beside `xmllint --stream --noout` on
# the same file, plain and gzip-compressed, round by round in one run on a private session bus.
# Prints per variant the median and best seconds, the speed relative to xmllint on the plain file (xmllint's
# seconds / the variant's seconds: above 1 is faster than xmllint) and the peak memory of the process.
# BUILD_DIR (default build-rel) is configured as a Release build with ccache when it does not exist yet.
# BASELINE_BIN: the bin folder of another build (e.g. a copy of build-rel/bin before a change); its orvex and
# stand-ins run the same variants in the same rounds, marked "(baseline)".
# KEEP=1 keeps the work folder; each build's last records of the stand-ins are then under records/.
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
export BIN="$BUILD_DIR/bin" WORK ROUNDS BASELINE_BIN=${BASELINE_BIN:-}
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

class Peers:
    """The two stand-ins of one build, running for the variants of that build."""

    def __init__(self, bin_dir):
        self.bin = bin_dir
        # Fresh records for every start, so that the last round's records of two builds can be compared.
        subprocess.run(["rm", "-rf", f"{WORK}/peers"], check=True)
        os.makedirs(f"{WORK}/peers/dvbv")
        subprocess.run(["cp", f"{WORK}/dvbv/channels.dat", f"{WORK}/peers/dvbv/"], check=True)
        self.standin = subprocess.Popen([f"{bin_dir}/dvbviewer-standin", "--data", f"{WORK}/peers/dvbv",
                                         "--osd-answer", "now"], env=env)
        self.service = subprocess.Popen([f"{bin_dir}/recording-service-standin", "--data", f"{WORK}/peers/rs",
                                         "--port", "0"], env=env, stdout=subprocess.PIPE, text=True)
        self.port = self.service.stdout.readline().strip()
        time.sleep(1)

    def stop(self):
        for peer in (self.standin, self.service):
            peer.terminate()
            peer.wait()

def orvex(peers, import_into, guide, guard):
    with open(f"{APP}/Config.ini", "w") as ini:
        ini.write(f"[Globals]\nDVBViewerFileName={peers.bin}/dvbviewer-standin\n"
                  f"DVBViewerDataFolder={WORK}/peers/dvbv/\n"
                  f"ProgressMessagesTimeout=0\nErrorMessagesTimeout=0\nImportInto={import_into}\nDeleteOldEPG=1\n"
                  f"Port={peers.port}\nInvokeAutoTimer=0\nGuideGuardPercent={guard}\n[Job0]\nXMLTVData={guide}\n")
    # The guide check compares with the last import; each round starts from the same history.
    if os.path.exists(f"{APP}/ImportHistory.txt"):
        os.remove(f"{APP}/ImportHistory.txt")
    result = timed([f"{peers.bin}/orvex", "-xImport"])
    log = open(f"{APP}/Orvex.LOG", encoding="utf-8", errors="replace").read()
    run = log[log.rfind("IMPORT LOG"):]
    if "Paired <programme> items found: " not in run or "ERROR" in run:
        raise SystemExit("the import failed:\n" + run[-2000:])
    os.replace(f"{APP}/Orvex.LOG", f"{WORK}/peers/{import_into}-{guide}-{guard}.LOG")
    open(f"{APP}/Orvex.LOG", "w").close()
    return result

BUILDS = {"": BIN}
if os.environ["BASELINE_BIN"]:
    BUILDS[" (baseline)"] = os.environ["BASELINE_BIN"]
XMLLINT = {
    "xmllint --stream": lambda: timed(["xmllint", "--stream", "--noout", f"{APP}/guide.xml"]),
    "xmllint --stream (gz)": lambda: timed(["xmllint", "--stream", "--noout", f"{APP}/guide.xml.gz"]),
}
# The guide check at its default of 50% stages each file before anything is delivered; with it off the import
# delivers while it reads.
ORVEX = {
    "orvex -> DVBViewer": (1, "guide.xml", 50),
    "orvex -> Rec. Service": (2, "guide.xml", 50),
    "orvex -> DVBViewer (gz)": (1, "guide.xml.gz", 50),
    "orvex -> Rec. Service (gz)": (2, "guide.xml.gz", 50),
    "orvex -> DVBViewer, check off": (1, "guide.xml", 0),
    "orvex -> Rec. Service, check off": (2, "guide.xml", 0),
}
NAMES = list(XMLLINT) + [name + mark for mark in BUILDS for name in ORVEX]
seconds = {v: [] for v in NAMES}
peak = {v: 0.0 for v in NAMES}

def record(name, result):
    seconds[name].append(result[0])
    peak[name] = max(peak[name], result[1])

def keep_records(mark):
    """Moves what the peers recorded and the last LOG aside, without what differs from run to run by nature."""
    target = f"{WORK}/records/{mark.strip(' ()') or 'build'}"
    subprocess.run(["rm", "-rf", target], check=True)
    os.makedirs(f"{WORK}/records", exist_ok=True)
    os.replace(f"{WORK}/peers", target)
    for name in os.listdir(target):
        if not name.endswith(".LOG"):
            continue
        with open(f"{target}/{name}", encoding="utf-8", errors="replace") as log:
            lines = [re.sub(r"^\d+-\d+-\d+ \d+:\d+:\d+ ", "", line) for line in log]
        with open(f"{target}/{name}", "w", encoding="utf-8") as kept:
            kept.writelines("<command line>\n" if line.endswith(" -xImport\n") else line for line in lines)
    record_file = f"{target}/dvbv/standin-record.txt"
    subprocess.run(["sed", "-i", "1s/pid=[0-9]*/pid=/", record_file], check=True)

for _ in range(int(os.environ["ROUNDS"])):
    for name, run in XMLLINT.items():
        record(name, run())
    for mark, bin_dir in BUILDS.items():
        peers = Peers(bin_dir)
        for name, (import_into, guide, guard) in ORVEX.items():
            record(name + mark, orvex(peers, import_into, guide, guard))
        peers.stop()
        keep_records(mark)

if len(BUILDS) > 1:
    same = subprocess.run(["diff", "-rq", f"{WORK}/records/build", f"{WORK}/records/baseline"]).returncode == 0
    print("records of both builds in the last round (stand-ins, LOGs): " + ("identical" if same else "DIFFERENT"))
size = os.path.getsize(f"{APP}/guide.xml") / 1e6
print(f"guide: {size:.0f} MB plain, {os.path.getsize(APP + '/guide.xml.gz') / 1e6:.0f} MB gzip, "
      f"{os.environ['ROUNDS']} rounds; speed = xmllint --stream on the plain file / variant (median, best)")
print(f"{'variant':<39} {'median s':>9} {'best s':>7} {'speed med':>9} {'speed best':>10} {'peak MB':>8}")
ref_med, ref_best = statistics.median(seconds["xmllint --stream"]), min(seconds["xmllint --stream"])
for name in NAMES:
    med, best = statistics.median(seconds[name]), min(seconds[name])
    print(f"{name:<39} {med:9.2f} {best:7.2f} {ref_med / med:9.2f} {ref_best / best:10.2f} {peak[name]:8.1f}")
for mark in BUILDS:
    for kind in ("DVBViewer", "Rec. Service"):
        plain = statistics.median(seconds[f"orvex -> {kind}{mark}"])
        gz = statistics.median(seconds[f"orvex -> {kind} (gz){mark}"])
        print(f"gzip speed relative to plain, {kind}{mark}: {plain / gz:.2f}")
PY
