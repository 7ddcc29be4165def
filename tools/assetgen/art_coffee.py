"""The drinks counter's layers and the three cakes (sheet Coffee.plist).

Every cup layer shares one 40 x 50 canvas with the glass at the same place:
the tray and the order bubble stack the layers at one point (the glass over
the drink and the milk, cream and syrup over the glass), so each layer only
paints its own part and they line up by construction.
"""
import math

from .draw import (P, alpha, circle, darker, ellipse, fill, fs, heart, hexcol, lighter, mix, poly, rrect, setc,
                   shine, smooth, sprinkles, stroke, text, tube, vgrad)
from . import ingredients
from .registry import frame

LW = 1.1  # outline in canvas units: about 2 units on the tray, 0.8 in the bubble

# Glass geometry in the 40 x 50 cup canvas.
RIM_Y, BOT_Y = 17.0, 47.0
TOP_L, TOP_R = 7.0, 31.0
BOT_L, BOT_R = 9.0, 29.0
GLASS_TINT = (0.86, 0.94, 1.0, 0.16)  # a faint tint over the glass, so the drink shows through

DRINKS = {
    # kind: (level y, colour, second colour for a lower band or None). The two
    # coffees must read apart in a 29-pixel bubble: the single shot fills the
    # glass to a little over half, the double is dark to the brim and marked "2".
    "coffee_1": (28.5, hexcol("a8703f"), None),
    "coffee_2": (18.4, hexcol("4a2614"), hexcol("2e170b")),
    "greentea": (22.0, hexcol("9cc653"), None),
    "strawberry": (22.0, hexcol("e0506e"), None),
}
DOUBLE_MARK = ("2", 19.0, 37.0, 17.0)  # text, centre x, centre y, size: on the glass body, below the milk
MILK_TOP, MILK_BOT = 16.9, 28.0  # the foam fills the glass from the rim to where the single shot starts
# The foam inside the glass is latte-warm, so that it never reads as the empty
# glass over a white bubble, even where cream hides the dome.
MILK_BODY = hexcol("ebcfa6")


def glass_path(c, inset=0.0):
    """The inside of the glass, slightly tapered with a round bottom."""
    tl, tr = TOP_L + inset, TOP_R - inset
    bl, br = BOT_L + inset, BOT_R - inset
    top, bot = RIM_Y + inset * 0.3, BOT_Y - inset
    r = 4.0
    c.move_to(tl, top)
    c.line_to(tr, top)
    c.line_to(br, bot - r)
    c.curve_to(br, bot, br - r * 0.4, bot, br - r, bot)
    c.line_to(bl + r, bot)
    c.curve_to(bl + r * 0.4, bot, bl, bot, bl, bot - r)
    c.close_path()


def x_at(y, left=True, inset=0.0):
    t = (y - RIM_Y) / (BOT_Y - RIM_Y)
    if left:
        return TOP_L + (BOT_L - TOP_L) * t + inset
    return TOP_R + (BOT_R - TOP_R) * t - inset


def draw_glass(c):
    # handle behind the glass wall
    c.new_path()
    c.move_to(TOP_R - 1.0, 22.0)
    c.curve_to(39.0, 21.0, 39.5, 37.5, TOP_R - 2.0, 38.5)
    c.set_line_cap(1)
    tube(c, 4.6, 2.4, hexcol("f2f7fa"))
    glass_path(c)
    setc(c, GLASS_TINT)
    c.fill_preserve()
    stroke(c, LW * 1.15)
    # thick bottom
    c.save()
    glass_path(c)
    c.clip()
    rrect(c, BOT_L - 2, BOT_Y - 3.2, BOT_R - BOT_L + 4, 4, 1.5)
    fill(c, (0.88, 0.95, 1.0, 0.55))
    c.restore()
    c.move_to(BOT_L + 1.5, BOT_Y - 3.2)
    c.line_to(BOT_R - 1.5, BOT_Y - 3.2)
    stroke(c, LW * 0.6, alpha(P["ink"], 0.55))
    # rim
    ellipse(c, (TOP_L + TOP_R) / 2, RIM_Y, (TOP_R - TOP_L) / 2 + 0.4, 1.6)
    setc(c, (1, 1, 1, 0.35))
    c.fill_preserve()
    stroke(c, LW)
    # glints
    c.move_to(x_at(21, True, 2.4), 21)
    c.line_to(x_at(41, True, 2.6), 41)
    stroke(c, 1.6, (1, 1, 1, 0.75))
    c.move_to(x_at(23, False, 3.0), 23)
    c.line_to(x_at(28, False, 3.2), 28)
    stroke(c, 1.0, (1, 1, 1, 0.6))


