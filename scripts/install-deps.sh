#!/usr/bin/env bash
# Installs every Debian package that building, testing and benchmarking
# ZyrKit needs, and the decimal-comma locale the number tests run under.
# Does nothing when all is present; runs apt-get update only when something
# is missing. Needs root (or sudo) only in that case.
set -euo pipefail

PACKAGES=(
  g++ make cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6gui6 libqt6printsupport6
  libjpeg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # peers of the FFT and wavelet benchmarks in bench/ (not linked by the library)
  libfftw3-dev
  libgsl-dev
  # peer of the least-squares benchmark in bench/ (header-only, not linked by the library)
  libeigen3-dev
  fonts-dejavu-core
  locales
)
LOCALE=de_DE.UTF-8

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "install-deps: generating locale $LOCALE"
  if [ -f /etc/locale.gen ] && grep -q "^# *$LOCALE UTF-8" /etc/locale.gen; then
    $SUDO sed -i "s/^# *\($LOCALE UTF-8\)/\1/" /etc/locale.gen
    $SUDO locale-gen >/dev/null
  else
    $SUDO localedef -i de_DE -f UTF-8 "$LOCALE"
  fi
fi
