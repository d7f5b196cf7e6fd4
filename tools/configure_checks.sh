#!/usr/bin/env bash
# Configures build-test, the one build that the tests, the fuzz targets and the benchmarks'
# agreement runs share: clang with AddressSanitizer and UndefinedBehaviorSanitizer, the code
# instrumented for libFuzzer (only the fuzz targets link its driver), light optimisation and
# line tables only, so that it compiles quickly and stack traces still name lines.
# RESORT_WERROR=ON (CI sets it) makes every compiler warning an error.
set -euo pipefail
cd "$(dirname "$0")/.."
# Many more test shards than a machine has cores: ctest keeps every core busy, and each shard
# is a small part of the suite, far inside its time limit on a slow and busy machine.
shards=32
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
[ -f build-test/CMakeCache.txt ] && generator=()
# lld links the sanitized programs several times faster than the system's linker.
linker=()
command -v ld.lld >/dev/null && linker=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
# ccache, where present, hashes precompiled headers only when told to.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
CC=clang CXX=clang++ cmake -S . -B build-test "${generator[@]}" -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_C_FLAGS="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
  -DRESORT_FUZZ=ON -DRESORT_TESTS=ON -DRESORT_BENCHMARKS=ON -DRESORT_TEST_SHARDS="$shards" \
  -DRESORT_WERROR="${RESORT_WERROR:-OFF}" "${linker[@]}" >/dev/null
