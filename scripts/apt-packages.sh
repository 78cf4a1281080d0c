# Sourced by the install scripts: install_missing <tag> <package>... installs
# the Debian packages that are not installed yet. Does nothing when all are
# present; runs apt-get update only when something is missing. Needs root
# (or sudo) only in that case.

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

install_missing() {
  local tag="$1"
  shift
  local missing=() p installed
  # One query for all: the names of the packages installed among them.
  installed=" $(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null |
    sed -n 's/^\([^ ]*\) install ok installed$/\1/p' | tr '\n' ' ' || true) "
  for p in "$@"; do
    case "$installed" in *" $p "*) ;; *) missing+=("$p") ;; esac
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "$tag: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}
