#!/usr/bin/env bash
# Makes the README's pictures of the demonstration programs again: builds
# the eleven programs and has each write its window through --snapshot into
# docs/screenshots/<demo>.png (no display needed).
# Usage: scripts/snapshots.sh [build-dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build}"

DEMOS=()
for d in demos/*/; do
  [ -f "$d/main.cpp" ] && DEMOS+=("$(basename "$d")")
done
scripts/install-deps.sh
if [ -f "$BUILD_DIR/CMakeCache.txt" ]; then
  TARGETS=()
  for d in "${DEMOS[@]}"; do TARGETS+=(--target "$d"); done
  cmake --build "$BUILD_DIR" --parallel "$(nproc)" "${TARGETS[@]}"
else
  scripts/build.sh "$BUILD_DIR" "${DEMOS[@]}"
fi
mkdir -p docs/screenshots
for d in "${DEMOS[@]}"; do
  QT_QPA_PLATFORM=offscreen "$BUILD_DIR/demos/$d/$d" --snapshot "docs/screenshots/$d.png"
  echo "snapshots.sh: wrote docs/screenshots/$d.png"
done
