#!/usr/bin/env bash
# Builds the game screen's and the watch window's benchmarks and runs them,
# one after the other, under a private Xvfb.
# Usage: bench/screens/run_game_screen_bench.sh [BUILD_DIR [MILLISECONDS]]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target bench_game_screen bench_watch_screen >/dev/null
for bench in bench_game_screen bench_watch_screen; do
  ALSOFT_DRIVERS=null "$root/tests/xvfb/run_under_xvfb.sh" "$build/bench/screens/$bench" "${2:-10000}"
done
