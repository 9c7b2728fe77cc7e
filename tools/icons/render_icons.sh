#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rewrites the application icon's PNG sizes from its SVG
# (resources/linux/icons). Run after changing the SVG; needs libqt5svg5-dev.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
icons="$top/resources/linux/icons"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
g++ -std=c++17 -fPIC -O1 -o "$work/render_icons" "$top/tools/icons/render_icons.cpp" \
  $(pkg-config --cflags --libs Qt5Svg Qt5Gui)
QT_QPA_PLATFORM=offscreen "$work/render_icons" "$icons/zovi_vozazed_icon.svg" "$icons" \
  16 22 24 32 48 64 128 256
