#!/usr/bin/env python3
"""Checks that a component's listed trigger tags cover every tag its trigger callbacks test.

A component class may list the tags its OnTriggerEnter2D/Stay2D/Exit2D react to
(`using TriggerTagsOwner = X; static constexpr std::string_view kTriggerTags[] = {...};`), and
the physics then never forms a trigger pair that neither side reacts to. A tag tested in a
callback but missing from the list would silently never reach it. Fails when a callback body of
such a class (`void X::OnTrigger...2D(...) { ... }` anywhere under src/, or one written inside
the class) tests `CompareTag("...")` with a tag its list lacks. Tags tested by functions the
callbacks call are not followed: keep those tests in the callbacks themselves.

Usage: trigger_tags.py SRC_DIR      check a source tree
       trigger_tags.py --self-test  check the checker on small made-up snippets
"""
import re
import sys

from source_text import read_sources, strip_comments

OWNER = re.compile(r"using\s+TriggerTagsOwner\s*=\s*(\w+)\s*;")
LIST = re.compile(r"kTriggerTags\s*\[\s*\]\s*=\s*\{([^}]*)\}")
TAG = re.compile(r'"([^"\\]*)"')
OUT_OF_CLASS = r"\b{cls}::(OnTrigger(?:Enter|Stay|Exit)2D)\s*\([^)]*\)\s*(?:const\s*)?\{{"
IN_CLASS = re.compile(r"\bvoid\s+(OnTrigger(?:Enter|Stay|Exit)2D)\s*\([^)]*\)\s*(?:override\s*)?(?:final\s*)?\{")
COMPARE = re.compile(r'CompareTag\s*\(\s*"([^"\\]*)"\s*\)')


def body_at(text, open_brace):
    """The text from an opening brace to its matching closing brace."""
    depth = 0
    for i in range(open_brace, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return text[open_brace:i + 1]
    return text[open_brace:]


def class_body(text, cls):
    m = re.search(r"\b(?:class|struct)\s+" + cls + r"\b[^;{]*\{", text)
    return body_at(text, m.end() - 1) if m else ""


def problems_in(sources):
    stripped = {rel: strip_comments(text) for rel, text in sources.items()}
    lists = {}  # class -> (file, line, tags)
    for rel, text in sorted(stripped.items()):
        for m in OWNER.finditer(text):
            cls = m.group(1)
            body = class_body(text, cls)
            lm = LIST.search(body)
            if not lm:
                continue
            lists[cls] = (rel, text.count("\n", 0, m.start()) + 1, set(TAG.findall(lm.group(1))))
    found = []
    for cls, (rel, line, tags) in sorted(lists.items()):
        bodies = []
        pattern = re.compile(OUT_OF_CLASS.format(cls=cls))
        for frel, text in sorted(stripped.items()):
            for m in pattern.finditer(text):
                bodies.append((frel, text.count("\n", 0, m.start()) + 1, m.group(1), body_at(text, m.end() - 1)))
        inside = class_body(stripped[rel], cls)
        for m in IN_CLASS.finditer(inside):
            bodies.append((rel, line, m.group(1), body_at(inside, m.end() - 1)))
        for frel, fline, name, body in bodies:
            for tag in COMPARE.findall(body):
                if tag not in tags:
                    found.append(f"src/{frel}:{fline}: {cls}::{name} tests the tag \"{tag}\", which {cls}'s "
                                 f"kTriggerTags (src/{rel}:{line}) does not list")
    return found


def self_test():
    sources = {
        "enemies/Shot.h": "class Shot : public engine::Component {\n"
                          "    using TriggerTagsOwner = Shot;\n"
                          "    static constexpr std::string_view kTriggerTags[] = {\"Player\", \"shield\"};\n"
                          "    void OnTriggerExit2D(Collider2D* o) override { if (o->CompareTag(\"flore\")) {} }\n"
                          "};",
        "enemies/Shot.cpp": "void Shot::OnTriggerEnter2D(Collider2D* o) {\n"
                            "    if (o->CompareTag(\"Player\")) { if (x) { y(); } }\n"
                            "    // o->CompareTag(\"comment\") does not count\n"
                            "    else if (o->CompareTag(\"bull\")) {}\n"
                            "}\n"
                            "void Shot::Other(Collider2D* o) { o->CompareTag(\"elsewhere\"); }",
        "enemies/Plain.cpp": "void Plain::OnTriggerEnter2D(Collider2D* o) { o->CompareTag(\"anything\"); }",
    }
    found = problems_in(sources)
    expected = ['src/enemies/Shot.cpp:1: Shot::OnTriggerEnter2D tests the tag "bull"',
                'src/enemies/Shot.h:2: Shot::OnTriggerExit2D tests the tag "flore"']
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
        print(f"{len(found)} tag test(s) missing from a trigger tag list")
        return 1
    print("every trigger tag list covers its callbacks' tag tests")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
