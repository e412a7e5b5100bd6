#!/usr/bin/env bash
# Builds the given preset (default: "default") and runs every test and the data checker.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/setup.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
