#!/usr/bin/env bash
# The game sends nothing off this machine: a new profile plays a round with the pilot inside an
# empty network namespace (only loopback exists) while a preloaded guard writes down every
# connect or send to an address outside loopback and every look-up of a name that is not local.
# Any such line fails the test. Where a network namespace cannot be made, the test is skipped
# (exit 77, ctest's skip code).
set -uo pipefail
game="$1"
guard="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

if unshare -n true 2>/dev/null; then
    isolate=(unshare -n)
elif unshare -rn true 2>/dev/null; then
    isolate=(unshare -rn)
else
    echo "skipped: this machine does not allow an empty network namespace (unshare -n)"
    exit 77
fi

# Runs a command in its own empty network namespace with loopback up and the guard preloaded.
# The sanitizers' runtime wants to come first among the libraries; the guard only wraps calls.
isolated() {
    "${isolate[@]}" env VOIDRUSH_NET_LOG="$dir/net.log" LD_PRELOAD="$guard" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
        bash -c '(ip link set lo up || true) >/dev/null 2>&1; exec "$@"' isolated "$@"
}

# The guard itself: a look-up of a public name must be written down, else a silent guard would
# pass anything.
isolated getent ahosts guard-check.example.com >/dev/null 2>&1
if ! grep -q 'guard-check.example.com' "$dir/net.log" 2>/dev/null; then
    echo "the network guard saw nothing of a deliberate look-up: it is not working"
    exit 1
fi
rm -f "$dir/net.log"

isolated "$game" --prefs "$dir/prefs.sqlite" --seed 7 --level 1 --seconds 900 >"$dir/out.txt" 2>"$dir/err.txt"
rc=$?
if [ $rc -ne 0 ]; then
    echo "the game failed with $rc"
    tail -20 "$dir/err.txt"
    tail -20 "$dir/out.txt"
    exit 1
fi
grep -q "^Back at the home screen" "$dir/out.txt" || { echo "the pilot did not get home"; tail -20 "$dir/out.txt"; exit 1; }
if [ -s "$dir/net.log" ]; then
    echo "the game reached outside this machine ($(wc -l <"$dir/net.log") calls):"
    sort "$dir/net.log" | sed 's/ (pid [0-9]*)//' | uniq -c | head -40
    exit 1
fi
echo "no connection or look-up outside loopback"