def draw_liquid(c, kind):
    level, col, low = DRINKS[kind]
    c.save()
    glass_path(c, 0.9)
    c.clip()
    c.rectangle(0, level, 40, 50)
    c.set_source(vgrad(level, BOT_Y, [(0, lighter(col, 0.12)), (1, darker(col, 0.12))]))
    c.fill()
    if low is not None:
        mid = (level + BOT_Y) / 2 + 2
        smooth(c, [(0, mid), (12, mid - 1.2), (22, mid + 1.0), (40, mid - 0.6), (40, 50), (0, 50)], close=True)
        setc(c, low)
        c.fill()
        c.move_to(0, mid)
        c.curve_to(12, mid - 1.5, 22, mid + 1.2, 40, mid - 0.6)
        stroke(c, 0.7, alpha(P["ink"], 0.45))
    # surface
    ellipse(c, 19.5, level, 12.5, 1.5)
    setc(c, lighter(col, 0.3) if kind.startswith("coffee") else lighter(col, 0.25))
    c.fill()
    if kind.startswith("coffee"):
        ellipse(c, 19.5, level + 0.6, 11.5, 1.2)
        setc(c, alpha(hexcol("e6b27a"), 0.6))
        c.fill()
    if kind == "coffee_2":
        mark, mx, my, size = DOUBLE_MARK
        text(c, mark, mx, my, size, hexcol("ffe9c4"), P["ink"], 2.2)
    if kind == "greentea":
        for (x, y, r) in ((15, 33, 0.9), (22, 38, 1.2), (25, 30, 0.7), (13, 41, 0.7)):
            circle(c, x, y, r)
            fill(c, (1, 1, 1, 0.45))
    if kind == "strawberry":
        for (x, y) in ((14, 33), (23, 38), (18, 42)):
            c.save()
            c.translate(x, y)
            c.scale(0.9, 0.9)
            ellipse(c, 0, 0, 1.6, 1.2)
            fill(c, alpha(hexcol("ffb3c2"), 0.7))
            c.restore()
    c.restore()
    c.move_to(x_at(level, True, 0.9), level)
    c.curve_to(14, level + 1.6, 25, level + 1.6, x_at(level, False, 0.9), level)
    stroke(c, 0.8, alpha(P["ink"], 0.6))


def draw_milk(c):
    """A white foam cap: it fills the glass from the rim down to the single
    shot's level and domes over the rim, so milk reads on either coffee even in
    the bubble, and cannot pass for the empty top of a glass."""
    top, bot = MILK_TOP, MILK_BOT
    wave = [(0, bot - 0.6), (9, bot + 0.9), (14, bot - 0.5), (19.5, bot + 1.0), (25, bot - 0.4), (30, bot + 0.8), (40, bot - 0.4)]

    def cap(c):
        c.move_to(0, top)
        c.line_to(40, top)
        c.line_to(40, wave[-1][1])
        for x, y in reversed(wave[:-1]):
            c.line_to(x, y)
        c.close_path()
    c.save()
    glass_path(c, 0.9)
    c.clip()
    cap(c)
    c.set_source(vgrad(top, bot + 1, [(0, hexcol("f6e2c4")), (0.4, MILK_BODY), (1, hexcol("e2bd8e"))]))
    c.fill()
    for (x, y, r) in ((12, 21.5, 0.9), (17.5, 24.0, 0.7), (24.5, 22.4, 1.0), (28, 25.5, 0.6), (14.5, 26.2, 0.6)):
        circle(c, x, y, r)
        stroke(c, 0.45, alpha(hexcol("c8a47c"), 0.8))
    c.move_to(*wave[0])
    for x, y in wave[1:]:
        c.line_to(x, y)
    stroke(c, 1.1, alpha(hexcol("7a4c2a"), 0.9))
    c.restore()
    # the foam rises over the rim in a soft dome, a shape no drink has
    smooth(c, [(6.8, top + 0.9), (7.4, top - 3.4), (10.8, top - 6.6), (15.6, top - 8.2), (22.4, top - 8.3),
               (27.6, top - 6.5), (30.8, top - 3.4), (31.4, top + 0.9), (19.5, top + 2.0)], close=True, tension=0.5)
    c.set_source(vgrad(top - 8, top + 2, [(0, hexcol("ffffff")), (1, hexcol("fbf3e6"))]))
    c.fill_preserve()
    stroke(c, LW)
    c.save()
    c.translate(19.5, top - 3.8)
    c.scale(1.0, 0.6)
    heart(c, 0, 0, 2.6)
    fill(c, hexcol("d9ab7e"))
    c.restore()


