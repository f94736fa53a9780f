#!/usr/bin/env bash
# Two games on one machine play a survival match through the real voidrush-server program, as
# scripts/run starts it: each goes from the home screen to the PvP hub's survival panel and joins;
# the server puts both in one room, starts it once its wait is over and then referees the match
# from its own clock. The second quits the match after a couple of waves; the server counts it out
# once its reports stop, and the first, the last one alive, wins. Both must come home, and the
# server must hold the finished room with both players in it.
set -uo pipefail
game="$1"
server="$2"
seed="$3"
source "$(dirname "$0")/two_games_lib.sh"
start_server

# A new profile comes through its first start (and any round it forces) headless, as fast as the
# machine allows; the match then runs at the wall clock's pace, as the server's deadlines do.
for who in first second; do
    timeout 300 "$game" --server "$url" --prefs "$dir/$who.sqlite" --seed 1 --rounds 0 \
        >"$dir/$who-prep.out" 2>"$dir/$who-prep.err" || fail "the $who profile's first start failed"
done

timeout 300 "$game" --server "$url" --prefs "$dir/first.sqlite" --seed 7 --realtime --pvp-mode survival --rounds 0 \
    >"$dir/first.out" 2>"$dir/first.err" &
first_pid=$!
game_pids="$first_pid"
wait_for_line "$dir/first.out" "pvp: waiting in the room" "$first_pid"
timeout 300 "$game" --server "$url" --prefs "$dir/second.sqlite" --seed 3 --realtime --pvp-mode survival --pvp-let-go 2 \
    --rounds 0 >"$dir/second.out" 2>"$dir/second.err" &
second_pid=$!
game_pids="$first_pid $second_pid"
wait "$second_pid" || fail "the second game failed"
wait "$first_pid" || fail "the first game failed"
game_pids=

for who in first second; do
    grep -q "^survival: joining for 0 gold" "$dir/$who.out" || fail "the $who game's first survival match was not free"
    grep -q "^survival: the room plays with 2 players" "$dir/$who.out" || fail "the $who game's room did not start with both"
    grep -q "^Back at the home screen" "$dir/$who.out" || fail "the $who game did not get home"
done
second_line=$(grep -m1 "^survival: leaving the match at wave " "$dir/second.out") || fail "the second game did not quit its match"
first_line=$(grep -m1 "^survival: \(won\|lost\) " "$dir/first.out") || fail "the first game saw no end of the match"
echo "$first_line" | grep -q "^survival: won .*, the server counts [01] alive" ||
    fail "the last one alive did not win on the server's word: $first_line"
# The server's room is over, with both players in it and one of them out.
rooms=$("$server" admin --db "$db" dump survival_rooms)
echo "$rooms" | grep -q '"status":2' || fail "the server's survival room is not finished: $rooms"
players=$("$server" admin --db "$db" dump survival_players | grep -c '"room_id"')
[ "$players" -eq 2 ] || fail "the server's room should hold both players, it holds $players"
echo "survival: ok (first: $first_line; second: $second_line)"
