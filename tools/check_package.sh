#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build folder and checks it: lintian finds
# no error, the package holds the programs, the desktop entry, the icon and
# the documents Debian asks for, and it declares its dependencies.
#
#   bash tools/check_package.sh BUILD_DIR [--install]
#
# --install also installs the package with apt on this machine, starts the
# installed kova under Xvfb with an empty home folder, waits for its window
# and the icon on it, ends it and removes the package again (as root; for
# CI's throw-away machine).
set -euo pipefail
build=$(cd "${1:?usage: check_package.sh BUILD_DIR [--install]}" && pwd)
install=${2:-}

for tool in cpack lintian dpkg-deb; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "check_package: $tool not found (bash tools/install-deps.sh installs it)"
    exit 1
  fi
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || {
  cat "$out/cpack.log"
  echo "check_package: cpack failed"
  exit 1
}
deb=$(ls "$out"/kova_*.deb)
echo "check_package: built $(basename "$deb")"

failed=0
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/kova ./usr/bin/zaruvu9 ./usr/bin/wsprd_kova \
  ./usr/share/applications/org.kova_radio.kova.desktop \
  ./usr/share/metainfo/org.kova_radio.kova.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/zovi_vozazed_icon.svg \
  ./usr/share/icons/hicolor/48x48/apps/zovi_vozazed_icon.png \
  ./usr/share/doc/kova/copyright ./usr/share/doc/kova/changelog.gz; do
  if ! grep -qx "$f" <<<"$contents"; then
    echo "check_package: the package lacks $f"
    failed=1
  fi
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libhamlib libqt5widgets5 libqt5multimedia5-plugins libfftw3; do
  if ! grep -q "$d" <<<"$depends"; then
    echo "check_package: Depends names no $d: $depends"
    failed=1
  fi
done

# Errors fail; warnings are shown for the record.
if ! lintian --fail-on error --tag-display-limit 0 "$deb"; then
  echo "check_package: lintian reports errors"
  failed=1
fi

if [ "$install" = --install ] && [ $failed -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -qq "$deb" >/dev/null
  home=$(mktemp -d)
  # The program's own network services stay on this machine, as in the
  # tests: spots to a closed local port, no update check, no reception feed.
  mkdir -p "$home/.config"
  printf '[Configuration]\nPSKReporterHost=127.0.0.9:9\n' >"$home/.config/KOVA.ini"
  started=0
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" KOVA_UPDATE_URL=https://127.0.0.1:9/latest.json KOVA_RECEPTION_FEED=off \
    xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    /usr/bin/kova >"$HOME/kova.log" 2>&1 & pid=$!
    for _ in $(seq 120); do
      # The main window: titled KOVA, of class kova (the helper windows of the
      # toolkit carry no class).
      win=$(xwininfo -root -tree 2>/dev/null | awk "/\"KOVA.*\\(\"kova\"/ {print \$1; exit}")
      if [ -n "$win" ]; then
        # The window shows the icon it found in the installed theme.
        icon=$(xprop -id "$win" _NET_WM_ICON 2>/dev/null | head -c 200)
        kill $pid; wait $pid 2>/dev/null
        case $icon in *"not found"* | "") echo "no window icon"; exit 2 ;; esac
        exit 0
      fi
      kill -0 $pid 2>/dev/null || exit 1
      sleep 0.5
    done
    kill $pid; exit 1' && started=1
  [ $started -eq 1 ] || cat "$home/kova.log"
  rm -rf "$home"
  apt-get remove -y -qq kova >/dev/null
  if [ $started -eq 1 ]; then
    echo "check_package: the installed kova showed its window with its icon"
  else
    echo "check_package: the installed kova did not show its window with its icon within 60 s"
    failed=1
  fi
fi
[ $failed -eq 0 ] && echo "check_package: package built and checked"
exit $failed
