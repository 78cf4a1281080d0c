#!/usr/bin/env bash
# Peak memory of a chart filled with a large series and painted twice,
# beside QCustomPlot's, read by /usr/bin/time -v from bench_chart_memory
# (built in BUILD_DIR, default build). Prints, for each program and size,
# the peak resident size, that of the same program with no points, and the
# bytes a point of both the whole peak and the peak over the empty one.
# Usage: bench/chart_peak_memory.sh [N ...]   (default 1000000 10000000)
set -euo pipefail
cd "$(dirname "$0")/.."
BIN="${BUILD_DIR:-build}/bench/bench_chart_memory"
if [ ! -x "$BIN" ]; then
  echo "missing $BIN: cmake --build ${BUILD_DIR:-build} --target bench_chart_memory" >&2
  exit 1
fi
export QT_QPA_PLATFORM=offscreen
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(1000000 10000000)

# Peak resident size in KiB of one run; its own line goes to stderr.
peak() {
  local out
  out=$( { /usr/bin/time -v "$BIN" "$@" >&2; } 2>&1 )
  echo "$out" | grep -v "^\s" | grep -v "Command exited" >&2 || true
  echo "$out" | sed -n 's/^\s*Maximum resident set size (kbytes): //p'
}

printf '| program | style | data | points | peak | empty | bytes a point | over empty |\n'
printf '|---|---|---|---|---|---|---|---|\n'
for prog in kartex qcp; do
  for style in lines plus; do
    base=$(peak "$prog" 0 "$style" walk 2>/dev/null) || continue
    for n in "${SIZES[@]}"; do
      kb=$(peak "$prog" "$n" "$style" walk 2>/dev/null) || continue
      awk -v p="$prog" -v s="$style" -v n="$n" -v kb="$kb" -v b="$base" 'BEGIN {
        printf "| %s | %s | walk | %d | %.0f MB | %.0f MB | %.1f | %.1f |\n",
               p, s, n, kb / 1024, b / 1024, kb * 1024 / n, (kb - b) * 1024 / n }'
    done
  done
done
