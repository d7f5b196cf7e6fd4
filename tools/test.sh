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
# The unit tests run in an order shuffled by a seed taken from the commit (GoogleTest's
# range is 1..99999): a test that needs another to run before it fails the commit that
# brings it, the same way on every run. GTEST_RANDOM_SEED set beforehand replays an order.
if [ -z "${GTEST_RANDOM_SEED:-}" ]; then
  commit=$(git rev-parse HEAD 2>/dev/null || true)
  if [[ $commit =~ ^[0-9a-f]{8} ]]; then
    GTEST_RANDOM_SEED=$((16#${commit:0:8} % 99999 + 1))
  else
    GTEST_RANDOM_SEED=1
  fi
fi
export GTEST_SHUFFLE=1 GTEST_RANDOM_SEED
echo "tests shuffled with seed $GTEST_RANDOM_SEED (GTEST_RANDOM_SEED=$GTEST_RANDOM_SEED replays this order)"
# Every test runs once: a test that fails, even one run in ten, fails CI.
ctest --test-dir build-test --output-on-failure -j"$jobs" --timeout 600
