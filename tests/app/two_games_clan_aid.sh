#!/usr/bin/env bash
# Two players of one clan through the real voidrush-server program with its first-start clans:
# the first game's clan errand joins a listed clan and asks the clan for 2000 gold (a new profile
# has gold from its first rounds, no crystals); the second game joins the same clan and gives the
# first ask the clan lists. The server must then hold the
# ask as given, by the second player.
set -uo pipefail
game="$1"
server="$2"
seed="$3"
hour="${4:-10}"  # the server clock's hour (UTC): the errand must be the same in and out of the boss's window
source "$(dirname "$0")/two_games_lib.sh"
# shellcheck disable=SC2046
start_server $(clock_at_hour "$hour")

timeout 600 "$game" --server "$url" --prefs "$dir/asker.sqlite" --seed 1 --clan --clan-name "Nova Wing" --clan-ask 5 --open-levels --level 20 --rounds 1 \
    >"$dir/asker.out" 2>"$dir/asker.err" || fail "the asking game failed"
grep -q "^clan: asked the clan for item #5" "$dir/asker.out" || fail "the first game did not ask for aid"
timeout 600 "$game" --server "$url" --prefs "$dir/giver.sqlite" --seed 2 --clan-give-aid --clan-name "Nova Wing" --open-levels --level 20 --rounds 1 \
    >"$dir/giver.out" 2>"$dir/giver.err" || fail "the giving game failed"
asker_clan=$(sed -n 's/^clan: member of //p' "$dir/asker.out")
giver_clan=$(sed -n 's/^clan: member of //p' "$dir/giver.out")
[ -n "$asker_clan" ] && [ "$asker_clan" = "$giver_clan" ] || fail "the two joined different clans: '$asker_clan' / '$giver_clan'"
grep -q "^clan: giving .* item #5" "$dir/giver.out" || fail "the second game did not give the gold asked for"
given=$("$server" admin --db "$db" dump clan_aids | grep '"aid_type":5' | grep -c '"approved":1')
[ "$given" -eq 1 ] || fail "the server should hold the one ask as given, it holds $given given"
aided=$("$server" admin --db "$db" dump clan_aids | grep '"approved":1' | grep -c '"aided_id":"[^"]')
[ "$aided" -eq 1 ] || fail "the given ask names no giver"
grep -q "^Back at the home screen" "$dir/giver.out" || fail "the giving game did not get home"
echo "clan aid: ok ($(grep '^clan: giving' "$dir/giver.out"))"
