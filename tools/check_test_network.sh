#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs chosen test programs under strace and fails when one of them, or any
# process it starts, connects or sends to an address outside 127.0.0.0/8 and
# ::1, or asks a name server (a lookup goes to the resolver even when that
# resolver listens on a loopback address). A test that is about a real name
# lookup is named with --lookups; its lookups are then listed, not faulted.
# Local sockets are not looked at: a resolver reached through a local daemon
# (nscd, systemd-resolved) is not seen, only one asked on port 53.
#
#   bash tools/check_test_network.sh [--build DIR] [--jobs N] [--lookups REGEX] TEST_REGEX...
#
# TEST_REGEX selects CTest tests as `ctest -R` does; each test runs alone
# through ctest (so with its own environment and time limit), up to N at once
# (default 2). DIR defaults to build-werror. Needs strace.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build-werror"
jobs=2
lookups='^$'
patterns=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --lookups) lookups=$2; shift 2 ;;
    -h|--help) sed -n '3,13p' "$0"; exit 0 ;;
    *) patterns+=("$1"); shift ;;
  esac
done
if [ ${#patterns[@]} -eq 0 ]; then
  echo "check_test_network: name at least one test regex" >&2
  exit 2
fi
command -v strace >/dev/null || { echo "check_test_network: strace is missing" >&2; exit 2; }
build=$(cd "$build" && pwd)

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

tests=()
for p in "${patterns[@]}"; do
  mapfile -t -O "${#tests[@]}" tests < <(ctest --test-dir "$build" -N -R "$p" |
                                          sed -n 's/^ *Test *#[0-9]*: \(.*\)$/\1/p')
done
mapfile -t tests < <(printf '%s\n' "${tests[@]}" | sort -u | sed '/^$/d')
if [ ${#tests[@]} -eq 0 ]; then
  echo "check_test_network: no test matches ${patterns[*]}" >&2
  exit 2
fi

run_one() {
  local name=$1 logs=$2 build=$3
  if strace -f -qq -o "$logs/$name.trace" -e trace=connect,sendto,sendmsg,sendmmsg \
      -e signal=none ctest --test-dir "$build" --output-on-failure -R "^${name}\$" \
      >"$logs/$name.out" 2>&1; then
    echo passed >"$logs/$name.result"
  else
    echo failed >"$logs/$name.result"
  fi
}
export -f run_one
printf '%s\n' "${tests[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1" "$2" "$3"' _ {} "$logs" "$build"

faults=0
for name in "${tests[@]}"; do
  # One line per distinct destination: family, address, port.
  found=$(grep -hoE 'sa_family=AF_INET6?, sin6?_port=htons\([0-9]+\)[^}]*(inet_addr\("[^"]*"\)|inet_pton\(AF_INET6, "[^"]*")|sa_family=AF_UNIX, sun_path=[^}]*' \
            "$logs/$name.trace" |
          sed -E -e 's/sa_family=AF_INET6?, sin6?_port=htons\(([0-9]+)\).*(inet_addr|inet_pton\(AF_INET6,) ?\(?"([^"]*)".*/\3 \1/' \
                 -e 's/sa_family=AF_UNIX, sun_path=@?"?([^",]*).*/unix:\1 -/' | sort -u || true)
  bad=()
  named=()
  while read -r address port; do
    [ -z "$address" ] && continue
    case "$address" in
      unix:*) ;;
      *)
        if [ "$port" = 53 ]; then
          named+=("$address:$port")
        elif [[ "$address" =~ ^127\. || "$address" = ::1 || "$address" =~ ^::ffff:127\. ]]; then
          :
        else
          bad+=("$address:$port")
        fi
        ;;
    esac
  done <<<"$found"
  result=$(cat "$logs/$name.result")
  seconds=$(sed -n 's/.* \([0-9.]*\) sec$/\1/p' "$logs/$name.out" | tail -n 1)
  result="$result${seconds:+, $seconds s}"
  if [ ${#named[@]} -gt 0 ] && ! [[ "$name" =~ $lookups ]]; then
    bad+=("name server ${named[*]}")
    named=()
  fi
  if [ ${#bad[@]} -gt 0 ]; then
    faults=$((faults + 1))
    echo "FAULT $name ($result): ${bad[*]}"
  elif [ ${#named[@]} -gt 0 ]; then
    echo "ok    $name ($result): name lookups through ${named[*]}, as the test asks"
  else
    echo "ok    $name ($result)"
  fi
  if [[ "$result" == failed* ]]; then
    # The check holds only for what the test reached: show why it stopped.
    grep -E '^(FAIL|   Loc|QFATAL)|Timeout' "$logs/$name.out" | head -n 6 | sed 's/^/      /' || true
  fi
done
echo "check_test_network: ${#tests[@]} tests, $faults reaching beyond 127.0.0.0/8 or a name server"
[ "$faults" -eq 0 ]
