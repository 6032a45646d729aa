#!/usr/bin/env bash
# The import benchmark: generated 20 MB and 200 MB guides with every channel paired, imported
#   (1) in process into a sink that only counts bytes (import_bench), and
#   (2) by the real `orvex -xImport` as XML text into the DVBViewer stand-in, with and without the guide check,
#   (3) by the real `orvex -xImport` over HTTP into the Recording Service stand-in,
# beside reading alone with the same engine (xmltv_read_bench), all in one run on a private session bus.
# Figures: programmes per second, MB/s and peak memory; the ratios compare with reading alone.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build-bench-rel}
SIZES=${SIZES:-"20 200"}

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" --target orvex dvbviewer-standin recording-service-standin xmltv-generator demo-channels import_bench \
  xmltv_read_bench -j2 >/dev/null

WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvex-import-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM
export BIN="$BUILD_DIR/bin" WORK SIZES ROOT
"$ROOT/scripts/orvex-setup-datafolder.sh" "$WORK/app" "$ROOT/data" >/dev/null
mkdir -p "$WORK/dvbv" "$WORK/run"
for size in $SIZES; do
  "$BIN/xmltv-generator" --size-mb "$size" --channels 60 --seed 42 -o "$WORK/app/Orvex/guide-$size.xml"
done
"$BIN/demo-channels" --xmltv "$WORK/app/Orvex/guide-20.xml" --channels-dat "$WORK/dvbv/channels.dat" \
  --pairings "$WORK/app/Orvex/Pairings.xml" >/dev/null

exec dbus-run-session -- python3 -u - <<'PY'
import os, re, subprocess, time

BIN, WORK, ROOT = os.environ["BIN"], os.environ["WORK"], os.environ["ROOT"]
env = dict(os.environ, ORVEX_COMMON_APPDATA=f"{WORK}/app", XDG_RUNTIME_DIR=f"{WORK}/run",
           XDG_CONFIG_HOME=f"{WORK}/run/config")

def timed(args):
    """Runs a program; returns (seconds, peak RSS in MB of that very child, stdout)."""
    start = time.monotonic()
    child = subprocess.Popen(args, env=env, stdout=subprocess.PIPE, text=True)
    out = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        raise SystemExit(f"{args[0]} failed with {child.returncode}")
    return time.monotonic() - start, usage.ru_maxrss / 1024, out

standin = subprocess.Popen([f"{BIN}/dvbviewer-standin", "--data", f"{WORK}/dvbv", "--osd-answer", "now"], env=env)
service = subprocess.Popen([f"{BIN}/recording-service-standin", "--data", f"{WORK}/rs", "--port", "0"], env=env,
                           stdout=subprocess.PIPE, text=True)
service_port = service.stdout.readline().strip()
time.sleep(1)

def configure(import_into, guard):
    with open(f"{WORK}/app/Orvex/Config.ini", "w") as ini:
        ini.write(f"[Globals]\nDVBViewerFileName={BIN}/dvbviewer-standin\nDVBViewerDataFolder={WORK}/dvbv/\n"
                  f"ProgressMessagesTimeout=0\nErrorMessagesTimeout=0\nImportInto={import_into}\n"
                  f"GuideGuardPercent={guard}\nDeleteOldEPG=1\n"
                  f"Port={service_port}\nInvokeAutoTimer=0\n[Job0]\nXMLTVData=guide.xml\n")

def row(size, label, seconds, mb, per_s, peak, ratio):
    print(f"{size:>6}MB {label:<24} {seconds:7.2f} {mb/seconds:7.1f} {per_s:>9} {peak:>7} {ratio:8.2f}")

print(f"{'file':>8} {'what':<24} {'s':>7} {'MB/s':>7} {'prog/s':>9} {'peakMB':>7} {'vs read':>8}")
for size in os.environ["SIZES"].split():
    guide = f"{WORK}/app/Orvex/guide-{size}.xml"
    mb = os.path.getsize(guide) / 1e6
    # Reading alone with the OXml engine, the import's default; columns after the name: wall s, cpu s, MB/s.
    out = subprocess.run([f"{BIN}/xmltv_read_bench", "--repeat", "1", "--engines", "oxml", guide], env=env,
                         check=True, capture_output=True, text=True).stdout
    line = next(l for l in out.splitlines() if l.startswith("OXml"))
    read_mbs = float(line.split(")")[1].split()[2])
    row(size, "read alone (OXml)", mb / read_mbs, mb, "", "", 1.0)

    seconds, peak, out = timed([f"{BIN}/import_bench", f"{WORK}/app", guide, "2"])
    fields = dict(kv.split("=") for kv in out.split())
    row(size, "import -> count sink", seconds, mb, f"{int(fields['programmes'])/seconds:.0f}",
        f"{float(fields['peak_rss_MB']):.1f}", mb / seconds / read_mbs)

    os.replace(guide, f"{WORK}/app/Orvex/guide.xml")
    # With the guide check the programmes are staged and handed over once every guide is judged; the second
    # DVBViewer row hands them over while the file is read.
    for label, import_into, guard in (("orvex -> DVBViewer", 1, 50), ("  without guide check", 1, 0),
                                      ("orvex -> Rec. Service", 2, 50)):
        configure(import_into, guard)
        seconds, peak, out = timed([f"{BIN}/orvex", "-xImport"])
        log = open(f"{WORK}/app/Orvex/Orvex.LOG", encoding="utf-8").read()
        paired = int(re.findall(r"Paired <programme> items found: (\d+)", log)[-1])
        row(size, label, seconds, mb, f"{paired/seconds:.0f}", f"{peak:.1f}", mb / seconds / read_mbs)
    os.replace(f"{WORK}/app/Orvex/guide.xml", guide)

for peer in (standin, service):
    peer.terminate()
    peer.wait()
PY
