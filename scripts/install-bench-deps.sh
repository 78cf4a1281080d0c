#!/usr/bin/env bash
# Installs the peers the benchmarks in bench/ compare the library with (none
# of them is linked by the library or needed by the tests); a peer that is
# missing only drops its side of a benchmark. Run scripts/build.sh
# afterwards so that the build finds them. Does nothing when all are
# present; runs apt-get update only when something is missing. Needs root
# (or sudo) only in that case.
set -euo pipefail
. "$(dirname "$0")/apt-packages.sh"

PACKAGES=(
  # FFT and wavelet benchmarks
  libfftw3-dev
  libgsl-dev
  # least-squares benchmark (header-only)
  libeigen3-dev
  # UTM benchmark
  libproj-dev
  # chart paint benchmark (its Qt 6 build)
  libqcustomplot-dev
  # SD file reading benchmark
  librdkit-dev libboost-dev
)

install_missing install-bench-deps "${PACKAGES[@]}"
