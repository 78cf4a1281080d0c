#!/usr/bin/env bash
# Runs the fuzz targets of fuzz/ side by side.
#
#   scripts/fuzz.sh [seconds] [target ...]
#
# seconds: how long each target runs (default 60); targets: names as in
# fuzz/CMakeLists.txt without "fuzz_" (default: all). Environment:
#   FUZZ_JOBS  targets run at the same time (default 2)
#   FUZZ_RUNS  stop each target after this many executions instead of
#              (or, with seconds, before) the time is up
#   BUILD_DIR  the fuzz build (default build-fuzz), configured with clang
#              and ZYR_FUZZ=ON when missing
# Every target runs under -rss_limit_mb=2048 -timeout=5. New interesting
# inputs go to $BUILD_DIR/corpus/<target> (not committed); crashes, leaks,
# timeouts and out-of-memory inputs to fuzz/found/<target>/, which CTest
# replays once they are committed (each is a bug to fix first). A summary
# with the executions of each target ends the run.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
SECONDS_PER_TARGET=${1:-60}
shift || true
BUILD_DIR=${BUILD_DIR:-build-fuzz}
JOBS=${FUZZ_JOBS:-2}

# The listed targets, and the meshview colour files (built with the demos).
ALL="$(sed -n 's/^  \([a-z0-9_]*\):.*/\1/p' fuzz/CMakeLists.txt) cpc_colors"
TARGETS=${*:-$ALL}

if [ ! -f "$BUILD_DIR/build.ninja" ] && [ ! -f "$BUILD_DIR/Makefile" ]; then
  CXX_FUZZ=${CXX_FUZZ:-$(command -v clang++ || command -v clang++-14)}
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_CXX_COMPILER="$CXX_FUZZ" -DZYR_FUZZ=ON \
    -DZYR_BUILD_TESTS=OFF -DZYR_BUILD_BENCH=OFF -DZYR_BUILD_DEMOS=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$BUILD_DIR" -j "${BUILD_JOBS:-3}" --target $(printf 'fuzz_%s ' $TARGETS)

mkdir -p "$BUILD_DIR/logs"
# A small quarantine and no fill of new blocks: the readers open files with
# 64 KB buffers, and fresh pages for each would cost most of the time.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:max_malloc_fill_size=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/fuzz/lsan.supp}
# The file readers get each input through a scratch file in TMPDIR: in
# memory (/dev/shm) it costs no disk write-back per input.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
run_one() {
  local t=$1
  local work="$BUILD_DIR/corpus/$t" found="$ROOT/fuzz/found/$t"
  mkdir -p "$work" "$found"
  local extra=()
  [ -n "${FUZZ_RUNS:-}" ] && extra+=("-runs=$FUZZ_RUNS")
  # Qt's platform plugin for the image targets; no display needed.
  QT_QPA_PLATFORM=offscreen "$BUILD_DIR/fuzz/fuzz_$t" \
    -rss_limit_mb=2048 -timeout=5 -max_len=4096 -max_total_time="$SECONDS_PER_TARGET" \
    -print_final_stats=1 -artifact_prefix="$found/" "${extra[@]}" \
    "$work" "$ROOT/fuzz/corpus/$t" >"$BUILD_DIR/logs/$t.log" 2>&1
  local rc=$?
  rmdir "$found" 2>/dev/null || true # kept only when something was found
  return $rc
}

status=0
running=0
for t in $TARGETS; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done

printf '%-16s %12s %8s %s\n' target executions "exec/s" result
for t in $TARGETS; do
  log="$BUILD_DIR/logs/$t.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  result=ok
  grep -qE '^==[0-9]+==ERROR|^SUMMARY: |ERROR: libFuzzer' "$log" && result="FINDING (see $log)"
  printf '%-16s %12s %8s %s\n' "$t" "${runs:-?}" "${speed:-?}" "$result"
done
exit $status
