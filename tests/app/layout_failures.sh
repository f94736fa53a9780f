#!/usr/bin/env bash
# Runs the registry-wide screen check and writes every fault it finds, one line per fault
# ("screen: fault"), sorted, into a file (LAYOUT_FAILURES.txt at the top of the checkout by
# default), so the screens still to lay out can be read in one place.
#   tests/app/layout_failures.sh [BUILD_DIR] [OUT_FILE]
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build/test}
out=${2:-$here/LAYOUT_FAILURES.txt}
report=$(mktemp)
trap 'rm -f "$report"' EXIT
VOIDRUSH_LAYOUT_REPORT=$report ctest --test-dir "$build" -R 'EveryScreen|RoundEndsAndRewardsArePlayableToo' -j "${JOBS:-4}" \
  --output-on-failure > "$report.log" 2>&1
status=$?
sort "$report" > "$out"
echo "$(cut -d: -f1 "$out" | sort -u | wc -l) screens with faults, $(wc -l < "$out") faults: $out"
tail -3 "$report.log"
rm -f "$report.log"
exit $status
