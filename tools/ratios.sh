#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench), runs each pinned to one core and prints a
# table: every ratio with the middle half of its rounds' ratios beside its goal, marked met,
# over or undecided as bench/BenchTiming.h judged it against bench/goals. Exits non-zero
# unless every ratio with a goal is met and every benchmark ran (a ratio undecided after
# its extra rounds is not met; a benchmark fails when its sides disagree). Not part of CI:
# timing on a shared machine is noise. Run it on a quiet machine before ending a change to a
# hot path.
#   tools/ratios.sh [bench_NAME ...]     (all benchmarks by default)
#   RESORT_BENCH_CORE=N                  the core to pin to (default: the last one)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
core=${RESORT_BENCH_CORE:-$(($(nproc) - 1))}
benchmarks=("$@")
if [ ${#benchmarks[@]} -eq 0 ]; then
  for source in bench/bench_*.cpp; do
    benchmarks+=("$(basename "$source" .cpp)")
  done
fi
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DRESORT_TESTS=OFF -DRESORT_BENCHMARKS=ON >/dev/null
cmake --build build-bench -j"${RESORT_BENCH_JOBS:-4}" --target "${benchmarks[@]}" >/dev/null
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
failed=()
for name in "${benchmarks[@]}"; do
  # The game's start-up benchmarks start from its content folder.
  folder=$root
  case $name in bench_flow | bench_playthrough) folder=$root/content ;; esac
  echo "== $name on core $core" >&2
  if ! (cd "$folder" && taskset -c "$core" "$root/build-bench/bin/$name") >"$logs/$name.out" 2>"$logs/$name.err"; then
    # A ratio not met fails its benchmark too; the table shows it.
    grep -qE ' (over|undecided)$' "$logs/$name.out" || failed+=("$name")
  fi
done
status=0
printf '%-24s %9s  %-19s %7s  %s\n' ratio median "middle half" goal verdict
# "ratio NAME MEDIAN spread LOW-HIGH (S %) goal G VERDICT" or "... (S %) no goal"
while read -r _ name median _ spread share _ rest; do
  goal=-
  verdict=$rest
  if [ "${rest%% *}" = goal ]; then
    goal=$(echo "$rest" | cut -d' ' -f2)
    verdict=$(echo "$rest" | cut -d' ' -f3-)
  fi
  case $verdict in
    over) status=1 ;;
    undecided)
      status=1
      verdict="undecided: not met"
      ;;
  esac
  printf '%-24s %9s  %-19s %7s  %s\n' "$name" "$median" "$spread $share %)" "$goal" "$verdict"
done < <(cat "$logs"/*.out | grep '^ratio ')
# Goals no benchmark printed a ratio for, when every benchmark ran.
[ $# -gt 0 ] || while read -r name goal; do
  grep -q "^ratio $name " "$logs"/*.out || printf '%-24s %9s  %-19s %7s  %s\n' "$name" - - "$goal" "not measured"
done < <(sed 's/#.*//' bench/goals | grep -v '^[[:space:]]*$')
for name in "${failed[@]}"; do
  status=1
  echo "$name failed:" >&2
  cat "$logs/$name.err" >&2
done
exit $status
