#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# No test reaches beyond this machine. Every test is registered with the
# network guard preloaded (tests/support/network_guard.c, see
# kova_test_stays_local in cmake/kova.cmake): a lookup of any name but this
# machine's, a connection or a datagram to an address outside 127.0.0.0/8
# and ::1, or anything sent to a name server's port, fails at once in the
# test and is written to network-guard.log in the build folder, naming the
# test and the program. The guard costs next to nothing, so the whole suite
# runs under it, once.
#
#   bash tools/check_test_network.sh [--build DIR] [--clear]
#
# --clear empties the record before a run. Without it the script checks
# that every test of DIR carries the guard, and fails on each line the runs
# since the last --clear recorded. DIR defaults to build-werror. A build with
# the sanitizers has no guard (their runtime must be loaded first): the
# check then says so and passes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build-werror"
clear=false
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --clear) clear=true; shift ;;
    -h|--help) sed -n '3,18p' "$0"; exit 0 ;;
    *) echo "check_test_network: unknown argument $1" >&2; exit 2 ;;
  esac
done
build=$(cd "$build" && pwd)
record="$build/network-guard.log"
if $clear; then
  rm -f "$record"
  exit 0
fi

# Every registered test, and whether its environment preloads the guard.
unguarded=$(ctest --test-dir "$build" --show-only=json-v1 | /usr/bin/python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
for test in tests:
    env = next((p["value"] for p in test.get("properties", []) if p["name"] == "ENVIRONMENT"), [])
    env = [env] if isinstance(env, str) else env
    if not any(e.startswith("LD_PRELOAD=") and "network_guard" in e for e in env):
        print(test["name"])
print("#", len(tests))
')
count=$(sed -n 's/^# //p' <<<"$unguarded")
unguarded=$(sed '/^# /d' <<<"$unguarded")
if [ "$count" -gt 0 ] && [ "$(wc -l <<<"$unguarded")" -eq "$count" ] &&
   ! ls "$build"/tests/support/*network_guard* >/dev/null 2>&1; then
  echo "check_test_network: $build has no network guard (a sanitizer build); nothing checked"
  exit 0
fi

faults=0
if [ -n "$unguarded" ]; then
  while read -r name; do
    echo "FAULT $name: registered without the network guard (use kova_test_stays_local)"
    faults=$((faults + 1))
  done <<<"$unguarded"
fi
if [ -s "$record" ]; then
  # test <TAB> program <TAB> what: one line per test and thing refused.
  while IFS=$'\t' read -r name program what; do
    echo "FAULT $name ($program): $what"
    faults=$((faults + 1))
  done < <(sort "$record" | uniq -c | sed -E 's/^ *([0-9]+) (.*)$/\2 (x\1)/')
fi
echo "check_test_network: $count tests guarded, $faults faults (lookups of outside names," \
  "connections or datagrams beyond 127.0.0.0/8, or unguarded tests)"
[ "$faults" -eq 0 ]
