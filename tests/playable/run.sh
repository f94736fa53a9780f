#!/usr/bin/env bash
# The playable game, headless: a new profile plays the tutorial and a campaign round from the home
# screen through to its result and home again; a second run on the same profile finds the gold of
# the first and adds to it.
set -uo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
prefs="$dir/prefs.sqlite"

run() {
    "$game" --prefs "$prefs" --seed "$1" --level 1 ${2:-} >"$dir/out$1.txt" 2>"$dir/err$1.txt"
    local rc=$?
    if [ $rc -ne 0 ]; then
        echo "run $1 failed with $rc"
        tail -20 "$dir/err$1.txt"
        cat "$dir/out$1.txt"
        exit 1
    fi
    cat "$dir/out$1.txt"
}

gold_now() { sed -n 's/.*(now \([0-9-]*\)).*/\1/p' "$1" | tail -1; }

run 1
grep -q "^Round: tutorial level [0-9]* won" "$dir/out1.txt" || { echo "the new profile did not win its tutorial"; exit 1; }
grep -q "^Round: campaign level 1 " "$dir/out1.txt" || { echo "no campaign round after the tutorial"; exit 1; }
grep -q "^Back at the home screen" "$dir/out1.txt" || { echo "not home again"; exit 1; }
first=$(gold_now "$dir/out1.txt")

run 2
grep -q "^Round: tutorial" "$dir/out2.txt" && { echo "the returning profile was sent to the tutorial again"; exit 1; }
grep -q "^Round: campaign level 1 " "$dir/out2.txt" || { echo "the returning profile played no round"; exit 1; }
before=$(sed -n 's/.*gold [+-][0-9]* (now \([0-9-]*\)).*/\1/p' "$dir/out2.txt" | head -1)
second=$(gold_now "$dir/out2.txt")
gained=$(sed -n 's/.*gold \([+-][0-9]*\) (now.*/\1/p' "$dir/out2.txt" | tail -1)
if [ $((second - gained)) -ne "$first" ]; then
    echo "the second run did not start from the first run's gold ($first): ended at $second after $gained"
    exit 1
fi
if [ "$second" -le "$first" ]; then
    echo "the second round paid nothing ($first -> $second)"
    exit 1
fi

# A third round with a start ship picked in the loadout: the round flies it.
run 3 "--ship 3"
grep -q "^  ship 3," "$dir/out3.txt" || { echo "the round did not fly the ship picked in the loadout"; exit 1; }
