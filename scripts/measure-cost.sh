#!/usr/bin/env bash
# Measures what a fresh clone costs: the first ./run.sh rowsheet, then what
# ./test.sh builds after it and its tests. The clone (of the commit checked
# out here; uncommitted changes are not in it) goes to a scratch folder and
# is built there without the caller's compiler cache: only with the one
# scripts/build.sh gives the build folder (build/.ccache, empty at first),
# as on a fresh clone. Prints a Markdown block to paste over the one in
# README.md ("What it costs").
# Usage: scripts/measure-cost.sh [--cores N] [--keep]
#   --cores N  run on the first N processors only (taskset); default: all
#   --keep     leave the scratch folder (named at the end) in place
# Takes as long as the build and the tests do (the README's block tells
# how long it took last).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

CORES=""
KEEP=no
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) CORES="${2:?--cores needs a number}"; shift ;;
    --keep) KEEP=yes ;;
    -h | --help) sed -n '2,13s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) echo "measure-cost.sh: unknown option \"$1\"" >&2; exit 2 ;;
  esac
  shift
done

# No compiler cache of the caller's, whatever the caller's shell sets.
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER ZYR_BUILD_DIR
for v in $(compgen -e | grep '^CCACHE_' || true); do unset "$v"; done
unset DISPLAY WAYLAND_DISPLAY

PIN=()
if [ -n "$CORES" ]; then
  PIN=(taskset -c "0-$((CORES - 1))")
fi

WORK="$(mktemp -d "${TMPDIR:-/tmp}/zyrkit-cost.XXXXXX")"
cleanup() {
  [ -n "${SAMPLER:-}" ] && kill "$SAMPLER" 2>/dev/null
  if [ "$KEEP" = no ]; then rm -rf "$WORK"; fi
}
trap cleanup EXIT

COMMIT="$(git -C "$ROOT" rev-parse HEAD)"
git clone --quiet --no-checkout "$ROOT" "$WORK/zyrkit"
git -C "$WORK/zyrkit" checkout --quiet --detach "$COMMIT"
cd "$WORK/zyrkit"
"$ROOT/scripts/install-deps.sh"

# The 1-minute load average every 15 seconds while the steps run (it
# counts this build's own jobs too).
loadavg() { cut -d' ' -f1 /proc/loadavg; }
LOAD_BEFORE="$(loadavg)"
(while loadavg; do sleep 15; done) >"$WORK/load" &
SAMPLER=$!

# step <name> <command...>: runs the command, keeping its output in
# $WORK/<name>.log and wall, user and system seconds in $WORK/<name>.time.
# A failing build stops the measurement; failing tests are counted.
step() {
  local name="$1"
  shift
  echo "measure-cost: $name: $*" >&2
  if ! /usr/bin/time -f '%e %U %S' -o "$WORK/$name.time" "${PIN[@]}" "$@" \
      >"$WORK/$name.log" 2>&1; then
    echo "measure-cost: \"$*\" failed; the end of its output:" >&2
    tail -n 30 "$WORK/$name.log" >&2
    if [ "$name" != test ]; then exit 1; fi
  fi
}
# Build steps: the lines the build tool numbers ("[12/142] Building ...").
steps() { grep -cE '^\[ *[1-9][0-9]*/[0-9]+\]' "$WORK/$1.log" || true; }
cpu_min() { awk '{ printf "%.1f", ($2 + $3) / 60 }' "$WORK/$1.time"; }
wall() { awk '{ s = int($1 + 0.5); printf "%d:%02d", s / 60, s % 60 }' "$WORK/$1.time"; }

step run ./run.sh rowsheet --snapshot "$WORK/rowsheet.png"
step build scripts/build.sh build
step test ./test.sh
kill "$SAMPLER" 2>/dev/null || true
SAMPLER=""

TESTS="$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$WORK/test.log" | tail -n 1)"
FAILED="$(sed -n 's/.*, \([0-9]*\) tests failed out of.*/\1/p' "$WORK/test.log" | tail -n 1)"
if [ -n "$FAILED" ] && [ "$FAILED" != 0 ]; then TESTS="$TESTS ($FAILED failed)"; fi
SIZE_MB="$(du -sm build | cut -f1)"
LOAD_MEAN="$(awk '{ s += $1; n++ } END { if (n) printf "%.1f", s / n; else print "?" }' "$WORK/load")"
CPUS="$(nproc)"
[ -n "$CORES" ] && CPUS="$CORES of $(nproc --all)"
COMPILER="$(c++ --version | head -n 1)"
ALL_CPU="$(cat "$WORK"/{run,build,test}.time | awk '{ c += $2 + $3 } END { printf "%.1f", c / 60 }')"
ALL_WALL="$(cat "$WORK"/{run,build,test}.time |
  awk '{ w += $1 } END { s = int(w + 0.5); printf "%d:%02d", s / 60, s % 60 }')"

cat <<EOF
<!-- cost: made by scripts/measure-cost.sh; paste its output over this block -->
Measured $(date -u '+%Y-%m-%d %H:%M UTC') on commit ${COMMIT:0:10}: a fresh clone,
no compiler cache but the build folder's own (empty at first),
$COMPILER, Ninja, RelWithDebInfo; $CPUS processors,
1-minute load average $LOAD_BEFORE before the build and $LOAD_MEAN on average
while it ran (its own jobs included). CPU-minutes are the user and system
time of the build; wall times depend on the load.

| step | build steps | CPU-minutes | wall time | tests |
|---|--:|--:|--:|--:|
| first \`./run.sh rowsheet\` | $(steps run) | $(cpu_min run) | $(wall run) | |
| \`./test.sh\` after it: the build | $(steps build) | $(cpu_min build) | $(wall build) | |
| \`./test.sh\`: the tests | $(steps test) | $(cpu_min test) | $(wall test) | $TESTS |
| all of it: a fresh clone to tested | $(($(steps run) + $(steps build) + $(steps test))) | $ALL_CPU | $ALL_WALL | $TESTS |

\`build/\` then takes $SIZE_MB MB.
<!-- /cost -->
EOF
if [ "$KEEP" = yes ]; then echo "measure-cost: the clone stays in $WORK" >&2; fi
