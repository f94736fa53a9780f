#!/usr/bin/env bash
# Two games on one machine talk through the real voidrush-server program's chat service: the
# listener opens its chat panel and waits in the world channel; once it listens, the other game
# sends a message through its own panel's input, and the listener's channel view must show it
# as another player's message. Both run at the wall clock's pace; each profile first plays its
# way to the home screen headless.
set -uo pipefail
game="$1"
server="$2"
seed="$3"
dir=$(mktemp -d)
db="$dir/server.sqlite"
server_pid=
listener_pid=
cleanup() {
    for pid in $listener_pid $server_pid; do kill -TERM "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT

fail() {
    echo "$1"
    for f in "$dir"/*.out "$dir"/*.err "$dir"/server.log; do [ -f "$f" ] && { echo "--- $f"; tail -40 "$f"; }; done
    exit 1
}

"$server" --db "$db" --listen 127.0.0.1:0 --ready-file "$dir/ready.json" --seed "$seed" 2>>"$dir/server.log" &
server_pid=$!
for _ in $(seq 1 300); do
    [ -s "$dir/ready.json" ] && break
    kill -0 "$server_pid" 2>/dev/null || fail "the server did not start"
    sleep 0.1
done
url=$(sed -n 's/.*"http":"\([^"]*\)".*/\1/p' "$dir/ready.json")
[ -n "$url" ] || fail "the server wrote no address"

for who in listener sender; do
    timeout 600 "$game" --server "$url" --prefs "$dir/$who.sqlite" --seed 1 --rounds 0 \
        >"$dir/$who-prep.out" 2>"$dir/$who-prep.err" || fail "the $who profile's start failed"
done

text="hello from the other game $$"
timeout 600 "$game" --server "$url" --prefs "$dir/listener.sqlite" --seed 2 --realtime --rounds 0 --chat-wait "$text" \
    >"$dir/listener.out" 2>"$dir/listener.err" &
listener_pid=$!
waited=0
until grep -q "^chat: connected" "$dir/listener.out" 2>/dev/null; do
    kill -0 "$listener_pid" 2>/dev/null || fail "the listener stopped before its chat connected"
    [ "$waited" -ge 1200 ] && fail "the listener's chat did not connect in 120 s"
    sleep 0.1
    waited=$((waited + 1))
done
timeout 600 "$game" --server "$url" --prefs "$dir/sender.sqlite" --seed 3 --realtime --rounds 0 --chat-send "$text" \
    >"$dir/sender.out" 2>"$dir/sender.err" || fail "the sender failed"
grep -q "^chat: sent \"$text\"" "$dir/sender.out" || fail "the sender's own view never showed its message"
wait "$listener_pid" || fail "the listener failed"
listener_pid=
grep -q "^chat: saw \"$text\" from " "$dir/listener.out" || fail "the listener's world channel never showed the message"
for who in listener sender; do
    grep -q "^Back at the home screen" "$dir/$who.out" || fail "the $who game did not get home"
done
echo "two games chat: ok ($(grep '^chat: saw' "$dir/listener.out"))"
