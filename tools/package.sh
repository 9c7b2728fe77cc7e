#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds KOVA into ./build (or $KOVA_BUILD_DIR) and
# makes its Debian package there; prints the package's path.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KOVA_BUILD_DIR:-$top/build}
bash "$top/tools/install-deps.sh"
bash "$top/tools/build.sh"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/kova_*.deb
