#!/usr/bin/env bash
# Two games on one machine meet in the arena through the real voidrush-server program, as
# scripts/run starts it: each profile first comes through its first start, which earns a quick
# match's stake (headless, fast); then each buys crystals in the shop (the store's sandbox signs
# the receipt with a key made for this run, which the server checks), goes from the home screen to
# the PvP hub, starts a quick match once and leaves its room (the arena takes only players who
# have), pays the arena's fee and asks the server for an opponent of its run. The first waits in
# the arena's room before the second starts, so the second's request finds it. The second lets go
# of its ship after a few waves. Both must report the same match with opposite results, their runs
# must count it (a win, or a heart lost), the arena's board, read from the server, must list both
# runs, and the match shows in the players' histories where the profile card offers them.
set -uo pipefail
# Six minutes of wall-clock play, most of it the let-go ship taking its time to die, and one run
# in four has failed for a reason not yet found: run it on purpose, not with every test.
if [ "${VOIDRUSH_LONG_TESTS:-0}" != 1 ]; then
    echo "skipped: set VOIDRUSH_LONG_TESTS=1 to play the arena match"
    exit 77
fi
game="$1"
server="$2"
seed="$3"
source "$(dirname "$0")/two_games_lib.sh"
VOIDRUSH_STORE_KEY=$(head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n')
export VOIDRUSH_STORE_KEY
# The server's clock stands on a Wednesday at 10:00 UTC of this week, so nothing its answers
# hold (the PvP season and its Sunday break, the boards' times) depends on when the test runs.
# shellcheck disable=SC2046
start_server $(clock_at_hour 10 3)

for who in first second; do
    timeout 300 "$game" --server "$url" --prefs "$dir/$who.sqlite" --seed 1 --rounds 0 \
        >"$dir/$who-prep.out" 2>"$dir/$who-prep.err" || fail "the $who profile's first start failed"
done

timeout 600 "$game" --server "$url" --prefs "$dir/first.sqlite" --seed 7 --realtime --store-approve --buy crystal6 \
    --pvp-mode arena --open-levels --level 9 --rounds 0 >"$dir/first.out" 2>"$dir/first.err" &
first_pid=$!
game_pids="$first_pid"
wait_for_line "$dir/first.out" "pvp: waiting in the room" "$first_pid"
timeout 600 "$game" --server "$url" --prefs "$dir/second.sqlite" --seed 3 --realtime --store-approve --buy crystal6 \
    --pvp-mode arena --open-levels --level 9 --pvp-let-go 2 --rounds 0 >"$dir/second.out" 2>"$dir/second.err" &
second_pid=$!
game_pids="$first_pid $second_pid"
wait "$second_pid" || fail "the second game failed"
wait "$first_pid" || fail "the first game failed"
game_pids=

for who in first second; do
    grep -q "^arena: in a quick match's room once; leaving it for the arena" "$dir/$who.out" ||
        fail "the $who game did not qualify for the arena through a quick match"
    grep -q "^buy: crystal6 bought" "$dir/$who.out" || fail "the $who game did not buy its crystals"
    grep -q "^arena: joining for [0-9]* crystals" "$dir/$who.out" || fail "the $who game did not pay the arena's fee"
    grep -q "^arena: run under way, 0 wins, 3 hearts" "$dir/$who.out" || fail "the $who game's run did not start fresh"
    grep -q "^Back at the home screen" "$dir/$who.out" || fail "the $who game did not get home"
done
check_one_match
# A win adds one to the run, a loss takes a heart.
for who in first second; do
    result=$([ "$who" = first ] && echo "$first_result" || echo "$second_result")
    expected=$([ "$result" = won ] && echo "1 wins, 3 hearts" || echo "0 wins, 2 hearts")
    grep -q "^arena: after the match, $expected" "$dir/$who.out" || fail "the $who game's run after a $result match is not $expected"
    grep -q "^arena board: 2 listed" "$dir/$who.out" || fail "the $who game's arena board does not list both runs"
done
# Where the profile card offers the history, its newest row is this arena match with this result.
for who in first second; do
    result=$([ "$who" = first ] && echo "$first_result" || echo "$second_result")
    if grep -q "^pvp history: newest " "$dir/$who.out"; then
        grep -q "^pvp history: newest $result match $first_match .*, Arena against " "$dir/$who.out" ||
            fail "the $who game's history does not list arena match $first_match as $result"
    fi
done
rows=$("$server" admin --db "$db" dump pvp_arena | grep -c '"player_id"')
[ "$rows" -eq 2 ] || fail "the server should hold both players' arena runs, it holds $rows"
echo "arena: ok (first: $first_line; second: $second_line)"
