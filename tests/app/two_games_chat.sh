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
source "$(dirname "$0")/two_games_lib.sh"
start_server

for who in listener sender; do
    timeout 600 "$game" --server "$url" --prefs "$dir/$who.sqlite" --seed 1 --rounds 0 \
        >"$dir/$who-prep.out" 2>"$dir/$who-prep.err" || fail "the $who profile's start failed"
done

text="hello from the other game $$"
timeout 600 "$game" --server "$url" --prefs "$dir/listener.sqlite" --seed 2 --realtime --rounds 0 --chat-wait "$text" \
    >"$dir/listener.out" 2>"$dir/listener.err" &
listener_pid=$!
game_pids="$listener_pid"
wait_for_line "$dir/listener.out" "chat: connected" "$listener_pid"
timeout 600 "$game" --server "$url" --prefs "$dir/sender.sqlite" --seed 3 --realtime --rounds 0 --chat-send "$text" \
    >"$dir/sender.out" 2>"$dir/sender.err" || fail "the sender failed"
grep -q "^chat: sent \"$text\"" "$dir/sender.out" || fail "the sender's own view never showed its message"
wait "$listener_pid" || fail "the listener failed"
game_pids=
grep -q "^chat: saw \"$text\" from " "$dir/listener.out" || fail "the listener's world channel never showed the message"
for who in listener sender; do
    grep -q "^Back at the home screen" "$dir/$who.out" || fail "the $who game did not get home"
done
echo "two games chat: ok ($(grep '^chat: saw' "$dir/listener.out"))"
