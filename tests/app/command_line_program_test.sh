#!/usr/bin/env bash
# The real program's command line, as a player types it: each row gives the
# arguments and the display settings, and what must come out: the exit
# status, the start of standard output and of standard error, and how many
# lines standard error holds. No row may open a window.
#   command_line_program_test.sh PROGRAM
set -uo pipefail
program=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
# row: status | stdout begins | stderr begins | stderr lines | env assignments... -- arguments...
check() {
  local status=$1 out=$2 err=$3 errLines=$4
  shift 4
  local assignments=()
  while [ "$1" != -- ]; do assignments+=("$1"); shift; done
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$scratch" FALBRIK_HOME=/srv/games/falbrik/ \
      ALSOFT_DRIVERS=null "${assignments[@]}" timeout 20 "$program" "$@" >"$scratch/out" 2>"$scratch/err"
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

usage="Usage: falbrik [-h | --help | -V | --version]"
nodisplay="falbrik: no display could be opened"

check 0 "falbrik 4.0" "" 0 -- --version
check 0 "falbrik 4.0" "" 0 -- -V
check 0 "$usage" "" 0 -- --help
check 0 "$usage" "" 0 -- -h
check 0 "$usage" "" 0 DISPLAY=:97 -- -h
check 2 "" "falbrik: unknown argument '--bogus'" 3 -- --bogus
check 2 "" "falbrik: unknown argument '-v'" 3 -- -v
check 2 "" "falbrik: unknown argument '-platform'" 3 QT_QPA_PLATFORM=offscreen -- -platform offscreen
check 1 "" "$nodisplay (DISPLAY is not set)" 1 --
check 1 "" "$nodisplay (DISPLAY=:97)" 1 DISPLAY=:97 --
check 1 "" "$nodisplay (DISPLAY is not set)" 1 WAYLAND_DISPLAY=wayland-97 XDG_RUNTIME_DIR="$scratch" --
check 1 "" "$nodisplay (QT_QPA_PLATFORM=nowhere, DISPLAY=:97)" 1 QT_QPA_PLATFORM=nowhere DISPLAY=:97 --

# --help says which folder holds the tables, and why.
env -u DISPLAY HOME="$scratch" FALBRIK_HOME=/srv/games/falbrik/ "$program" --help >"$scratch/out"
grep -qz "Data folder: /srv/games/falbrik
Because it is named by the environment variable FALBRIK_HOME" "$scratch/out" ||
  { echo "FAILED: --help does not name FALBRIK_HOME's folder"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "Every row answered as it should."
exit $((failures > 0))
