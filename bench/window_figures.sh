#!/usr/bin/env bash
# The window's figures (CPU, frame rate, memory, a popup's show) of an optimised build under a
# virtual display: builds the game in build/rel and runs bench/window_figures.py on it.
# JOBS sets how many compile jobs run at once (default 6); VOIDRUSH_REL_BUILD the build folder.
# Arguments go to the script (for example: bench/window_figures.sh --round-seconds 120).
#
# Figures (clang Release, Xvfb 540x960, 2026-12-29 23:05 UTC, the machine otherwise idle: one-minute
# load 1.1 on 15 cores), the window drawing with SDL's software renderer (chosen by the window when
# GL turns out to be Mesa's processor-side driver), button faces opaque over their rims and
# translucent shapes filled row by row:
#   round: 21.1% of one core (worst second 51%), RSS peak 134 MB, 59.9 frames/s; met (<= 40%, <= 150 MB).
#   popups: 53.1% of one core (worst second 74%), RSS peak 128 MB, 59.8 frames/s; the CPU is not
#     met: nine tenths of the home screen's processor time is inside SDL's software renderer
#     (perf), the pictures and shapes of its frame; the game's own work is about 2%.
#   a popup's show 0.21 to 0.23 s; met (<= 0.3 s).
# Before (the same quiet machine, GL through Mesa's llvmpipe over all 15 cores): round 40.3%,
# RSS 161 MB; popups 99%, RSS 153 MB (llvmpipe's shader compiler alone keeps 55 MB resident).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VOIDRUSH_REL_BUILD:-build/rel}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="${CXX:-clang++}" \
    -DVOIDRUSH_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-6}" --target voidrush
exec python3 bench/window_figures.py "$build/voidrush" "$@"
