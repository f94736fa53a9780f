#!/usr/bin/env python3
"""Holds the order of floors of the src/ folders: a file includes only its own floor and below.

FLOORS below lists the floors from the bottom up; folders on one floor may include each other.
An include of a header on a higher floor fails the check with its file and line, unless the
pair (file, header) is on the list of includes still waiting to move down
(upward_includes.txt beside this script). That list only shrinks: a listed include that is gone
fails too, so the list says what is left to move and nothing else.

Usage: include_floors.py SRC_DIR               check a source tree
       include_floors.py SRC_DIR --measure     print the folder circles, the upward includes
                                                 and the fan-in of the widest headers
       include_floors.py SRC_DIR --write-list  rewrite the waiting list from the tree (after a
                                                 move; never to let a new upward include in)
       include_floors.py --self-test           check the checker on small made-up trees
"""
import collections
import os
import sys
import tempfile

from include_edges import INCLUDE, folder_of, target_folder
from source_text import SOURCE_SUFFIXES

# From the bottom up. The engine and the platform know nothing of the game; the framework is the
# shell every screen stands on; the profile is the player's stored state; the backend and the
# services reach the servers; the gameplay folders play a round; the feature folders are the
# screens around it, PvP, clans and chat above the live-ops, hangar and competitions screens they
# open; the developer tools and the scene registry, which wires everything, are on top. The server and the wire records stand apart (include_edges.py holds them).
FLOORS = [
    ["engine"],
    ["backend/messages"],
    ["server"],
    ["platform"],
    ["framework"],
    ["profile"],
    ["backend"],
    ["services", "social"],
    ["enemies", "player", "round"],
    ["bosses"],
    ["liveops", "hangar", "competitions"],
    ["pvp", "clans", "chat"],
    ["tools"],
    ["scenes"],
]
WAITING = os.path.join(os.path.dirname(os.path.abspath(__file__)), "upward_includes.txt")
WIDEST = ("framework/StoredKeys.h", "profile/GAMESTATE.h")


def floor_of(folder):
    for i, floor in enumerate(FLOORS):
        if folder in floor:
            return i
    return None


def sources(src_dir):
    for root, _, files in os.walk(src_dir):
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(root, name)
                yield path, os.path.relpath(path, src_dir).replace(os.sep, "/")


def includes(src_dir):
    """(file, line, header, from folder, to folder) for every include of another src/ folder."""
    for path, rel in sources(src_dir):
        folder = folder_of(rel)
        if folder == rel:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = target_folder(src_dir, path, m.group(2), m.group(1) == '"')
                if target and target != folder:
                    yield rel, number, m.group(2), folder, target


def upward(src_dir):
    found = []
    for rel, number, header, folder, target in includes(src_dir):
        own, theirs = floor_of(folder), floor_of(target)
        if own is None:
            found.append((rel, number, header, f"folder {folder} is on no floor"))
        elif theirs is not None and theirs > own:
            found.append((rel, number, header, f"{folder} (floor {own}) includes {target} (floor {theirs})"))
    return found


def read_waiting(path):
    if not os.path.exists(path):
        return set()
    with open(path, encoding="utf-8") as f:
        return {tuple(line.rstrip("\n").split(" ", 1)) for line in f if line.strip() and not line.startswith("#")}


def problems(src_dir, waiting):
    found, seen = [], set()
    for rel, number, header, why in upward(src_dir):
        seen.add((rel, header))
        if (rel, header) not in waiting:
            found.append(f"src/{rel}:{number}: {header}: {why}; hand it down as a hook or move it")
    for rel, header in sorted(waiting - seen):
        found.append(f"{os.path.basename(WAITING)}: src/{rel} no longer includes {header} upward: take its line out")
    found += too_wide({(folder, target) for _, _, _, folder, target in includes(src_dir)})
    return found


# The widest circle of folders that include each other the order allows: beyond it a reader can
# no longer tell what a folder may use.
WIDEST_CIRCLE = 3


def too_wide(edges):
    return [f"folders {', '.join(c)} include each other in a circle of {len(c)}: at most {WIDEST_CIRCLE}"
            for c in circles(edges) if len(c) > WIDEST_CIRCLE]


def write_waiting(src_dir, path):
    pairs = sorted({(rel, header) for rel, _, header, _ in upward(src_dir)})
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Includes of a higher floor still waiting to move down (file, then the header it includes).\n")
        f.write("# tests/structure/include_floors.py fails on an upward include not listed here and on a line\n")
        f.write("# whose include is gone: the list only shrinks.\n")
        for rel, header in pairs:
            f.write(f"{rel} {header}\n")
    print(f"{len(pairs)} upward includes listed in {path}")


