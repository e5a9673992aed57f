#!/usr/bin/env bash
# Installs the Debian packages Falbrik needs, and nothing that is already
# there. Safe to run again.
#   install-deps.sh          everything: to build, test, package and run
#                            (among them every Build-Depends of
#                            debian/control); scripts/test.sh uses this
#   install-deps.sh --play   only what building and playing the game needs;
#                            scripts/run.sh uses this
set -euo pipefail

# The compiler and build tools, the libraries the game links, the fonts its
# screens are drawn in, and Qt's Wayland platform for a desktop without
# XWayland.
play=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-wayland libgl-dev
  libopenal-dev libsndfile1-dev
  fonts-dejavu-core fonts-liberation
)
# The tests, benchmarks, fuzzers, the X tools the window tests drive, the
# Wayland compositor the Wayland tests run in, and the Debian packaging with
# its checkers (devscripts for hardening-check).
develop=(
  git
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils weston
  xfwm4 dbus-daemon procps libnss-wrapper
  dpkg-dev debhelper fakeroot libfaketime lintian desktop-file-utils appstream man-db devscripts
)

case "${1:-}" in
  --play) packages=("${play[@]}") ;;
  "") packages=("${play[@]}" "${develop[@]}") ;;
  *) echo "usage: install-deps.sh [--play]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
