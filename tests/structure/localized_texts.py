#!/usr/bin/env python3
"""Checks the shipped English texts against the keys the code looks up.

Scans src/ for the text look-ups (LocalizationManager::GetLocalizedValue, the screens' Localize
and Loc short-hands, LocalizedText::ChangeText, the buttons' AddLabel captions) and collects
every key the code names: a string literal, both sides of a conditional of literals, or a
LocalizationKey member. Fails when a key is missing from resources/Localization/English.json, and when a look-up passes a value to fill
in and the English text has no {0} (or no {1} for a second value), which would lose the value.

Usage: localized_texts.py SRC_DIR LANGUAGE_FILE  check a source tree against a language file
       localized_texts.py --self-test             check the checker on small made-up snippets
"""
import json
import os
import re
import sys

from source_text import SOURCE_SUFFIXES, strip_comments

CALL = re.compile(r"\b(?:GetLocalizedValue|Localize|Loc|ChangeText|AddLabel)\s*\(")
STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
MEMBER = re.compile(r"\bLocalizationKey::([A-Za-z_][A-Za-z0-9_]*)")
# The enumeration's own files list every member; only uses count.
SKIPPED = {os.path.join("framework", "localization", "LocalizationKey.h"),
           os.path.join("framework", "localization", "LocalizationKey.cpp")}




def arguments(text, start):
    """The top-level arguments of the call whose '(' is just before start."""
    args, current, depth, i = [], [], 0, start
    while i < len(text):
        c = text[i]
        if c == '"':
            j = i + 1
            while j < len(text) and text[j] != '"' and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            current.append(text[i:j + 1])
            i = j + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                args.append("".join(current).strip())
                return args
            depth -= 1
        elif c == "," and depth == 0:
            args.append("".join(current).strip())
            current = []
            i += 1
            continue
        current.append(c)
        i += 1
    return args


def keys_of(arg):
    """The keys an argument names: a literal, a std::string_view of one, a conditional of
    literals, or a LocalizationKey member; [] for a key computed at run time."""
    m = MEMBER.fullmatch(arg.strip())
    if m:
        return [m.group(1)]
    body = arg.strip()
    sv = re.fullmatch(r"std::string_view\((.*)\)", body, re.S)
    if sv:
        body = sv.group(1).strip()
    if re.fullmatch(r'"[^"]*"', body):
        return [body[1:-1]]
    cond = re.fullmatch(r'[^?"]+\?\s*("[^"]*")\s*:\s*("[^"]*")', body, re.S)
    if cond:
        return [cond.group(1)[1:-1], cond.group(2)[1:-1]]
    return []


def uses_in(rel, text):
    """(file:line, key, number of values filled in) for every look-up naming its key."""
    text = strip_comments(text)
    found = []
    for m in CALL.finditer(text):
        args = arguments(text, m.end())
        if not args or not args[0]:
            continue
        # A declaration or definition names a parameter, not a key.
        if re.match(r"(?:const\s+)?(?:std::)?\w+(?:::\w+)*\s*[&*]?\s+\w+$", args[0]) and not MEMBER.match(args[0]):
            continue
        keys = keys_of(args[0])
        # A caption fills nothing in: its other arguments say where it goes.
        values = [] if m.group(0).startswith("AddLabel") else [a for a in args[1:3] if a and a != '""']
        line = text.count("\n", 0, m.start()) + 1
        for key in keys:
            found.append((f"src/{rel}:{line}", key, len(values)))
    # Members named anywhere else (a key kept in a variable or a table) are looked up too.
    for m in MEMBER.finditer(text):
        line = text.count("\n", 0, m.start()) + 1
        found.append((f"src/{rel}:{line}", m.group(1), 0))
    return found


def problems_for(uses, table):
    found = []
    for where, key, values in uses:
        if key not in table:
            found.append(f"{where}: the key \"{key}\" is missing from the English texts")
            continue
        for slot in range(values):
            if "{%d}" % slot not in table[key]:
                found.append(f"{where}: \"{key}\" is filled with {values} value(s) but its English text "
                             f"\"{table[key]}\" has no {{{slot}}}")
    return sorted(set(found))


def read_table(path):
    with open(path, encoding="utf-8") as f:
        return {item["key"]: item["value"] for item in json.load(f)["items"]}


def check(src_dir, language_file):
    table = read_table(language_file)
    uses = []
    for root, _, files in os.walk(src_dir):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src_dir)
            if rel in SKIPPED:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                uses += uses_in(rel, f.read())
    found = problems_for(uses, table)
    for p in found:
        print(p)
    print(f"{len(uses)} look-ups checked against {len(table)} English texts")
    return 1 if found else 0


def self_test():
    table = {"title": "Title", "fill": "Pass level {0}", "two": "{0} of {1}", "plain": "Pass level"}
    cases = [
        ("known key", 'Lang().GetLocalizedValue("title");', 0),
        ("missing key", 'screenkit::Localize("clan_txt1");', 1),
        ("string view literal", 'm->GetLocalizedValue(std::string_view("nope"));', 1),
        ("member key", 'm->GetLocalizedValue(LocalizationKey::nope);', 1),
        ("member kept in a variable", 'const LocalizationKey k = LocalizationKey::title;', 0),
        ("value filled into a text with a slot", 'Localize("fill", "10");', 0),
        ("value filled into a text without one", 'Localize("plain", "10");', 1),
        ("empty second value", 'm->GetLocalizedValue("fill", v, "");', 0),
        ("second value needs {1}", 'm->GetLocalizedValue("fill", v, w);', 1),
        ("two values", 'm->GetLocalizedValue("two", v, w);', 0),
        ("conditional of literals", 'GetLocalizedValue(std::string_view(a ? "title" : "gone"), v, "");', 2),
        ("key computed at run time", 'Localize(stateKey);', 0),
        ("definition", 'std::string Localize(std::string_view key, std::string_view value) {', 0),
        ("call split over lines", 'Localize(\n    "plain",\n    std::to_string(need));', 1),
        ("commented out", '// Localize("gone");', 0),
    ]
    failed = 0
    for name, snippet, expected in cases:
        got = problems_for(uses_in("hangar/Case.cpp", snippet), table)
        if len(got) != expected:
            failed += 1
            print(f"FAIL {name}: expected {expected} problem(s), got {got}")
    print(f"self-test: {len(cases) - failed}/{len(cases)} cases pass")
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] == "--self-test":
        sys.exit(self_test())
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    sys.exit(check(sys.argv[1], sys.argv[2]))
