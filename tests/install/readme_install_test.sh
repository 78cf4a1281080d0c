#!/usr/bin/env bash
# The README's install commands, run as a reader would from a fresh clone:
# in a fresh build folder where ./run.sh built every demonstration program
# (and so not every library), then the libraries-alone commands. Each
# installation must hold every library: a project finding the package
# configures against it (the package's own files check that every library
# it names is there).
# Usage: readme_install_test.sh <source folder> <scratch folder> [compiler launcher]
set -uo pipefail
SRC="$1"
WORK="$2"
LAUNCHER="${3:-}"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

rm -rf "$WORK"
mkdir -p "$WORK"
if [ -n "$LAUNCHER" ]; then export CMAKE_CXX_COMPILER_LAUNCHER="$LAUNCHER"; fi
unset DISPLAY WAYLAND_DISPLAY ZYR_BUILD_DIR
BUILD="$WORK/build"

# The commands of the README's block tagged "<!-- install: <tag>", comments
# dropped, the build folder and the prefix moved into the scratch folder.
commands() {
  awk -v tag="<!-- install: $1" '
    index($0, tag) == 1 { tagged = 1; next }
    tagged && /^```sh/ { inside = 1; next }
    inside && /^```/ { exit }
    inside { sub(/ *#.*/, ""); if ($0 != "") print }' "$SRC/README.md" |
    sed -E "s#(^| )build(-lib)?( |\$)#\\1$BUILD\\3#g; s#/opt/zyrkit#$2#g"
}

# install <tag> <prefix>: runs the block in the source folder, as the README
# shows it, and checks the installation.
install() {
  local tag="$1" prefix="$2" script
  script="$(commands "$tag" "$prefix")"
  if [ "$(grep -c . <<<"$script")" -ne 3 ] || ! grep -q "^cmake --install $BUILD --prefix $prefix\$" <<<"$script"; then
    fail "README block \"$tag\" is not configure, build, install into a build folder: $script"
    return
  fi
  echo "== $tag:"
  echo "$script"
  if ! (cd "$SRC" && bash -e -x -c "$script") >"$WORK/out" 2>&1; then
    fail "README block \"$tag\" failed: $(tail -n 20 "$WORK/out")"
    return
  fi
  [ -e "$prefix/lib/libzyrmolecule.so.0.1.0" ] ||
    [ -n "$(find "$prefix" -name 'libzyrmolecule.so.*' 2>/dev/null)" ] ||
    fail "\"$tag\" installed no chemistry library"
  rm -rf "$WORK/consumer"
  if ! cmake -S "$SRC/tests/install/consumer" -B "$WORK/consumer" -DCMAKE_PREFIX_PATH="$prefix" \
      >"$WORK/out" 2>&1; then
    fail "the package \"$tag\" installed is not found whole: $(tail -n 20 "$WORK/out")"
  fi
}

# ./run.sh for every demonstration program, into the fresh build folder.
for d in "$SRC"/demos/*/; do
  [ -f "$d/main.cpp" ] || continue
  demo="$(basename "$d")"
  if ! (cd "$WORK" && ZYR_BUILD_DIR="$BUILD" "$SRC/run.sh" "$demo" --snapshot "$demo.png") \
      >"$WORK/out" 2>&1; then
    echo "run.sh $demo failed: $(tail -n 20 "$WORK/out")"
    exit 1
  fi
done
# No demonstration program links the chemistry library: a plain
# "cmake --install" of this folder would fail.
if [ -n "$(find "$BUILD" -name 'libzyrmolecule.so*' 2>/dev/null)" ]; then
  fail "the demos built the chemistry library: this test no longer starts where ./run.sh leaves off"
fi

install "after ./run.sh" "$WORK/prefix-all"
install "the libraries alone" "$WORK/prefix-lib"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
