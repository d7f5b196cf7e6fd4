#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what a desktop needs: the program,
# its packs, the menu entry and the icons. Then the installed game, made read-only as under
# a system prefix, is started from another folder with a fresh home, headless, and must
# reach its main menu on the installed packs.
# Usage: check_install.sh BUILD_FOLDER [CMAKE]
set -euo pipefail
build=$1
cmake=${2:-cmake}
# Resolved, as the game names the folder it found its data in.
work=$(cd "$(mktemp -d)" && pwd -P)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

fail() {
  echo "$1"
  exit 1
}
for file in bin/resort share/resort/data share/resort/localization.en share/applications/resort.desktop; do
  [ -f "$prefix/$file" ] || fail "cmake --install did not write $file"
done
for size in 48 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/resort.png
  [ -f "$icon" ] || fail "cmake --install did not write the ${size}x${size} icon"
  # The width and height of the PNG header's first chunk.
  read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$icon")
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is not installed (tools/setup.sh installs it)"
desktop-file-validate "$prefix/share/applications/resort.desktop" || fail "the menu entry is not valid"

chmod -R a-w "$prefix"
mkdir -p "$work/elsewhere" "$work/home" "$work/runtime"
cd "$work/elsewhere"
status=0
env HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/runtime" \
  SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 \
  timeout 120 "$prefix/bin/resort" --quit-at-menu >"$work/output" 2>&1 || status=$?
log=$work/home/.local/share/Quillmoor\'s\ games/pz/pz_0.txt
if [ "$status" -ne 0 ] || ! grep -qF "Game data: $prefix/share/resort" "$log" ||
   ! grep -qF "The main menu is shown" "$log"; then
  echo "the installed game did not reach its main menu on its packs (exit code $status)"
  tail -n 40 "$work/output"
  [ -f "$log" ] && tail -n 40 "$log"
  exit 1
fi
echo "the installed game reached its main menu on $prefix/share/resort"