def whip_path(c):
    """Three soft tiers of whipped cream over the rim, swirling to a tip."""
    pts = [(6.0, 18.5), (5.2, 15.2), (8.0, 12.2), (7.8, 10.0), (11.5, 7.6), (12.8, 5.3),
           (16.6, 3.6), (19.0, 1.2), (20.8, 3.2), (24.6, 4.4), (26.8, 7.3), (30.8, 9.2),
           (31.0, 12.0), (33.6, 14.8), (32.6, 18.6), (19.5, 20.4)]
    smooth(c, pts, close=True, tension=0.55)


def draw_whip(c):
    whip_path(c)
    c.set_source(vgrad(1, 20, [(0, hexcol("ffffff")), (0.75, hexcol("fff4e4")), (1, hexcol("f1dcc0"))]))
    c.fill_preserve()
    stroke(c, LW)
    for pts in (((8.5, 15.8), (15, 17.2), (22, 16.6), (30.5, 15.6)),
                ((11.5, 10.8), (17, 12.4), (24, 11.6), (28.5, 10.4)),
                ((15.5, 6.2), (19, 7.4), (23.5, 6.6))):
        c.move_to(*pts[0])
        for i in range(1, len(pts)):
            x0, y0 = pts[i - 1]
            x1, y1 = pts[i]
            c.curve_to(x0 + (x1 - x0) * 0.4, y0 + 1.2, x0 + (x1 - x0) * 0.6, y1 + 1.2, x1, y1)
        stroke(c, 0.75, alpha(hexcol("c9a47c"), 0.9))
    shine(c, 14.0, 9.0, 2.2, 1.2, 0.9)
    shine(c, 10.0, 14.5, 1.6, 0.9, 0.8)


SYRUPS = {
    "cup_top_choco": (hexcol("5b2f17"), hexcol("8a4b25")),
    "cup_top_berry": (hexcol("d2264f"), hexcol("ff6f8f")),
    "cup_top_caramel": (hexcol("c7781f"), hexcol("f2b451")),
}


def draw_syrup(c, kind):
    dark, light = SYRUPS[kind]
    # drizzle zigzag over the cream, with drips down its sides
    c.save()
    whip_path(c)
    c.clip()
    zig = [(6, 13.5), (11, 9.0), (14, 15.5), (19, 6.0), (23, 14.8), (27, 8.6), (31, 14.0)]
    c.move_to(*zig[0])
    for p in zig[1:]:
        c.line_to(*p)
    c.set_line_join(1)
    c.set_line_cap(1)
    tube(c, 2.6, 1.6, dark)
    c.move_to(*zig[0])
    for p in zig[1:]:
        c.line_to(p[0], p[1] - 0.3)
    c.set_line_width(0.5)
    setc(c, light)
    c.stroke()
    c.restore()
    # a glossy blob on the tip and two drips
    for (x, y, r) in ((19.6, 2.6, 2.3),):
        circle(c, x, y, r)
        fs(c, dark, 0.8)
        shine(c, x - 0.7, y - 0.8, 0.8, 0.5, 0.85)
    for (x, y0, y1) in ((7.2, 15.5, 19.6), (31.0, 13.8, 18.8)):
        c.move_to(x, y0)
        c.line_to(x, y1)
        c.set_line_cap(1)
        tube(c, 2.4, 1.3, dark)
    if kind == "cup_top_berry":
        # a little strawberry slice on top
        c.save()
        c.translate(25.5, 3.5)
        c.rotate(0.5)
        smooth(c, [(-2.2, -1.4), (0, -2.2), (2.2, -1.4), (1.2, 1.6), (0, 2.4), (-1.2, 1.6)])
        fs(c, hexcol("ef3f5e"), 0.6)
        for (x, y) in ((-0.8, -0.6), (0.8, -0.4), (0, 0.9)):
            circle(c, x, y, 0.28)
            fill(c, hexcol("ffe38a"))
        c.restore()
    if kind == "cup_top_choco":
        for (x, y, a) in ((25.5, 4.0, 0.4), (13.0, 4.6, -0.5), (28.4, 7.2, 1.2)):
            c.save()
            c.translate(x, y)
            c.rotate(a)
            rrect(c, -1.4, -0.45, 2.8, 0.9, 0.45)
            fs(c, hexcol("3b1f10"), 0.3)
            c.restore()
    if kind == "cup_top_caramel":
        for (x, y) in ((26.2, 4.4), (12.6, 5.0), (29.0, 8.0)):
            c.save()
            c.translate(x, y)
            rrect(c, -1.1, -1.1, 2.2, 2.2, 0.5)
            fs(c, hexcol("e8a03a"), 0.35)
            c.restore()


