#!/usr/bin/env bash
# Installs what is missing, builds Falbrik and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
export ALSOFT_DRIVERS=null
ctest --test-dir build --output-on-failure -j2
