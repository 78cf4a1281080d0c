#!/usr/bin/env bash
# The README's install commands, run as a reader runs them on a fresh clone:
# in a copy of the sources without any build folder, each block as it
# stands (its own build folder), only the prefix
# /opt/zyrkit moved into the scratch folder. First ./run.sh with one
# demonstration program, then the block "after ./run.sh" in the build/ it
# made (which then lacks libraries); then the libraries alone in build-lib/;
# then that folder installed under the prefix /usr, where Qt Designer must
# find the plugin by itself. Each installation must hold every library: a
# project finding the package configures against it (the package's own
# files check that every library it names is there).
# The environment chooses what the README leaves open: the generator
# (CMAKE_GENERATOR) and the build type (CMAKE_BUILD_TYPE), unless the caller
# sets them. When the test run's own build folder compiles through a
# compiler cache (scripts/build.sh gives a new folder one of its own), these
# builds use that cache with that folder's generator and build type: a
# source the test run compiled is then not compiled again, and the README's
# commands build what a reader's build does. Without a cache: CMake's
# default generator and the build type None (no optimisation and no debug
# information, which compiles in a third of the time and proves the same).
# Usage: readme_install_test.sh <source folder> <scratch folder> [build folder of the test run]
set -uo pipefail
SRC="$1"
WORK="$2"
MAIN_BUILD="${3:-}"
DEMO=twinpane # links the fewest libraries
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

rm -rf "$WORK"
mkdir -p "$WORK"
cached() { sed -n "s/^$1:[A-Z]*=//p" "$MAIN_BUILD/CMakeCache.txt" 2>/dev/null; }
LAUNCHER="$(cached CMAKE_CXX_COMPILER_LAUNCHER)"
if [ -n "$LAUNCHER" ]; then
  export CMAKE_CXX_COMPILER_LAUNCHER="$LAUNCHER"
  # For a ccache of the caller's: paths relative to the sources, and debug
  # information that does not name the folder compiled in (these builds
  # are thrown away), so that the copy's objects are the test build's.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$SRC}" CCACHE_NOHASHDIR=true
  # A sanitized build's objects are not what these builds compile.
  if [ "$(cached ZYR_SANITIZE)" != ON ]; then
    export CMAKE_GENERATOR="${CMAKE_GENERATOR:-$(cached CMAKE_GENERATOR)}"
    export CMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-$(cached CMAKE_BUILD_TYPE)}"
  fi
fi
export CMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-None}"
unset DISPLAY WAYLAND_DISPLAY ZYR_BUILD_DIR MAKEFLAGS

# The fresh clone: the files git knows (committed or not, ignored ones
# left out), or every file but the build folders when this is no checkout.
CLONE="$WORK/clone"
mkdir -p "$CLONE"
if git -C "$SRC" rev-parse --show-toplevel >/dev/null 2>&1; then
  (cd "$SRC" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    tar --null -T - -cf -) | tar -xf - -C "$CLONE"
else
  tar -C "$SRC" --exclude='./build*' -cf - . | tar -xf - -C "$CLONE"
fi

