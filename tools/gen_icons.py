#!/usr/bin/python3
"""Makes the program's icon in the freedesktop icon theme's sizes.

    python3 tools/gen_icons.py --out DIR   -> DIR/hicolor/NxN/apps/brewhaven.png

Drawn with the asset generator's art (tools/assetgen/art_app_icon.py); the same
bytes on every run.
"""
import argparse
import os
import sys

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from assetgen import art_app_icon  # noqa: E402


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    ap.add_argument("--out", required=True)
    a = ap.parse_args(argv)
    for px in art_app_icon.SIZES:
        surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, px, px)
        c = cairo.Context(surf)
        c.set_antialias(cairo.ANTIALIAS_GRAY)
        c.scale(px / 64.0, px / 64.0)
        art_app_icon.draw(c, px)
        surf.flush()
        d = os.path.join(a.out, "hicolor", "%dx%d" % (px, px), "apps")
        os.makedirs(d, exist_ok=True)
        surf.write_to_png(os.path.join(d, "brewhaven.png"))
    print("icons: %d sizes in %s" % (len(art_app_icon.SIZES), a.out))


if __name__ == "__main__":
    main()
