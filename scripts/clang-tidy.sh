#!/usr/bin/env bash
# Runs clang-tidy (14) with the repository's .clang-tidy over every file of src/ in a build folder's
# compile_commands.json; Qt's generated moc files are left out. Exits non-zero on any finding.
# Usage: scripts/clang-tidy.sh [build folder, default build/]; JOBS sets the parallel runs (default: every core).
# The compiler's warnings are the build's business (-Werror with GCC's set): clang's sign-conversion warning, which
# GCC's -Wconversion leaves out for C++, is not repeated here.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [[ -z $tidy ]]; then
  echo "clang-tidy not found (Debian: apt-get install clang-tidy-14)" >&2
  exit 2
fi
if [[ ! -f $build/compile_commands.json ]]; then
  echo "no compile_commands.json in $build: configure it with CMake first" >&2
  exit 2
fi

python3 - "$build/compile_commands.json" "$root/src/" <<'PY' |
import json, sys
commands, src = sys.argv[1], sys.argv[2]
files = sorted({e["file"] for e in json.load(open(commands))
                if e["file"].startswith(src) and "_autogen/" not in e["file"]})
sys.stdout.write("".join(f + "\0" for f in files))
PY
  xargs -0 -n 4 -P "${JOBS:-$(nproc)}" "$tidy" -p "$build" --quiet --warnings-as-errors='*' --header-filter="^$root/src/" \
    --extra-arg=-Wno-sign-conversion 2>&1 |
  sed -E '/^[0-9]+ warnings? generated\.$/d'
echo "clang-tidy: no findings"
