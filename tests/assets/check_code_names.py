#!/usr/bin/python3
"""Fails when the game's C++ code names an asset file the generator does not make.

    python3 tests/assets/check_code_names.py [GAME_DIR]

Every string literal in GAME_DIR (default: the repo's game/) that ends in
.png, .plist, .ttf, .mp3, .ogg or .m4a must be a name in
tools/asset_manifest.json: a picture, sheet, texture, frame, font, sound or
data file. A literal with printf placeholders ("rt_%s.png", "catch_%d.png")
passes when the manifest lists it as a format (its words are then checked by
test_assets.py) or when at least one manifest name fits it; one that fits
nothing is reported, since it can only ever load a missing file. A literal
that starts with ".", "_" or "-" is the tail of a name built at run time
(std::string("rt_") + word + ".png") and passes when some name ends with it.
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.environ.get("BREWHAVEN_SOURCE") or os.path.dirname(os.path.dirname(HERE))
MANIFEST = os.path.join(REPO, "tools", "asset_manifest.json")
SOURCES = (".cpp", ".cc", ".cxx", ".h", ".hh", ".hpp", ".inl")
ASSET_EXT = re.compile(r"\.(png|plist|ttf|mp3|ogg|m4a)$", re.IGNORECASE)
PLACEHOLDER = re.compile(r"%(%|[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|z)?[sdiuxc])")


def known_names(m):
    names = set(m["pictures"]) | set(m["atlases"]) | set(m["fonts"]) | set(m["sounds"]) | set(m["data"])
    for sheet, info in m["sheets"].items():
        names.add(sheet)
        names.add(info["texture"])
        names.update(info["frames"])
    return names


LITERAL_START = re.compile(r'(?:u8|u|U|L)?(?:R"([^()\\ \t\n]{0,16})\(|")')


def string_literals(text):
    """(line, value) of every string literal, adjacent literals joined, with
    comments and character literals skipped. Escapes are kept as written
    except \\" and \\\\, which is all a file name can hold."""
    out = []
    i, n, line = 0, len(text), 1
    pending, pending_line = None, 0

    def add(value, at):
        nonlocal pending, pending_line
        if pending is None:
            pending, pending_line = value, at
        else:
            pending += value

    while i < n:
        ch = text[i]
        if ch.isspace():
            line += ch == "\n"
            i += 1
            continue
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += text.count("\n", i, j)
            i = j
            continue
        m = LITERAL_START.match(text, i)
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            if m.group(1) is not None:  # raw string: R"delim( ... )delim"
                end = ")" + m.group(1) + '"'
                j = text.find(end, m.end())
                j = n if j < 0 else j
                add(text[m.end():j], line)
                line += text.count("\n", i, j)
                i = j + len(end)
            else:
                j, buf = m.end(), []
                while j < n and text[j] != '"' and text[j] != "\n":
                    if text[j] == "\\" and j + 1 < n:
                        buf.append(text[j + 1] if text[j + 1] in '"\\' else text[j:j + 2])
                        j += 2
                    else:
                        buf.append(text[j])
                        j += 1
                add("".join(buf), line)
                i = j + 1
            continue
        if pending is not None:
            out.append((pending_line, pending))
            pending = None
        if ch == "'" and not (i > 0 and text[i - 1].isalnum()):  # a character literal, not a digit separator
            j = i + 1
            while j < n and text[j] != "'" and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        m = re.match(r"[A-Za-z_][A-Za-z_0-9]*|.", text[i:i + 64], re.S)
        i += len(m.group(0))
    if pending is not None:
        out.append((pending_line, pending))
    return out


def pattern(literal, tail=False):
    parts, pos = [".*"] if tail else [], 0
    for m in PLACEHOLDER.finditer(literal):
        parts.append(re.escape(literal[pos:m.start()]))
        conv = m.group(1)
        parts.append("%" if conv == "%" else (r"\d+" if conv[-1] in "diux" else ".+"))
        pos = m.end()
    parts.append(re.escape(literal[pos:]))
    return re.compile("".join(parts) + r"\Z")


def problems(game_dir, m):
    names = known_names(m)
    formats = set(m["formats"])
    found = []
    if not os.path.isdir(game_dir):
        return found
    for root, dirs, files in os.walk(game_dir):
        dirs.sort()
        for f in sorted(files):
            if not f.endswith(SOURCES):
                continue
            path = os.path.join(root, f)
            with open(path, encoding="utf-8", errors="replace") as fh:
                text = fh.read()
            for line, lit in string_literals(text):
                if not ASSET_EXT.search(lit):
                    continue
                if lit in names or lit in formats:
                    continue
                tail = lit[:1] in "._-"
                if tail or PLACEHOLDER.search(lit.replace("%%", "")):
                    rx = pattern(lit, tail)
                    if any(rx.match(n) for n in names):
                        continue
                found.append("%s:%d: \"%s\" is not an asset the generator makes" %
                             (os.path.relpath(path, REPO), line, lit))
    return found


def main(argv):
    game_dir = os.path.abspath(argv[1]) if len(argv) > 1 else os.path.join(REPO, "game")
    with open(MANIFEST) as f:
        m = json.load(f)
    bad = problems(game_dir, m)
    for b in bad:
        print(b)
    print("asset names in %s: %s" % (game_dir, "%d unknown" % len(bad) if bad else "all known"))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
