#!/usr/bin/env bash
# The Debian package as Debian's tools and a desktop see it: lintian with no
# error or warning (overrides say why), the desktop entry and the metainfo
# valid, Debian's layout for games, the score keeper set-group-id games, the
# shared tables set up by the maintainer script (on a new install, under an
# administrator's dpkg-statoverride, on an upgrade from 4.0-1 whose players
# could write the folder), and the fonts among the dependencies.
# Usage: package_test.sh BUILD_FOLDER
set -euo pipefail
build=$1
deb=$build/falbrik_4.0-1_amd64.deb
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

# The score keeper, as the package holds it (unpacking as root would not
# show the owner): set-group-id games, beside the game.
keeper=$(dpkg-deb -c "$deb" | awk '$6 == "./usr/lib/games/falbrik/falbrik-scores" { print $1, $2 }')
[ "$keeper" = "-rwxr-sr-x root/games" ] ||
  fail "usr/lib/games/falbrik/falbrik-scores is '${keeper:-missing}', not '-rwxr-sr-x root/games'"

control=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation fonts-dejavu-core libqt6widgets6 libopenal1 libsndfile1; do
  grep -q "\b$needed\b" <<<"$control" || fail "Depends lacks $needed: $control"
done

# The maintainer script, run as on installing, against a private /var (a
# mount namespace of its own) so that the machine's own stays untouched.
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./postinst >"$root/postinst"
# after_configure PREPARATION: runs the shell commands PREPARATION in the
# private /var (the package's empty folder and an empty statoverride list are
# there), then the script; prints NAME OWNER:GROUP MODE TYPE for the folder,
# the two tables, a player's file P.fini and /var/elsewhere/target.
after_configure() {
  unshare --mount sh -ec '
    mount -t tmpfs tmpfs /var
    mkdir -p /var/games/falbrik /var/lib/dpkg /var/elsewhere
    touch /var/lib/dpkg/statoverride
    cd /var/games/falbrik
    eval "$1"
    sh "$2" configure >/dev/null
    for path in /var/games/falbrik Falbrik.txt Falbrik.txt.lock Falbrik.txt.recovered P.fini /var/elsewhere/target; do
      if [ -e "$path" ] || [ -L "$path" ]; then
        echo "${path##*/} $(stat -c "%U:%G %a %F" "$path")"
      fi
    done' sh "$1" "$root/postinst"
}
# configure_case NAME PREPARATION EXPECTED: each line of EXPECTED must be
# among the lines after_configure prints.
configure_case() {
  local got line
  got=$(after_configure "$2") || { fail "$1: postinst failed"; return; }
  while IFS= read -r line; do
    grep -qxF "$line" <<<"$got" || { fail "$1: expected '$line', got:"; echo "$got"; return; }
  done <<<"$3"
}
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: the maintainer script checks: running the maintainer script against a private /var needs root"
elif ! unshare --mount true 2>/dev/null; then
  echo "SKIPPED: the maintainer script checks: this machine allows no mount namespace for the maintainer script"
else
  configure_case "a new install" "" \
"falbrik root:games 775 directory
Falbrik.txt root:games 664 regular empty file
Falbrik.txt.lock root:games 664 regular empty file
Falbrik.txt.recovered root:games 664 regular empty file"

  # An administrator's own choice stands, for the folder and for each table;
  # a table missing is made as the override says.
  configure_case "statoverride for the folder" \
    'echo "root root 755 /var/games/falbrik" >/var/lib/dpkg/statoverride' \
"falbrik root:root 755 directory
Falbrik.txt root:games 664 regular empty file
Falbrik.txt.lock root:games 664 regular empty file"
  configure_case "statoverride for the tables" \
    'printf "root root 640 %s\n" /var/games/falbrik/Falbrik.txt /var/games/falbrik/Falbrik.txt.lock >/var/lib/dpkg/statoverride
     echo tables >Falbrik.txt; chmod 640 Falbrik.txt' \
"falbrik root:games 775 directory
Falbrik.txt root:root 640 regular file
Falbrik.txt.lock root:root 640 regular empty file"

  # 4.0-1 left the folder 2775 and its players' files in it; a player could
  # put links there. The tables are put right (their contents kept), a link
  # is replaced by a new file and what it led to stays as it was, and the
  # players' own files are left alone.
  configure_case "an upgrade from 4.0-1" \
    'chmod 2775 .
     echo tables >Falbrik.txt; chown nobody:nogroup Falbrik.txt; chmod 644 Falbrik.txt
     echo other >/var/elsewhere/target; chmod 600 /var/elsewhere/target
     ln -s /var/elsewhere/target Falbrik.txt.lock
     echo keys >P.fini; chown nobody:nogroup P.fini; chmod 600 P.fini' \
"falbrik root:games 775 directory
Falbrik.txt root:games 664 regular file
Falbrik.txt.lock root:games 664 regular empty file
P.fini nobody:nogroup 600 regular file
target root:root 600 regular file"
  configure_case "a table that is a second name of another file" \
    'echo other >/var/elsewhere/target; chmod 600 /var/elsewhere/target
     ln /var/elsewhere/target Falbrik.txt' \
"Falbrik.txt root:games 664 regular empty file
target root:root 600 regular file"

  # After it, --help's data folder for an account in group games and for
  # one outside it (the unpacked program). With the score keeper beside the
  # game every account plays from the machine's tables; without it, only
  # group games did, and anyone else from /home/p/.local/share/falbrik.
  games=$(getent group games | cut -d: -f3)
  data_folder_cases=(
    "$games:/var/games/falbrik"
    "54321:/var/games/falbrik"
  )
  for case in "${data_folder_cases[@]}"; do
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

  # Three accounts in no group but their own enter their results through the
  # installed keeper into the one table, which none of them can open for
  # writing.
  got=$(unshare --mount sh -ec '
    mount -t tmpfs tmpfs /var
    mkdir -p /var/games/falbrik /var/lib/dpkg
    touch /var/lib/dpkg/statoverride
    sh "$1" configure >/dev/null
    for player in 54331:ANN:300 54332:BOB:200 54333:CY:100; do
      id=${player%%:*} rest=${player#*:}
      printf "enter\t%s\t%s\t3\n" "${rest%%:*}" "${rest#*:}" |
        setpriv --reuid="$id" --regid="$id" --clear-groups "$2" >/dev/null
      setpriv --reuid="$id" --regid="$id" --clear-groups sh -c ": >>/var/games/falbrik/Falbrik.txt" 2>/dev/null &&
        echo "writable for $id"
    done
    sed -n "2p;4p;6p" /var/games/falbrik/Falbrik.txt | tr -d "\r\""' \
    sh "$root/postinst" "$root/usr/lib/games/falbrik/falbrik-scores") || fail "three accounts: the keeper failed"
  [ "$got" = $'ANN\nBOB\nCY' ] || fail "three accounts in no group: the shared table's first names are: $got"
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
