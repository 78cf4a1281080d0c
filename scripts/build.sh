#!/usr/bin/env bash
# Configures and builds ZyrKit into a build folder (default: build/).
# Usage: scripts/build.sh [--sanitize] [--bench] [build-dir] [target ...]
#   --sanitize  AddressSanitizer and UndefinedBehaviorSanitizer
#               (build folder build-sanitize/ unless one is named)
#   --bench     the benchmark programs of bench/ as well (left out otherwise)
#   target ...  only these targets and what they link (default: all)
# CMake runs only when the folder has no configuration yet or one of these
# options differs from it; a later change of the build files makes the build
# tool run it again by itself.
set -euo pipefail
cd "$(dirname "$0")/.."

SANITIZE=OFF
BENCH=OFF
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) SANITIZE=ON ;;
    --bench) BENCH=ON ;;
    -*) echo "build.sh: unknown option \"$1\"" >&2; exit 2 ;;
    *) break ;;
  esac
  shift
done
BUILD_DIR="${1:-build}"
[ $# -gt 0 ] && shift
if [ "$SANITIZE" = ON ] && [ "$BUILD_DIR" = build ]; then BUILD_DIR=build-sanitize; fi

cached() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD_DIR/CMakeCache.txt" 2>/dev/null; }
if [ ! -f "$BUILD_DIR/build.ninja" ] && [ ! -f "$BUILD_DIR/Makefile" ] ||
   [ "$(cached ZYR_SANITIZE)" != "$SANITIZE" ] || [ "$(cached ZYR_BUILD_BENCH)" != "$BENCH" ]; then
  GENERATOR=()
  if command -v ninja >/dev/null 2>&1 && [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    GENERATOR=(-G Ninja)
  fi
  cmake -S . -B "$BUILD_DIR" "${GENERATOR[@]}" -DZYR_SANITIZE="$SANITIZE" \
    -DZYR_BUILD_BENCH="$BENCH" >/dev/null
fi
TARGETS=()
for t in "$@"; do TARGETS+=(--target "$t"); done
cmake --build "$BUILD_DIR" --parallel "$(nproc)" "${TARGETS[@]}"
