#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test.
# Usage: ./test.sh [--sanitize]   (exit status non-zero on any failure)
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh

ARGS=()
BUILD_DIR=build
if [ "${1:-}" = "--sanitize" ]; then
  ARGS=(--sanitize)
  BUILD_DIR=build-sanitize
  # Leaks of the GUI toolkit's own one-time allocations are not ours.
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi

scripts/build.sh "${ARGS[@]}" "$BUILD_DIR"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 600
