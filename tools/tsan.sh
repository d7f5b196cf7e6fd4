#!/usr/bin/env bash
# Builds the tests with ThreadSanitizer (clang) in build-tsan/ and runs the threaded ones.
# Naming convention: a test that runs engine code on a second thread (the loading form's
# loader, the mouse thread, the sound worker, a plain std::thread) has "Thread" in its
# suite or test name, so the default filter below finds it. Another gtest filter may be
# given as the first argument. Races inside outside libraries are silenced, each with its
# reason, in tests/support/tsan.supp; the exit code is non-zero on any other report.
set -euo pipefail
cd "$(dirname "$0")/.."
filter=${1:-'*Thread*'}
jobs=${TSAN_JOBS:-$(nproc)}
bash tools/setup.sh
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Light optimisation keeps the sanitized tests quick; line tables still name the lines of a report.
flags="-O1 -gline-tables-only -fsanitize=thread -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
  -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread -DRESORT_TESTS=ON -DRESORT_BENCHMARKS=OFF \
  -DRESORT_FUZZ=OFF -DRESORT_SANITIZE=OFF "${launcher[@]}" >/dev/null
cmake --build build-tsan -j"$jobs" --target resort_tests
# The suppressions are also read by the test binary itself; every report fails the run.
export TSAN_OPTIONS="suppressions=$PWD/tests/support/tsan.supp second_deadlock_stack=1 exitcode=66 ${TSAN_OPTIONS:-}"
build-tsan/bin/resort_tests --gtest_filter="$filter" --gtest_brief=1
