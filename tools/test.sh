#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds KOVA and runs the whole test suite, then
# checks that no test reached beyond this machine (tools/check_test_network.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/install-deps.sh"
bash "$top/tools/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "${KOVA_BUILD_DIR:-$top/build}"
bash "$top/tools/check_test_network.sh" --build . --clear
status=0
ctest --output-on-failure --parallel "$(nproc)" "$@" || status=$?
bash "$top/tools/check_test_network.sh" --build . || status=1
exit "$status"
