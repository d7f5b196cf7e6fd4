#!/usr/bin/env bash
# Installs the packages, builds the game (and only what it needs) and starts it on the
# demo content.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target resort
cd content
exec ../build/bin/resort "$@"
