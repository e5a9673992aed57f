#!/usr/bin/env bash
# The real program's command line, as a player types it: each row gives the
# arguments and the display settings, and what must come out: the exit
# status, the start of standard output and of standard error, and how many
# lines standard error holds. No row may open a window.
# The start-up rows of a platform plugin that is not installed run a copy
# of the program whose qt.conf shows Qt a plugin folder of our own making,
# holding only the platforms we name, whatever the machine has installed.
#   command_line_program_test.sh PROGRAM QT_PLUGIN_FOLDER
set -uo pipefail
program=$1
qtPlugins=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The program, copied to a folder whose qt.conf gives it plugin folder
# $1 holding the platform plugins named after it.
with_platforms() {
  local folder=$scratch/$1
  shift
  mkdir -p "$folder/bin" "$folder/plugins/platforms"
  cp "$program" "$folder/bin/falbrik"
  printf '[Paths]\nPlugins=%s\n' "$folder/plugins" >"$folder/bin/qt.conf"
  for platform in "$@"; do ln -s "$qtPlugins/platforms/libq$platform.so" "$folder/plugins/platforms/"; done
}

failures=0
# row: status | stdout begins | stderr begins | stderr lines | env assignments... -- arguments...
check() {
  local status=$1 out=$2 err=$3 errLines=$4
  shift 4
  local assignments=()
  while [ "$1" != -- ]; do assignments+=("$1"); shift; done
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$scratch" FALBRIK_HOME=/srv/games/falbrik/ \
      ALSOFT_DRIVERS=null "${assignments[@]}" timeout 20 "${run:-$program}" "$@" >"$scratch/out" 2>"$scratch/err"
  local got=$?
  local gotOut gotErr gotErrLines
  gotOut=$(cat "$scratch/out"); gotErr=$(cat "$scratch/err"); gotErrLines=$(wc -l <"$scratch/err")
  if [ "$got" != "$status" ] || [[ "$gotOut" != "$out"* ]] || [[ "$gotErr" != "$err"* ]] ||
     [ "$gotErrLines" != "$errLines" ]; then
    echo "FAILED: ${assignments[*]} falbrik $*"
    echo "  status $got (want $status), $gotErrLines stderr lines (want $errLines)"
    echo "  stdout: $(head -c 300 "$scratch/out")"
    echo "  stderr: $(head -c 600 "$scratch/err")"
    failures=$((failures + 1))
  fi
}

usage="Usage: falbrik [-h | --help | -V | --version | --watch NAME|FILE]"
nodisplay="falbrik: no display could be opened"

check 0 "falbrik 4.0" "" 0 -- --version
check 0 "falbrik 4.0" "" 0 -- -V
check 0 "$usage" "" 0 -- --help
check 0 "$usage" "" 0 -- -h
check 0 "$usage" "" 0 DISPLAY=:97 -- -h
check 2 "" "falbrik: unknown argument '--bogus'" 3 -- --bogus
check 2 "" "falbrik: unknown argument '-v'" 3 -- -v
check 2 "" "falbrik: unknown argument '-platform'" 3 QT_QPA_PLATFORM=offscreen -- -platform offscreen
# Start-up without a display: what is missing, and what to do.
desktop="); start it from a desktop session, or with a virtual display: xvfb-run falbrik"
check 1 "" "$nodisplay (neither DISPLAY nor WAYLAND_DISPLAY is set$desktop" 1 --
check 1 "" "$nodisplay (DISPLAY=:97: could not connect to display :97$desktop" 1 DISPLAY=:97 --
# With both, the program takes XWayland.
check 1 "" "$nodisplay (WAYLAND_DISPLAY=wayland-97, DISPLAY=:97: could not connect to display :97$desktop" 1 \
  WAYLAND_DISPLAY=wayland-97 DISPLAY=:97 --