# The commands of the README's block tagged "<!-- install: <tag>", comments
# dropped, the prefix /opt/zyrkit replaced by the second argument.
commands() {
  awk -v tag="<!-- install: $1" '
    index($0, tag) == 1 { tagged = 1; next }
    tagged && /^```sh/ { inside = 1; next }
    inside && /^```/ { exit }
    inside { sub(/ +#.*/, ""); if ($0 != "") print }' "$CLONE/README.md" |
    sed "s#/opt/zyrkit#$2#g"
}

# install <tag> <build folder> <prefix>: runs the block in the clone as the
# README shows it and checks the installation.
install() {
  local tag="$1" build="$2" prefix="$3" script
  script="$(commands "$tag" "$prefix")"
  if [ "$(grep -c . <<<"$script")" -ne 3 ] ||
     ! grep -q "^cmake -S \. -B $build\( \|\$\)" <<<"$script" ||
     ! grep -q "^cmake --install $build --prefix $prefix\$" <<<"$script"; then
    fail "README block \"$tag\" is not configure, build, install into $build/: $script"
    return
  fi
  # Without a number, "--parallel" (and "-j") let Make start a compiler for
  # every source at once; Ninja bounds itself.
  if grep -q -- '-G *Ninja' <<<"$script"; then
    :
  elif ! grep -qE -- '^cmake --build .*(--parallel|-j) +("\$\(nproc\)"|\$\(nproc\)|[1-9][0-9]*)( |$)' <<<"$script"; then
    fail "README block \"$tag\" builds without a bounded number of jobs: $script"
  fi
  echo "== $tag:"
  echo "$script"
  if ! (cd "$CLONE" && bash -e -x -c "$script") >"$WORK/out" 2>&1; then
    fail "README block \"$tag\" failed: $(tail -n 20 "$WORK/out")"
    return
  fi
  if grep -q 'warning:' "$WORK/out"; then
    fail "README block \"$tag\" compiles with warnings: $(grep -m 5 'warning:' "$WORK/out")"
  fi
  [ -n "$(find "$prefix" -name 'libzyrmolecule.so.*' 2>/dev/null)" ] ||
    fail "\"$tag\" installed no chemistry library"
  rm -rf "$WORK/consumer"
  if ! cmake -S "$CLONE/tests/install/consumer" -B "$WORK/consumer" -DCMAKE_PREFIX_PATH="$prefix" \
      >"$WORK/out" 2>&1; then
    fail "the package \"$tag\" installed is not found whole: $(tail -n 20 "$WORK/out")"
  fi
}

# ./run.sh with one demonstration program, from a folder of the reader's.
mkdir -p "$WORK/pictures"
if ! (cd "$WORK/pictures" && "$CLONE/run.sh" "$DEMO" --snapshot "$DEMO.png") >"$WORK/out" 2>&1; then
  echo "run.sh $DEMO failed: $(tail -n 20 "$WORK/out")"
  exit 1
fi
# No demonstration program links the chemistry library: a plain
# "cmake --install" of this folder would fail.
if [ -n "$(find "$CLONE/build" -name 'libzyrmolecule.so*' 2>/dev/null)" ]; then
  fail "./run.sh $DEMO built the chemistry library: this test no longer starts where ./run.sh leaves off"
fi
install "after ./run.sh" build "$WORK/prefix-all"
install "the libraries alone" build-lib "$WORK/prefix-lib"

# usr_layout <folder that holds what the install wrote into /usr>: the
# README's layout under /usr: the libraries and the CMake package in lib/,
# the headers in include/zyrkit/.
usr_layout() {
  local f
  for f in "lib/cmake/ZyrKit/ZyrKitConfig.cmake" "include/zyrkit/charting/ZYR_kartex.h"; do
    [ -f "$1/$f" ] || fail "the install under /usr wrote no /usr/$f: $(cd "$1" && find . -name 'ZyrKitConfig.cmake')"
  done
  [ -n "$(find "$1/lib" -maxdepth 1 -name 'libzyrcore.so.*' 2>/dev/null)" ] ||
    fail "the install under /usr put the libraries elsewhere than /usr/lib: $(cd "$1" && find . -name 'libzyrcore.so*')"
}

# The same folder installed under Qt's own prefix (/usr), the way the README
# says, in a private mount namespace whose /usr is a writable overlay of the
# real one (nothing reaches the machine's /usr); Qt Designer, started
# there, must load the plugin from its own search path.
if [ "$failures" -eq 0 ] && [ -f "$CLONE/build-lib/designer/cmake_install.cmake" ] &&
   [ -n "$(find "$CLONE/build-lib/designer" -maxdepth 1 -name 'libzyrdesigner.so' 2>/dev/null)" ]; then
  DESIGNER="$(find /usr/lib/qt6/bin /usr/lib/x86_64-linux-gnu/qt6/bin -maxdepth 1 -name designer 2>/dev/null | head -n 1)"
  QTPATHS="$(command -v qtpaths6 || command -v qtpaths || true)"
  mkdir -p "$WORK/usr-upper" "$WORK/usr-work" "$WORK/home"
  cat >"$WORK/in-namespace.sh" <<'SCRIPT'
set -u
mount -t overlay overlay -o "lowerdir=/usr,upperdir=$WORK/usr-upper,workdir=$WORK/usr-work" /usr ||
  exit 1
touch "$WORK/private-usr"
cd "$CLONE" && cmake --install build-lib --prefix /usr >"$WORK/usr-install.log" 2>&1 || exit 1
[ -n "$DESIGNER" ] || exit 0
HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home" QT_QPA_PLATFORM=offscreen QT_DEBUG_PLUGINS=1 \
  QT_PLUGIN_PATH= "$DESIGNER" >"$WORK/designer.log" 2>&1 &
pid=$!
for _ in $(seq 1 240); do
  grep -q 'libzyrdesigner\.so" loaded library' "$WORK/designer.log" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
SCRIPT
  NS=(unshare -m)
  [ "$(id -u)" -eq 0 ] || NS=(unshare -r -m)
  WORK="$WORK" CLONE="$CLONE" DESIGNER="$DESIGNER" "${NS[@]}" bash "$WORK/in-namespace.sh" 2>/dev/null
  rc=$?
  if [ $rc -eq 0 ] && [ -f "$WORK/private-usr" ]; then
    echo "== cmake --install build-lib --prefix /usr (in a private /usr)"
    usr_layout "$WORK/usr-upper"
    if [ -n "$DESIGNER" ]; then
      if grep -q 'libzyrdesigner\.so" loaded library' "$WORK/designer.log"; then
        grep 'libzyrdesigner\.so" loaded library' "$WORK/designer.log"
      else
        fail "Qt Designer did not load the plugin installed under /usr: $(grep -i zyr "$WORK/designer.log" | tail -n 5)"
      fi
    elif [ -n "$QTPATHS" ]; then
      # No Designer to ask: the plugin must lie where Qt keeps its plugins
      # (the overlay's upper layer holds what the install wrote into /usr).
      plugins="$("$QTPATHS" --query QT_INSTALL_PLUGINS)"
      [ -f "$WORK/usr-upper${plugins#/usr}/designer/libzyrdesigner.so" ] ||
        fail "the plugin installed under /usr is not in Qt's plugin folder $plugins/designer"
    else
      fail "neither Qt Designer nor qtpaths here to tell Qt's plugin folder"
    fi
  elif [ ! -f "$WORK/private-usr" ]; then
    # No mount namespace here: install under a staging root and look for the
    # plugin where Qt says its plugins are.
    echo "== DESTDIR=... cmake --install build-lib --prefix /usr (no private /usr here)"
    rm -rf "$WORK/root"
    if ! (cd "$CLONE" && DESTDIR="$WORK/root" cmake --install build-lib --prefix /usr) >"$WORK/out" 2>&1; then
      fail "the install under /usr failed: $(tail -n 20 "$WORK/out")"
    elif usr_layout "$WORK/root/usr" && [ -n "$QTPATHS" ]; then
      plugins="$("$QTPATHS" --query QT_INSTALL_PLUGINS)"
      [ -f "$WORK/root$plugins/designer/libzyrdesigner.so" ] ||
        fail "the plugin installed under /usr is not in Qt's plugin folder $plugins/designer: $(cd "$WORK/root" && find . -name 'libzyrdesigner.so')"
    else
      fail "no qtpaths to tell Qt's plugin folder"
    fi
  else
    fail "the install under /usr failed: $(tail -n 20 "$WORK/usr-install.log" 2>/dev/null)"
  fi
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
# The scratch folder holds two builds: kept when a check failed, for a look.
rm -rf "$WORK"
echo "all checks passed"
