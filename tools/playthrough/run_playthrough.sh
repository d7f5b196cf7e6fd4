#!/bin/sh
# Both scripted runs on one fresh per-user folder, the second finding what the first
# kept. $1: the program; then, optionally, --saves DIR: the per-user files each run left
# are copied to DIR/run1 and DIR/run2 (the fuzz targets' seeds); the rest goes to both
# runs (e.g. --data DIR).
set -e
program=$1
shift
saves=
if [ "$1" = "--saves" ]; then
  saves=$2
  shift 2
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/runtime"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime"
# The GL driver keeps allocations of its own until the process ends.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
keep() {
  [ -n "$saves" ] || return 0
  rm -rf "$saves/$1"
  mkdir -p "$saves/$1"
  cp -R "$home/data/." "$saves/$1/"
}
# Rewriting the pictures fails run 1 on purpose: run 2 still rewrites its own.
"$program" --run 1 "$@" || [ -n "$RESORT_REWRITE_GOLDEN" ] || exit 1
keep run1
"$program" --run 2 "$@"
keep run2
