#!/usr/bin/env bash
# Every fuzz target over its corpus (each input once, so the result is repeatable). Given a build
# folder that already holds the targets (the clang test build), runs those; else builds them with
# clang when it is installed, and is skipped otherwise. FUZZ_SECONDS=3 mutates for three seconds a
# target instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -n "${1:-}" ]; then
    VOIDRUSH_FUZZ_BUILD="$1" VOIDRUSH_FUZZ_PREBUILT=1 exec "$root/scripts/fuzz" --short "${FUZZ_SECONDS:-0}"
fi
if ! command -v "${CXX_FUZZ:-clang++}" >/dev/null; then
    echo "skipped: clang++ is not installed (apt-get install clang, or run scripts/fuzz once)"
    exit 77
fi
JOBS=${JOBS:-4} exec "$root/scripts/fuzz" --short "${FUZZ_SECONDS:-0}"
