#!/usr/bin/env bash
# The save editor program against the server program on this machine: the server started with an
# admin token file, a player registered and linked to a social account, the editor's grant saved
# as the player's next save version; a wrong token and a server without admin access change
# nothing, and the server's log never shows the token.
set -uo pipefail
editor="$1"
server="$2"
dir=$(mktemp -d)
db="$dir/server.sqlite"
server_pid=
stop_server() {
    if [ -n "$server_pid" ]; then
        kill -TERM "$server_pid" 2>/dev/null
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
    "$server" --db "$db" --listen 127.0.0.1:0 --ws-listen off --ready-file "$dir/ready.json" "$@" 2>>"$dir/server.log" &
    server_pid=$!
    for _ in $(seq 1 300); do
        [ -s "$dir/ready.json" ] && break
        kill -0 "$server_pid" 2>/dev/null || fail "the server did not start"
        sleep 0.1
    done
    url=$(sed -n 's/.*"http":"\([^"]*\)".*/\1/p' "$dir/ready.json")
    [ -n "$url" ] || fail "the server wrote no address"
}

token=$(head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n')
printf '%s\n' "$token" >"$dir/admin-token"
chmod 600 "$dir/admin-token"
# An empty or short token file is refused: the routes never open with a guessable token.
printf 'short\n' >"$dir/short-token"
for bad in /dev/null "$dir/short-token"; do
    timeout 20 "$server" --db "$dir/other.sqlite" --listen 127.0.0.1:0 --ws-listen off --admin-token-file "$bad" \
        2>"$dir/bad-token.txt"
    rc=$?
    [ "$rc" -eq 1 ] || [ "$rc" -eq 2 ] || fail "the server did not refuse the token file $bad ($rc)"
done
timeout 20 "$server" --db "$dir/other.sqlite" --listen 127.0.0.1:0 --ws-listen off --admin-token "$token" \
    2>"$dir/bad-token.txt"
[ $? -eq 2 ] || fail "the server took a token on its command line"
start_server --admin-token-file "$dir/admin-token"

secret=$(printf 'a%.0s' $(seq 1 64))
curl -sf -X POST "$url/auth/v1/register" -H 'Content-Type: application/json' \
    -d "{\"deviceId\":\"dev-e2e\",\"installSecret\":\"$secret\",\"wantedId\":\"EDITED0001\"}" >"$dir/register.txt" ||
    fail "the player could not register"
grep -q '"playerId":"EDITED0001"' "$dir/register.txt" || fail "the player got another id"
sqlite3 -cmd '.timeout 5000' "$db" "INSERT INTO social_links VALUES ('fb', 'fb-e2e', 'EDITED0001');" ||
    fail "the social link could not be stored"

VOIDRUSH_ADMIN_TOKEN="$token" "$editor" --server "$url" --device-id dev-e2e --account fb --gold 4321 --vip 3 \
    >"$dir/edit.txt" 2>&1 || fail "the editor's run failed"
tail -1 "$dir/edit.txt" | grep -qx "Update data success" || fail "the editor did not report the save"
saves=$("$server" admin --db "$db" dump saves)
[ "$(echo "$saves" | grep -c '"player_id":"EDITED0001"')" -eq 1 ] || fail "one save version should be stored"
echo "$saves" | grep -q '"version":1' || fail "the edit is not version 1"
echo "$saves" | grep -q 'goldDC' || fail "the stored document is not the game's"

# A wrong token: refused, nothing more stored.
"$editor" --server "$url" --token-file /dev/null --device-id dev-e2e --account fb --gold 1 >"$dir/none.txt" 2>&1
[ $? -eq 2 ] || fail "the editor ran without a token"
VOIDRUSH_ADMIN_TOKEN="${token}x" "$editor" --server "$url" --device-id dev-e2e --account fb --gold 1 \
    >"$dir/wrong.txt" 2>&1 && fail "a wrong token was taken"
grep -q "the admin token is missing or wrong" "$dir/wrong.txt" || fail "the refusal does not say why"

stop_server
grep -q "$token" "$dir/server.log" && fail "the server's log shows the admin token"

# The same server without a token: no admin access at all.
start_server
VOIDRUSH_ADMIN_TOKEN="$token" "$editor" --server "$url" --device-id dev-e2e --account fb --gold 2 \
    >"$dir/off.txt" 2>&1 && fail "a server without admin access took an edit"
[ "$("$server" admin --db "$db" dump saves | grep -c EDITED0001)" -eq 1 ] || fail "a refused edit changed the save"
stop_server
echo "save editor end to end: ok"
