#!/usr/bin/env bash
# Two games on one machine play a PvP match against each other through the real voidrush-server
# program, as scripts/run starts it: each profile first plays its way to the level the match opens
# at (headless, fast), then both run at the wall clock's pace with the pilot's PvP errand. The
# first waits in its room before the second starts, so the second's quick match finds that room.
# The second lets go of its ship after a few waves, so the match ends. Both must come home and
# report the same match with opposite results, and the server must hold that match in both
# players' histories.
set -uo pipefail
game="$1"
server="$2"
seed="$3"
source "$(dirname "$0")/two_games_lib.sh"
# The pilot's PvP errand (two_games_random.sh plays the random-ship mode's quick match instead).
errand=${PVP_ERRAND:---pvp}
start_server

# Each profile reaches the match's level and earns its stake, as fast as the machine allows.
for who in first second; do
    timeout 600 "$game" --server "$url" --prefs "$dir/$who.sqlite" --seed 1 --open-levels --level 4 --rounds 1 \
        >"$dir/$who-prep.out" 2>"$dir/$who-prep.err" || fail "the $who profile's first rounds failed"
done

timeout 600 "$game" --server "$url" --prefs "$dir/first.sqlite" --seed 7 --realtime $errand --rounds 0 \
    >"$dir/first.out" 2>"$dir/first.err" &
first_pid=$!
game_pids="$first_pid"
wait_for_line "$dir/first.out" "pvp: waiting in the room" "$first_pid"
timeout 600 "$game" --server "$url" --prefs "$dir/second.sqlite" --seed 3 --realtime $errand --pvp-let-go 2 --rounds 0 \
    >"$dir/second.out" 2>"$dir/second.err" &
second_pid=$!
game_pids="$first_pid $second_pid"
wait "$second_pid" || fail "the second game failed"
wait "$first_pid" || fail "the first game failed"
game_pids=

for who in first second; do
    grep -q "^Back at the home screen" "$dir/$who.out" || fail "the $who game did not get home"
done
# Each game reports a line its errand must show (the random-ship mode: the ship the server assigned).
if [ -n "${PVP_EXPECT_LINE:-}" ]; then
    for who in first second; do
        grep -q "^$PVP_EXPECT_LINE" "$dir/$who.out" || fail "the $who game did not report \"$PVP_EXPECT_LINE\""
    done
fi
check_one_match
# The server settled the match: both players have a record. Both started at none, so the loser
# had nothing to give and the winner gains nothing from it (points only change hands).
points=$("$server" admin --db "$db" dump pvp_scores | sed -n 's/.*"pvp_point":\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
set -- $points
{ [ $# -eq 2 ] && [ "$1" -eq 0 ] && [ "$2" -eq 0 ]; } ||
    fail "the server should hold no points for either player of a match against an opponent with none, it holds: $points"
# The server keeps the match once in each player's history.
rows=$("$server" admin --db "$db" dump pvp_history | grep -c "\"pvp_id\":\"$first_match\"")
[ "$rows" -eq 2 ] || fail "the server should hold match $first_match for both players, it holds $rows rows"
# Each then reads the match back from the server, through the ranking and a profile card's history.
for who in first second; do
    grep -q "^pvp ranking: " "$dir/$who.out" || fail "the $who game did not read the PvP ranking"
done
# Where the card offers the history, its newest row is this match with this game's result.
for who in first second; do
    result=$([ "$who" = first ] && echo "$first_result" || echo "$second_result")
    if grep -q "^pvp history: newest " "$dir/$who.out"; then
        grep -q "^pvp history: newest $result match $first_match " "$dir/$who.out" ||
            fail "the $who game's history does not list match $first_match as $result"
    fi
done
echo "two games: ok (first: $first_line; second: $second_line)"
