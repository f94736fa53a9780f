#!/usr/bin/env bash
# The window's figures (CPU, frame rate, memory, a popup's show) of an optimised build under a
# virtual display: builds the game in build/rel and runs bench/window_figures.py on it.
# JOBS sets how many compile jobs run at once (default 6); VOIDRUSH_REL_BUILD the build folder.
# Arguments go to the script (for example: bench/window_figures.sh --round-seconds 120).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VOIDRUSH_REL_BUILD:-build/rel}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="${CXX:-clang++}" \
    -DVOIDRUSH_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-6}" --target voidrush
exec python3 bench/window_figures.py "$build/voidrush" "$@"
