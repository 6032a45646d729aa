#!/usr/bin/env bash
# Installs the Debian packages that building and testing Orvex needs. Safe to run again:
# it only calls apt-get (and its one `update`) when something is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev
  libexpat1-dev libxml2-dev libxml2-utils libpugixml-dev libsimpleini-dev zlib1g-dev liblzma-dev
  libcurl4-openssl-dev libssl-dev libcpp-httplib-dev
  libsdbus-c++-dev libsdbus-c++-bin libsystemd-dev dbus
  python3 python3-aiosmtpd
  # the throw-away certificate authority of the e-mail and https download tests
  openssl
  # the installed-set test checks the man pages, menu entries and AppStream data with these
  man-db appstream desktop-file-utils
  clang libclang-rt-14-dev
  # the checks of scripts/test.sh
  clang-format clang-tidy
  # the window translations (lupdate, lrelease) and Qt's own German texts
  qt6-l10n-tools qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
