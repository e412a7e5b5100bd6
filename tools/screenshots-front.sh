#!/bin/sh
# Pictures of the four front screens (splash, logo, title, map) under a virtual display, each
# taken when the screen shows what it is for: the maker's logo before it drops, the logo mark,
# the title with its play button up, and the map with its entries.
# Usage: tools/screenshots-front.sh [OUT_DIR] [BUILD_DIR] [LANG]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/build/screenshots}
build=${2:-$here/build/default}
lang=${3:-en}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shoot() {
    scene=$1
    frames=$2
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1280x720x24" \
        "$build/app/dinosea" --scene "$scene" --frames "$frames" --assets "$here/assets" \
        --data-dir "$data" --lang "$lang" --screenshot "$out/front-$scene-$lang.png"
}
shoot splash 90
shoot logo 90
shoot title 400
shoot choice 180
echo "Wrote $out/front-{splash,logo,title,choice}-$lang.png"
