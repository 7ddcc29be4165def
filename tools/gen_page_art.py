#!/usr/bin/python3
"""Makes the pictures of the browser page itself (not the game's assets).

    python3 tools/gen_page_art.py --out DIR
      -> DIR/turn-{small,medium,large}.png   the "turn your phone" board per tier
         DIR/icon-192.png, DIR/icon-512.png, DIR/icon-maskable-512.png

Drawn with the asset generator's art (tools/assetgen/art_page.py) at the game's
tier scales, so the board is as sharp as the game's own pictures; the same bytes
on every run.
"""
import argparse
import json
import os
import sys

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from assetgen import art_page, render  # noqa: E402


def icon(path, px, maskable):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, px, px)
    c = cairo.Context(surf)
    c.set_antialias(cairo.ANTIALIAS_GRAY)
    c.scale(px / 64.0, px / 64.0)
    art_page.draw_icon(c, px, maskable)
    surf.flush()
    surf.write_to_png(path)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    ap.add_argument("--out", required=True)
    a = ap.parse_args(argv)
    os.makedirs(a.out, exist_ok=True)
    with open(os.path.join(HERE, "asset_manifest.json")) as f:
        tiers = json.load(f)["tiers"]
    w, h = art_page.TURN_SIZE
    for tier, scale in tiers.items():
        render.render(art_page.draw_turn, w, h, scale).write_to_png(
            os.path.join(a.out, "turn-%s.png" % tier))
    for px in art_page.ICON_SIZES:
        icon(os.path.join(a.out, "icon-%d.png" % px), px, False)
    icon(os.path.join(a.out, "icon-maskable-512.png"), 512, True)
    print("page art: %d turn boards and %d icons in %s" % (len(tiers), len(art_page.ICON_SIZES) + 1,
                                                           a.out))


if __name__ == "__main__":
    main()
