#!/usr/bin/env bash
# The window's figures (CPU, frame rate, memory, a popup's show) of an optimised build under a
# virtual display: builds the game in build/rel and runs bench/window_figures.py on it.
# JOBS sets how many compile jobs run at once (default 6); VOIDRUSH_REL_BUILD the build folder.
# Arguments go to the script (for example: bench/window_figures.sh --round-seconds 120).
#
# Figures (clang Release, Xvfb 540x960, 2026-12-30 17:10 UTC, the software renderer, 15 cores shared
# with other builds and test runs), the painter that paints again only where a frame differs from
# the last set against the same build painting every frame whole (VOIDRUSH_FULL_REDRAW=1), the two
# run by turns in one sitting (--only round,home), each with the one-minute load over its own run:
#   home left alone (nothing pressed, 20 s sampled):
#     painted whole:      18.2% of one core (worst second 21.0%), load 6.1 -> 7.7;
#                         (earlier in the sitting, loads 16 to 18: 21.0%, 16.0%, 14.8%)
#     only what changed:   7.4% of one core (worst second 9.0%), load 5.2 -> 7.3;
#                         (earlier in the sitting, loads 16 to 18: 6.9%, 7.6%, 6.5%). Met (<= 10%).
#   round (the pilot, 80 s): painted whole 14.7% (worst second 46.0%), load 3.4 -> 6.1; only what
#     changed 15.3% (worst second 32.0%), load 7.7 -> 5.2: a round changes most of its frame, and the
#     painter paints it whole once painting it by rectangles would cost more.
#   RSS peak 129 to 139 MB and 59.1 to 59.7 frames/s either way.
# Where home's time went, painted whole (perf, 30 s with start-up): inside SDL's software renderer
# (its fills and copies of the whole frame) 63%, though a frame changes only the few stars that
# crossed a row of pixels; finding the canvases and their graphics (dynamic_cast and its type-name
# compares) about a tenth; the painter's rows a few percent. Painting only the changes, the game's
# own code is 43% of what is left: asking for the whole frame anew (walking the canvases, the casts),
# setting it against the last and the start-up's atlas.
#
# Earlier figures (clang Release, Xvfb 540x960, 2026-12-30 14:58 UTC, the software renderer; each with the
# one-minute load over its own run, 15 cores shared with other builds):
#   round: 10.1% of one core (worst second 12.0%), RSS peak 129 MB, 58.9 frames/s; load 15.1 -> 13.9.
#   popups: 6.2% of one core (worst second 12.9%), RSS peak 130 MB; load 13.9 -> 13.3.
#   a popup's show 0.21 to 0.22 s; load 13.3.
#   home left alone (nothing pressed, 20 s): 15.4% of one core (worst second 18.0%), RSS peak 129 MB,
#     59.5 frames/s; load 13.3 -> 13.5. Not met (<= 10%). Where it goes (perf over 12 s, start-up
#     included): filling the panels' bands about a quarter, copying pictures a tenth, the buttons'
#     rings 7%, finding the canvases and their graphics (dynamic_cast) about a tenth.
# Earlier figures (clang Release, Xvfb 540x960, 2026-12-30 02:51 UTC, one-minute load 3.3 on 15 cores, the
# machine shared), the software renderer copying upright pictures as blocks of pixels (kept scaled,
# mirrored and tinted from their second frame on), shapes filled as bands of rows, a button's layers
# leaving out what the next one covers, large translucent bands blended from a shade of their colour
# and coloured texts from a coloured copy:
#   round: 13.3% of one core (worst second 37%), RSS peak 138 MB, 59.7 frames/s; met.
#   popups: 15.7% of one core (worst second 21%), RSS peak 130 MB, 59.7 frames/s; met (<= 40%, <= 150 MB).
#   a popup's show 0.22 to 0.23 s; met (<= 0.3 s).
#   home screen alone (--scene Home on a profile past the tutorial, utime+stime over 20 s): 12.5 to
#     13.7% of one core at loads 5 to 9 (the build before: 49.4 to 50.0% at the same loads).
#   The build before, run straight after (load 5.4 rising to 16): round 23.8%, popups 55.3%.
#   What is left on the home screen (perf): SDL's rectangle fills (the screen's clear and the
#   buttons' faces) and its blended copies of pictures and texts, two fifths of it; finding the
#   canvases each frame about a sixth (matching the canvas by its exact type instead of
#   dynamic_cast made no difference one could measure: 235-255 ticks in 20 s either way). Every
#   frame differs from the last (the stars drift), so none can be skipped as unchanged.
# Earlier (clang Release, Xvfb 540x960, 2026-12-29 23:05 UTC, the machine otherwise idle: one-minute
# load 1.1 on 15 cores), the window drawing with SDL's software renderer (chosen by the window when
# GL turns out to be Mesa's processor-side driver), button faces opaque over their rims and
# translucent shapes filled row by row, pictures as two textured triangles each:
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