def circles(edges):
    """The strongly connected sets of folders, largest first (Tarjan, iterative enough here)."""
    index, low, stack, on, out = {}, {}, [], set(), []
    nodes = sorted({a for a, _ in edges} | {b for _, b in edges})
    succ = collections.defaultdict(list)
    for a, b in edges:
        succ[a].append(b)
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in succ[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            out.append(sorted(group))

    for v in nodes:
        if v not in index:
            visit(v)
    return sorted(out, key=len, reverse=True)


def fan_in(src_dir, header):
    """How many .cpp files reach `header` through their includes."""
    graph = {}
    for path, rel in sources(src_dir):
        deps = []
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = INCLUDE.match(line)
                if m and os.path.isfile(os.path.join(src_dir, m.group(2))):
                    deps.append(m.group(2))
        graph[rel] = deps
    memo = {}

    def reaches(rel, seen):
        if rel in memo:
            return memo[rel]
        if rel == header:
            return True
        seen.add(rel)
        hit = any(d not in seen and reaches(d, seen) for d in graph.get(rel, []))
        memo[rel] = hit
        return hit

    return sum(1 for rel in graph if rel.endswith(".cpp") and reaches(rel, set()))


def measure(src_dir):
    edges = collections.Counter((f, t) for _, _, _, f, t in includes(src_dir))
    groups = circles(edges)
    up = upward(src_dir)
    print(f"folder-to-folder edges: {len(edges)}")
    print(f"largest circle of folders: {len(groups[0]) if groups else 0} ({', '.join(groups[0]) if groups else ''})")
    print(f"circles of more than one folder: {sum(1 for g in groups if len(g) > 1)}")
    print(f"upward includes: {len(up)} in {len({(r, h) for r, _, h, _ in up})} file-header pairs")
    for header in WIDEST:
        print(f"translation units reaching {header}: {fan_in(src_dir, header)}")


def self_test():
    def tree(files):
        d = tempfile.mkdtemp(prefix="include_floors.")
        for rel, text in files.items():
            p = os.path.join(d, rel)
            os.makedirs(os.path.dirname(p), exist_ok=True)
            with open(p, "w") as f:
                f.write(text)
        return d

    base = {
        "engine/Math.h": "#pragma once\n",
        "profile/Gold.h": '#include "engine/Math.h"\n',
        "round/Round.h": '#include "profile/Gold.h"\n',
        "hangar/Home.h": '#include "round/Round.h"\n',
    }
    cases = [
        ("downward includes only", {}, set(), []),
        ("an upward include", {"profile/Bad.cpp": '#include "hangar/Home.h"\n'}, set(),
         ["src/profile/Bad.cpp:1: hangar/Home.h: profile (floor 5) includes hangar"]),
        ("an upward include waiting on the list", {"profile/Bad.cpp": '#include "hangar/Home.h"\n'},
         {("profile/Bad.cpp", "hangar/Home.h")}, []),
        ("the same header from another file is not waiting",
         {"profile/Bad.cpp": '#include "hangar/Home.h"\n', "profile/Worse.cpp": '\n#include "hangar/Home.h"\n'},
         {("profile/Bad.cpp", "hangar/Home.h")}, ["src/profile/Worse.cpp:2"]),
        ("a listed include that is gone", {}, {("profile/Gold.h", "hangar/Home.h")},
         ["src/profile/Gold.h no longer includes hangar/Home.h"]),
        ("one floor includes itself", {"enemies/E.h": '#include "round/Round.h"\n',
                                      "round/R.cpp": '#include "enemies/E.h"\n'}, set(), []),
        ("a folder on no floor", {"newthing/A.cpp": '#include "profile/Gold.h"\n'}, set(),
         ["folder newthing is on no floor"]),
    ]
    failed = 0
    for name, extra, waiting, expected in cases:
        got = problems(tree({**base, **extra}), waiting)
        ok = len(got) == len(expected) and all(any(e in g for g in got) for e in expected)
        if not ok:
            failed += 1
            print(f"FAIL {name}: expected {expected}, got {got}")
    if circles({("a", "b"), ("b", "a"), ("b", "c")})[0] != ["a", "b"]:
        failed += 1
        print("FAIL circles: a and b include each other")
    ring = {("a", "b"), ("b", "c"), ("c", "d")}
    if too_wide(ring | {("d", "c")}) or not too_wide(ring | {("d", "a")}):
        failed += 1
        print("FAIL too_wide: a circle of four folders fails, a circle of two does not")
    print(f"self-test: {len(cases) + 2 - failed}/{len(cases) + 2} cases pass")
    return 1 if failed else 0


if __name__ == "__main__":
    args = sys.argv[1:]
    if args == ["--self-test"]:
        sys.exit(self_test())
    if len(args) == 2 and args[1] == "--measure":
        measure(args[0])
        sys.exit(0)
    if len(args) == 2 and args[1] == "--write-list":
        write_waiting(args[0], WAITING)
        sys.exit(0)
    if len(args) != 1:
        print(__doc__)
        sys.exit(2)
    found = problems(args[0], read_waiting(WAITING))
    for p in found:
        print(p)
    sys.exit(1 if found else 0)
