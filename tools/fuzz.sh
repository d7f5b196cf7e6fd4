#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs each for the given number of seconds (default 60) from seeds written by the
# engine's own writers. Inputs that fail are kept in build-fuzz/crashes/<target>/; the
# exit code is non-zero when any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${FUZZ_JOBS:-$(nproc)}
bash tools/setup.sh
# Light optimisation and line tables only: quick to build, and stack traces still name lines.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS="-O1 -gline-tables-only" \
  -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" -DRESORT_FUZZ=ON -DRESORT_TESTS=OFF -DRESORT_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_all
rm -rf build-fuzz/seeds
build-fuzz/bin/fuzz_write_seeds build-fuzz/seeds
export ASAN_OPTIONS=detect_leaks=1
failed=()
for seeds in build-fuzz/seeds/*/; do
  target=$(basename "$seeds")
  corpus=build-fuzz/corpus/$target
  crashes=build-fuzz/crashes/$target
  mkdir -p "$corpus" "$crashes"
  echo "== $target: ${seconds}s"
  # The engine logs every refused input on stderr: -close_fd_mask=2 keeps that out of the
  # way (the fuzzer's lines and the sanitizers' reports still come through). No input of
  # a few kilobytes has a reason to allocate 64 MB at once.
  set +e
  build-fuzz/bin/"$target" -max_total_time="$seconds" -malloc_limit_mb=64 -close_fd_mask=2 \
    -artifact_prefix="$crashes/" "$corpus" "$seeds" 2>&1 | grep -v -E '^#[0-9]+|NEW_FUNC'
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    # The failing input once more with everything it prints, the engine's log included.
    last=$(ls -t "$crashes"/* 2>/dev/null | head -1)
    if [ -n "$last" ]; then
      echo "== $target: $last once more"
      mkdir -p build-fuzz/again
      build-fuzz/bin/"$target" -malloc_limit_mb=64 -artifact_prefix=build-fuzz/again/ "$last" 2>&1 |
        grep -v '^INFO' | head -40 || true
    fi
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in build-fuzz/crashes/)"
  exit 1
fi
echo "fuzzing: no faults in ${seconds}s per target"
