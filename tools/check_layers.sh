#!/usr/bin/env bash
# Refuses includes that point up the layer stack:
#   engine/        may include only engine/ headers and system headers;
#   Classes/math/  may include only math/ headers and system headers.
# Prints each offending line and exits non-zero, which fails the build.
set -u
root=${1:-.}
status=0
report() { echo "layer_check: $1"; status=1; }

while IFS= read -r hit; do
  report "engine must not include game code: $hit"
done < <(grep -rnE '^\s*#\s*include\s*"(Classes/|math/|app/|data/|stage/|paylines/|bonus/|lobby/|coregame/|sound/|host/)' "$root/engine" 2>/dev/null)

while IFS= read -r hit; do
  report "Classes/math must include only math/ headers: $hit"
done < <(grep -rnE '^\s*#\s*include\s*"' "$root/Classes/math" 2>/dev/null | grep -vE '#\s*include\s*"math/')

while IFS= read -r hit; do
  report "SDL belongs to engine/backend/sdl only: $hit"
done < <(grep -rnE '^\s*#\s*include\s*[<"]SDL' "$root/engine" "$root/Classes" 2>/dev/null | grep -v "/engine/backend/sdl/")

exit $status
