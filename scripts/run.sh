#!/usr/bin/env bash
# Installs what is missing, builds Falbrik and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DFALBRIK_WERROR=OFF
exec build/bin/falbrik "$@"
