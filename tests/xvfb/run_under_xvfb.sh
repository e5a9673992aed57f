#!/usr/bin/env bash
# Runs a program under a private Xvfb: a display number no other server
# holds, -noreset so that the server survives its clients coming and going,
# and the program started only once the server accepts connections.
# With FALBRIK_XVFB_OPEN=1 the server runs with -ac, so that a program
# started as another account can connect too.
# With --wm xfwm4 a window manager runs on the server too, as on a player's
# desktop; the program then finds FALBRIK_E2E_WM=xfwm4 in its environment.
# FALBRIK_XVFB_SCREEN gives another screen than 1024x768x24 (a window at
# display scale 2 needs a larger one).
# Usage: run_under_xvfb.sh [--wm xfwm4] PROGRAM [ARGS...]
set -euo pipefail

wm=""
if [ "${1:-}" = "--wm" ]; then wm=$2; shift 2; fi

tools=(Xvfb xdpyinfo xdotool)
[ -n "$wm" ] && tools+=(xprop dbus-run-session "$wm")
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done

access=()
[ "${FALBRIK_XVFB_OPEN:-0}" = 1 ] && access=(-ac)

server_pid=""
wm_session_pid=""
cleanup() {
  if [ -n "$wm_session_pid" ]; then
    # The window manager first: its session bus then ends with it.
    pkill -TERM -P "$wm_session_pid" 2>/dev/null || true
    wait "$wm_session_pid" 2>/dev/null || true
  fi
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
}
trap cleanup EXIT

for display in $(seq 140 240); do
  [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ] && continue
  Xvfb ":$display" -screen 0 "${FALBRIK_XVFB_SCREEN:-1024x768x24}" -noreset -nolisten tcp "${access[@]}" >/dev/null 2>&1 &
  server_pid=$!
  for _ in $(seq 1 100); do
    if xdpyinfo -display ":$display" >/dev/null 2>&1; then break; fi
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  if xdpyinfo -display ":$display" >/dev/null 2>&1; then
    export DISPLAY=":$display"
    break
  fi
  # Another server took the number first: try the next one.
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  server_pid=""
done
[ -n "$server_pid" ] || { echo "no free display for Xvfb"; exit 1; }

export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

if [ "$wm" = "xfwm4" ]; then
  # No accessibility bus: nothing here would use it, and it outlives the session.
  NO_AT_BRIDGE=1 dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >/dev/null 2>&1 &
  wm_session_pid=$!
  for _ in $(seq 1 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm_session_pid" 2>/dev/null || { echo "the window manager did not start"; exit 1; }
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { echo "no window manager"; exit 1; }
  export FALBRIK_E2E_WM=$wm
elif [ -n "$wm" ]; then
  echo "unknown window manager: $wm"; exit 1
fi

"$@"
