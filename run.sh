#!/usr/bin/env bash
# Sets up the machine, builds everything and runs one demonstration program.
# Usage: ./run.sh <demo> [arguments...]
# Without a display the demo writes <demo>.png through its --snapshot mode.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
scripts/build.sh build

DEMO="${1:-}"
available=()
if [ -d demos ]; then
  for d in demos/*/; do
    [ -f "$d/main.cpp" ] && available+=("$(basename "$d")")
  done
fi
if [ ${#available[@]} -eq 0 ]; then
  echo "run.sh: everything is built; no demonstration program exists yet."
  exit 0
fi
if [ -z "$DEMO" ]; then
  echo "usage: ./run.sh <demo>   (one of: ${available[*]})"
  exit 2
fi
shift
BIN="build/demos/$DEMO/$DEMO"
if [ ! -x "$BIN" ]; then
  echo "run.sh: no demonstration program '$DEMO' (one of: ${available[*]})"
  exit 2
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  QT_QPA_PLATFORM=offscreen "$BIN" --snapshot "$DEMO.png" "$@"
  echo "run.sh: no display; wrote $DEMO.png"
else
  exec "$BIN" "$@"
fi
