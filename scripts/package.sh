#!/usr/bin/env bash
# Makes the Debian package build/falbrik_4.0-1_amd64.deb from the build that
# scripts/build.sh (or scripts/test.sh) made in build/: nothing is compiled
# again. A picture of the game window, taken from the program under Xvfb,
# goes into the package beside the metainfo that names it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$PWD/build

[ -x "$build/bin/falbrik" ] || { echo "package.sh: $build/bin/falbrik is missing: run scripts/build.sh first"; exit 1; }
for tool in dh dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "package.sh: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done

# Up to date already after a build; this only makes sure.
cmake --build "$build" --target falbrik falbrik-screenshot falbrik_theme_icons >/dev/null

mkdir -p "$build/screenshots"
ALSOFT_DRIVERS=null tests/xvfb/run_under_xvfb.sh "$build/tests/e2e/falbrik-screenshot" \
  "$build/screenshots/package_game.png"

# debhelper works in the folder that holds debian/ and leaves its work
# there: a copy under build/ keeps the sources clean.
stage=$build/deb
rm -rf "$stage"
mkdir -p "$stage"
cp -r debian "$stage/"
rm -f "$build"/falbrik_*.deb
if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(fakeroot); fi
(cd "$stage" && FALBRIK_BUILD="$build" "${as_root[@]}" debian/rules binary)
ls "$build"/falbrik_4.0-1_amd64.deb
