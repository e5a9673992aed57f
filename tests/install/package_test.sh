#!/usr/bin/env bash
# The Debian package as Debian's tools and a desktop see it: lintian with no
# error or warning (overrides say why), both programs hardened as
# hardening-check wants, the desktop entry and the metainfo valid, Debian's
# layout for games, the fonts and adduser among the dependencies. Then its
# maintainer scripts, run as root against a private /var and /etc (see
# private_machine.sh): the score keeper's account, the keeper set-id to it,
# the tables' folder given to it on a new install, under an administrator's
# dpkg-statoverride and on upgrades from layouts where players could write
# the folder; and what purge and remove leave.
# Usage: package_test.sh BUILD_FOLDER
# shellcheck disable=SC2016 # most commands here are expanded in the private machine
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
deb=$build/falbrik_4.0-1_amd64.deb
[ -f "$deb" ] || { echo "SKIP: $deb is missing: scripts/package.sh makes it (scripts/test.sh runs it before the tests)"; exit 77; }
for tool in lintian desktop-file-validate appstreamcli hardening-check; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

lintian --fail-on error,warning --tag-display-limit 0 "$deb" || fail "lintian"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -R "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/falbrik.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.falbrik.metainfo.xml" || fail "metainfo"

for file in usr/lib/games/falbrik/Music1.wav usr/lib/games/falbrik/Music2.wav usr/lib/games/falbrik/Music3.wav \
            usr/share/man/man6/falbrik.6.gz usr/share/man/man6/falbrik-scores.6.gz usr/share/doc/falbrik/copyright \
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
# show the owner): a plain program, which the postinst makes set-id.
keeper=$(dpkg-deb -c "$deb" | awk '$6 == "./usr/lib/games/falbrik/falbrik-scores" { print $1, $2 }')
[ "$keeper" = "-rwxr-xr-x root/root" ] ||
  fail "usr/lib/games/falbrik/falbrik-scores is '${keeper:-missing}', not '-rwxr-xr-x root/root'"

# Both programs as debian/rules hardens them. Not checked: control flow
# integrity, which no program on Debian 12 can show, since the C library's
# start files that every program links are built without it; and, for the
# keeper alone, FORTIFY_SOURCE, since every call in it that the C library
# could check at run time is proven safe when it is compiled, which
# hardening-check takes for a build without it.
hardening_cases=(
  "usr/lib/games/falbrik/falbrik:--nocfprotection"
  "usr/lib/games/falbrik/falbrik-scores:--nocfprotection --nofortify"
)
for case in "${hardening_cases[@]}"; do
  # shellcheck disable=SC2086 # the options are words
  report=$(hardening-check ${case#*:} "$root/${case%%:*}" 2>&1) || { fail "hardening-check:"; echo "$report"; }
done
# hardening-check sees stack clash protection only in a function with a
# large frame. The compiler's record of its options, in the build's own
# copy of each program (the package's is stripped), says it was on.
for program in falbrik falbrik-scores; do
  producers=$(strings -a "$build/bin/$program" | grep '^GNU C' || true)
  if [ -z "$producers" ] || grep -qv -- -fstack-clash-protection <<<"$producers"; then
    fail "$program was compiled without -fstack-clash-protection: ${producers:-no record of its compile options}"
  fi
done

control=$(dpkg-deb -f "$deb" Depends)
for needed in adduser fonts-liberation fonts-dejavu-core libqt6widgets6 libopenal1 libsndfile1; do
  grep -q "\b$needed\b" <<<"$control" || fail "Depends lacks $needed: $control"
done

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: the maintainer script checks: running the maintainer scripts against a private /var and /etc needs root"
  [ $failures -eq 0 ] || exit 1
  exit 0
fi
# shellcheck source=tests/install/private_machine.sh
. "$here/private_machine.sh"

# The folder, everything in it and in /var/elsewhere, a line each:
# NAME OWNER:GROUP MODE TYPE, then ": FIRST LINE" for a file with contents.
describe='describe() {
  local path
  for path in /var/games/falbrik /var/games/falbrik/* /var/games/falbrik/.[!.]* /var/elsewhere/*; do
    if [ -e "$path" ] || [ -L "$path" ]; then
      echo "${path##*/} $(stat -c "%U:%G %a %F" "$path")$([ -f "$path" ] && [ ! -L "$path" ] && [ -s "$path" ] && printf ": %s" "$(head -n1 "$path")")"
    fi
  done
}
'

