#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a temporary prefix and checks that the desktop entry,
# the AppStream metadata and the icon the entry names land where desktops look
# for them, that the entry and the metadata pass their validators (warnings
# count as failures) and that each PNG size of the icon is the size its folder
# says.
#
#   bash tools/check_desktop.sh BUILD_DIR VERSION [CMAKE]
#
# VERSION is the project() version the metadata's release must carry. Exits
# 77 (a skip for CTest) when desktop-file-validate or appstreamcli is missing:
# bash tools/install-deps.sh installs both.
set -euo pipefail
build=${1:?usage: check_desktop.sh BUILD_DIR VERSION [CMAKE]}
version=${2:?usage: check_desktop.sh BUILD_DIR VERSION [CMAKE]}
cmake=${3:-cmake}

for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "check_desktop: $tool not found (Debian packages desktop-file-utils and appstream)"
    exit 77
  fi
done

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

id=org.kova_radio.kova
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
failed=0
for f in "$desktop" "$metainfo" "$prefix/bin/kova"; do
  if [ ! -f "$f" ]; then
    echo "check_desktop: not installed: ${f#"$prefix"/}"
    failed=1
  fi
done
[ $failed -eq 0 ] || exit 1

said=$(desktop-file-validate "$desktop" 2>&1) || failed=1
if [ -n "$said" ]; then
  echo "check_desktop: desktop-file-validate on $id.desktop:"
  echo "$said"
  failed=1
fi
if ! appstreamcli validate --no-net --pedantic "$metainfo"; then
  echo "check_desktop: appstreamcli finds fault with $id.metainfo.xml"
  failed=1
fi
if ! grep -q "<release version=\"$version\"" "$metainfo"; then
  echo "check_desktop: $id.metainfo.xml names no release $version (the project() version)"
  failed=1
fi
if ! grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"; then
  echo "check_desktop: $id.metainfo.xml does not launch $id.desktop"
  failed=1
fi
icon=$(sed -n 's/^Icon=//p' "$desktop")
if [ -z "$icon" ] || [ ! -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ]; then
  echo "check_desktop: the icon \"$icon\" the desktop entry names has no scalable SVG in hicolor"
  failed=1
fi
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
  if [ ! -f "$png" ]; then
    echo "check_desktop: no ${size}x${size} PNG of the icon \"$icon\""
    failed=1
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  elif [ "$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ')" != \
    "$(printf ' 0 0 %d %d 0 0 %d %d' $((size / 256)) $((size % 256)) $((size / 256)) $((size % 256)))" ]; then
    echo "check_desktop: ${size}x${size}/apps/$icon.png is not ${size}x${size} pixels"
    failed=1
  fi
done
[ $failed -eq 0 ] && echo "check_desktop: desktop entry, AppStream metadata and icon installed and valid"
exit $failed
