#!/usr/bin/env bash
# Runs a program under a private Xvfb: a display number no other server
# holds, -noreset so that the server survives its clients coming and going,
# and the program started only once the server accepts connections.
# With FALBRIK_XVFB_OPEN=1 the server runs with -ac, so that a program
# started as another account can connect too.
# Usage: run_under_xvfb.sh PROGRAM [ARGS...]
set -euo pipefail

for tool in Xvfb xdpyinfo xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done

access=()
[ "${FALBRIK_XVFB_OPEN:-0}" = 1 ] && access=(-ac)

server_pid=""
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true; }
trap cleanup EXIT

for display in $(seq 140 240); do
  [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ] && continue
  Xvfb ":$display" -screen 0 1024x768x24 -noreset -nolisten tcp "${access[@]}" >/dev/null 2>&1 &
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
"$@"
