#!/usr/bin/env bash
# Makes the Debian package build/falbrik_4.0-1_amd64.deb the Debian way:
# dpkg-buildpackage starts from a clean tree (build/ is made anew), then
# debian/rules configures and builds into build/, takes the picture of the
# game window for the metainfo, runs the tests but those of the finished
# package (label install: ctest --test-dir build -L install runs them
# afterwards) and packs the game.
#   DEB_BUILD_OPTIONS=nocheck   leaves the tests out
#   FALBRIK_WERROR=ON           makes warnings errors (scripts/test.sh)
# The .buildinfo and .changes go to build/ as well, so nothing is left
# beside the checkout.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in dpkg-buildpackage dh; do
  command -v "$tool" >/dev/null || { echo "package.sh: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done

name=falbrik_$(dpkg-parsechangelog -S Version)_$(dpkg-architecture -qDEB_HOST_ARCH)
# The package needs no root to build (Rules-Requires-Root: no): every file
# is packed root:root, and the postinst gives the score keeper its account.
FALBRIK_PACKAGE_OUT=build dpkg-buildpackage -us -uc -b \
  --buildinfo-option=-ubuild --buildinfo-file="build/$name.buildinfo" \
  --changes-option=-ubuild --changes-file="build/$name.changes"
ls -l "build/$name.deb"
