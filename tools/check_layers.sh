#!/usr/bin/env bash
# Fails when a file under engine/ includes a header of a folder in its own layer or a
# higher one, or a file under game/ a header of a higher floor: lower layers never include
# higher ones. A lower layer that needs a service of a higher one declares a small
# interface or callback that the higher one implements and registers (the platform's log
# sink, the shell's hosts for graphics, sound, input and the framework; the simulation's
# interfaces to the screens). The game (game/) sits above every engine folder.
#   tools/check_layers.sh [repository root]
set -euo pipefail
root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$root/engine"

# "file:line:target" for every quoted include under the given folder.
quoted_includes() {
  grep -rnoE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$@" |
    sed -E 's/^([^:]+):([0-9]+):.*"([^"]+)"$/\1:\2:\3/'
}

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
  done < <(quoted_includes "$folder")
done

# The game's floors from the bottom up, each a library of its own (game/CMakeLists.txt):
# the headless simulation, the menus, the screens. The files at game/'s root (the game's
# start-up) share the top floor with the screens; a header named without a folder is one
# of them. Every engine folder is below all floors.
cd "$root/game"
floors=("sim" "menu" "screens")
declare -A floor_rank
for index in "${!floors[@]}"; do
  floor_rank[${floors[$index]}]=$index
done
top=$((${#floors[@]} - 1))
for folder in */; do
  folder="${folder%/}"
  if [[ -z "${floor_rank[$folder]+set}" ]]; then
    echo "game/$folder has no floor: add it to tools/check_layers.sh and game/CMakeLists.txt"
    failures=$((failures + 1))
  fi
done
while IFS=: read -r file line target; do
  own=$top
  [[ "$file" == */* ]] && own=${floor_rank[${file%%/*}]:-$top}
  included=$top
  if [[ "$target" == */* ]]; then
    folder="${target%%/*}"
    [[ -n "${rank[$folder]+set}" ]] && continue
    if [[ -z "${floor_rank[$folder]+set}" ]]; then
      echo "game/$file:$line: includes \"$target\", which is no engine folder's or game floor's header"
      failures=$((failures + 1))
      continue
    fi
    included=${floor_rank[$folder]}
  fi
  if ((included > own)); then
    echo "game/$file:$line: includes $target, from a floor above its own"
    failures=$((failures + 1))
  fi
done < <(quoted_includes . | sed 's|^\./||')

if ((failures > 0)); then
  echo "$failures include(s) break the layer order"
  exit 1
fi
echo "engine layers and game floors hold"
