#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building and testing KOVA need, only those
# that are missing. Works as root or through sudo.
#
#   bash tools/install-deps.sh [--generators]
#
# --generators adds the data packages that the generators of the geographic
# tables and of the world map read (tools/geodata/packages.txt,
# tools/worldmap/packages.txt), which CI needs to check those generated files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

packages=(
  build-essential cmake ninja-build ccache pkg-config
  git python3 python3-pil clang-format
  python3-qdarkstyle
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev
  qtmultimedia5-dev libqt5multimedia5-plugins
  libqt5websockets5-dev libqt5serialport5-dev
  qttools5-dev qttools5-dev-tools
  qtkeychain-qt5-dev
  libfftw3-dev
  libomp-dev
  libhamlib-dev libhamlib-utils
  libboost-dev
  libbenchmark-dev
  zlib1g-dev
  xvfb xauth fonts-dejavu-core
  mosquitto mosquitto-clients
  pulseaudio pulseaudio-utils
  dbus-daemon dbus-x11 gnome-keyring libsecret-1-0
  clang
  strace tshark
  desktop-file-utils appstream
  lintian x11-utils
)

case "${1:-}" in
  "") ;;
  --generators)
    mapfile -t -O "${#packages[@]}" packages < <(grep -v '^#' "$here/geodata/packages.txt")
    # The world map's generator (tools/worldmap).
    mapfile -t -O "${#packages[@]}" packages < <(grep -v '^#' "$here/worldmap/packages.txt")
    ;;
  *)
    echo "install-deps: unknown option $1 (only --generators)" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
