#!/bin/sh
# Pictures of the hero and each creature swimming, facing right (upper left) and left (lower
# right), from the character fixture scenes kept with the tests, under a virtual display.
# Usage: tools/screenshots-characters.sh [OUT_DIR] [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/build/screenshots}
build=${2:-$here/build/default}
mkdir -p "$out"
data=$(mktemp -d)
assets=$(mktemp -d)
trap 'rm -rf "$data" "$assets"' EXIT
ln -s "$here/assets/Resources" "$assets/Resources"
mkdir "$assets/Scenes"
cp "$here"/assets/Scenes/*.json "$assets/Scenes/"
cp "$here"/tests/characters/data/shot_*.json "$assets/Scenes/"
for scene in "$here"/tests/characters/data/shot_*.json; do
    name=$(basename "$scene" .json)
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1280x720x24" \
        "$build/app/dinosea" --scene "$name" --frames 40 --assets "$assets" \
        --data-dir "$data" --screenshot "$out/characters-$name.png"
done
echo "Wrote $out/characters-shot_*.png"
