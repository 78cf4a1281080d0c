#!/usr/bin/env bash
# Sets up the machine, builds what the tests need and runs every test.
# Usage: ./test.sh [--sanitize] [--bench]   (exit status non-zero on any failure)
#   --sanitize  in a build with AddressSanitizer and UndefinedBehaviorSanitizer
#               (float-cast-overflow included; build-sanitize/)
#   --bench     builds the benchmark programs of bench/ as well; they are not
#               tests and do not run here (bench/README.md tells how)
set -euo pipefail
cd "$(dirname "$0")"

ARGS=()
BUILD_DIR=build
for a in "$@"; do
  case "$a" in
    --sanitize)
      ARGS+=(--sanitize)
      BUILD_DIR=build-sanitize
      # Leaks of the GUI toolkit's own one-time allocations are not ours.
      export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
      export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
      ;;
    --bench) ARGS+=(--bench) ;;
    -h | --help) sed -n '2,7s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) echo "test.sh: unknown option \"$a\" (see ./test.sh --help)" >&2; exit 2 ;;
  esac
done

scripts/install-deps.sh
scripts/build.sh "${ARGS[@]}" "$BUILD_DIR"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 600
