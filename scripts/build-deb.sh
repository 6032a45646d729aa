#!/usr/bin/env bash
# Builds the Debian package of orvex and tandrel (Release build in build-deb/), checks it with lintian, lists its
# contents, and runs the packaged `orvex --version` from an extracted copy.
# Usage: scripts/build-deb.sh [<build folder>]      the package lands in the build folder
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build="${1:-build-deb}"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "build-deb: $tool is missing (apt-get install cmake dpkg-dev lintian)" >&2
    exit 2
  fi
done

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCH=OFF
cmake --build "$build" --target orvex tandrel
rm -f "$build"/orvex_*.deb
(cd "$build" && cpack -G DEB)
deb="$(ls "$build"/orvex_*.deb)"

echo "== lintian $deb"
lintian --fail-on error --tag-display-limit 0 "$deb"

echo "== contents"
dpkg-deb --contents "$deb"

extracted="$(mktemp -d)"
trap 'rm -rf "$extracted"' EXIT
dpkg-deb -x "$deb" "$extracted"
echo "== extracted orvex --version"
"$extracted/usr/bin/orvex" --version
echo "Package: $deb"
