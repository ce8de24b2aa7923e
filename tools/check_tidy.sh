#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over every C++ source of ours (engine, Classes, apps,
# tools) that a clang build tree compiles, several files side by side; prints each finding and
# exits non-zero when there is one (every enabled check counts as an error).
#   tools/check_tidy.sh BUILD_DIR [JOBS]
# BUILD_DIR holds compile_commands.json (./run test uses build/clang); JOBS defaults to nproc.
set -euo pipefail
build=${1:?usage: tools/check_tidy.sh BUILD_DIR [JOBS]}
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
cd "$(dirname "$0")/.."
build=$(realpath "$build")
# One tidy version for everyone: its checks differ between releases.
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
  echo "check_tidy: clang-tidy not found (Debian package clang-tidy)" >&2
  exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check_tidy: $build/compile_commands.json is missing (configure that tree first)" >&2
  exit 1
fi
# Our sources the tree compiles (a source built for another platform only is left out: clang-tidy
# needs its real flags).
mapfile -t files < <(/usr/bin/python3 - "$build/compile_commands.json" "$PWD" <<'EOF'
import json, os, sys
root = sys.argv[2] + "/"
seen = set()
for entry in json.load(open(sys.argv[1])):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    rel = path[len(root):] if path.startswith(root) else None
    if rel and rel.split("/")[0] in ("engine", "Classes", "apps", "tools") and rel not in seen:
        seen.add(rel)
        print(rel)
EOF
)
if [ ${#files[@]} -eq 0 ]; then
  echo "check_tidy: no sources of ours in $build/compile_commands.json" >&2
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Each batch of files writes its own report, so reports running side by side do not interleave.
status=0
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -n 4 sh -c \
  'out=$0 tidy=$1 build=$2; shift 2; report=$(mktemp -p "$out")
   "$tidy" -p "$build" --quiet "$@" >"$report" 2>&1' "$out" "$tidy" "$build" || status=$?
# A header's finding is reported once for every file that includes it: each distinct line once.
findings=$(cat "$out"/* | grep -E ': (warning|error): ' | sort -u || true)
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
  if [ -n "$findings" ]; then
    echo "$findings"
  else
    cat "$out"/* | tail -40
  fi
  echo "check_tidy: $(grep -c . <<<"$findings") findings in ${#files[@]} files (checks: .clang-tidy)"
  exit 1
fi
echo "check_tidy: ${#files[@]} files pass .clang-tidy (${SECONDS} s)"
