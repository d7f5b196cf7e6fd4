#!/usr/bin/env bash
# Installs what the build, the game and the tests need on Debian 12 (ccache too: the build
# uses it when present, so a machine that keeps its home rebuilds only what changed).
set -euo pipefail
packages=(
  build-essential cmake pkg-config ccache
  libgtest-dev libgmock-dev
  zlib1g-dev liblua5.1-0-dev libvorbis-dev libopenal-dev libsdl2-dev
  libgl-dev libegl-dev libgl1-mesa-dri libturbojpeg0-dev libpng-dev libstb-dev
  libpugixml-dev xvfb xauth desktop-file-utils
  libfreetype-dev fonts-dejavu-core
  clang libclang-rt-14-dev lld
)
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
