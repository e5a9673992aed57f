#!/usr/bin/env bash
# Installs what playing needs and is missing, builds the game (its score
# keeper and its sounds, no tests, benchmarks or fuzzers) and starts it.
# Arguments go to the game (falbrik --help, for one).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --play
bash scripts/build.sh -DFALBRIK_WERROR=OFF -DFALBRIK_BUILD_TESTS=OFF -DFALBRIK_BUILD_BENCH=OFF -DFALBRIK_BUILD_FUZZ=OFF
exec build/bin/falbrik "$@"