# ---------------------------------------------------------------- cakes

def cupcake(c, cx, cy, s, frost=None, case=None, lw=1.0, cherry=True):
    """A cupcake centred at (cx, cy), 1 unit = s; about 28 x 24 units."""
    frost = frost or hexcol("f7a6c6")
    case = case or hexcol("7cc7e8")
    c.save()
    c.translate(cx, cy)
    c.scale(s, s)
    # paper case
    poly(c, [(-11, 1), (11, 1), (8.5, 12), (-8.5, 12)])
    c.set_source(vgrad(1, 12, [(0, lighter(case, 0.2)), (1, darker(case, 0.1))]))
    c.fill_preserve()
    stroke(c, lw / s)
    for i in range(-3, 4):
        c.move_to(i * 3.1, 2.2)
        c.line_to(i * 2.4, 11.2)
        stroke(c, 0.6 * lw / s, alpha(darker(case, 0.35), 0.9))
    # frosting swirl
    smooth(c, [(-12.5, 2.2), (-12.2, -2.6), (-8.0, -4.4), (-7.4, -7.8), (-2.8, -9.2), (0, -12.6),
               (3.2, -9.6), (7.6, -8.2), (8.2, -4.6), (12.4, -2.8), (12.6, 2.0), (0, 3.6)], tension=0.6)
    c.set_source(vgrad(-12, 4, [(0, lighter(frost, 0.35)), (1, darker(frost, 0.08))]))
    c.fill_preserve()
    stroke(c, lw / s)
    c.move_to(-10.5, -1.0)
    c.curve_to(-4, 1.0, 4, 1.0, 10.5, -1.0)
    stroke(c, 0.7 * lw / s, alpha(darker(frost, 0.3), 0.8))
    c.move_to(-6.5, -5.8)
    c.curve_to(-2, -4.0, 3, -4.0, 6.5, -5.8)
    stroke(c, 0.7 * lw / s, alpha(darker(frost, 0.3), 0.8))
    shine(c, -5.5, -3.2, 2.4, 1.2, 0.7)
    # sprinkles
    sprinkles(c, ((-7, -2, 0.6, P["butter"]), (4, -2.5, -0.5, P["mint"]), (-1, -7, 1.2, P["white"]),
                           (8, 0, 0.2, P["lilac"]), (-3, 0.5, -1.0, P["sky"])), 2.6, 0.8)
    if cherry:
        c.move_to(0.5, -14.5)
        c.curve_to(1.5, -17, 3.5, -18, 5, -18.2)
        stroke(c, 0.9 * lw / s, P["leaf"])
        circle(c, 0, -13.8, 2.6)
        fs(c, hexcol("e23b3b"), lw / s)
        shine(c, -0.9, -14.7, 0.9, 0.6, 0.9)
    c.restore()


