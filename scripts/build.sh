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
# A new folder without sanitizers compiles through ccache, when it is
# installed and no compiler launcher is given (CMAKE_CXX_COMPILER_LAUNCHER),
# into a cache of its own, <build-dir>/.ccache: empty at first, it lets the
# install test's builds of a fresh copy of the sources (tests/install/)
# reuse what this build compiled. Paths are taken relative to the source
# folder and the debug information does not name the build folder, so that
# a copy of the sources compiles to the same objects.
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
  FIRST=()
  if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    if command -v ninja >/dev/null 2>&1; then FIRST+=(-G Ninja); fi
    if [ "$SANITIZE" = OFF ] && [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] &&
       command -v ccache >/dev/null 2>&1; then
      mkdir -p "$BUILD_DIR"
      cache="$(cd "$BUILD_DIR" && pwd)/.ccache"
      FIRST+=("-DCMAKE_CXX_COMPILER_LAUNCHER=$(command -v cmake);-E;env;CCACHE_DIR=$cache;CCACHE_BASEDIR=$PWD;CCACHE_NOHASHDIR=true;CCACHE_DEPEND=true;ccache")
    fi
  fi
  cmake -S . -B "$BUILD_DIR" "${FIRST[@]}" -DZYR_SANITIZE="$SANITIZE" \
    -DZYR_BUILD_BENCH="$BENCH" >/dev/null
fi
TARGETS=()
for t in "$@"; do TARGETS+=(--target "$t"); done
cmake --build "$BUILD_DIR" --parallel "$(nproc)" "${TARGETS[@]}"
