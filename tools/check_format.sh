#!/usr/bin/env bash
# Checks that every C++ file of ours matches the root .clang-format; prints each file that
# drifts and exits non-zero. With --fix it formats them in place instead.
#   tools/check_format.sh [--fix] [SOURCE_ROOT]
set -euo pipefail
fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; shift; fi
root=${1:-$(dirname "$0")/..}
cd "$root"
# One formatter version for everyone: its output differs between releases.
formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$formatter" ]; then
  echo "check_format: clang-format not found (Debian package clang-format)" >&2
  exit 1
fi
mapfile -d '' files < <(find engine Classes apps bench tests tools \
  \( -name '*.cpp' -o -name '*.h' \) -not -path '*/corpus/*' -print0 | sort -z)
if [ "$fix" -eq 1 ]; then
  "$formatter" -i "${files[@]}"
  exit 0
fi
# One formatter run over every file; each drift is reported as "FILE:LINE:COL: error: ...".
report=$("$formatter" --dry-run -Werror "${files[@]}" 2>&1 >/dev/null) && status=0 || status=$?
if [ "$status" -ne 0 ]; then
  grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u |
    sed 's/^/check_format: not formatted: /' || true
  [ -n "$(grep -E ': error' <<<"$report" || true)" ] || echo "$report"
  echo "check_format: run tools/check_format.sh --fix (or clang-format -i on those files)"
  exit 1
fi
echo "check_format: ${#files[@]} files match .clang-format"
