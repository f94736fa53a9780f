#!/usr/bin/env python3
"""Checks that game code gets the words of a key only through the screen kit.

screenkit::Localize (src/framework/screenkit/) is the one way to the language table: the table
itself lives in LocalizationManager, which reads the language files. Anywhere else under src/, a
call of LocalizationManager::GetLocalizedValue or a read of its `localizedText` table is a second
way in, and fails here.

Usage: text_lookups.py SRC_DIR      check a source tree
       text_lookups.py --self-test  check the checker on small made-up snippets
"""
import os
import re
import sys

from source_text import read_sources, strip_comments

# The kit, and the loader that owns the table.
ALLOWED_PREFIXES = (os.path.join("framework", "screenkit") + os.sep,)
ALLOWED_FILES = {os.path.join("framework", "localization", "LocalizationManager.h"),
                 os.path.join("framework", "localization", "LocalizationManager.cpp")}
DIRECT = re.compile(r"\b(GetLocalizedValue\s*\(|localizedText\b)")


def allowed(rel):
    return rel in ALLOWED_FILES or rel.startswith(ALLOWED_PREFIXES)


def problems_in(sources):
    found = []
    for rel, text in sorted(sources.items()):
        if allowed(rel):
            continue
        body = strip_comments(text)
        for m in DIRECT.finditer(body):
            line = body.count("\n", 0, m.start()) + 1
            what = "GetLocalizedValue" if m.group(1).startswith("GetLocalizedValue") else "localizedText"
            found.append(f"src/{rel}:{line}: direct {what}; get the words through screenkit::Localize "
                         f"(or screenkit::HasWords)")
    return found


def self_test():
    kit = os.path.join("framework", "screenkit", "ScreenKit.cpp")
    loader = os.path.join("framework", "localization", "LocalizationManager.cpp")
    cases = [
        ("kit's own call", {kit: "return Words().GetLocalizedValue(key);"}, 0),
        ("loader's own definition", {loader: "std::string LocalizationManager::GetLocalizedValue(std::string_view k) {"}, 0),
        ("screen through the kit", {"hangar/A.cpp": 't->SetText(screenkit::Localize("title"));'}, 0),
        ("screen calls the manager", {"hangar/A.cpp": 'x = Localization::LocalizationManager::Instance()->GetLocalizedValue("t");'}, 1),
        ("through a local", {"liveops/B.cpp": "auto* l = M::Instance();\ns = l->GetLocalizedValue(\n  key);"}, 1),
        ("reads the table", {"liveops/C.cpp": 'if (lang->localizedText.contains("k")) {}'}, 1),
        ("another localization file", {os.path.join("framework", "localization", "LocalizedText.cpp"):
                                       "t = LocalizationManager::Instance()->GetLocalizedValue(key);"}, 1),
        ("in a comment", {"round/D.cpp": "// GetLocalizedValue(\"gone\") was here\n/* localizedText */"}, 0),
    ]
    failed = []
    for name, sources, want in cases:
        got = len(problems_in(sources))
        if got != want:
            failed.append(f"{name}: {got} found, {want} expected")
    if failed:
        print("self-test failed:\n  " + "\n  ".join(failed))
        return 1
    print("self-test passed")
    return 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    found = problems_in(read_sources(argv[1]))
    for f in found:
        print(f)
    if found:
        print(f"{len(found)} direct text look-up(s) outside the screen kit")
        return 1
    print("every text look-up goes through the screen kit")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
