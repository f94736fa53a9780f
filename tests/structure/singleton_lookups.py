#!/usr/bin/env python3
"""Checks that the game finds singleton components through their base, never by type.

A class reached through one of the singleton bases of src/framework/Singleton.h may also have a
stand-in host that the base made when an early call found no instance. The bases' Instance() and
Existing() apply the one rule for which object answers (a placed instance before a stand-in);
engine::FindObjectOfType<T>() takes whichever was created first. Fails on such a look-up of a
class that derives from a singleton base anywhere under src/ but the bases themselves.
(FindObjectsOfType, which walks every instance, is let through.)

Usage: singleton_lookups.py SRC_DIR      check a source tree
       singleton_lookups.py --self-test  check the checker on small made-up snippets
"""
import os
import re
import sys

from source_text import read_sources, strip_comments

BASES_HEADER = os.path.join("framework", "Singleton.h")
BASES = r"(?:::)?(?:VASKPlugins::|Localization::)?(?:Singleton|SingletonGame|TSingleton|PvPSington|SingletonPhoton)"
DERIVES = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*public\s+" + BASES + r"\s*<")
LOOKUP = re.compile(r"FindObjectOfType\s*<\s*(?:[\w:]*::)?(\w+)\s*>\s*\(")


def singleton_classes(sources):
    return {name for text in sources.values() for name in DERIVES.findall(strip_comments(text))}


def problems_in(sources):
    classes = singleton_classes(sources)
    found = []
    for rel, text in sorted(sources.items()):
        if rel == BASES_HEADER:
            continue
        body = strip_comments(text)
        for m in LOOKUP.finditer(body):
            if m.group(1) in classes:
                line = body.count("\n", 0, m.start()) + 1
                found.append(f"src/{rel}:{line}: FindObjectOfType<{m.group(1)}> may find a stand-in host; "
                             f"use {m.group(1)}::Existing() (or Instance())")
    return found


def self_test():
    sources = {
        "round/LevelManager.h": "class LevelManager : public SingletonGame<LevelManager> {};",
        "services/Ads.h": "class CrossAdsManager : public VASKPlugins::Singleton<CrossAdsManager> {};",
        "round/Plain.h": "class Pool : public engine::Component {};",
        "round/Bad.cpp": "int w = engine::FindObjectOfType<LevelManager>()->GetWave();\n"
                         "auto* a = engine::FindObjectOfType<CrossAdsManager>(true);",
        "round/Good.cpp": "auto* p = engine::FindObjectOfType<Pool>();\n"
                          "// engine::FindObjectOfType<LevelManager>() in a comment\n"
                          "for (auto* l : engine::FindObjectsOfType<LevelManager>()) {}\n"
                          "auto* lm = LevelManager::Existing();",
        BASES_HEADER: "cache = engine::FindObjectOfType<LevelManager>();",
    }
    found = problems_in(sources)
    expected = ["src/round/Bad.cpp:1:", "src/round/Bad.cpp:2:"]
    ok = len(found) == len(expected) and all(f.startswith(e) for f, e in zip(found, expected))
    if not ok:
        print("self-test failed:\n  " + "\n  ".join(found))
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
        print(f"{len(found)} look-up(s) by type of a singleton class")
        return 1
    print("no look-up by type of a singleton class")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
