"""What the source-tree checks in this folder share: which files are sources, the walk that reads
them, and a comment stripper that keeps string literals and line numbers."""
import os

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def strip_comments(text):
    """Blanks comments (keeping line breaks and string literals) so line numbers stay."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join("\n" if ch == "\n" else " " for ch in text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_sources(src_dir):
    """Every source file under src_dir, by its path relative to src_dir, with its text."""
    sources = {}
    for root, _, files in os.walk(src_dir):
        for name in files:
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(root, name)
                with open(path, encoding="utf-8") as f:
                    sources[os.path.relpath(path, src_dir)] = f.read()
    return sources
