#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop and a
# player need: the program with its sounds beside it, a link on the PATH,
# the desktop entry, the metainfo, the icon at the theme's sizes and the
# manual page.
# Usage: install_test.sh BUILD_FOLDER
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }
for file in lib/falbrik/falbrik lib/falbrik/Music1.wav lib/falbrik/Music2.wav lib/falbrik/Music3.wav \
            share/applications/falbrik.desktop share/metainfo/org.example.falbrik.metainfo.xml \
            share/man/man6/falbrik.6; do
  [ -s "$prefix/$file" ] || fail "$file is missing"
done
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/falbrik.png
  # A PNG's width and height are big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$icon" 2>/dev/null || echo "0 0")
  [ "$w $h" = "$size $size" ] || fail "icon ${size}x${size} is ${w}x${h}"
done
[ -x "$prefix/lib/falbrik/falbrik" ] || fail "the program is not executable"
[ "$(readlink -f "$prefix/bin/falbrik")" = "$(readlink -f "$prefix/lib/falbrik/falbrik")" ] ||
  fail "bin/falbrik does not lead to the program"
desktop="$prefix/share/applications/falbrik.desktop"
for line in '[Desktop Entry]' 'Type=Application' 'Name=Falbrik' 'Exec=falbrik' 'Icon=falbrik' 'Categories=Game;LogicGame;'; do
  grep -qxF "$line" "$desktop" || fail "desktop entry lacks '$line'"
done
echo "1 passed, 0 failed"
