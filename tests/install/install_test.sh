#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop and a
# player need: the program with its sounds beside it, a link on the PATH,
# the desktop entry and the icon.
# Usage: install_test.sh BUILD_FOLDER
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }
for file in lib/falbrik/falbrik lib/falbrik/Music1.wav lib/falbrik/Music2.wav lib/falbrik/Music3.wav \
            share/applications/falbrik.desktop share/icons/hicolor/32x32/apps/falbrik.png; do
  [ -s "$prefix/$file" ] || fail "$file is missing"
done
[ -x "$prefix/lib/falbrik/falbrik" ] || fail "the program is not executable"
[ "$(readlink -f "$prefix/bin/falbrik")" = "$(readlink -f "$prefix/lib/falbrik/falbrik")" ] ||
  fail "bin/falbrik does not lead to the program"
desktop="$prefix/share/applications/falbrik.desktop"
for line in '[Desktop Entry]' 'Type=Application' 'Name=Falbrik' 'Exec=falbrik' 'Icon=falbrik' 'Categories=Game;BlockGame;'; do
  grep -qxF "$line" "$desktop" || fail "desktop entry lacks '$line'"
done
echo "1 passed, 0 failed"
