#!/usr/bin/env bash
# run.sh's command line and a demonstration program's own.
# Usage: run_sh_test.sh <source folder> <build folder> <a demo program>
# (the demo is rowsheet: run.sh is asked for it by that name).
set -uo pipefail
SRC="$1"
BUILD="$2"
DEMO_BIN="$3"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1
unset DISPLAY WAYLAND_DISPLAY

# Runs a command, keeping its exit status, standard output and error.
run() {
  "$@" >"$WORK/out" 2>"$WORK/err"
  rc=$?
}
expect_rc() { [ "$rc" -eq "$1" ] || fail "$2: exit status $rc, not $1; $(cat "$WORK/err")"; }
expect_in() { grep -qF -- "$2" "$WORK/$1" || fail "$3: \"$2\" not in its $1: $(cat "$WORK/$1")"; }

# The kind of picture a file holds, by its first bytes.
kind() {
  case "$(head -c 4 "$1" | od -An -tx1 | tr -d ' \n')" in
    89504e47) echo png ;;
    ffd8ff*) echo jpeg ;;
    424d*) echo bmp ;;
    *) echo other ;;
  esac
}

# ---- run.sh without a demo, with an unknown one, with --help: the list of
# demos, and nothing built (the build folder named is never made) ----
NOBUILD="$WORK/no-build"
for args in "" "nosuchdemo" "--bogus" "--help"; do
  # shellcheck disable=SC2086
  run env ZYR_BUILD_DIR="$NOBUILD" "$SRC/run.sh" $args
  what="run.sh ${args:-(no argument)}"
  if [ "$args" = --help ]; then
    expect_rc 0 "$what"
    expect_in out "rowsheet" "$what"
    expect_in out "isoline" "$what"
  else
    expect_rc 2 "$what"
    expect_in err "rowsheet" "$what"
    expect_in err "isoline" "$what"
  fi
  [ ! -e "$NOBUILD" ] || fail "$what built something"
done
run env ZYR_BUILD_DIR="$NOBUILD" "$SRC/run.sh" nosuchdemo
expect_in err 'no demonstration program "nosuchdemo"' "run.sh nosuchdemo"
run env ZYR_BUILD_DIR="$NOBUILD" "$SRC/run.sh" --bogus
expect_in err 'unknown option "--bogus"' "run.sh --bogus"

# ---- the program's command line ----
run "$DEMO_BIN" --help
expect_rc 0 "--help"
expect_in out "--snapshot FILE" "--help"
for bad in "--bogus" "-x" "stray"; do
  run "$DEMO_BIN" --snapshot "$WORK/never.png" "$bad"
  expect_rc 1 "$bad"
  expect_in err "\"$bad\"" "$bad"
  [ ! -e "$WORK/never.png" ] || fail "$bad: a snapshot was written all the same"
done
# Started outside a login session, the program still says nothing about
# the runtime folder the session did not give.
run env -u XDG_RUNTIME_DIR "$DEMO_BIN" --snapshot "$WORK/quiet.png"
expect_rc 0 "a snapshot without XDG_RUNTIME_DIR"
[ ! -s "$WORK/err" ] || fail "a snapshot without XDG_RUNTIME_DIR printed: $(cat "$WORK/err")"
# Every message the program gives starts with its name.
PROG="$(basename "$DEMO_BIN")"
for bare in "--snapshot" "--snapshot="; do
  run "$DEMO_BIN" "$bare"
  expect_rc 1 "$bare without a name"
  expect_in err "$PROG: --snapshot needs a file name" "$bare without a name"
done

# The snapshot's format follows the extension, in any letter case.
for case in shot.png:png shot.PNG:png shot.jpg:jpeg shot.JPEG:jpeg shot.jpeg:jpeg shot.bmp:bmp \
            --snapshot=eq.Bmp:bmp; do
  name="${case%:*}"
  want="${case##*:}"
  if [ "${name#--snapshot=}" != "$name" ]; then
    run "$DEMO_BIN" "$name"
    name="${name#--snapshot=}"
  else
    run "$DEMO_BIN" --snapshot "$name"
  fi
  expect_rc 0 "snapshot $name"
  [ "$(kind "$name")" = "$want" ] || fail "snapshot $name holds $(kind "$name"), not $want"
