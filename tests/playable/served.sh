#!/usr/bin/env bash
# The playable game against its own server, started the way scripts/run starts it: a new profile
# plays with the pilot, registers with the server and its cloud save lands there; a second run
# whose server is killed part-way plays on to its end, and the server, started again on the same
# database, still holds everything the first run stored. The offline dump lists what the server
# kept and refuses a table it does not have.
set -uo pipefail
game="$1"
server="$2"
dir=$(mktemp -d)
db="$dir/server.sqlite"
server_pid=
stop_server() {
    if [ -n "$server_pid" ]; then
        kill -KILL "$server_pid" 2>/dev/null
        wait "$server_pid" 2>/dev/null
        server_pid=
    fi
}
trap 'stop_server; rm -rf "$dir"' EXIT

fail() {
    echo "$1"
    for f in "$dir"/*.txt "$dir"/server.log; do [ -f "$f" ] && { echo "--- $f"; tail -20 "$f"; }; done
    exit 1
}

start_server() {
    rm -f "$dir/ready.json"
    "$server" --db "$db" --listen 127.0.0.1:0 --ready-file "$dir/ready.json" --dev-sign-in 2>>"$dir/server.log" &
    server_pid=$!
    for _ in $(seq 1 300); do
        [ -s "$dir/ready.json" ] && break
        kill -0 "$server_pid" 2>/dev/null || fail "the server did not start"
        sleep 0.1
    done
    url=$(sed -n 's/.*"http":"\([^"]*\)".*/\1/p' "$dir/ready.json")
    [ -n "$url" ] || fail "the server wrote no address"
}

dump() { "$server" admin --db "$db" dump "$1"; }

start_server
"$game" --server "$url" --prefs "$dir/prefs.sqlite" --seed 1 --level 1 >"$dir/out1.txt" 2>"$dir/err1.txt" ||
    fail "the first run failed"
grep -q "^Back at the home screen" "$dir/out1.txt" || fail "the first run did not get home"
players=$(dump players | wc -l)
[ "$players" -eq 1 ] || fail "the game should have registered one player, the server holds $players"
saves=$(dump saves | wc -l)
[ "$saves" -ge 1 ] || fail "the game's cloud save did not reach the server"
dump saves | grep -q '"document":"{' || fail "the stored save is not the game's document"
dump players | grep -q '"secret_sha256":"32 bytes"' || fail "the dump shows more of a hashed secret than its length"

# The server dies while the second run plays: the game plays on to its end.
"$game" --server "$url" --prefs "$dir/prefs.sqlite" --seed 2 --level 1 >"$dir/out2.txt" 2>"$dir/err2.txt" &
game_pid=$!
sleep 1
stop_server
wait "$game_pid" || fail "the game stopped when its server died"
grep -q "^Round: campaign level 1 " "$dir/out2.txt" || fail "no round was played after the server died"

start_server
after=$(dump saves | wc -l)
[ "$after" -ge "$saves" ] || fail "the server lost saves it had committed ($saves before, $after after)"
if dump "saves; DROP TABLE saves" >/dev/null 2>"$dir/dump_err.txt"; then fail "a table name that is not a table was dumped"; fi
grep -q "no table" "$dir/dump_err.txt" || fail "the refused dump did not say why"
[ "$(dump saves | wc -l)" -eq "$after" ] || fail "the refused dump changed the store"
echo "served game: ok ($players player, $after saves)"
