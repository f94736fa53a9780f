# Shared by the two-games scripts (sourced, with $server and $seed set): a temporary folder, the
# failure report, and the server program started on a free loopback port as scripts/run starts
# it. Games a script starts in the background go into $game_pids so the exit stops them first.
dir=$(mktemp -d)
db="$dir/server.sqlite"
server_pid=
game_pids=
cleanup() {
    for pid in $game_pids $server_pid; do kill -TERM "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT

fail() {
    echo "$1"
    for f in "$dir"/*.out "$dir"/*.err "$dir"/server.log; do [ -f "$f" ] && { echo "--- $f"; tail -40 "$f"; }; done
    exit 1
}

# Starts the server and sets $url to its address. Arguments go to the server (a clock, say).
start_server() {
    "$server" --db "$db" --listen 127.0.0.1:0 --ready-file "$dir/ready.json" --seed "$seed" --dev-sign-in "$@" 2>>"$dir/server.log" &
    server_pid=$!
    for _ in $(seq 1 300); do
        [ -s "$dir/ready.json" ] && break
        kill -0 "$server_pid" 2>/dev/null || fail "the server did not start"
        sleep 0.1
    done
    url=$(sed -n 's/.*"http":"\([^"]*\)".*/\1/p' "$dir/ready.json")
    [ -n "$url" ] || fail "the server wrote no address"
}

# Waits (up to 120 s) until file $1 has a line starting with $2, while process $3 runs.
wait_for_line() {
    local waited=0
    until grep -q "^$2" "$1" 2>/dev/null; do
        kill -0 "$3" 2>/dev/null || fail "the game stopped before it printed '$2'"
        [ "$waited" -ge 1200 ] && fail "no '$2' in 120 s"
        sleep 0.1
        waited=$((waited + 1))
    done
}

# Both games must report the end of one match with opposite results. Sets $first_line,
# $second_line, $first_match (the match key) and $first_result/$second_result (won or lost).
check_one_match() {
    first_line=$(grep -m1 "^pvp: \(won\|lost\) match " "$dir/first.out") || fail "the first game saw no end of match"
    second_line=$(grep -m1 "^pvp: \(won\|lost\) match " "$dir/second.out") || fail "the second game saw no end of match"
    first_match=$(echo "$first_line" | awk '{print $4}')
    second_match=$(echo "$second_line" | awk '{print $4}')
    [ "$first_match" = "$second_match" ] && [ "$first_match" != 0 ] ||
        fail "the games played different matches: $first_line / $second_line"
    first_result=$(echo "$first_line" | awk '{print $2}')
    second_result=$(echo "$second_line" | awk '{print $2}')
    [ "$first_result" != "$second_result" ] || fail "both games record the match as $first_result"
}

# The server's arguments for a manual clock standing at hour $1 (UTC) of today, so that what a
# test sees of the daily windows (the clan boss opens at noon for four hours) never depends on
# the hour it runs at. With $2 (1 Monday .. 7 Sunday) the clock stands on that day of this week
# instead, for what follows the week (the clan tournament rests on Sundays, the PvP season's
# break falls on a Sunday).
clock_at_hour() {
    local day
    day=$(date -u +%Y-%m-%d)
    if [ -n "${2:-}" ]; then
        day=$(date -u -d "$day $(($2 - $(date -u -d "$day" +%u))) days" +%Y-%m-%d)
    fi
    echo --clock manual --start-time "${day}T$(printf '%02d' "$1"):00:00Z"
}