check 1 "" "$nodisplay: Qt's platform plugin \"nowhere\" is not available (QT_QPA_PLATFORM=nowhere, DISPLAY=:97; Qt has " 1 \
  QT_QPA_PLATFORM=nowhere DISPLAY=:97 --
with_platforms x11-only xcb offscreen
x11Only=$scratch/x11-only/bin/falbrik
run=$x11Only check 1 "" "$nodisplay: Qt's platform plugin \"bogus\" is not available (QT_QPA_PLATFORM=bogus, DISPLAY is not set; Qt has " 1 \
  QT_QPA_PLATFORM=bogus --
grep -q "; set QT_QPA_PLATFORM to one that is, or leave it unset$" "$scratch/err" ||
  { echo "FAILED: QT_QPA_PLATFORM=bogus: $(cat "$scratch/err")"; failures=$((failures + 1)); }
for platform in xcb offscreen; do
  grep -q "Qt has.*\b$platform\b" "$scratch/err" ||
    { echo "FAILED: QT_QPA_PLATFORM=bogus does not list $platform: $(cat "$scratch/err")"; failures=$((failures + 1)); }
done
# A Wayland session without XWayland or Qt's Wayland platform.
run=$x11Only check 1 "" "$nodisplay: Qt's platform plugin \"wayland\" is not available (WAYLAND_DISPLAY=wayland-97, DISPLAY is not set; Qt has " 1 \
  WAYLAND_DISPLAY=wayland-97 XDG_RUNTIME_DIR="$scratch" --
grep -q "); install qt6-wayland, or set DISPLAY to play through XWayland$" "$scratch/err" ||
  { echo "FAILED: no advice for Wayland without its plugin: $(cat "$scratch/err")"; failures=$((failures + 1)); }
# Without X11's platform.
with_platforms offscreen-only offscreen
run=$scratch/offscreen-only/bin/falbrik check 1 "" \
  "$nodisplay: Qt's platform plugin \"xcb\" is not available (DISPLAY=:97; Qt has offscreen); install qt6-qpa-plugins" 1 \
  DISPLAY=:97 --
# With Qt's Wayland platform, where the machine has it: Qt's reason.
if [ -e "$qtPlugins/platforms/libqwayland-generic.so" ]; then
  with_platforms wayland xcb wayland-generic
  run=$scratch/wayland/bin/falbrik check 1 "" \
    "$nodisplay (WAYLAND_DISPLAY=wayland-97, DISPLAY is not set: Failed to create wl_display" 1 \
    WAYLAND_DISPLAY=wayland-97 XDG_RUNTIME_DIR="$scratch" --
fi

# --help says which folder holds the tables, and why.
env -u DISPLAY HOME="$scratch" FALBRIK_HOME=/srv/games/falbrik/ "$program" --help >"$scratch/out"
grep -qz "Data folder: /srv/games/falbrik
Because it is named by the environment variable FALBRIK_HOME" "$scratch/out" ||
  { echo "FAILED: --help does not name FALBRIK_HOME's folder"; failures=$((failures + 1)); }

# A folder named by FALBRIK_HOME that is not there is said to be missing,
# and not taken for one that other accounts can write.
grep -qzP "a folder that does not exist.\nNo table can be read or kept there." "$scratch/out" ||
  { echo "FAILED: --help does not say that FALBRIK_HOME's folder is missing"; failures=$((failures + 1)); }
! grep -q "other accounts can write the tables' folder" "$scratch/out" ||
  { echo "FAILED: --help gives other accounts as the reason for a missing folder"; failures=$((failures + 1)); }

# Run from its build, the program names the source's manual page by its path,
# since "man falbrik" finds only an installed page.
page=$(cd "$(dirname "$0")/../../packaging" && pwd)/falbrik.6
grep -qF "See falbrik(6) (man -l $page) for the whole story." "$scratch/out" ||
  { echo "FAILED: --help of a build does not name $page"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "Every row answered as it should."
exit $((failures > 0))
