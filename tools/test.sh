#!/usr/bin/env bash
# Installs the packages, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# (tools/configure_checks.sh), and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/configure_checks.sh
jobs=$(nproc)
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake --build build-test -j"$jobs"
# Every test runs once: a test that fails, even one run in ten, fails CI.
ctest --test-dir build-test --output-on-failure -j"$jobs" --timeout 600
