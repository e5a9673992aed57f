#!/usr/bin/env bash
# The real program as a player on a Wayland desktop without XWayland meets
# it, driven by real key presses (run_under_xvfb.sh run_under_weston.sh
# wayland_play_test.sh PROGRAM): the title takes the keyboard, Enter starts
# a new game, whose window takes the keyboard and plays with the arrow keys;
# Ctrl+X asks whether to save, which takes the keyboard, and Enter's Yes
# saves the game and ends the program with status 0.
# Each step waits until the compositor has given the keyboard to one more
# window: the Wayland protocol log of the program (WAYLAND_DEBUG) tells each
# time it does.
#   wayland_play_test.sh PROGRAM
set -uo pipefail
program=$1
[ -n "${FALBRIK_WESTON_X_DISPLAY:-}" ] || { echo "run it under run_under_weston.sh with an X server"; exit 1; }
log=$XDG_RUNTIME_DIR/protocol.log

keys() { DISPLAY=$FALBRIK_WESTON_X_DISPLAY xdotool key --delay 50 "$@"; }
keyboard_entries() { grep -c 'wl_keyboard@[0-9]*\.enter(' "$log"; }
# Waits until the keyboard has entered the program's windows `count` times.
wait_for_keyboard() {
  local count=$1 what=$2
  for _ in $(seq 1 200); do
    [ "$(keyboard_entries)" -ge "$count" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "FAILED: $what never took the keyboard ($(keyboard_entries) entries)"
  exit 1
}

NWUSERNAME=WAYLANDER WAYLAND_DEBUG=client "$program" 2>"$log" &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT

wait_for_keyboard 1 "the title window"
keys Return
wait_for_keyboard 2 "the game window"
keys Left Left Right Up Down Down
keys ctrl+x
wait_for_keyboard 3 "the save question"
keys Return

for _ in $(seq 1 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && { echo "FAILED: the program did not end after Yes to the save question"; exit 1; }
wait "$pid"
status=$?
trap - EXIT
[ "$status" -eq 0 ] || { echo "FAILED: the program ended with status $status"; exit 1; }
[ -s "$FALBRIK_HOME/WAYLANDER.fsav" ] || { echo "FAILED: no saved game in $FALBRIK_HOME"; ls -la "$FALBRIK_HOME"; exit 1; }
echo "Played natively on Wayland with real keys; the game was saved and the program ended."
