#!/usr/bin/env python3
"""Moves source files to another folder and rewrites every #include of them.

Usage: scripts/layering/move.py MOVES_FILE...   (run from the repository root)

A moves file lists one move a line, "old new", both relative to src/ ("#" starts a comment).
A file still at its old place is moved with git mv; the #include lines naming the old path are
rewritten over src/ tests/ bench/ fuzz/ app/ tools/ either way, so the script can run again
after other branches were merged and catch the includes they brought.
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
            moves.append(tuple(parts))
    return moves


def move_files(moves):
    for old, new in moves:
        src_old, src_new = os.path.join("src", old), os.path.join("src", new)
        if os.path.exists(src_old):
            os.makedirs(os.path.dirname(src_new), exist_ok=True)
            subprocess.run(["git", "mv", src_old, src_new], check=True)
        elif not os.path.exists(src_new):
            sys.exit(f"neither src/{old} nor src/{new} exists")


def rewrite_includes(moves):
    headers = {old: new for old, new in moves if old.endswith((".h", ".hpp", ".inl"))}
    if not headers:
        return 0
    pattern = re.compile(r'^(\s*#\s*include\s*")(' + "|".join(re.escape(h) for h in headers) + r')(")', re.M)
    changed = 0
    for tree in TREES:
        for root, _, files in os.walk(tree):
            for name in files:
                if not name.endswith(SUFFIXES):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                new_text = pattern.sub(lambda m: m.group(1) + headers[m.group(2)] + m.group(3), text)
                if new_text != text:
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(new_text)
                    changed += 1
    return changed


def main(argv):
    if not argv:
        print(__doc__)
        return 2
    for moves_file in argv:
        moves = read_moves(moves_file)
        move_files(moves)
        print(f"{moves_file}: {len(moves)} files, includes rewritten in {rewrite_includes(moves)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
