#!/usr/bin/env bash
# The installed program as an ordinary account plays it from a desktop menu:
# numeric ids with no account behind them, no FALBRIK_HOME, a home of its
# own. The end-to-end test then checks that a game saved with Ctrl+X is
# continued at the next start, that the sound setting is kept and that the
# finished game is in that account's tables, all in ~/.local/share/falbrik.
# Usage: as_player_test.sh package|cmake BUILD_FOLDER E2E_TESTS
#   package: the unpacked Debian package (build/falbrik_4.0-1_amd64.deb),
#            whose score keeper is a plain program until the postinst makes
#            it set-id, so that the game keeps its tables in the player's
#            own folder too (package_players_test.sh plays the installed
#            package);
#   cmake:   the layout of cmake --install into a scratch prefix.
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
e2e_tests=$3
skip() { echo "SKIP: $*"; exit 77; }

[ "$(id -u)" -eq 0 ] || skip "running the program as another account needs root (setpriv); CI runs as root"
command -v setpriv >/dev/null || skip "setpriv is missing"

player=54321 # no account needs to exist for these ids
shared=/var/games/falbrik
if [ -d "$shared" ] && setpriv --reuid=$player --regid=$player --clear-groups test -w "$shared"; then
  skip "$shared is writable for every account here, so the test's games would land in it"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
case $mode in
package)
  deb=$build/falbrik_4.0-1_amd64.deb
  [ -f "$deb" ] || skip "$deb is missing: scripts/package.sh makes it (scripts/test.sh runs it before the tests)"
  dpkg-deb -x "$deb" "$scratch/root"
  program=$scratch/root/usr/games/falbrik
  keeper=$scratch/root/usr/lib/games/falbrik/falbrik-scores
  if [ ! -x "$keeper" ] || [ -u "$keeper" ] || [ -g "$keeper" ]; then
    echo "FAIL: the unpacked keeper is missing or set-id: $(stat -c %A "$keeper" 2>&1)"; exit 1
  fi ;;
cmake)
  cmake --install "$build" --prefix "$scratch/root/usr/local" >/dev/null
  program=$scratch/root/usr/local/bin/falbrik ;;
*) echo "unknown mode $mode"; exit 2 ;;
esac
[ -x "$program" ] || { echo "FAIL: $program is missing"; exit 1; }

home=$scratch/home
mkdir -p "$home/screenshots" "$home/runtime"
chmod 700 "$home/runtime"
chown -R $player:$player "$home"
data=$home/.local/share/falbrik

# --help tells the player where the data goes, before any game, and makes
# nothing; the first game makes the folder.
help=$(setpriv --reuid=$player --regid=$player --clear-groups \
  env -u FALBRIK_HOME -u XDG_DATA_HOME HOME="$home" "$program" --help)
grep -qxF "Data folder: $data" <<<"$help" || { echo "FAIL: --help names another folder:"; echo "$help"; exit 1; }
[ ! -e "$data" ] || { echo "FAIL: --help made $data"; exit 1; }

cd "$home"
FALBRIK_XVFB_OPEN=1 ALSOFT_DRIVERS=null "$here/../xvfb/run_under_xvfb.sh" \
  setpriv --reuid=$player --regid=$player --clear-groups \
  env -u FALBRIK_HOME -u XDG_DATA_HOME -u XAUTHORITY HOME="$home" XDG_RUNTIME_DIR="$home/runtime" \
      FALBRIK_E2E_PROGRAM="$program" FALBRIK_E2E_DATA="$data" FALBRIK_SCREENSHOTS="$home/screenshots" \
      "$e2e_tests"

