#!/usr/bin/env bash
# The clan errand end to end: voidrush-server with its first-start data, and a new profile whose
# pilot opens the clan home from the home screen, joins a clan, donates and reads its mail, then
# plays its round and comes home.
set -uo pipefail
server="$1"
game="$2"
dir=$(mktemp -d)
srv=""
trap '[ -n "$srv" ] && kill "$srv" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
"$server" --db "$dir/server.sqlite" --listen 127.0.0.1:0 --ready-file "$dir/ready.json" \
    --seed "$(dirname "$0")/../../resources/server" 2>"$dir/server.log" &
srv=$!
for _ in $(seq 1 300); do
    [ -s "$dir/ready.json" ] && break
    kill -0 "$srv" 2>/dev/null || { echo "the server did not start"; cat "$dir/server.log"; exit 1; }
    sleep 0.1
done
url=$(sed -n 's/.*"http":"\([^"]*\)".*/\1/p' "$dir/ready.json")
[ -n "$url" ] || { echo "the server wrote no address"; exit 1; }
"$game" --server "$url" --prefs "$dir/prefs.sqlite" --seed 1 --clan --open-levels --level 20 \
    >"$dir/out.txt" 2>"$dir/err.txt"
rc=$?
cat "$dir/out.txt"
if [ $rc -ne 0 ]; then
    echo "the game failed with $rc"
    tail -20 "$dir/err.txt"
    exit 1
fi
# Clans open only when the remote control switch says so.
grep -q "^clan: the clan home is switched off" "$dir/out.txt" && { echo "the control switch keeps the clans closed: skipped"; exit 77; }
grep -q "^clan: member of " "$dir/out.txt" || { echo "the pilot joined no clan"; exit 1; }
grep -q "^clan: donated for " "$dir/out.txt" || { echo "the pilot did not donate"; exit 1; }
grep -q "^clan: [0-9]* mails, reading " "$dir/out.txt" || { echo "the pilot read no mail"; exit 1; }
grep -q "^Back at the home screen" "$dir/out.txt" || { echo "not home again"; exit 1; }
