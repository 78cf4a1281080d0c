#!/usr/bin/env bash
# Installs every Debian package that building and testing ZyrKit needs, and
# the decimal-comma locale the number tests run under. Does nothing when all
# is present; runs apt-get update only when something is missing. Needs root
# (or sudo) only in that case. The benchmarks' peers are installed by
# scripts/install-bench-deps.sh.
set -euo pipefail
. "$(dirname "$0")/apt-packages.sh"

PACKAGES=(
  g++ make cmake ninja-build pkg-config
  # the compiler cache of ./test.sh (build/.ccache), which the install test's
  # builds of a fresh copy of the sources draw on
  ccache
  qt6-base-dev qt6-base-dev-tools libqt6gui6 libqt6printsupport6
  libjpeg-dev
  # the Qt Designer plugin (designer/), built when these are there
  qt6-tools-dev
  # its property sheet (Designer's private headers), and the headless Designer tests
  qt6-tools-private-dev
  # Qt's CMake package for QUiLoader (UiTools) asks for Qt's OpenGL package
  libqt6opengl6-dev
  libgtest-dev libgmock-dev
  # reference of the UTM tests (not linked by the library)
  libgeographiclib-dev
  # the benchmark programs of bench/, built only when asked for
  # (./test.sh --bench, scripts/build.sh --bench, -DZYR_BUILD_BENCH=ON)
  libbenchmark-dev
  fonts-dejavu-core
  # element data the chemistry tests check the element table against
  bodr
  # SD files the structure-reader tests read; their reference tables are
  # committed (scripts/make_ctab_reference.py remakes them with python3-rdkit)
  rdkit-data
  locales
)
LOCALE=de_DE.UTF-8

install_missing install-deps "${PACKAGES[@]}"

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "install-deps: generating locale $LOCALE"
  if [ -f /etc/locale.gen ] && grep -q "^# *$LOCALE UTF-8" /etc/locale.gen; then
    $SUDO sed -i "s/^# *\($LOCALE UTF-8\)/\1/" /etc/locale.gen
    $SUDO locale-gen >/dev/null
  else
    $SUDO localedef -i de_DE -f UTF-8 "$LOCALE"
  fi
fi
