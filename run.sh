#!/usr/bin/env bash
# Builds one demonstration program (only it and the libraries it links) and
# runs it. ./run.sh --help tells more.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
BUILD_DIR="${ZYR_BUILD_DIR:-$ROOT/build}"

DEMOS=()
for d in "$ROOT"/demos/*/; do
  [ -f "$d/main.cpp" ] && DEMOS+=("$(basename "$d")")
done

# The demo's first sentence of the comment that opens its main.cpp.
summary() {
  sed -n '/^\/\//!q; s|^// *||p' "$ROOT/demos/$1/main.cpp" | tr '\n' ' ' |
    sed -e "s|^$1: *||" -e 's|\. .*|.|' -e 's| *$||'
}

usage() {
  cat <<USAGE
usage: ./run.sh <demo> [--snapshot FILE] [options of the demo]
Installs what is missing, builds the demonstration program (only it and what
it links) and runs it. Without a display, or with --snapshot, the program
writes a picture of its window instead: FILE (its extension chooses PNG,
JPEG or BMP: .png, .jpg/.jpeg, .bmp), else <demo>.png; names are relative
to the current folder. "./run.sh <demo> --help" lists the program's options.
The build folder is \$ZYR_BUILD_DIR, else build/ beside run.sh.
Demonstration programs:
USAGE
  for d in "${DEMOS[@]}"; do printf '  %-13s %s\n' "$d" "$(summary "$d")"; done
}

case "${1:-}" in
  "") usage >&2; exit 2 ;;
  -h | --help) usage; exit 0 ;;
  -*) echo "run.sh: unknown option \"$1\"" >&2; usage >&2; exit 2 ;;
esac
DEMO="$1"
shift
found=no
for d in "${DEMOS[@]}"; do [ "$d" = "$DEMO" ] && found=yes; done
if [ "$found" = no ]; then
  echo "run.sh: no demonstration program \"$DEMO\"" >&2
  usage >&2
  exit 2
fi

# The snapshot the arguments ask for (the last one counts), and whether the
# program is only asked for its usage.
# A --snapshot without a name is left for the program to refuse.
SNAPSHOT=""
ASKED=no
HELP=no
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --snapshot) ASKED=yes; SNAPSHOT="${args[i + 1]:-}"; i=$((i + 1)) ;;
    --snapshot=*) ASKED=yes; SNAPSHOT="${args[i]#--snapshot=}" ;;
    -h | --help) HELP=yes ;;
  esac
done
if [ "$ASKED" = no ] && [ "$HELP" = no ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  SNAPSHOT="$DEMO.png"
  set -- "$@" --snapshot "$SNAPSHOT"
fi

"$ROOT/scripts/install-deps.sh"
if [ -f "$BUILD_DIR/CMakeCache.txt" ]; then
  # The build tool runs CMake again by itself when a build file changed.
  # Its lines for a build with nothing to do (the check of the source
  # folders, "no work to do") are left out: an up-to-date program just
  # starts.
  cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target "$DEMO" |
    { grep --line-buffered -v -x -e '\[0/[0-9]*\] Re-checking globbed directories\.\.\.' \
        -e 'ninja: no work to do\.' || true; }
else
  "$ROOT/scripts/build.sh" "$BUILD_DIR" "$DEMO"
fi

"$BUILD_DIR/demos/$DEMO/$DEMO" "$@" && rc=0 || rc=$?
if [ $rc -eq 0 ] && [ -n "$SNAPSHOT" ] && [ "$HELP" = no ]; then
  echo "run.sh: wrote $SNAPSHOT"
fi
exit $rc
