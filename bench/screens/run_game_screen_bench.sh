#!/usr/bin/env bash
# Builds the game screen benchmark and runs it under a private Xvfb.
# Usage: bench/screens/run_game_screen_bench.sh [BUILD_DIR [MILLISECONDS]]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target bench_game_screen >/dev/null
ALSOFT_DRIVERS=null "$root/tests/xvfb/run_under_xvfb.sh" \
  "$build/bench/screens/bench_game_screen" "${2:-10000}"
