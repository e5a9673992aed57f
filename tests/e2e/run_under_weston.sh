#!/usr/bin/env bash
# Runs a program on a private Wayland desktop without XWayland: a weston
# listening on a socket of its own in a private 0700 runtime folder, the
# program started once the socket is there, with WAYLAND_DISPLAY set and
# DISPLAY and QT_QPA_PLATFORM unset, in a home of its own. Ends with status
# 77 (skipped) and says why when weston or Qt's Wayland platform is missing.
# Weston's headless backend has no seat, so no window ever gets the
# keyboard. Started with DISPLAY set (under run_under_xvfb.sh), weston runs
# as a window on that X server instead, with a seat whose keyboard is the X
# server's: a key sent to weston's window (FALBRIK_WESTON_X_DISPLAY names
# that server) goes to the Wayland window that has the focus.
# Usage: run_under_weston.sh PROGRAM [ARGS...]
set -euo pipefail

command -v weston >/dev/null ||
  { echo "SKIPPED: weston is missing (scripts/install-deps.sh installs it)"; exit 77; }
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
[ -e "$plugins/platforms/libqwayland-generic.so" ] ||
  { echo "SKIPPED: Qt's Wayland platform is missing (qt6-wayland; scripts/install-deps.sh installs it)"; exit 77; }

# mktemp makes the folder 0700 and its name is new: no other account can
# have put a socket or a lock where weston makes them.
runtime=$(mktemp -d)
socket=falbrik-test
weston_pid=""
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

backend=(--backend=headless-backend.so)
[ -n "${DISPLAY:-}" ] && backend=(--backend=x11-backend.so --use-pixman --width=1024 --height=768)
XDG_RUNTIME_DIR=$runtime weston "${backend[@]}" --socket="$socket" --no-config --idle-time=0 \
  --log="$runtime/weston.log" &
weston_pid=$!
for _ in $(seq 1 100); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
[ -S "$runtime/$socket" ] || { echo "weston did not start:"; cat "$runtime/weston.log"; exit 1; }

# A home of its own, so that no player's files are read or written.
mkdir -m 700 "$runtime/home"
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket HOME=$runtime/home XDG_DATA_HOME=$runtime/home/data
export FALBRIK_HOME=${FALBRIK_HOME:-$runtime/home}
[ -n "${DISPLAY:-}" ] && export FALBRIK_WESTON_X_DISPLAY=$DISPLAY
unset DISPLAY QT_QPA_PLATFORM
status=0
"$@" || status=$?
[ "$status" -eq 0 ] || { echo "weston's log:"; cat "$runtime/weston.log"; }
exit "$status"
