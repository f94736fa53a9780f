#!/usr/bin/env bash
# Two clan members on one machine play a clan-tournament match against each other through the real
# voidrush-server program, as scripts/run starts it: each profile first buys the gold of the
# tournament's bet in the shop (the store's sandbox signs the receipt with a key made for this
# run, which the server checks); then each goes from the home screen to the clan home, joins the
# first listed clan, opens the tournament and starts a match. The first waits in its room before
# the second starts; the second lets go of its ship after a few waves. Both must report the same
# match with opposite results, the tournament screen must count the win, and the server must hold
# the result of both match keys. The tournament rests on Sundays (server time), so the server's
# clock stands on a Wednesday at 10:00 UTC of this week whatever day the test runs on.
set -uo pipefail
game="$1"
server="$2"
seed="$3"
source "$(dirname "$0")/two_games_lib.sh"
VOIDRUSH_STORE_KEY=$(head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n')
export VOIDRUSH_STORE_KEY
# shellcheck disable=SC2046
start_server $(clock_at_hour 10 3)

for who in first second; do
    timeout 300 "$game" --server "$url" --prefs "$dir/$who.sqlite" --seed 1 --store-approve --buy gold13000 --rounds 0 \
        >"$dir/$who-prep.out" 2>"$dir/$who-prep.err" || fail "the $who profile's first start failed"
    grep -q "^buy: gold13000 bought" "$dir/$who-prep.out" || fail "the $who profile could not buy the bet's gold"
done

timeout 600 "$game" --server "$url" --prefs "$dir/first.sqlite" --seed 7 --realtime --clan-tour --open-levels --level 20 \
    --rounds 0 >"$dir/first.out" 2>"$dir/first.err" &
first_pid=$!
game_pids="$first_pid"
until grep -q "^pvp: waiting in the room\|^clan tour: no match to play now" "$dir/first.out" 2>/dev/null; do
    kill -0 "$first_pid" 2>/dev/null || fail "the first game stopped before it waited in the tournament's room"
    sleep 0.1
done
grep -q "^clan tour: no match to play now" "$dir/first.out" &&
    fail "the tournament should run on a Wednesday: $(grep '^clan tour: ' "$dir/first.out")"
timeout 600 "$game" --server "$url" --prefs "$dir/second.sqlite" --seed 3 --realtime --clan-tour --open-levels --level 20 \
    --pvp-let-go 2 --rounds 0 >"$dir/second.out" 2>"$dir/second.err" &
second_pid=$!
game_pids="$first_pid $second_pid"
wait "$second_pid" || fail "the second game failed"
wait "$first_pid" || fail "the first game failed"
game_pids=

for who in first second; do
    grep -q "^clan: member of " "$dir/$who.out" || fail "the $who game did not join a clan"
    grep -q "^clan tour: .*, bet 10000 gold" "$dir/$who.out" || fail "the $who game's tournament screen did not offer a match"
    grep -q "^Back at the home screen" "$dir/$who.out" || fail "the $who game did not get home"
done
check_one_match
# The screen counts a win at once; a loss leaves the counts.
for who in first second; do
    result=$([ "$who" = first ] && echo "$first_result" || echo "$second_result")
    expected=$([ "$result" = won ] && echo "1 wins, streak 0, clan 1 wins" || echo "0 wins, streak 0, clan 0 wins")
    grep -q "^clan tour: after the match, $expected" "$dir/$who.out" ||
        fail "the $who game's tournament after a $result match does not show $expected"
done
# Each match key was handed out and used once, and the winner's win is on the server's board.
used=$("$server" admin --db "$db" dump clan_tour_keys | grep -c '"used":1')
[ "$used" -eq 2 ] || fail "the server should hold both players' match keys as used, it holds $used"
"$server" admin --db "$db" dump clan_tour_players | grep -q '"wins":1' || fail "the server's tournament board holds no win"
echo "clan tour: ok (first: $first_line; second: $second_line)"