def lemonbar(c, cx, cy, s, lw=1.0):
    """A lemon bar slab with a crust, powdered sugar and a lemon slice."""
    c.save()
    c.translate(cx, cy)
    c.scale(s, s)
    # slab sides
    poly(c, [(-12, -3), (8, -7), (13, -3), (13, 5), (-7, 10), (-12, 6)])
    fs(c, hexcol("e0a24a"), lw / s)
    # crust band
    poly(c, [(-12, 3), (-7, 7), (13, 2.4), (13, 5), (-7, 10), (-12, 6)])
    fs(c, hexcol("c07a35"), lw / s * 0.8)
    # front face lemon curd
    poly(c, [(-12, -3), (-7, 1), (-7, 7), (-12, 3)])
    fs(c, hexcol("f5d046"), lw / s * 0.8)
    poly(c, [(-7, 1), (13, -3), (13, 2.4), (-7, 7)])
    fs(c, hexcol("f9dc55"), lw / s * 0.8)
    # top
    poly(c, [(-12, -3), (8, -7), (13, -3), (-7, 1)])
    fs(c, hexcol("fff1a6"), lw / s)
    for (x, y) in ((-6, -2.4), (-2, -3.8), (3, -4.4), (6.5, -3.2), (0, -1.5), (-8.5, -2.2), (9, -4.8), (2, -2.4)):
        circle(c, x, y, 0.55)
        fill(c, (1, 1, 1, 0.95))
    # lemon slice
    c.save()
    c.translate(1.5, -6.8)
    c.scale(1, 0.62)
    circle(c, 0, 0, 4.2)
    fs(c, hexcol("f4e04a"), lw / s * 0.8 / 0.8)
    circle(c, 0, 0, 3.2)
    fill(c, hexcol("fff6b0"))
    for i in range(6):
        a = i * math.pi / 3
        c.move_to(0, 0)
        c.line_to(3.2 * math.cos(a), 3.2 * math.sin(a))
        stroke(c, 0.45, hexcol("e8c83a"))
    c.restore()
    c.restore()


def donut(c, cx, cy, s, icing=None, lw=1.0):
    icing = icing or hexcol("f58bb4")
    c.save()
    c.translate(cx, cy)
    c.scale(s, s)
    ellipse(c, 0, 1.5, 13.2, 8.4)
    c.set_source(vgrad(-7, 10, [(0, hexcol("e6a55f")), (1, hexcol("b97535"))]))
    c.fill_preserve()
    stroke(c, lw / s)
    # icing with drips
    smooth(c, [(-12.2, -0.5), (-11, -4.5), (-6, -6.8), (0, -7.4), (6, -6.8), (11, -4.5), (12.4, 0.5),
               (10.5, 3.2), (8.6, 2.6), (6.8, 4.6), (3.5, 3.9), (0, 5.0), (-3.8, 4.1), (-6.5, 5.2),
               (-9.0, 2.8), (-11.2, 3.1)], tension=0.55)
    c.set_source(vgrad(-7, 5, [(0, lighter(icing, 0.3)), (1, icing)]))
    c.fill_preserve()
    stroke(c, lw / s)
    # hole
    ellipse(c, 0, -0.8, 3.6, 2.0)
    fs(c, hexcol("a4622a"), lw / s)
    shine(c, -6, -3.8, 2.6, 1.1, 0.6)
    sprinkles(c, ((-8, -1, 0.7, P["butter"]), (-4, -4.8, -0.4, P["sky"]), (4, -4.6, 0.9, P["white"]),
                           (7.5, -1.2, -0.8, P["mint"]), (3, 2.4, 0.2, P["lilac"]), (-4.5, 2.0, 1.4, P["butter"]),
                           (9.5, 1.6, 0.4, P["sky"]), (0.5, -5.6, 0.1, P["mint"])), 2.4, 0.76)
    c.restore()


# ---------------------------------------------------------------- frames

def _layer(kind):
    def d(c, w, h):
        if kind == "empty":
            draw_glass(c)
        elif kind in DRINKS:
            draw_liquid(c, kind)
        elif kind == "milk":
            draw_milk(c)
        elif kind == "whip":
            draw_whip(c)
        else:
            draw_syrup(c, kind)
    return d


for _k in ("empty", "coffee_1", "coffee_2", "milk", "strawberry", "greentea"):
    frame("cup_%s.png" % _k)(_layer(_k))
frame("cup_whip.png")(_layer("whip"))
for _k in SYRUPS:
    frame(_k + ".png")(_layer(_k))


@frame("cupcake.png")
def _cupcake(c, w, h):
    cupcake(c, 16, 14.3, 0.86, lw=1.1)


@frame("lemonbar1.png")
def _lemonbar(c, w, h):
    lemonbar(c, 16, 14.5, 1.05, lw=1.1)


@frame("donut.png")
def _donut(c, w, h):
    donut(c, 16, 14.0, 1.08, lw=1.1)


