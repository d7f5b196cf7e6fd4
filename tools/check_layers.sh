#!/usr/bin/env bash
# Fails when a file under engine/ includes a header of a folder in its own layer or a
# higher one: lower layers never include higher ones. A lower layer that needs a service
# of a higher one declares a small interface or callback that the higher one implements
# and registers (the platform's log sink, the shell's hosts for graphics, sound, input
# and the framework). The game (game/) sits above every engine folder.
#   tools/check_layers.sh [repository root]
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root/engine"

# Layers from the bottom up; folders of one layer do not include each other.
layers=(
  "platform"
  "core"
  "io math"
  "xml archiver"
  "config resource"
  "text"
  "graphics sound input script"
  "profile"
  "framework"
  "app"
)
declare -A rank
for index in "${!layers[@]}"; do
  for folder in ${layers[$index]}; do
    rank[$folder]=$index
  done
done

failures=0
for folder in */; do
  folder="${folder%/}"
  if [[ -z "${rank[$folder]+set}" ]]; then
    echo "engine/$folder has no layer: add it to tools/check_layers.sh"
    failures=$((failures + 1))
    continue
  fi
  while IFS=: read -r file line target; do
    if [[ "$target" != */* ]]; then
      echo "engine/$file:$line: includes \"$target\", which is no engine folder's header"
      failures=$((failures + 1))
      continue
    fi
    included="${target%%/*}"
    if [[ "$included" == "$folder" ]]; then
      continue
    fi
    if [[ -z "${rank[$included]+set}" ]] || ((rank[$included] >= rank[$folder])); then
      echo "engine/$file:$line: $folder includes $target, from a layer that is not below its own"
      failures=$((failures + 1))
    fi
  done < <(grep -rnoE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$folder" |
             sed -E 's/^([^:]+):([0-9]+):.*"([^"]+)"$/\1:\2:\3/')
done

if ((failures > 0)); then
  echo "$failures include(s) break the layer order"
  exit 1
fi
echo "engine layers hold"