# configure_case NAME PREPARATION EXPECTED: runs the shell commands
# PREPARATION in the tables' folder of a private machine (the package just
# unpacked there), then the postinst's configure, then the function after
# where PREPARATION defined one; what the postinst printed and describe's
# lines must be EXPECTED, neither more nor less.
configure_case() {
  local got
  got=$(in_private_machine "$root" "$describe"'
    eval "$1"
    sh "$postinst" configure
    if [ "$(type -t after)" = function ]; then after; fi
    describe' "$2" 2>&1) || { fail "$1: the postinst failed:"; echo "$got"; return; }
  [ "$got" = "$3" ] || { fail "$1:"; { diff <(echo "$3") <(echo "$got") || true; } | sed -n "s/^[<>]/  &/p"; }
}

# 4.0-1 left the folder root:games 2775 with the players' own files and the
# tables in it, written by the players themselves; later the folder stayed
# group-writable for games. What follows builds such a folder.
old_layout='chown root:games . && chmod 2775 .
  echo other >/var/elsewhere/target && chmod 600 /var/elsewhere/target'

configure_case "a new install" "" \
"falbrik falbrik-scores:falbrik-scores 755 directory"
configure_case "the folder removed by an administrator" "cd / && rmdir /var/games/falbrik" \
"falbrik falbrik-scores:falbrik-scores 755 directory"

# An administrator's own choice stands, for the folder (which dpkg has
# set as the override says) and for the tables; a missing one stays missing
# for the keeper to make. A .recovered never takes an overridden table's
# place.
configure_case "statoverride for the folder" \
  'echo "root root 750 /var/games/falbrik" >/var/lib/dpkg/statoverride
   chmod 750 .' \
"falbrik root:root 750 directory"
configure_case "statoverride for the tables" \
  'printf "root root 640 %s\n" /var/games/falbrik/Falbrik.txt /var/games/falbrik/Falbrik.txt.lock >/var/lib/dpkg/statoverride
   echo tables >Falbrik.txt && chmod 640 Falbrik.txt
   echo newer >Falbrik.txt.recovered' \
"falbrik falbrik-scores:falbrik-scores 755 directory
Falbrik.txt root:root 640 regular file: tables"

# The folder of the root:games layout, with the players' files of 4.0-1 in
# it and what a player in group games could have put there: a link at the
# lock's name to a file elsewhere (which stays as it was), a folder of
# their own with a link inside, an empty .recovered. The tables keep their
# contents in a file of the account's: the descriptor a player kept open on
# the old file writes nowhere that counts.
configure_case "an upgrade from the root:games layout" \
  "$old_layout"'
   echo tables >Falbrik.txt && chown root:games Falbrik.txt && chmod 664 Falbrik.txt
   exec 3<>Falbrik.txt
   after() { echo forged >&3; }
   : >Falbrik.txt.recovered && chown root:games Falbrik.txt.recovered && chmod 664 Falbrik.txt.recovered
   ln -s /var/elsewhere/target Falbrik.txt.lock && chown -h nobody:nogroup Falbrik.txt.lock
   echo keys >P.fini && chown nobody:nogroup P.fini && chmod 600 P.fini
   mkdir -p .hidden/inner && ln -s /var/elsewhere/target .hidden/inner/link && chown -R 54321:54321 .hidden
   echo ours >Falbrik.txt.tmp99 && chmod 600 Falbrik.txt.tmp99' \
"falbrik: removed /var/games/falbrik/.hidden, which belonged to uid 54321
falbrik: removed /var/games/falbrik/P.fini, which belonged to uid 65534 (nobody)
falbrik: removed /var/games/falbrik/Falbrik.txt.lock, which belonged to uid 65534 (nobody)
falbrik falbrik-scores:falbrik-scores 755 directory
Falbrik.txt falbrik-scores:falbrik-scores 644 regular file: tables
target root:root 600 regular file: other"

# A link at the tables' name to a file no player may read, a second name
# of another file there, a player's folder there: only the name goes, and
# nothing of what it led to becomes readable as the tables.
configure_case "a symbolic link at the tables' name" \
  "$old_layout"'
   ln -s /var/elsewhere/target Falbrik.txt && chown -h nobody:nogroup Falbrik.txt' \
"falbrik: removed /var/games/falbrik/Falbrik.txt, which belonged to uid 65534 (nobody)
falbrik falbrik-scores:falbrik-scores 755 directory
target root:root 600 regular file: other"
configure_case "a hard link at the tables' name" \
  "$old_layout"'
   ln /var/elsewhere/target Falbrik.txt' \
"falbrik falbrik-scores:falbrik-scores 755 directory
target root:root 600 regular file: other"
configure_case "a player's folder at the tables' name" \
  "$old_layout"'
   mkdir Falbrik.txt && chown nobody:nogroup Falbrik.txt' \
"falbrik: removed /var/games/falbrik/Falbrik.txt, which belonged to uid 65534 (nobody)
falbrik falbrik-scores:falbrik-scores 755 directory
target root:root 600 regular file: other"

# A write in place cut short leaves the newest whole tables in .recovered,
# and the tables empty or partial: the copy takes the tables' place. One
# that is no regular file of its own is only removed.
configure_case "a non-empty .recovered" \
  "$old_layout"'
   echo "partial" >Falbrik.txt && chown nobody:nogroup Falbrik.txt
   echo newest >Falbrik.txt.recovered && chown root:games Falbrik.txt.recovered && chmod 664 Falbrik.txt.recovered' \
"falbrik falbrik-scores:falbrik-scores 755 directory
Falbrik.txt falbrik-scores:falbrik-scores 644 regular file: newest
target root:root 600 regular file: other"
configure_case "a .recovered that is a link" \
  "$old_layout"'
   echo tables >Falbrik.txt
   ln -s /var/elsewhere/target Falbrik.txt.recovered && chown -h nobody:nogroup Falbrik.txt.recovered' \
"falbrik: removed /var/games/falbrik/Falbrik.txt.recovered, which belonged to uid 65534 (nobody)
falbrik falbrik-scores:falbrik-scores 755 directory
Falbrik.txt falbrik-scores:falbrik-scores 644 regular file: tables
target root:root 600 regular file: other"

# The keeper's own files beside the tables stay as they are, their modes
# put right; a configure after that changes nothing of them. At their
# names, what is not the account's own goes: a player's file, a link, a
# player's folder with what it holds.
configure_case "the keeper's files beside the tables" \
  'sh "$postinst" configure >/dev/null
   echo "61001 7 1700000000000" >dealt-seeds && chmod 644 dealt-seeds
   echo "61001 ANN" >name-owners && chmod 600 name-owners
   mkdir -m 750 records && echo "Falbrik game record 1" >records/score-414e4e.frec
   chown -R falbrik-scores:falbrik-scores dealt-seeds name-owners records
   after() {
     local before
     before=$(stat -c "%n %i %z %U %G %a" dealt-seeds name-owners records records/*)
     sh "$postinst" configure
     [ "$(stat -c "%n %i %z %U %G %a" dealt-seeds name-owners records records/*)" = "$before" ] || echo changed
     echo "records: $(ls records)"
   }' \
"records: score-414e4e.frec
falbrik falbrik-scores:falbrik-scores 755 directory
dealt-seeds falbrik-scores:falbrik-scores 600 regular file: 61001 7 1700000000000
name-owners falbrik-scores:falbrik-scores 600 regular file: 61001 ANN
records falbrik-scores:falbrik-scores 755 directory"
configure_case "a player's files at the keeper's names" \
  "$old_layout"'
   echo "54321 7 1" >dealt-seeds && chown nobody:nogroup dealt-seeds
   ln -s /var/elsewhere/target name-owners
   mkdir -p records/inner && echo x >records/inner/file && chown -R nobody:nogroup records' \
"falbrik: removed /var/games/falbrik/dealt-seeds, which belonged to uid 65534 (nobody)
falbrik: removed /var/games/falbrik/records, which belonged to uid 65534 (nobody)
falbrik falbrik-scores:falbrik-scores 755 directory
target root:root 600 regular file: other"

# A second configure, on what the first made and what a keeper added since,
# prints nothing and changes nothing, not even a file's change time.
configure_case "running configure twice" \
  "$old_layout"'
   echo tables >Falbrik.txt
   sh "$postinst" configure >/dev/null
   : >Falbrik.txt.lock && chown falbrik-scores:falbrik-scores Falbrik.txt.lock && chmod 600 Falbrik.txt.lock
   before=$(stat -c "%n %i %z %U %G %a" . * /usr/lib/games/falbrik/falbrik-scores)
   after() { [ "$(stat -c "%n %i %z %U %G %a" . * /usr/lib/games/falbrik/falbrik-scores)" = "$before" ] || echo changed; }' \
"falbrik falbrik-scores:falbrik-scores 755 directory
Falbrik.txt falbrik-scores:falbrik-scores 644 regular file: tables
Falbrik.txt.lock falbrik-scores:falbrik-scores 600 regular empty file
target root:root 600 regular file: other"

# The account and the keeper after configure, then after purge or remove.
# The keeper's override is the postinst's unless an administrator made one
# first; purge takes only the postinst's away.
# machine_case NAME PREPARATION THEN EXPECTED: PREPARATION, configure, THEN;
# then the account (name, home, shell, whether the home exists), the
# keeper's owner and mode, its override and the folder.
machine_case() {
  local got
  got=$(in_private_machine "$root" '
    eval "$1"
    sh "$postinst" configure >/dev/null
    eval "$2"
    getent passwd falbrik-scores | awk -F: "{ print \"account\", \$1, \$6, \$7 }"
    [ ! -e /nonexistent ] || echo "/nonexistent exists"
    stat -c "keeper %U:%G %a" /usr/lib/games/falbrik/falbrik-scores 2>/dev/null || echo "no keeper"
    echo "override: $(dpkg-statoverride --list /usr/lib/games/falbrik/falbrik-scores || true)"
    [ -d /var/games/falbrik ] && echo "folder: $(ls -A /var/games/falbrik | tr "\n" " ")" || echo "no folder"' \
    "$2" "$3" 2>&1) || { fail "$1: failed:"; echo "$got"; return; }
  [ "$got" = "$4" ] || { fail "$1:"; { diff <(echo "$4") <(echo "$got") || true; } | sed -n "s/^[<>]/  &/p"; }
}
keeper_path=/usr/lib/games/falbrik/falbrik-scores
# What dpkg does before the postrm on remove and purge.
remove_programs='rm -r /usr/lib/games/falbrik'
machine_case "configure" "" "" \
"account falbrik-scores /nonexistent /usr/sbin/nologin
keeper falbrik-scores:falbrik-scores 6755
override: falbrik-scores falbrik-scores 6755 $keeper_path
folder: "
machine_case "configure, then remove" "echo tables >Falbrik.txt" "$remove_programs"'
   sh "$postrm" remove' \
"account falbrik-scores /nonexistent /usr/sbin/nologin
no keeper
override: falbrik-scores falbrik-scores 6755 $keeper_path
folder: Falbrik.txt "
machine_case "configure, then purge" "echo tables >Falbrik.txt" "$remove_programs"'
   sh "$postrm" purge' \
"account falbrik-scores /nonexistent /usr/sbin/nologin
no keeper
override: 
no folder"
machine_case "an administrator's override of the keeper" \
  "echo 'root root 755 $keeper_path' >/var/lib/dpkg/statoverride" "" \
"account falbrik-scores /nonexistent /usr/sbin/nologin
keeper root:root 755
override: root root 755 $keeper_path
folder: "
machine_case "an override changed after configure, then purge" "" \
  "dpkg-statoverride --remove $keeper_path && dpkg-statoverride --add falbrik-scores falbrik-scores 4755 $keeper_path
   $remove_programs"'
   sh "$postrm" purge' \
"account falbrik-scores /nonexistent /usr/sbin/nologin
no keeper
override: falbrik-scores falbrik-scores 4755 $keeper_path
no folder"

[ $failures -eq 0 ] || exit 1
echo "package checks passed"
