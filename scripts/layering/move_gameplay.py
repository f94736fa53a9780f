#!/usr/bin/env python3
"""Moves the gameplay folders' files listed in gameplay-moves.txt and rewrites their #includes.

Usage: scripts/layering/move_gameplay.py [MOVES_FILE]   (from the repository root)

Each line of the moves file is "old new", both relative to src/ ("#" starts a comment). A file
still at its old place is moved with git mv; the #include lines naming the old path are rewritten
over src/ tests/ bench/ fuzz/ app/ tools/ either way, so running it again after other branches
were merged catches the includes they brought.
"""
import os
import re
import subprocess
import sys

TREES = ("src", "tests", "bench", "fuzz", "app", "tools")
SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def read_moves(path):
    moves = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            if len(parts) != 2:
                sys.exit(f"{path}:{number}: expected 'old new', got {line!r}")
            moves.append((parts[0], parts[1]))
    return moves


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    moves_file = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "gameplay-moves.txt")
    moves = read_moves(moves_file)
    for old, new in moves:
        src_old, src_new = os.path.join("src", old), os.path.join("src", new)
        if os.path.exists(src_old):
            os.makedirs(os.path.dirname(src_new), exist_ok=True)
            subprocess.run(["git", "mv", src_old, src_new], check=True)
        elif not os.path.exists(src_new):
            sys.exit(f"neither src/{old} nor src/{new} exists")
    renames = {old: new for old, new in moves}
    pattern = re.compile(r'^(\s*#\s*include\s+")([^"]+)(")', re.M)
    changed = 0
    for tree in TREES:
        for root, _, files in os.walk(tree):
            for name in files:
                if not name.endswith(SUFFIXES):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                new_text = pattern.sub(lambda m: m.group(1) + renames.get(m.group(2), m.group(2)) + m.group(3), text)
                if new_text != text:
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(new_text)
                    changed += 1
    print(f"{len(moves)} files in place, includes rewritten in {changed} files")


if __name__ == "__main__":
    main()
