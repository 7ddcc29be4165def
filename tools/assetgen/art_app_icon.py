"""The program's own icon for desktop menus and launchers: a warm tile with the
cafe's signature drink (coffee with milk foam, cream and chocolate) in front.

Drawn on a 64 x 64 canvas and rendered at each size the freedesktop icon theme
uses; the outline thickens a little at the small sizes so the cup still reads.
"""
from . import art_coffee
from .draw import darker, hexcol, lighter, rrect, stroke, vgrad, fill

SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
TILE = hexcol("f3a85b")


def draw(c, pixels):
    """Paints the icon on a context already scaled to 64 x 64 units."""
    lw = 2.4 if pixels <= 24 else 1.8
    rrect(c, 2, 2, 60, 60, 14)
    c.set_source(vgrad(2, 62, [(0, lighter(TILE, 0.25)), (1, darker(TILE, 0.12))]))
    c.fill_preserve()
    stroke(c, lw)
    rrect(c, 7, 6, 50, 16, 8)
    fill(c, (1, 1, 1, 0.22))
    art_coffee.full_drink(c, 31, 36, 1.12, drink="coffee_1", milk=True, whip=True,
                          syrup="cup_top_choco")
