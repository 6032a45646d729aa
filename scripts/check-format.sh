#!/usr/bin/env bash
# Checks that every C++ file of src/, tests/, tools/, bench/ and fuzz/ is laid out as the repository's .clang-format says (clang-format 14);
# prints the places that differ and exits non-zero. `clang-format -i FILE` fixes a file.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
format=$(command -v clang-format-14 || command -v clang-format || true)
if [[ -z $format ]]; then
  echo "clang-format not found (Debian: apt-get install clang-format)" >&2
  exit 2
fi
find src tests tools bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 "$format" --dry-run --Werror
echo "clang-format: every file of src/, tests/, tools/, bench/ and fuzz/ is formatted"
