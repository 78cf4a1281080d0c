#!/usr/bin/env bash
# Configures and builds ZyrKit into a build folder (default: build/).
# Usage: scripts/build.sh [--sanitize] [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."

SANITIZE=OFF
if [ "${1:-}" = "--sanitize" ]; then SANITIZE=ON; shift; fi
BUILD_DIR="${1:-build}"
if [ "$SANITIZE" = ON ] && [ "$BUILD_DIR" = build ]; then BUILD_DIR=build-sanitize; fi

GENERATOR=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$BUILD_DIR/Makefile" ]; then GENERATOR=(-G Ninja); fi

cmake -S . -B "$BUILD_DIR" "${GENERATOR[@]}" -DZYR_SANITIZE="$SANITIZE" >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
