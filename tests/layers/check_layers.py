#!/usr/bin/env python3
"""Fails, naming the file and line, when a source file includes across its layer.

    python3 tests/layers/check_layers.py [SOURCE_ROOT]

Who may include whom: the engine includes only the engine; the game includes
the engine and the game; the backends (platform/) include the engine and the
backends. Inside platform/, each folder is a job with the folders it stands on
(PLATFORM_ALLOWED): the runner never reaches the SDL layer, the desktop and the
page never reach each other, and common/ stands on nothing but the engine; the
program (platform/main.cpp) sees them all. The engine and the game also never
include SDL, FFmpeg or SQLite,
which stay behind the backends. Inside the game, a screen (a class deriving
from eng::Scene, or from a screen base: a class of game/ui/ deriving from
eng::Scene or from another screen base, which several screens share and is no
screen itself) is included
only by its own .cpp and by game/app/Navigation.cpp, through which every scene
change goes.

An include is resolved as the compiler would: beside the including file, then
from the source root ("engine/X.h", "platform/common/X.h") and from game/ (the
game's own "ui/X.h" spelling), so a relative "../game/X.h" counts as well.
"""
import os
import re
import sys

LAYERS = ("engine", "game", "platform")
# The layers each layer may include.
ALLOWED = {
    "engine": {"engine"},
    "game": {"engine", "game"},
    "platform": {"engine", "platform"},
}
# Inside platform/: the folders each backend folder may include.
PLATFORM_ALLOWED = {
    "common": {"common"},
    "trace": {"common", "trace"},
    "sdl": {"common", "sdl"},
    "headless": {"common", "trace", "headless"},
    "desktop": {"common", "trace", "sdl", "desktop"},
    "web": {"common", "trace", "sdl", "web"},
    "android": {"common", "android"},
}
# System libraries that only the backends may include.
BACKEND_ONLY = re.compile(r"^(SDL2?/|SDL[._]|sqlite3|libav|libsw)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
# A class and the base it derives from.
DERIVED_CLASS = re.compile(r"^\s*class\s+(\w+)\s*(?:final\s*)?:\s*public\s+([\w:]+)", re.M)
NAVIGATION = os.path.join("game", "app", "Navigation.cpp")
# The pieces several screens share, screen bases among them.
SHARED = os.path.join("game", "ui")


def layer_of(root, path):
    """The layer a path lies in, or None outside the layers."""
    rel = os.path.relpath(os.path.realpath(path), os.path.realpath(root))
    first = rel.split(os.sep)[0]
    return first if first in LAYERS else None


def platform_folder_of(root, path):
    """The folder under platform/ a path lies in ("" for platform/'s own files), or None."""
    rel = os.path.relpath(os.path.realpath(path), os.path.realpath(root)).split(os.sep)
    if rel[0] != "platform":
        return None
    return rel[1] if len(rel) > 2 else ""


def resolve(root, including, name):
    """The file an include names, searched as the build searches, or None."""
    for base in (os.path.dirname(including), root, os.path.join(root, "game")):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def derived_classes(path):
    """The (class, base) pairs PATH declares."""
    with open(path, encoding="utf-8", errors="replace") as f:
        return DERIVED_CLASS.findall(f.read())


def is_shared(root, path):
    """Whether PATH lies in game/ui/."""
    rel = os.path.relpath(os.path.realpath(path), os.path.realpath(root))
    return rel.startswith(SHARED + os.sep)


def screen_bases(root):
    """What a screen derives from: eng::Scene and the screen bases of game/ui/, a base
    of a base among them."""
    shared = []
    for dirpath, dirnames, filenames in os.walk(os.path.join(root, SHARED)):
        for filename in filenames:
            if filename.endswith(SOURCE_SUFFIXES):
                shared += derived_classes(os.path.join(dirpath, filename))
    bases = {"eng::Scene"}
    while True:
        more = {name for name, base in shared if base in bases} - bases
        if not more:
            return bases
        bases |= more


def is_screen_header(root, path, bases):
    """Whether PATH declares a screen: a class outside game/ui/ deriving from one of BASES."""
    return not is_shared(root, path) and any(base in bases for _, base in derived_classes(path))


def may_include_screen(root, path, screen):
    """A screen's header is for its own .cpp and the navigation only."""
    own = os.path.splitext(os.path.realpath(path))[0] == os.path.splitext(os.path.realpath(screen))[0]
    return own or os.path.relpath(path, root) == NAVIGATION


def may_include_backend(root, path, target):
    """Whether a file in one platform/ folder may include TARGET in another."""
    mine, theirs = platform_folder_of(root, path), platform_folder_of(root, target)
    if mine == "" or mine not in PLATFORM_ALLOWED:
        return True
    return theirs in PLATFORM_ALLOWED[mine]


def problems_in(root, path, bases):
    """Lines of PATH that include across the line, as messages; BASES are what screens
    derive from."""
    layer = layer_of(root, path)
    found = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            name = m.group(2)
            where = "%s:%d" % (os.path.relpath(path, root), number)
            if layer != "platform" and BACKEND_ONLY.match(name):
                found.append("%s: includes %s, which only platform/ may use" % (where, name))
                continue
            target = resolve(root, path, name)
            if target is None:
                continue
            other = layer_of(root, target)
            if other is not None and other not in ALLOWED[layer]:
                found.append("%s: includes %s (%s/), which %s/ may not include"
                             % (where, name, other, layer))
            elif layer == "platform" and other == "platform" and not may_include_backend(
                    root, path, target):
                found.append("%s: includes %s (platform/%s/), which platform/%s/ may not include"
                             % (where, name, platform_folder_of(root, target),
                                platform_folder_of(root, path)))
            elif (layer == "game" and other == "game" and is_screen_header(root, target, bases)
                  and not may_include_screen(root, path, target)):
                found.append("%s: includes the screen %s; scene changes go through "
                             "app/Navigation.h" % (where, name))
    return found


def check(root):
    """Every layer crossing under ROOT, as messages (empty when the layers hold)."""
    found = []
    bases = screen_bases(root)
    for layer in LAYERS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, layer)):
            dirnames.sort()
            for filename in sorted(filenames):
                if filename.endswith(SOURCE_SUFFIXES):
                    found += problems_in(root, os.path.join(dirpath, filename), bases)
    return found


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    found = check(os.path.abspath(root))
    for message in found:
        print(message)
    if found:
        print("%d include(s) cross a layer" % len(found))
        return 1
    print("layers hold: engine < game, engine < platform (common < trace < headless; "
          "common < sdl < desktop, web); screens only through app/Navigation")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