done
# Any other name is refused before anything is drawn, and an earlier file
# of that name stays as it was.
echo "earlier" > kept.gif
for name in kept.gif shot.tiff shot noext. "dir.png/shot"; do
  run "$DEMO_BIN" --snapshot "$name"
  expect_rc 1 "snapshot $name"
  expect_in err "$PROG: Cannot create file \"$name\"" "snapshot $name"
done
[ "$(cat kept.gif)" = earlier ] || fail "a refused snapshot changed the earlier file"
# A folder that does not exist: an error, not a success.
run "$DEMO_BIN" --snapshot "$WORK/missing/shot.png"
expect_rc 1 "snapshot into a missing folder"
expect_in err "$PROG: Cannot create file \"$WORK/missing/shot.png\"" "snapshot into a missing folder"
[ ! -e "$WORK/missing" ] || fail "a snapshot into a missing folder made the folder"

# ---- run.sh with a build: the file lands in the caller's folder and is
# named as written ----
mkdir -p "$WORK/caller/sub"
cd "$WORK/caller" || exit 1
run env ZYR_BUILD_DIR="$BUILD" "$SRC/run.sh" rowsheet --snapshot sub/other.jpg
expect_rc 0 "run.sh rowsheet --snapshot sub/other.jpg"
expect_in out "run.sh: wrote sub/other.jpg" "run.sh rowsheet --snapshot sub/other.jpg"
[ "$(kind sub/other.jpg)" = jpeg ] || fail "run.sh --snapshot sub/other.jpg wrote $(kind sub/other.jpg)"
[ ! -e "$SRC/sub/other.jpg" ] || fail "run.sh wrote into the checkout"
run env ZYR_BUILD_DIR="$BUILD" "$SRC/run.sh" rowsheet
expect_rc 0 "run.sh rowsheet without a display"
expect_in out "run.sh: wrote rowsheet.png" "run.sh rowsheet without a display"
[ "$(kind rowsheet.png)" = png ] || fail "run.sh rowsheet wrote $(kind rowsheet.png)"
# With the program up to date, the build tool says nothing (a Ninja build
# folder; Make's own messages are left as they are).
if [ -f "$BUILD/build.ninja" ]; then
  [ "$(cat "$WORK/out")" = "run.sh: wrote rowsheet.png" ] ||
    fail "run.sh rowsheet printed more than the file it wrote: $(cat "$WORK/out")"
  [ ! -s "$WORK/err" ] || fail "run.sh rowsheet printed errors: $(cat "$WORK/err")"
fi
run env ZYR_BUILD_DIR="$BUILD" "$SRC/run.sh" rowsheet --snapshot=x.gif
expect_rc 1 "run.sh rowsheet --snapshot=x.gif"
grep -q "wrote" "$WORK/out" && fail "run.sh reported a refused snapshot as written"
# --snapshot without a name, with no display: the program's own refusal,
# not a name run.sh made up. Into a missing folder: the program's message.
for args in "--snapshot" "--snapshot=" "--snapshot sub/none/x.png"; do
  # shellcheck disable=SC2086
  run env ZYR_BUILD_DIR="$BUILD" "$SRC/run.sh" rowsheet $args
  expect_rc 1 "run.sh rowsheet $args"
  grep -q "wrote" "$WORK/out" && fail "run.sh rowsheet $args reported a snapshot as written"
  if [ "$args" = "--snapshot sub/none/x.png" ]; then
    expect_in err 'rowsheet: Cannot create file "sub/none/x.png"' "run.sh rowsheet $args"
  else
    expect_in err "rowsheet: --snapshot needs a file name" "run.sh rowsheet $args"
  fi
  grep -q -- 'file "--snapshot"' "$WORK/err" && fail "run.sh rowsheet $args took --snapshot for a file name"
done

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
