#!/usr/bin/env bash
# Builds the game and runs it; extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default
cmake --build --preset default
exec ./build/default/app/dinosea "$@"
