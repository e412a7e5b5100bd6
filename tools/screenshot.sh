#!/bin/sh
# Runs the game in a virtual 1280x720 display for a number of frames and writes the last one
# to a PNG.  Usage: tools/screenshot.sh OUT.png [FRAMES] [SCENE] [BUILD_DIR] (the title scene
# when none is given).
# ASSETS=DIR takes the scene from another data folder (a test fixture's, say).
set -eu
out=${1:?usage: tools/screenshot.sh OUT.png [FRAMES] [SCENE] [BUILD_DIR]}
frames=${2:-120}
scene=${3:-title}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${4:-$here/build/default}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1280x720x24" \
    "$build/app/dinosea" --scene "$scene" --frames "$frames" --assets "${ASSETS:-$here/assets}" \
    --data-dir "$data" --screenshot "$out"
