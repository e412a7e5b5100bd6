#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz", clang with libFuzzer) and runs each for a fixed time.
#   scripts/fuzz.sh [SECONDS] [TARGET...] [-- LIBFUZZER FLAGS...]
# SECONDS defaults to 20; the targets default to all but svg_fuzz, which runs by name only: it
# still finds drawings whose rasterised size its check does not accept, to be sorted out first. Inputs that found new paths are kept
# in build/fuzz/corpus/<target>/ and reused by the next run; a crash or hang leaves its input
# in build/fuzz/findings/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
[ $# -gt 0 ] && shift
targets=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do targets+=("$1"); shift; done
[ $# -gt 0 ] && shift
[ ${#targets[@]} -eq 0 ] && targets=(scene_fuzz store_fuzz record_fuzz image_fuzz tank_fuzz)

bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

seeds() {
    case "$1" in
        scene_fuzz) echo assets/Scenes assets/Resources ;;
        store_fuzz) echo fuzz/seeds/store ;;
        record_fuzz) echo fuzz/seeds/record ;;
        image_fuzz) echo fuzz/seeds/image ;;
        tank_fuzz) echo fuzz/seeds/tank ;;
        svg_fuzz) echo fuzz/seeds/svg assets/Resources/Textures ;;
    esac
}

# The JSON readers get the game's data words to splice in, the drawing reader its own.
dict() {
    case "$1" in
        image_fuzz) ;;
        svg_fuzz) echo -dict=fuzz/svg.dict ;;
        *) echo -dict=fuzz/json.dict ;;
    esac
}

# Saves are flushed to disk; on a memory file system that costs little.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ]; then export TMPDIR=/dev/shm; fi

mkdir -p build/fuzz/findings
for target in "${targets[@]}"; do
    corpus="build/fuzz/corpus/$target"
    mkdir -p "$corpus"
    echo "== $target for ${seconds}s"
    # shellcheck disable=SC2046
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1" \
        "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        $(dict "$target") -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$target-" \
        "$@" "$corpus" $(seeds "$target")
done
