#!/usr/bin/env bash
# The Debian package as Debian's tools and a desktop see it: lintian with no
# error or warning (overrides say why), the desktop entry and the metainfo
# valid, Debian's layout for games, the shared tables folder set up by the
# maintainer script, and the fonts among the dependencies.
# Usage: package_test.sh BUILD_FOLDER
set -euo pipefail
deb=$1/falbrik_4.0-1_amd64.deb
[ -f "$deb" ] || { echo "SKIP: $deb is missing: scripts/package.sh makes it (scripts/test.sh runs it before the tests)"; exit 77; }
for tool in lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

lintian --fail-on error,warning --tag-display-limit 0 "$deb" || fail "lintian"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/falbrik.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.falbrik.metainfo.xml" || fail "metainfo"

for file in usr/lib/games/falbrik/Music1.wav usr/lib/games/falbrik/Music2.wav usr/lib/games/falbrik/Music3.wav \
            usr/share/man/man6/falbrik.6.gz usr/share/doc/falbrik/copyright \
            usr/share/doc/falbrik/screenshots/game.png; do
  [ -s "$root/$file" ] || fail "$file is missing"
done
[ -x "$root/usr/lib/games/falbrik/falbrik" ] || fail "the program is missing"
# The link keeps the program's folder the one that holds its sounds.
[ "$(readlink "$root/usr/games/falbrik")" = ../lib/games/falbrik/falbrik ] || fail "usr/games/falbrik is no link to the program"
for size in 16 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/falbrik.png
  # A PNG's width and height are big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$icon" 2>/dev/null || echo "0 0")
  [ "$w $h" = "$size $size" ] || fail "icon ${size}x${size} is ${w}x${h}"
done
[ -d "$root/var/games/falbrik" ] || fail "var/games/falbrik is not in the package"

control=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation fonts-dejavu-core libqt6widgets6 libopenal1 libsndfile1; do
  grep -q "\b$needed\b" <<<"$control" || fail "Depends lacks $needed: $control"
done
# The maintainer script, run as on installing, against a private /var (a
# mount namespace of its own) so that the machine's own stays untouched.
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./postinst >"$root/postinst"
shared_folder_after() { # STATOVERRIDE_LINE: owner, group and mode after configure
  unshare --mount sh -ec '
    mount -t tmpfs tmpfs /var
    mkdir -p /var/games/falbrik /var/lib/dpkg
    printf "%s" "$1" >/var/lib/dpkg/statoverride
    sh "$2" configure >/dev/null
    stat -c "%U:%G %a" /var/games/falbrik' sh "$1" "$root/postinst"
}
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED PART: running the maintainer script against a private /var needs root"
elif ! unshare --mount true 2>/dev/null; then
  echo "SKIPPED PART: this machine allows no mount namespace for the maintainer script"
else
  got=$(shared_folder_after "") || fail "postinst failed"
  [ "$got" = "root:games 2775" ] || fail "after postinst /var/games/falbrik is $got, not root:games 2775"
  # An administrator's own choice stands.
  got=$(shared_folder_after $'root root 755 /var/games/falbrik\n') || fail "postinst failed with a statoverride"
  [ "$got" = "root:root 755" ] || fail "postinst overrode the administrator's statoverride: $got"
  # After it, a player in group games plays from the shared folder and
  # anyone else from their own (the unpacked program, asked with --help).
  games=$(getent group games | cut -d: -f3)
  for case in "$games:/var/games/falbrik" "54321:/home/p/.local/share/falbrik"; do
    group=${case%%:*} expected=${case#*:}
    got=$(unshare --mount sh -ec '
      mount -t tmpfs tmpfs /var
      mkdir -p /var/games/falbrik /var/lib/dpkg
      touch /var/lib/dpkg/statoverride
      sh "$1" configure >/dev/null
      setpriv --reuid=54321 --regid=54321 --groups="$2" env -u FALBRIK_HOME -u XDG_DATA_HOME HOME=/home/p \
        "$3" --help' sh "$root/postinst" "$group" "$root/usr/games/falbrik" | grep '^Data folder: ') ||
      fail "the program's --help failed"
    [ "$got" = "Data folder: $expected" ] || fail "with group $group: $got, not $expected"
  done
fi
# Removing the package must keep the players' data: no script of the
# package removes anything there.
for script in prerm postrm; do
  if dpkg-deb --ctrl-tarfile "$deb" | tar -tf - | grep -qx "./$script"; then
    dpkg-deb --ctrl-tarfile "$deb" | tar -xO "./$script" | grep -q /var/games && fail "$script touches /var/games"
  fi
done

[ $failures -eq 0 ] || exit 1
echo "package checks passed"
