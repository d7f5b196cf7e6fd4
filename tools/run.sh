#!/usr/bin/env bash
# Installs the packages, builds the game and starts it on the demo content.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
cd content
exec ../build/bin/resort "$@"
