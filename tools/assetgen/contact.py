"""Contact sheet: every picture and sheet frame of the medium tier with its
name, on a checkerboard so transparency shows, for eyeballing the art; then
every order a customer can ask for in the order bubble as the smallest tier
shows it, magnified."""
import math
import os
import plistlib

import cairo

from . import art_coffee as coffee
from . import ingredients

TILE_W, TILE_H, LABEL_H, COLS = 220, 170, 16, 10

# The bubble of counter place 1 on a 480 x 320 screen, in design units: its
# size, and where the cup layers and the cake stand relative to its centre,
# with their widths (the cup canvas 0.06, the cake 0.09 of the screen); on the
# tray the cup canvas is 0.16 of the screen wide.
BUBBLE_SIZE = (0.24 * 480, 0.2 * 320)
BUBBLE_CUP, BUBBLE_CAKE = (15.0, 0.0, 0.06 * 480), (-21.0, -10.0, 0.09 * 480)
TRAY_CUP_WIDTH = 0.16 * 480
BUBBLE_ZOOM = 1.8


def cup_layers(order):
    """The cup frames of an order, bottom first, as the cafe stacks them: drink
    and milk under the glass, cream and syrup over it."""
    drink, milk, cream, syrup, _ = order
    return [drink] + ([milk] if milk else []) + ["cup_empty.png"] + [f for f in (cream, syrup) if f]


def put(c, tex, frames, name, cx, cy, width):
    """Paints sheet frame NAME of TEX scaled to WIDTH, centred on (CX, CY)."""
    r = frames[name]
    s = width / r["w"]
    c.save()
    c.translate(cx - r["w"] * s / 2, cy - r["h"] * s / 2)
    c.scale(s, s)
    c.set_source_surface(tex, -r["x"], -r["y"])
    c.get_source().set_filter(cairo.FILTER_GOOD)
    c.rectangle(0, 0, r["w"], r["h"])
    c.fill()
    c.restore()


def load_sheet(tier_dir):
    """The small tier's Coffee sheet: (texture, frames)."""
    with open(os.path.join(tier_dir, "Coffee.plist"), "rb") as f:
        frames = plistlib.load(f)["frames"]
    return cairo.ImageSurface.create_from_png(os.path.join(tier_dir, "Coffee.png")), frames


def cup(tex, frames, order, width, paper):
    """The order's cup alone, WIDTH pixels wide, over PAPER (an RGB colour)."""
    r = frames["cup_empty.png"]
    height = width * r["h"] / float(r["w"])
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, int(round(width)), int(round(height)))
    c = cairo.Context(surf)
    c.set_source_rgb(*paper)
    c.paint()
    for name in cup_layers(order):
        put(c, tex, frames, name, width / 2, height / 2, width)
    return surf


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


def _bubble(tier, tex, frames, order):
    """One order in the bubble at the small tier's real pixel size (one pixel a
    design unit)."""
    bubble = cairo.ImageSurface.create_from_png(os.path.join(tier, "bh_bubble.png"))
    bw, bh = BUBBLE_SIZE
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(round(bw)), int(round(bh)))
    c = cairo.Context(surf)
    c.scale(bw / bubble.get_width(), bh / bubble.get_height())
    c.set_source_surface(bubble, 0, 0)
    c.paint()
    c = cairo.Context(surf)
    dx, dy, width = BUBBLE_CUP
    for name in cup_layers(order):
        put(c, tex, frames, name, bw / 2 + dx, bh / 2 - dy, width)
    if order[4]:
        dx, dy, width = BUBBLE_CAKE
        put(c, tex, frames, order[4], bw / 2 + dx, bh / 2 - dy, width)
    return surf


def _orders(out):
    """Every order in the small-tier bubble, magnified without smoothing so every pixel shows."""
    tier = os.path.join(out, "small")
    tex, frames = load_sheet(tier)
    for order in coffee.every_order():
        small = _bubble(tier, tex, frames, order)
        big = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(small.get_width() * BUBBLE_ZOOM),
                                 int(small.get_height() * BUBBLE_ZOOM))
        c = cairo.Context(big)
        c.scale(BUBBLE_ZOOM, BUBBLE_ZOOM)
        c.set_source_surface(small, 0, 0)
        c.get_source().set_filter(cairo.FILTER_NEAREST)
        c.paint()
        yield "small: " + ", ".join(ingredients.by_frame(f)["short_name"] for f in order if f), big, None


def make(out, m, path):
    items = list(_items(out, m)) + list(_orders(out))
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
