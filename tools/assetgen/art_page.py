"""Pictures the browser page shows around the game: the "turn your phone"
board that stands in for the game while a phone is held upright, and the
installable page's icons (plain and maskable) from the program's icon.
"""
import math

from . import art_app_icon, art_coffee
from .draw import (circle, darker, fill, hexcol, lighter, rrect, stroke, striped_backdrop, text,
                   vgrad)

# The turn board is drawn for an upright screen, in design units.
TURN_SIZE = (320, 480)
# Icon sizes the page's manifest lists.
ICON_SIZES = (192, 512)
# A maskable icon keeps its picture inside the middle circle of 80% of its side.
MASK_SAFE = 0.8

INK = hexcol("4a2c1d")
CREAM = hexcol("fff4e0")
TILE = art_app_icon.TILE


def _phone(c, cx, cy, w, h, angle):
    """A phone of W x H units turned by ANGLE radians about (CX, CY)."""
    c.save()
    c.translate(cx, cy)
    c.rotate(angle)
    rrect(c, -w / 2, -h / 2, w, h, min(w, h) * 0.16)
    c.set_source(vgrad(-h / 2, h / 2, [(0, hexcol("5b6b7a")), (1, hexcol("34404c"))]))
    c.fill_preserve()
    stroke(c, 3.0, INK)
    rrect(c, -w / 2 + 6, -h / 2 + 10, w - 12, h - 20, 4)
    c.set_source(vgrad(-h / 2, h / 2, [(0, lighter(TILE, 0.35)), (1, TILE)]))
    c.fill()
    circle(c, 0, h / 2 - 5, 2.2)
    fill(c, hexcol("9fb0bf"))
    c.restore()


def _turn_arrow(c, cx, cy, r):
    """A quarter-turn arrow round (CX, CY): the way to turn the phone."""
    c.save()
    c.new_path()
    c.arc(cx, cy, r, math.radians(-150), math.radians(-40))
    stroke(c, 7.0, INK)
    c.new_path()
    c.arc(cx, cy, r, math.radians(-150), math.radians(-40))
    stroke(c, 4.0, hexcol("f3a85b"))
    tip = math.radians(-40)
    tx, ty = cx + r * math.cos(tip), cy + r * math.sin(tip)
    c.move_to(tx + 11, ty - 3)
    c.line_to(tx - 2, ty + 12)
    c.line_to(tx - 8, ty - 8)
    c.close_path()
    c.set_source_rgb(*hexcol("f3a85b")[:3])
    c.fill_preserve()
    stroke(c, 2.4, INK)
    c.restore()


def draw_turn(c, w, h):
    """The board shown over an upright page: a phone turning to its side."""
    striped_backdrop(c, w, h, hexcol("ffe2b8"), hexcol("f6b97a"), 40, (1, 1, 1, 0.18))
    rrect(c, 18, 40, w - 36, h - 80, 22)
    c.set_source(vgrad(40, h - 40, [(0, CREAM), (1, darker(CREAM, 0.06))]))
    c.fill_preserve()
    stroke(c, 3.0, INK)
    text(c, "Turn your phone", w / 2, 92, 30, INK, maxw=w - 70)
    _phone(c, w / 2 - 46, 236, 58, 104, 0.0)
    _turn_arrow(c, w / 2 + 8, 236, 62)
    _phone(c, w / 2 + 58, 262, 58, 104, math.radians(90))
    art_coffee.full_drink(c, w / 2, 370, 0.9, drink="coffee_1", milk=True, whip=True,
                          syrup="cup_top_choco")
    text(c, "Brewhaven plays sideways", w / 2, h - 70, 18, INK, maxw=w - 70)


def draw_icon(c, pixels, maskable):
    """The page's icon on a context scaled to 64 x 64 units; a maskable one fills
    the square with the tile and keeps the cup inside the safe circle."""
    if not maskable:
        art_app_icon.draw(c, pixels)
        return
    c.rectangle(0, 0, 64, 64)
    c.set_source(vgrad(0, 64, [(0, lighter(TILE, 0.25)), (1, darker(TILE, 0.12))]))
    c.fill()
    c.save()
    c.translate(32, 32)
    c.scale(MASK_SAFE * 0.92, MASK_SAFE * 0.92)
    c.translate(-32, -32)
    art_app_icon.draw(c, pixels)
    c.restore()
