#!/usr/bin/env python3
"""Checks that stored key names are spelled in one place.

Fails when a string literal sits in the key argument of a call that reads or writes the
preferences store (engine::Prefs, DecodeData, the counter-text and timestamp helpers, ...)
anywhere under src/ but the key header, src/framework/StoredKeys.h. Keys built from a base and an
index pass the base constant, not its text. A format string made only of {} fields is not a
key name and is let through.

Usage: stored_keys.py SRC_DIR      check a source tree
       stored_keys.py --self-test  check the checker on small made-up snippets
"""
import os
import re
import sys

from source_text import SOURCE_SUFFIXES, strip_comments

KEYS_HEADER = os.path.join("framework", "StoredKeys.h")

# Calls that take a stored key, and which argument (0-based) is the key.
KEY_CALLS = [
    (r"Prefs::(?:GetInt|GetFloat|GetString|SetInt|SetFloat|SetString|HasKey|DeleteKey|Get)", 0),
    (r"DecodeData::(?:Get|Set)", 0),
    (r"counter_text::Read", 0),
    (r"counter_text::Write", 1),
    (r"\b(?:ItemManager::)?ReadCode", 0),
    (r"\b(?:ItemManager::)?WriteCode", 1),
    (r"\b(?:ItemManager::)?(?:ReadTimestamp|WriteTimestamp)", 0),
    (r"\b(?:TimeFromToGoogle::)?(?:ReadTimeStamp|WriteTimeStamp)", 0),
    (r"\bDataTimeUtils::(?:SetDate|GetDate)", 0),
    (r"\bSetFirstPlayFlag", 0),
    # The profile's own short-hands: plain integers, and a key built from a base and an index.
    (r"\b(?:Plain|SetPlain|AddOne|K)", 0),
]
CALL = re.compile("(?:" + "|".join(f"(?P<c{i}>{p})" for i, (p, _) in enumerate(KEY_CALLS)) + r")\s*\(")
STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# Not names: a format string made only of {} fields, and an index spelled as digits.
NOT_A_NAME = re.compile(r"^(?:(?:\{[^{}]*\})+|[0-9]+)$")
# A file's own named text ("constexpr const char* kKey = "Text";"): passed as a key, it is a key
# name spelled outside the header all the same.
LOCAL_TEXT = re.compile(r'\b(?:constexpr|const)\b[^;=(){}]*?\b([A-Za-z_]\w*)\s*(?:\[\s*\])?\s*=\s*"((?:[^"\\\n]|\\.)*)"\s*;')




def argument(text, start, index):
    """The text of argument `index` of the call whose '(' is just before start, or None."""
    depth, current, args, i = 0, [], [], start
    while i < len(text):
        c = text[i]
        if c == '"':
            m = STRING.match(text, i)
            if m:
                current.append(m.group(0))
                i = m.end()
                continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                args.append("".join(current))
                break
            depth -= 1
        elif c == "," and depth == 0:
            args.append("".join(current))
            current = []
            i += 1
            continue
        current.append(c)
        i += 1
    return args[index] if index < len(args) else None


def problems_in(rel, text):
    found, seen = [], set()
    text = strip_comments(text)
    local = {m.group(1): m.group(2) for m in LOCAL_TEXT.finditer(text) if not NOT_A_NAME.match(m.group(2))}
    for m in CALL.finditer(text):
        which = next(int(k[1:]) for k, v in m.groupdict().items() if v)
        arg = argument(text, m.end(), KEY_CALLS[which][1])
        if arg is None:
            continue
        literals = [s for s in STRING.findall(arg) if not NOT_A_NAME.match(s)]
        literals += [local[w] for w in re.findall(r"[A-Za-z_]\w*", STRING.sub("", arg)) if w in local]
        line = text.count("\n", 0, m.start()) + 1
        # A key call nested in another (Plain(K("Base", i))) reports its literal once.
        if literals and (line, literals[0]) not in seen:
            seen.add((line, literals[0]))
            found.append(f"src/{rel}:{line}: {m.group(0).rstrip('( ')} is given the key text "
                         f"\"{literals[0]}\"; name it in {KEYS_HEADER}")
    return found


def problems(src_dir):
    found = []
    for root, _, files in os.walk(src_dir):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src_dir)
            if rel == KEYS_HEADER:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                found += problems_in(rel, f.read())
    return found


def self_test():
    cases = [
        ("constant key", 'engine::Prefs::GetInt(stored_keys::SOUND, 1);', 0),
        ("literal key", 'engine::Prefs::GetInt("Sound", 1);', 1),
        ("literal default is not a key", 'Prefs::GetString(stored_keys::NAME_USER, "NoName");', 0),
        ("literal base plus index", 'Prefs::SetInt("x2Inapp" + std::to_string(i), 0);', 1),
        ("index plus literal suffix", 'Prefs::SetString(std::string(key) + "date", t);', 1),
        ("a literal index is not a name", 'DecodeData::Get(stored_keys::POWER_UP_SHIP + "1", 0);', 0),
        ("base of an indexed key", 'Plain(K("SeenNewShip", ship));', 1),
        ("key split over lines", 'engine::Prefs::SetFloat(\n    "Deffer",\n    1.0f);', 1),
        ("counter text key is the second argument", 'ItemManager::WriteCode(3, "Piece");', 1),
        ("counter text value position", 'ItemManager::WriteCode(Count("x"), stored_keys::PIECE);', 0),
        ("format string of fields only", 'DecodeData::Get(fmt::format("{}{}", base, i), 0);', 0),
        ("format string with text", 'DecodeData::Get(fmt::format("Skin{}", i), 0);', 1),
        ("timestamp helper", 'ItemManager::ReadTimestamp("TimeSkipSpin", now);', 1),
        ("profile short-hand", 'SetPlain("tryNowUser", 1);', 1),
        ("commented out", '// Prefs::SetInt("Old", 1);\n/* Prefs::GetInt("Older") */', 0),
        ("nested call in the key", 'Prefs::GetInt(Key(Name("a")), 0);', 1),
        ("parenthesis inside a literal default", 'Prefs::GetString(stored_keys::A, ")");', 0),
        ("declaration", 'static int ReadCode(std::string_view key);', 0),
        ("a file's own named text as the key",
         'constexpr const char* kPending = "EventAwardPendingId";\nPrefs::DeleteKey(kPending);', 1),
        ("a named array text as the key", 'static constexpr char kKey[] = "Old";\nPrefs::SetInt(kKey, 1);', 1),
        ("a named text that is no key", 'constexpr const char* kName = "Hero";\nShow(kName);', 0),
        ("a named header key as the key",
         'constexpr const char* kPending = stored_keys::EVENT_AWARD_PENDING_ID;\nPrefs::DeleteKey(kPending);', 0),
    ]
    failed = 0
    for name, snippet, expected in cases:
        got = problems_in("hangar/Case.cpp", snippet)
        if len(got) != expected:
            failed += 1
            print(f"FAIL {name}: expected {expected} problem(s), got {got}")
    print(f"self-test: {len(cases) - failed}/{len(cases)} cases pass")
    return 1 if failed else 0


def check(src_dir):
    found = problems(src_dir)
    for p in found:
        print(p)
    return 1 if found else 0


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] == "--self-test":
        sys.exit(self_test())
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(check(sys.argv[1]))
