#!/usr/bin/env bash
# Installs the "orvex" component of a build into a temporary prefix and checks what a user gets: programs that
# answer --version and find their shipped files, valid man pages, menu entries and AppStream data, the systemd
# user units naming the installed orvex, and no stand-ins.
# Usage: install_test.sh <build folder> <project version>
set -euo pipefail
build="$1"
version="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" --component orvex >/dev/null

for f in bin/orvex bin/tandrel bin/orvex-setup-datafolder share/orvex/Tandrel.rtf \
         share/orvex/Language/English.xml share/orvex/EPGFormats/Default.xml share/orvex/ChannelAliases.txt \
         share/man/man1/orvex.1.gz share/man/man1/tandrel.1.gz share/man/man1/orvex-setup-datafolder.1.gz \
         share/applications/org.orvex.Orvex.desktop share/applications/org.orvex.Tandrel.desktop \
         share/icons/hicolor/scalable/apps/org.orvex.Orvex.svg share/icons/hicolor/scalable/apps/org.orvex.Tandrel.svg \
         share/metainfo/org.orvex.Orvex.metainfo.xml share/doc/orvex/copyright share/doc/orvex/changelog.gz \
         lib/systemd/user/orvex-import.service lib/systemd/user/orvex-import.timer; do
  [[ -e $prefix/$f ]] || fail "$f is not installed"
done
for f in bin/dvbviewer-standin bin/recording-service-standin; do
  [[ ! -e $prefix/$f ]] || fail "$f is installed"
done

[[ $("$prefix/bin/orvex" --version) == "orvex $version" ]] || fail "orvex --version"
[[ $("$prefix/bin/tandrel" --version) == "tandrel (Orvex) $version" ]] || fail "tandrel --version"

grep -qx "ExecStart=$prefix/bin/orvex -xGrabThenImport -eNone" "$prefix/lib/systemd/user/orvex-import.service" ||
  fail "ExecStart of orvex-import.service"

for page in "$prefix"/share/man/man1/*.1.gz; do
  warnings="$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
  [[ -z $warnings ]] || fail "man page $page: $warnings"
  zcat "$page" | grep -q "@PROJECT_VERSION@" && fail "man page $page lacks its version"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate --no-hints "$prefix"/share/applications/*.desktop || fail "desktop entries"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.orvex.Orvex.metainfo.xml" >/dev/null ||
    fail "AppStream metainfo"
fi

# The installed set-up script and a silent run of the installed orvex, from an unrelated working directory.
home="$prefix/home"
mkdir -p "$home"
cd "$home"
"$prefix/bin/orvex-setup-datafolder" "$home" >/dev/null
[[ -f $home/Orvex/Language/English.xml && -f $home/Orvex/Tandrel.rtf && -f $home/Orvex/ChannelAliases.txt ]] || fail "orvex-setup-datafolder"
err="$(env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_COMMON_APPDATA="$home/none" XDG_RUNTIME_DIR="$home" \
  "$prefix/bin/orvex" -xImport 2>&1 >/dev/null)"
[[ $err == *"the data folder $home/none/Orvex/ does not exist"* ]] || fail "silent start without data folder: $err"
echo "installed set OK"
