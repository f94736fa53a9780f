#!/usr/bin/env bash
# Every fuzz target over its corpus (each input once, so the result is repeatable), when clang is
# installed; skipped otherwise. FUZZ_SECONDS=3 mutates for three seconds a target instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
if ! command -v "${CXX_FUZZ:-clang++}" >/dev/null; then
    echo "skipped: clang++ is not installed (apt-get install clang, or run scripts/fuzz once)"
    exit 77
fi
JOBS=${JOBS:-4} exec "$root/scripts/fuzz" --short "${FUZZ_SECONDS:-0}"