def full_drink(c, x, y, s, drink="coffee_1", milk=False, whip=False, syrup=None):
    """The whole cup, layered as the tray shows it: for the how-to pages."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.translate(-20, -25)
    if drink:
        draw_liquid(c, drink)
    if milk:
        draw_milk(c)
    draw_glass(c)
    if whip:
        draw_whip(c)
    if syrup:
        draw_syrup(c, syrup)
    c.restore()


# ---------------------------------------------------------------- what an order shows

# How a player tells each order part on the cup, in the bubble as on the tray:
# a box of the 40 x 50 cup canvas (x0, y0, x1, y1) that the later layers leave
# uncovered, the colour the part shows there through the glass (None: anything
# but the paper behind the cup, for the white cream that only its drawing
# tells) and the least share of the box in that colour. The asset tests
# compose every order at the bubble's size and at the tray's, read the parts
# back from the pixels, and want the same parts from both; the generator writes
# this table beside the contact sheet.
BODY = (11.0, 31.0, 27.0, 44.0)   # the glass below the foam line, around the "2"
FOAM = (12.0, 21.5, 27.0, 26.5)   # the upper glass, under any cream
PEAK = (15.0, 1.5, 24.0, 6.0)     # above the rim, where only cream reaches
DRIZZLE = (8.0, 7.0, 31.0, 16.0)  # the cream's flanks the syrup zigzags over


def through_glass(col):
    """COL as it shows behind the glass's tint."""
    return mix(col, GLASS_TINT, GLASS_TINT[3])


# By the item's picture: the box, the colour and the share (the item's name, which
# the table gives, is the feature's).
LOOKS = {
    "cup_coffee_1.png": (BODY, through_glass(DRINKS["coffee_1"][1]), 0.4),
    "cup_coffee_2.png": (BODY, through_glass(mix(DRINKS["coffee_2"][1], DRINKS["coffee_2"][2], 0.5)), 0.4),
    "cup_greentea.png": (BODY, through_glass(DRINKS["greentea"][1]), 0.4),
    "cup_strawberry.png": (BODY, through_glass(DRINKS["strawberry"][1]), 0.4),
    "cup_milk.png": (FOAM, through_glass(MILK_BODY), 0.4),
    "cup_whip.png": (PEAK, None, 0.3),
    # The cups are drawn sharp enough that their dark outlines alone fill a tenth of
    # the drizzle box; a syrup covers nearly a fifth of it or more.
    "cup_top_choco.png": (DRIZZLE, SYRUPS["cup_top_choco"][0], 0.15),
    "cup_top_berry.png": (DRIZZLE, SYRUPS["cup_top_berry"][0], 0.15),
    "cup_top_caramel.png": (DRIZZLE, SYRUPS["cup_top_caramel"][0], 0.15),
}
# How far (in 0-255 RGB steps) a pixel may be from a part's colour and still show it.
FEATURE_TOLERANCE = 48


def features_table():
    """The looks as plain data: frame -> feature (the item's name), box, colour (0-255 RGB
    or null), share and tolerance."""
    table = {}
    for row in ingredients.rows():
        if row["frame"] not in LOOKS:
            continue
        box, col, share = LOOKS[row["frame"]]
        table[row["frame"]] = {"feature": row["name"], "box": list(box),
                               "colour": [int(round(v * 255)) for v in col[:3]] if col else None,
                               "share": share, "tolerance": FEATURE_TOLERANCE}
    return table


def every_order():
    """Every order a customer can ask for, as (drink, milk, cream, syrup, cake)
    frame names (None when absent), from the ingredient table: milk only on a
    drink that takes it; cream from its level on (and always in a hard run), so a
    drink that opens later always has it; syrup only over cream; a cake from
    level 2, the ones that open after the cream only with it. Drinks come in
    code order, syrups and cakes in the order the levels open them."""
    cream = ingredients.of_part("cream")[0]
    milks = [r["frame"] for r in ingredients.of_part("milk")]
    syrups = [r["frame"] for r in ingredients.in_opening_order("syrup")]
    cakes = ingredients.in_opening_order("cake")
    early_cakes = [None] + [c["frame"] for c in cakes if c["opens_at"] < cream["opens_at"]]
    all_cakes = [None] + [c["frame"] for c in cakes]
    out = []
    for drink in ingredients.of_part("drink"):
        for milk in [None] + (milks if not drink["tea"] else []):
            if drink["opens_at"] < cream["opens_at"]:
                for cake in early_cakes:
                    out.append((drink["frame"], milk, None, None, cake))
            for syrup in [None] + syrups:
                for cake in all_cakes:
                    out.append((drink["frame"], milk, cream["frame"], syrup, cake))
    return out
