#!/usr/bin/env bash
# Installs what is missing, builds Falbrik and runs every test, with one
# build for the ordinary tests and the Debian package: scripts/package.sh
# builds build/ the Debian way and runs the ordinary tests in it, then the
# tests of the finished package (label install) run against the new .deb.
# Then everything once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/). Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
export ALSOFT_DRIVERS=null
# Every test runs here, whatever the machine's own DEB_BUILD_OPTIONS say.
DEB_BUILD_OPTIONS=$(sed 's/\bnocheck\b//g' <<<"${DEB_BUILD_OPTIONS:-}")
export DEB_BUILD_OPTIONS

FALBRIK_WERROR=ON bash scripts/package.sh
ctest --test-dir build --output-on-failure -j2 -L install

if [ "${FALBRIK_SKIP_SANITIZERS:-0}" != 1 ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFALBRIK_SANITIZE=ON -DFALBRIK_WERROR=ON \
        -DFALBRIK_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="-O1" >/dev/null
  cmake --build build-asan
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  ctest --test-dir build-asan --output-on-failure -j2 -LE no-sanitizer
fi
