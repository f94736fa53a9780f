#!/usr/bin/env bash
# The executable with a profile it cannot use or keep: each run stops with a clear message and a
# non-zero status instead of playing on unsaved, and a refused file is left as it was.
set -uo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

expect() {  # expect NAME STATUS MESSAGE -- ARGS...
    local name="$1" status="$2" message="$3"
    shift 4
    "$@" >"$dir/out" 2>"$dir/err"
    local rc=$?
    [ "$rc" -eq "$status" ] || fail "$name: exit status $rc, expected $status"
    grep -qF -- "$message" "$dir/err" || { fail "$name: no '$message' in its errors"; tail -5 "$dir/err"; }
}

# An empty path would otherwise mean the default profile.
VOIDRUSH_PREFS="$dir/default.sqlite" expect "empty --prefs" 2 "--prefs wants a file path" -- "$game" --prefs ""
[ -e "$dir/default.sqlite" ] && fail "empty --prefs opened the default profile"

# A profile whose key index no longer matches its rows.
"$game" --prefs "$dir/damaged.sqlite" --seed 1 --no-pilot --seconds 1 >/dev/null 2>&1 || fail "no profile made"
python3 - "$dir/damaged.sqlite" <<'PY'
import sqlite3, sys
path = sys.argv[1]
db = sqlite3.connect(path)
db.execute("PRAGMA journal_mode = DELETE")
keys = [r[0] for r in db.execute("SELECT key FROM prefs ORDER BY key")]
root = db.execute("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'").fetchone()[0]
size = db.execute("PRAGMA page_size").fetchone()[0]
db.close()
data = bytearray(open(path, "rb").read())
for key in keys:
    at = data.find(key.encode(), (root - 1) * size, root * size)
    if at >= 0 and len(key) > 2:
        data[at] ^= 0x20
        break
else:
    sys.exit("no key found in the index page")
open(path, "wb").write(bytes(data))
PY
cp "$dir/damaged.sqlite" "$dir/damaged.before"
expect "damaged profile" 1 "damaged file" -- "$game" --prefs "$dir/damaged.sqlite" --seed 1
cmp -s "$dir/damaged.sqlite" "$dir/damaged.before" || fail "the damaged profile was changed"

# The disk fills during play: the profile may not grow past 300 KB (batched writes keep the
# write-ahead log of a whole run under about 600 KB, so a larger limit is never reached).
expect "disk full" 1 "the profile could not be saved" -- \
    bash -c 'trap "" XFSZ; ulimit -f 300; exec "$0" --prefs "$1" --seed 1 --level 1' "$game" "$dir/full.sqlite"
grep -q "^Back at the home screen" "$dir/out" && fail "disk full: the run went on to the end"

exit $failed
