"""Icons of the more-games catalogue (sheet MoreGames_icons.plist)."""

from .draw import (P, alpha, circle, darker, ellipse, fill, fs, heart, hexcol, lighter, poly, rrect,
                   shine, star, stroke, tube, vgrad)
from .registry import frame

LW = 1.4


def tile(c, col):
    rrect(c, 2, 2, 52, 52, 12)
    c.set_source(vgrad(2, 54, [(0, lighter(col, 0.3)), (1, darker(col, 0.1))]))
    c.fill_preserve()
    stroke(c, 1.8)
    rrect(c, 6, 5, 44, 14, 7)
    fill(c, (1, 1, 1, 0.22))


@frame("mg_icon_teapot.png")
def teapot(c, w, h):
    tile(c, hexcol("f49a3b"))
    c.arc(37, 30, 7, -1.2, 1.4)
    stroke(c, 3.2)
    poly(c, [(17, 29), (8, 22), (10, 20), (19, 25)])
    fs(c, P["cream"], LW)
    ellipse(c, 27, 32, 13, 11)
    fs(c, P["cream"], LW)
    ellipse(c, 27, 21.5, 7, 2.5)
    fs(c, P["cherry"], LW)
    circle(c, 27, 18, 2.4)
    fs(c, P["cherry"], LW)
    heart(c, 27, 33, 3.2)
    fill(c, P["cherry"])
    for (x, y, a) in ((12, 44, 0.4), (40, 45, -0.5)):
        rrect(c, x - 3, y - 2, 6, 4, 1)
        fs(c, P["butter"], 1.0)


@frame("mg_icon_pretzel.png")
def pretzel(c, w, h):
    tile(c, hexcol("5b9fe0"))
    c.move_to(14, 40)
    c.curve_to(8, 18, 26, 12, 30, 30)
    c.curve_to(34, 42, 22, 44, 22, 34)
    c.curve_to(24, 20, 48, 16, 42, 40)
    c.set_line_cap(1)
    tube(c, 7.5, 5, hexcol("c07a35"))
    for (x, y) in ((14, 26), (24, 18), (38, 24), (30, 36), (41, 34)):
        rrect(c, x - 1, y - 0.6, 2, 1.2, 0.5)
        fill(c, P["white"])


@frame("mg_icon_comet.png")
def comet(c, w, h):
    tile(c, hexcol("3b3570"))
    for (x, y) in ((14, 14), (44, 40), (40, 14), (12, 42)):
        star(c, x, y, 2.2, 0.9, 4, 0)
        fill(c, hexcol("fff6c2"))
    poly(c, [(18, 40), (42, 18), (46, 24), (22, 44)])
    fill(c, alpha(hexcol("ffd96b"), 0.5))
    poly(c, [(14, 36), (36, 16), (40, 20), (18, 40)])
    fill(c, alpha(hexcol("ffd96b"), 0.35))
    circle(c, 20, 38, 8)
    fs(c, hexcol("8a552f"), LW)
    circle(c, 18, 36, 2)
    fill(c, alpha(hexcol("fff4df"), 0.7))


@frame("mg_icon_lighthouse.png")
def lighthouse(c, w, h):
    tile(c, hexcol("7ecdf0"))
    c.rectangle(4, 40, 48, 12)
    fill(c, hexcol("2d9fc9"))
    poly(c, [(22, 44), (34, 44), (31, 16), (25, 16)])
    fs(c, P["white"], LW)
    for y in (22, 32):
        poly(c, [(24.6 - (y - 16) * 0.1, y), (31.4 + (y - 16) * 0.1, y), (31.9 + (y - 16) * 0.1, y + 4), (24.1 - (y - 16) * 0.1, y + 4)])
        fill(c, P["cherry"])
    rrect(c, 23, 10, 10, 7, 2)
    fs(c, hexcol("ffd96b"), LW)
    poly(c, [(23, 10), (28, 5), (33, 10)])
    fs(c, P["cherry"], LW)
    poly(c, [(33, 12), (50, 6), (50, 20)])
    fill(c, alpha(hexcol("fff6c2"), 0.6))


@frame("mg_icon_waffle.png")
def waffle(c, w, h):
    tile(c, hexcol("e2557b"))
    c.save()
    c.translate(28, 30)
    c.rotate(0.2)
    rrect(c, -15, -13, 30, 26, 5)
    fs(c, hexcol("e8b04a"), LW)
    for k in range(-2, 3):
        c.move_to(k * 5.5, -12)
        c.line_to(k * 5.5, 12)
        c.move_to(-14, k * 5)
        c.line_to(14, k * 5)
    stroke(c, 1.1, hexcol("b97535"))
    circle(c, 4, -4, 5)
    fs(c, P["white"], 1.0)
    c.restore()
    star(c, 15, 15, 5, 2.2)
    fs(c, P["butter"], 1.0)


@frame("mg_icon_jellyfish.png")
def jellyfish(c, w, h):
    tile(c, hexcol("3aa39c"))
    for x in (20, 25, 30, 35):
        c.move_to(x, 30)
        c.curve_to(x - 4, 36, x + 4, 40, x, 48)
        stroke(c, 1.8, P["lilac"])
    c.move_to(12, 30)
    c.curve_to(12, 8, 44, 8, 44, 30)
    c.curve_to(40, 33, 36, 28, 32, 32)
    c.curve_to(28, 28, 24, 33, 20, 30)
    c.curve_to(16, 33, 14, 28, 12, 30)
    fs(c, P["pink"], LW)
    for ex in (23, 31):
        circle(c, ex, 22, 1.6)
        fill(c, P["ink"])
    c.move_to(25, 26)
    c.curve_to(26.5, 28, 27.5, 28, 29, 26)
    stroke(c, 1.0)
    shine(c, 20, 15, 4, 2, 0.5)


@frame("mg_icon_snowglobe.png")
def snowglobe(c, w, h):
    tile(c, hexcol("9a6ad0"))
    rrect(c, 15, 38, 26, 10, 3)
    fs(c, hexcol("b9773f"), LW)
    circle(c, 28, 26, 14)
    fs(c, alpha(hexcol("d9f1f7"), 0.95), LW)
    poly(c, [(20, 34), (28, 20), (36, 34)])
    fs(c, P["leaf"], 1.1)
    for (x, y) in ((20, 18), (33, 15), (24, 26), (36, 24), (30, 30), (18, 28)):
        circle(c, x, y, 1.2)
        fill(c, P["white"])
    shine(c, 22, 17, 3, 2, 0.6)


ICONS = ("teapot", "pretzel", "comet", "lighthouse", "waffle", "jellyfish", "snowglobe")
