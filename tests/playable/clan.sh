#!/usr/bin/env bash
# The pilot's clan errand against the real voidrush-server program with its first-start clans, as
# scripts/run starts it: from the home screen it opens the clan home, joins a listed clan, sees it
# as its own after the join, reads its mail, opens the clan boss home and its ranking and the
# tournament screen, and asks the clan for a crystal; the server then holds the membership and
# the request.
set -uo pipefail
game="$1"
server="$2"
seed="$3"
dir=$(mktemp -d)
db="$dir/server.sqlite"
server_pid=
trap '[ -n "$server_pid" ] && kill -TERM "$server_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT

fail() {
    echo "$1"
    for f in "$dir"/out.txt "$dir"/err.txt "$dir"/server.log; do [ -f "$f" ] && { echo "--- $f"; tail -30 "$f"; }; done
    exit 1
}

# The server's clock stands at the given hour (UTC) of today: the clan boss opens at noon for four
# hours, and the errand must take the same path in and out of that window.
hour="${4:-10}"
"$server" --db "$db" --listen 127.0.0.1:0 --ready-file "$dir/ready.json" --seed "$seed" --dev-sign-in \
    --clock manual --start-time "$(date -u +%Y-%m-%d)T$(printf '%02d' "$hour"):00:00Z" 2>>"$dir/server.log" &
server_pid=$!
for _ in $(seq 1 300); do
    [ -s "$dir/ready.json" ] && break
    kill -0 "$server_pid" 2>/dev/null || fail "the server did not start"
    sleep 0.1
done
url=$(sed -n 's/.*"http":"\([^"]*\)".*/\1/p' "$dir/ready.json")
[ -n "$url" ] || fail "the server wrote no address"

"$game" --server "$url" --prefs "$dir/prefs.sqlite" --seed 1 --clan --open-levels --level 20 --rounds 1 \
    >"$dir/out.txt" 2>"$dir/err.txt" || fail "the game failed"
grep -q "^clan: member of " "$dir/out.txt" || fail "the joined clan was not shown as the player's own"
grep -q "^clan: [0-9]* mails, reading " "$dir/out.txt" || fail "the clan mail was not read"
grep -q "^clan: the boss " "$dir/out.txt" || fail "the clan boss home did not open"
grep -q "^clan: the boss ranking lists " "$dir/out.txt" || fail "the clan boss ranking did not open"
grep -q "^clan: tournament " "$dir/out.txt" || fail "the tournament screen did not open"
grep -q "^clan: asked the clan for a crystal" "$dir/out.txt" || fail "the aid popup did not open"
aids=$("$server" admin --db "$db" dump clan_aids | grep -c '"aid_type":3')
[ "$aids" -eq 1 ] || fail "the server should hold the player's one aid request, it holds $aids"
grep -q "^Back at the home screen" "$dir/out.txt" || fail "the game did not get home"
members=$("$server" admin --db "$db" dump clan_members | grep -vc '"player_id":"seed-')
[ "$members" -eq 1 ] || fail "the server should hold the player as one clan member, it holds $members"
echo "clan game: ok ($(grep '^clan: member of ' "$dir/out.txt"))"
grep "^clan: " "$dir/out.txt"
