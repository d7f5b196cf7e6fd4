#!/usr/bin/env bash
# Builds the libFuzzer targets (one program, fuzz_run, that runs the target it is given by
# name) in the tests' build (tools/configure_checks.sh) and runs each for the given number
# of seconds (default 60), as many side by side as there are cores
# (FUZZ_JOBS), from seeds written by the engine's own writers and the players' files the
# playthrough test left. Inputs that fail are kept in build-test/fuzzing/crashes/<target>/;
# the exit code is non-zero when any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${FUZZ_JOBS:-$(nproc)}
bash tools/setup.sh
bash tools/configure_checks.sh
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake --build build-test -j"$(nproc)" --target fuzz_all
work=build-test/fuzzing
rm -rf "$work/seeds" "$work/logs"
mkdir -p "$work/logs"
# The players' files the playthrough test left (tools/test.sh runs it first) join the seeds.
build-test/bin/fuzz_write_seeds "$work/seeds" build-test/playthrough_saves

# The seconds one input may take: a script is held to its budget (a few tenths of a
# second of processor time per call), so one that runs longer is a fault, with a wide
# margin for a busy machine. Other targets keep libFuzzer's own limit.
input_seconds() {
  case $1 in
    fuzz_script) echo 10 ;;
    *) echo 1200 ;;
  esac
}
export -f input_seconds

# One target: its run goes to its own log; the failing input is run once more with
# everything it prints, the engine's log included.
fuzz_one() {
  local target=$1 seconds=$2 work=$3
  local corpus=$work/corpus/$target crashes=$work/crashes/$target log=$work/logs/$target.log
  local timeout
  timeout=$(input_seconds "$target")
  mkdir -p "$corpus" "$crashes"
  # The engine logs every refused input on stderr: -close_fd_mask=2 keeps that out of the
  # way (the fuzzer's lines and the sanitizers' reports still come through). No input of
  # a few kilobytes has a reason to allocate 64 MB at once.
  # A target's dictionary, where it has one, gives the mutations its input's words.
  local dictionary=()
  [ -f "fuzz/$target.dict" ] && dictionary=(-dict="fuzz/$target.dict")
  if ASAN_OPTIONS=detect_leaks=1 build-test/bin/fuzz_run "$target" -max_total_time="$seconds" -timeout="$timeout" \
      -malloc_limit_mb=64 -close_fd_mask=2 "${dictionary[@]}" -artifact_prefix="$crashes/" "$corpus" \
      "$work/seeds/$target" >"$log" 2>&1; then
    echo "== $target: no faults in ${seconds}s"
    touch "$log.passed"
    return 0
  fi
  {
    echo "== $target: FAILED"
    grep -v -E '^#[0-9]+|NEW_FUNC|^INFO' "$log" | tail -60
    local last
    last=$(ls -t "$crashes"/* 2>/dev/null | head -1)
    if [ -n "$last" ]; then
      echo "== $target: $last once more"
      mkdir -p "$work/again"
      build-test/bin/fuzz_run "$target" -timeout="$timeout" -malloc_limit_mb=64 -artifact_prefix="$work/again/" \
        "$last" 2>&1 |
        grep -v '^INFO' | head -40 || true
    fi
  } >"$log.report"
  cat "$log.report"
  return 1
}
export -f fuzz_one

# Every target the program holds runs, each on its seeds: a target without seeds fails.
targets=$(build-test/bin/fuzz_run 2>/dev/null || true)
if [ -z "$targets" ]; then
  echo "fuzz_run names no targets"
  exit 1
fi
# A target passed only when its run said so: one whose shell died before it could tell
# (the OOM killer, a signal that stops xargs with the rest unstarted) failed.
xargs_status=0
echo "$targets" | xargs -P "$jobs" -I{} bash -c 'fuzz_one "$@"' _ {} "$seconds" "$work" || xargs_status=$?
failed=()
for target in $targets; do
  log=$work/logs/$target.log
  [ -e "$log.passed" ] && continue
  failed+=("$target")
  [ -e "$log.report" ] || echo "== $target: ended without its report (killed, or never started)"
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing failed in: ${failed[*]} (inputs in $work/crashes/)"
  exit 1
fi
if [ "$xargs_status" -ne 0 ]; then
  echo "fuzzing: xargs ended with $xargs_status though every target passed"
  exit 1
fi
echo "fuzzing: no faults in ${seconds}s per target"
