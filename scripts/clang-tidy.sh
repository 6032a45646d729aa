#!/usr/bin/env bash
# Runs clang-tidy (14) with the repository's .clang-tidy (tests/ adds tests/.clang-tidy) over every file of src/,
# tests/ and tools/ in a build folder's compile_commands.json; Qt's generated moc files are left out. Exits non-zero
# on any finding. The benchmarks and fuzz targets are checked when asked for, with a build that has them
# (scripts/clang-tidy.sh build bench; scripts/clang-tidy.sh build-fuzz fuzz).
# Usage: scripts/clang-tidy.sh [build folder, default build/] [file or folder ...]
#   Files or folders (of src/, tests/, tools/, bench/ or fuzz/) choose the units to check instead; a header is
#   checked through the units that include it.
#   JOBS sets the parallel runs (default: every core).
# The compiler's warnings are the build's business (-Werror with GCC's set): clang's sign-conversion warning, which
# GCC's -Wconversion leaves out for C++, is not repeated here.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [[ -z $tidy ]]; then
  echo "clang-tidy not found (Debian: apt-get install clang-tidy-14)" >&2
  exit 2
fi
if [[ ! -f $build/compile_commands.json ]]; then
  echo "no compile_commands.json in $build: configure it with CMake first" >&2
  exit 2
fi
scopes=("$root/src" "$root/tests" "$root/tools")
if (($# > 0)); then
  scopes=()
  for path in "$@"; do
    scopes+=("$(realpath -m "$path")")
  done
fi

units=$(mktemp)
trap 'rm -f "$units"' EXIT
python3 - "$build/compile_commands.json" "$root" "${scopes[@]}" >"$units" <<'PY'
import json, sys
commands, root, scopes = sys.argv[1], sys.argv[2], sys.argv[3:]
owned = tuple(f"{root}/{d}/" for d in ("src", "tests", "tools", "bench", "fuzz"))


def inScope(path):
    return not scopes or any(path == s or path.startswith(s.rstrip("/") + "/") for s in scopes)


files = sorted({e["file"] for e in json.load(open(commands))
                if e["file"].startswith(owned) and "_autogen/" not in e["file"] and inScope(e["file"])})
sys.stdout.write("".join(f + "\0" for f in files))
PY
if [[ ! -s $units ]]; then
  echo "clang-tidy: no unit of the build lies below ${scopes[*]}" >&2
  exit 2
fi

# Headers are checked through the units that include them; a finding in a header shows once per unit.
status=0
xargs -0 -n 4 -P "${JOBS:-$(nproc)}" "$tidy" -p "$build" --quiet --warnings-as-errors='*' \
  --header-filter="^$root/(src|tests|tools|bench|fuzz)/" --extra-arg=-Wno-sign-conversion <"$units" 2>&1 |
  sed -E '/^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$/d' || status=$?
if ((status != 0)); then
  echo "clang-tidy: findings (see above)" >&2
  exit "$status"
fi
echo "clang-tidy: no findings"
