"""Contact sheet: every picture and sheet frame of the medium tier with its
name, on a checkerboard so transparency shows, for eyeballing the art."""
import math
import os
import plistlib

import cairo

TILE_W, TILE_H, LABEL_H, COLS = 220, 170, 16, 10


def _items(out, m):
    tier = os.path.join(out, "medium")
    for name in list(m["pictures"]) + list(m["atlases"]):
        yield name, cairo.ImageSurface.create_from_png(os.path.join(tier, name)), None
    for sheet, info in m["sheets"].items():
        tex = cairo.ImageSurface.create_from_png(os.path.join(tier, info["texture"]))
        with open(os.path.join(tier, sheet), "rb") as f:
            frames = plistlib.load(f)["frames"]
        for name in info["frames"]:
            r = frames[name]
            yield "%s  [%s]" % (name, sheet.replace(".plist", "")), tex, (r["x"], r["y"], r["w"], r["h"])


def make(out, m, path):
    items = list(_items(out, m))
    rows = int(math.ceil(len(items) / float(COLS)))
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, COLS * TILE_W, rows * (TILE_H + LABEL_H))
    c = cairo.Context(sheet)
    c.set_source_rgb(1, 1, 1)
    c.paint()
    for i, (name, surf, rect) in enumerate(items):
        x0, y0 = (i % COLS) * TILE_W, (i // COLS) * (TILE_H + LABEL_H)
        for yy in range(0, TILE_H - 4, 10):
            for xx in range(0, TILE_W - 4, 10):
                g = 0.86 if (xx // 10 + yy // 10) % 2 else 0.95
                c.rectangle(x0 + 2 + xx, y0 + 2 + yy, 10, 10)
                c.set_source_rgb(g, g, g)
                c.fill()
        sx, sy, sw, sh = rect if rect else (0, 0, surf.get_width(), surf.get_height())
        k = min(1.0, (TILE_W - 8) / float(sw), (TILE_H - 8) / float(sh))
        c.save()
        c.rectangle(x0 + 2, y0 + 2, TILE_W - 4, TILE_H - 4)
        c.clip()
        c.translate(x0 + (TILE_W - sw * k) / 2.0, y0 + (TILE_H - sh * k) / 2.0)
        c.scale(k, k)
        c.set_source_surface(surf, -sx, -sy)
        c.get_source().set_filter(cairo.FILTER_GOOD)
        c.rectangle(0, 0, sw, sh)
        c.fill()
        c.restore()
        c.set_source_rgb(0.1, 0.1, 0.1)
        c.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
        c.set_font_size(10)
        c.move_to(x0 + 4, y0 + TILE_H + 11)
        c.show_text(name)
    sheet.write_to_png(path)
