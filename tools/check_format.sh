#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lists the C++ files that clang-format 14 would change under .clang-format
# and fails when there is one.
#
#   bash tools/check_format.sh [FILE ...]
#
# Without arguments every tracked *.cpp and *.h is checked, except generated
# files (their generators decide their layout). Another major version of
# clang-format lays some constructs out differently, so only 14 is accepted
# (Debian's clang-format package; tools/install-deps.sh installs it).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

# Written by tools/geodata/make_geodata.py.
excluded=(
  core/geodata_tables.cpp
)

formatter=
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null 2>&1; then
    formatter=$candidate
    break
  fi
done
if [ -z "$formatter" ]; then
  echo "check_format: clang-format not found (Debian package clang-format)" >&2
  exit 2
fi
version=$("$formatter" --version | sed -n 's/.*clang-format version \([0-9]*\)\..*/\1/p')
if [ "$version" != 14 ]; then
  echo "check_format: $formatter is version ${version:-unknown}; the tree is formatted with 14" >&2
  exit 2
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
fi
checked=()
for f in "${files[@]}"; do
  skip=
  for e in "${excluded[@]}"; do
    [ "$f" = "$e" ] && skip=1 && break
  done
  [ -n "$skip" ] && continue
  if [ ! -f "$f" ]; then
    echo "check_format: no such file: $f" >&2
    exit 2
  fi
  checked+=("$f")
done
if [ ${#checked[@]} -eq 0 ]; then
  echo "check_format: no file to check"
  exit 0
fi

# clang-format goes on past a file that needs changes and names each one in
# its first complaint ("FILE:LINE:COL: error: code should be clang-formatted").
report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
printf '%s\0' "${checked[@]}" |
  xargs -0 -n 32 -P 4 "$formatter" --dry-run -Werror --ferror-limit=1 2>"$report" || status=$?
unformatted=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
  "$report" | sort -u)
if [ "$status" -ne 0 ] && [ -z "$unformatted" ]; then
  echo "check_format: $formatter failed:" >&2
  cat "$report" >&2
  exit 2
fi

if [ -n "$unformatted" ]; then
  echo "check_format: not formatted as .clang-format asks (fix with: $formatter -i FILE):"
  printf '%s\n' "$unformatted" | sed 's/^/  /'
  exit 1
fi
echo "check_format: ${#checked[@]} file(s) formatted"
