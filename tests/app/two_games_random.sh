#!/usr/bin/env bash
# The random-ship mode's quick match between two games: the match of two_games_pvp.sh on a server
# whose random-ship window opened an hour ago and closes in two, so each game must find the window
# open and fly the ship the server handed out, and both still play the same match with opposite
# results.
set -uo pipefail
game="$1"
server="$2"
seed="$3"
seed_copy=$(mktemp -d)
trap 'rm -rf "$seed_copy"' EXIT
cp -r "$seed"/. "$seed_copy"/
python3 - "$seed_copy/remote_config.json" <<'PY' || { echo "FAIL: cannot open the random-ship window in the seed" >&2; exit 1; }
import datetime, json, sys
path = sys.argv[1]
now = datetime.datetime.now(datetime.timezone.utc)
at = lambda hours: (now + datetime.timedelta(hours=hours)).strftime("%H:%M")
with open(path) as f:
    values = json.load(f)
values.update({"pvp_random_enable": 1, "pvp_random_open_utc": at(-1), "pvp_random_close_utc": at(2)})
with open(path, "w") as f:
    json.dump(values, f, indent=4)
PY
PVP_ERRAND="--pvp-mode random" PVP_EXPECT_LINE="pvp: the server assigned ship " \
    bash "$(dirname "$0")/two_games_pvp.sh" "$game" "$server" "$seed_copy"
