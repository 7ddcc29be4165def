"""The cafe level: shop backdrops, counter, stations, shelves, bubble, top
strip, pause tab and multiplier popups."""
import math

from . import art_coffee as coffee
from .draw import (P, band, extent, fill_extent, spread, alpha, burst, circle, cloud, darker, drop, ellipse, fill, fs, ground, hexcol,
                   hgrad, leaf, lighter, poly, round_window, rrect, setc, shine, smooth, star,
                   stroke, text, tube, vgrad)
from .registry import picture

LW = 1.4

# Where the backdrop shows between the top strip and the counter (canvas y).
BG_TOP, BG_COUNTER = 52.0, 158.0


# ---------------------------------------------------------------- backdrops

def wall(c, w, h, top, bottom, stripes=None):
    x0, y0, x1, y1 = extent(w, h)
    fill_extent(c, w, h)
    c.set_source(vgrad(0, h, [(0, top), (1, bottom)]))
    c.fill()
    if stripes:
        col, step, width = stripes
        x = -step * math.ceil(-x0 / step)
        while x < x1:
            c.rectangle(x, y0, width, y1 - y0)
            fill(c, col)
            x += step


def wainscot(c, w, y, col):
    x0, _, x1, _ = extent(w, 180)
    c.rectangle(x0, y, x1 - x0, 180 - y)
    c.set_source(vgrad(y, 180, [(0, col), (1, darker(col, 0.25))]))
    c.fill()
    c.rectangle(x0, y - 3, x1 - x0, 4)
    fs(c, darker(col, 0.2), 1.0)
    for x in range(8 - 40 * int(math.ceil(-x0 / 40)), int(x1), 40):
        rrect(c, x, y + 6, 32, 20, 3)
        stroke(c, 1.2, darker(col, 0.18))


def window(c, x, y, w, h, sky_top, sky_bot, frame_col, scene=None, arch=False, panes=True):
    def path():
        if arch:
            c.move_to(x, y + h)
            c.line_to(x, y + w / 2)
            c.arc(x + w / 2, y + w / 2, w / 2, math.pi, 2 * math.pi)
            c.line_to(x + w, y + h)
            c.close_path()
        else:
            rrect(c, x, y, w, h, 4)
    path()
    c.set_source(vgrad(y, y + h, [(0, sky_top), (1, sky_bot)]))
    c.fill()
    if scene:
        c.save()
        path()
        c.clip()
        scene(c, x, y, w, h)
        c.restore()
    path()
    c.set_line_width(4.5)
    setc(c, frame_col)
    c.stroke_preserve()
    stroke(c, 1.2)
    if panes:
        c.move_to(x + w / 2, y + (w / 2 if arch else 0))
        c.line_to(x + w / 2, y + h)
        c.move_to(x, y + h * 0.55)
        c.line_to(x + w, y + h * 0.55)
        c.set_line_width(2.6)
        setc(c, frame_col)
        c.stroke()
    c.save()
    path()
    c.clip()
    poly(c, [(x + w * 0.15, y + h), (x + w * 0.45, y), (x + w * 0.58, y), (x + w * 0.28, y + h)])
    fill(c, (1, 1, 1, 0.16))
    c.restore()
    rrect(c, x - 5, y + h - 1, w + 10, 6, 2)
    fs(c, lighter(frame_col, 0.15), 1.1)


def street(c, x, y, w, h):
    for i, (bx, bw, bh, col) in enumerate(((0, 0.3, 0.55, "e8b4a0"), (0.28, 0.25, 0.75, "c9d7e8"),
                                            (0.5, 0.32, 0.5, "f2d49b"), (0.8, 0.3, 0.68, "b9dcc6"))):
        rrect(c, x + bx * w, y + h * (1 - bh), bw * w, bh * h + 4, 2)
        fs(c, hexcol(col), 1.0)
        for k in range(3):
            c.rectangle(x + bx * w + 4 + k * bw * w / 3.2, y + h * (1 - bh) + 6, bw * w / 6, 6)
            fill(c, alpha(P["white"], 0.7))
    cloud(c, x + w * 0.3, y + h * 0.18, 26, 10)
    fill(c, (1, 1, 1, 0.85))


def lamp(c, x, y0, y1, col):
    c.move_to(x, y0)
    c.line_to(x, y1)
    stroke(c, 1.2)
    poly(c, [(x - 9, y1 + 10), (x - 4, y1), (x + 4, y1), (x + 9, y1 + 10)])
    fs(c, col, LW)
    ellipse(c, x, y1 + 11.5, 4, 2.2)
    fill(c, alpha(P["butter"], 0.95))
    c.save()
    poly(c, [(x - 9, y1 + 11), (x + 9, y1 + 11), (x + 26, y1 + 60), (x - 26, y1 + 60)])
    c.set_source(vgrad(y1 + 11, y1 + 60, [(0, alpha(P["butter"], 0.28)), (1, alpha(P["butter"], 0.0))]))
    c.fill()
    c.restore()


def plant(c, x, y, s=1.0, pot=None):
    pot = pot or P["cherry"]
    for (dx, dy, ang) in ((-6, -12, -2.2), (6, -12, -0.9), (0, -16, -1.57), (-9, -6, -2.7), (9, -6, -0.45)):
        leaf(c, x + dx * s * 0.2, y - 6 * s, 15 * s, 4.5 * s, ang)
        fs(c, P["green"], 1.0)
    poly(c, [(x - 8 * s, y - 7 * s), (x + 8 * s, y - 7 * s), (x + 6 * s, y + 6 * s), (x - 6 * s, y + 6 * s)])
    fs(c, pot, 1.2)
    rrect(c, x - 9 * s, y - 9 * s, 18 * s, 4 * s, 1.5)
    fs(c, lighter(pot, 0.15), 1.1)


def menu_board(c, x, y, w, h, lines):
    rrect(c, x, y, w, h, 3)
    fs(c, P["chalk"], 4.0, P["wood_d"])
    rrect(c, x, y, w, h, 3)
    stroke(c, 1.1)
    for i, s in enumerate(lines):
        text(c, s, x + w / 2, y + 12 + i * 11, 8 if i else 10, alpha(P["white"], 0.9))


def bunting(c, x0, x1, y, cols):
    c.move_to(x0, y)
    c.curve_to(x0 + (x1 - x0) * 0.3, y + 10, x0 + (x1 - x0) * 0.7, y + 10, x1, y)
    stroke(c, 1.0)
    n = 9
    for i in range(n):
        t = (i + 0.5) / n
        px = x0 + (x1 - x0) * t
        py = y + 7.5 * 4 * t * (1 - t) * 1.0
        poly(c, [(px - 5, py), (px + 5, py), (px, py + 10)])
        fs(c, cols[i % len(cols)], 0.9)


def shelf_with_mugs(c, x, y, w, mug_cols):
    rrect(c, x, y, w, 5, 1.5)
    fs(c, P["wood"], 1.1)
    for i, col in enumerate(mug_cols):
        mx = x + 8 + i * (w - 16) / max(1, len(mug_cols) - 1)
        rrect(c, mx - 5, y - 11, 10, 11, 2)
        fs(c, col, 1.0)
        c.arc(mx + 6, y - 5.5, 3, -math.pi / 2, math.pi / 2)
        stroke(c, 1.4)


def clock(c, x, y, r):
    circle(c, x, y, r)
    fs(c, P["cream"], 3.0, P["wood_d"])
    circle(c, x, y, r)
    stroke(c, 1.0)
    for i in range(12):
        a = i * math.pi / 6
        c.move_to(x + math.cos(a) * r * 0.78, y + math.sin(a) * r * 0.78)
        c.line_to(x + math.cos(a) * r * 0.9, y + math.sin(a) * r * 0.9)
        stroke(c, 0.9)
    c.move_to(x, y)
    c.line_to(x, y - r * 0.62)
    c.move_to(x, y)
    c.line_to(x + r * 0.45, y + r * 0.1)
    stroke(c, 1.4)


def floor_band(c, w, col):
    x0, _, x1, _ = extent(w, 180)
    c.rectangle(x0, BG_COUNTER - 4, x1 - x0, 180 - BG_COUNTER + 4)
    fill(c, col)


@picture("bh_bg_shop1.png")
def bg_shop1(c, w, h):
    wall(c, w, h, hexcol("f6e3c4"), hexcol("eed2a8"), (alpha(hexcol("e9cda3"), 0.6), 24, 10))
    wainscot(c, w, 132, hexcol("a8683a"))
    window(c, 150, 58, 120, 72, hexcol("9fd8f0"), hexcol("d9f1f7"), P["wood_d"], street)
    # awning over the window
    for i in range(8):
        poly(c, [(146 + i * 16, 50), (162 + i * 16, 50), (162 + i * 16, 60), (154 + i * 16, 64), (146 + i * 16, 60)])
        fs(c, P["cherry"] if i % 2 == 0 else P["cream"], 1.0)
    menu_board(c, 20, 62, 96, 60, ["MENU", "latte  3", "mocha  4", "green tea  3"])
    menu_board(c, 318, 66, 70, 50, ["TODAY", "cupcakes!", "~ ~ ~"])
    lamp(c, 60, 18, 36, hexcol("2f6b5a"))
    lamp(c, 420, 18, 36, hexcol("2f6b5a"))
    plant(c, 440, 128, 1.3)
    shelf_with_mugs(c, 400, 92, 64, [P["cherry"], P["cream"], P["teal"], P["butter"]])
    floor_band(c, w, hexcol("7a4a2a"))


@picture("bh_bg_shop2.png")
def bg_shop2(c, w, h):
    wall(c, w, h, hexcol("fde3ea"), hexcol("f8cfdc"), (alpha(hexcol("ffffff"), 0.55), 28, 12))
    wainscot(c, w, 136, hexcol("e89ab3"))
    bunting(c, 10, 230, 48, [P["butter"], P["mint"], P["sky"], P["berry"]])
    bunting(c, 250, 470, 48, [P["berry"], P["sky"], P["mint"], P["butter"]])
    round_window(c, 240, 95, 34, P["white"], 1.2)
    for sx in (40, 360):
        rrect(c, sx, 74, 84, 5, 2)
        fs(c, P["white"], 1.1)
        rrect(c, sx, 108, 84, 5, 2)
        fs(c, P["white"], 1.1)
        for k in range(4):
            jx = sx + 8 + k * 20
            rrect(c, jx, 58, 14, 16, 3)
            fs(c, alpha(P["sky"], 0.85), 1.0)
            rrect(c, jx - 1, 55, 16, 4, 1.5)
            fs(c, [P["berry"], P["butter"], P["mint"], P["lilac"]][k], 0.9)
            coffee.cupcake(c, jx + 7, 100, 0.36, frost=[P["pink"], P["sky"], P["butter"], P["mint"]][k], lw=0.9, cherry=False)
    floor_band(c, w, hexcol("c66f8f"))


def tiles(c, w, y0, y1, col, size=12):
    x_from, top, x_to, _ = extent(w, y1)
    y0 = min(y0, top)
    c.rectangle(x_from, y0, x_to - x_from, y1 - y0)
    fill(c, col)
    row = 0
    y = y0
    step = size * 1.6
    while y < y1:
        off = (size / 2) if row % 2 else 0
        x = -off - step * math.ceil(-x_from / step)
        while x < x_to:
            rrect(c, x + 0.8, y + 0.8, size * 1.6 - 1.6, size - 1.6, 1.5)
            fill(c, lighter(col, 0.18))
            x += size * 1.6
        y += size
        row += 1


@picture("bh_bg_shop3.png")
def bg_shop3(c, w, h):
    tiles(c, w, 0, h, hexcol("5fb9b0"), 12)
    top = extent(w, h)[1]
    band(c, w, top, 40 - top)
    fill(c, hexcol("2f6e6a"))
    for x in spread(20, 36, w):
        c.rectangle(x, top, 16, 40 - top)
        fill(c, hexcol("3a837e"))
    for lx in (80, 240, 400):
        lamp(c, lx, 30, 48, hexcol("f2b63f"))
    shelf_with_mugs(c, 30, 96, 110, [P["cream"], P["cherry"], P["butter"], P["cream"], P["navy"]])
    shelf_with_mugs(c, 340, 96, 110, [P["butter"], P["cream"], P["cherry"], P["mint"], P["cream"]])
    clock(c, 240, 92, 22)
    plant(c, 170, 130, 1.2, P["butter"])
    plant(c, 310, 130, 1.2, P["butter"])
    wainscot(c, w, 138, hexcol("2f6e6a"))
    floor_band(c, w, hexcol("24504d"))


def night(c, x, y, w, h):
    for (sx, sy) in ((0.2, 0.2), (0.5, 0.35), (0.8, 0.15), (0.35, 0.6), (0.7, 0.55), (0.1, 0.5)):
        star(c, x + sx * w, y + sy * h, 2.6, 1.0, 4, 0)
        fill(c, hexcol("fff6c2"))
    circle(c, x + w * 0.7, y + h * 0.3, 9)
    fill(c, hexcol("fff1b0"))
    circle(c, x + w * 0.7 + 4, y + h * 0.3 - 3, 8)
    fill(c, hexcol("3b3570"))


@picture("bh_bg_shop4.png")
def bg_shop4(c, w, h):
    wall(c, w, h, hexcol("6b4f8f"), hexcol("8a6aa8"), (alpha(hexcol("7a5c9e"), 0.7), 30, 14))
    for wx in (40, 190, 340):
        window(c, wx, 58, 100, 80, hexcol("2b2a5e"), hexcol("4d4a8a"), hexcol("e9c49b"), night, arch=True)
    for seg in range(3):
        x0 = seg * 160
        c.move_to(x0, 40)
        c.curve_to(x0 + 50, 62, x0 + 110, 62, x0 + 160, 40)
        stroke(c, 1.0)
        for k in range(1, 8):
            t = k / 8.0
            bx = x0 + 160 * t
            by = 40 + 16.5 * 4 * t * (1 - t)
            circle(c, bx, by + 3, 3)
            fs(c, [P["butter"], P["pink"], P["mint"], P["orange"]][k % 4], 0.8)
            circle(c, bx, by + 3, 7)
            fill(c, alpha(P["butter"], 0.18))
    wainscot(c, w, 140, hexcol("4a335f"))
    floor_band(c, w, hexcol("3a2550"))


def greenhouse_panes(c, w, h):
    x0, y_top, x1, _ = extent(w, h)
    fill_extent(c, w, h)
    c.set_source(vgrad(0, h, [(0, hexcol("bfe8e0")), (1, hexcol("e9f7ec"))]))
    c.fill()
    first = -60 * int(math.ceil(-x0 / 60))
    for x in range(first, int(x1) + 61, 60):
        c.rectangle(x - 2, y_top, 4, h - y_top)
        fill(c, P["white"])
    for y in (40, 95):
        c.rectangle(x0, y - 2, x1 - x0, 4)
        fill(c, P["white"])
    c.move_to(first, 40)
    for x in range(first, int(x1) + 1, 60):
        c.line_to(x + 30, 20)
        c.line_to(x + 60, 40)
    stroke(c, 2.5, P["white"])


@picture("bh_bg_shop5.png")
def bg_shop5(c, w, h):
    greenhouse_panes(c, w, h)
    for (x, y, s) in ((30, 140, 1.5), (110, 136, 1.1), (370, 136, 1.1), (450, 140, 1.5), (240, 132, 0.9)):
        plant(c, x, y, s, P["orange"] if x % 20 else P["cherry"])
    for hx in (70, 190, 290, 410):
        c.move_to(hx, 0)
        c.line_to(hx, 48)
        stroke(c, 1.0)
        poly(c, [(hx - 10, 48), (hx + 10, 48), (hx + 7, 62), (hx - 7, 62)])
        fs(c, P["cream"], 1.1)
        for k in range(5):
            leaf(c, hx - 6 + k * 3, 60, 16, 3.5, 1.2 + k * 0.15)
            fs(c, P["leaf"], 0.8)
    rrect(c, 170, 78, 140, 34, 6)
    fs(c, P["cream"], LW)
    text(c, "GARDEN CAFE", 240, 95, 15, P["leaf"])
    wainscot(c, w, 142, hexcol("8fae6a"))
    floor_band(c, w, hexcol("6e8a4e"))


@picture("bg_beach_iphone.png")
def bg_beach(c, w, h):
    fill_extent(c, w, h)
    c.set_source(vgrad(0, 110, [(0, hexcol("7ecdf0")), (1, hexcol("d4f1fb"))]))
    c.fill()
    circle(c, 400, 62, 20)
    fill(c, hexcol("ffe27a"))
    circle(c, 400, 62, 28)
    fill(c, alpha(hexcol("ffe27a"), 0.3))
    for (x, y, s) in ((80, 62, 40), (260, 56, 30), (180, 76, 24)):
        cloud(c, x, y, s * 1.6, s * 0.55)
        fill(c, (1, 1, 1, 0.92))
    band(c, w, 104, 30)
    c.set_source(vgrad(104, 134, [(0, hexcol("2d9fc9")), (1, hexcol("5cc6dc"))]))
    c.fill()
    for y in (110, 118, 126):
        waves = spread(0, 24, w)
        c.move_to(waves[0], y)
        for x in waves:
            c.curve_to(x + 6, y - 2.2, x + 18, y + 2.2, x + 24, y)
        stroke(c, 1.0, alpha(P["white"], 0.7))
    ground(c, (134, 126, 140, 130), 180, hexcol("f7e2a8"), hexcol("e9c47f"), 1.2, shade_from=128)
    # palm
    c.move_to(44, 150)
    c.curve_to(46, 110, 58, 80, 74, 58)
    tube(c, 9, 6.5, P["wood"])
    for ang in (-2.8, -2.2, -1.5, -0.8, -0.2, 0.4):
        leaf(c, 74, 58, 42, 8, ang)
        fs(c, P["green"], 1.1)
    for (x, y) in ((70, 64), (78, 63)):
        circle(c, x, y, 4)
        fs(c, P["cocoa"], 1.0)
    # parasol
    c.move_to(430, 150)
    c.line_to(420, 96)
    stroke(c, 2.2)
    for i in range(6):
        a0 = math.pi + i * math.pi / 6
        a1 = a0 + math.pi / 6
        c.move_to(420, 96)
        c.arc(420, 96, 40, a0, a1)
        c.close_path()
        fs(c, P["cherry"] if i % 2 == 0 else P["white"], 1.0)


@picture("bg_jgarden_iphone.png")
def bg_jgarden(c, w, h):
    fill_extent(c, w, h)
    c.set_source(vgrad(0, 120, [(0, hexcol("f9d9c8")), (1, hexcol("fdf0e2"))]))
    c.fill()
    circle(c, 330, 66, 18)
    fill(c, hexcol("f28a6b"))
    poly(c, [(150, 112), (230, 60), (250, 64), (330, 112)])
    fs(c, hexcol("b9c7dd"), 1.2)
    poly(c, [(213, 71), (230, 60), (250, 64), (267, 75), (254, 74), (246, 80), (238, 73), (226, 78)])
    fill(c, P["white"])
    # bamboo fence
    for x in spread(0, 10, w):
        rrect(c, x, 92, 8, 50, 3)
        fs(c, hexcol("c9b36a"), 0.9)
    band(c, w, 102, 3)
    fill(c, hexcol("8a6d3a"))
    band(c, w, 124, 3)
    fill(c, hexcol("8a6d3a"))
    # pond and red bridge
    ellipse(c, 250, 150, 150, 18)
    fs(c, hexcol("7cc3d6"), 1.2)
    c.move_to(170, 150)
    c.curve_to(200, 118, 300, 118, 330, 150)
    tube(c, 7, 4.6, hexcol("d8463b"))
    for k in range(7):
        x = 186 + k * 21
        y = 150 - 30 * math.sin(math.pi * (x - 170) / 160) * 0.9
        c.move_to(x, y - 8)
        c.line_to(x, y + 2)
        stroke(c, 2.0, hexcol("d8463b"))
    c.move_to(176, 138)
    c.curve_to(205, 106, 295, 106, 324, 138)
    stroke(c, 2.0)
    # blossom trees
    for (tx, ty) in ((40, 110), (440, 108)):
        c.move_to(tx, 160)
        c.curve_to(tx + 4, 130, tx - 6, 110, tx + 8, ty - 30)
        tube(c, 7, 5, P["cocoa"])
        for (dx, dy, r) in ((-22, -40, 20), (6, -56, 22), (30, -38, 20), (-4, -30, 18), (22, -62, 14)):
            circle(c, tx + dx, ty + dy, r)
        fs(c, hexcol("f9b9cf"), 1.2)
        for (dx, dy) in ((-20, -44), (10, -58), (28, -34), (-2, -26), (14, -40)):
            for k in range(5):
                a = k * 2 * math.pi / 5
                circle(c, tx + dx + math.cos(a) * 2.2, ty + dy + math.sin(a) * 2.2, 1.6)
            fill(c, hexcol("fde4ec"))
    # stone lantern
    rrect(c, 378, 118, 18, 30, 2)
    fs(c, hexcol("a8a39a"), 1.1)
    poly(c, [(370, 120), (404, 120), (394, 110), (380, 110)])
    fs(c, hexcol("bdb8ae"), 1.1)
    rrect(c, 382, 124, 10, 8, 1.5)
    fill(c, hexcol("ffe27a"))


def tower(c, x, w, top, col, lit):
    rrect(c, x, top, w, 180 - top, 1.5)
    fs(c, col, 1.0)
    for yy in range(int(top) + 5, 170, 8):
        for xx in range(int(x) + 3, int(x + w) - 3, 6):
            if (xx * 7 + yy * 3) % 5 < 3:
                c.rectangle(xx, yy, 3, 3.5)
                fill(c, lit)


@picture("bg_sing_iphone.png")
def bg_sing(c, w, h):
    fill_extent(c, w, h)
    c.set_source(vgrad(0, 140, [(0, hexcol("f6a36b")), (0.6, hexcol("f7c98c")), (1, hexcol("fbe3b5"))]))
    c.fill()
    circle(c, 250, 104, 24)
    fill(c, alpha(hexcol("fff0b8"), 0.9))
    far = hexcol("c78a8f")
    skyline = ((0, 30, 86), (28, 22, 70), (48, 36, 92), (120, 26, 76), (300, 30, 72), (330, 24, 90),
               (420, 34, 80), (452, 28, 96))
    for shift in spread(0, 480, w):
        for (x, wd, tp) in skyline:
            rrect(c, x + shift, tp, wd, 180 - tp, 1)
            fill(c, far)
    # ferris wheel
    cx, cy, r = 88, 92, 38
    circle(c, cx, cy, r)
    stroke(c, 2.2)
    for i in range(12):
        a = i * math.pi / 6
        c.move_to(cx, cy)
        c.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
        stroke(c, 0.8)
        circle(c, cx + r * math.cos(a), cy + r * math.sin(a), 3.2)
        fs(c, [P["butter"], P["sky"], P["pink"]][i % 3], 0.8)
    poly(c, [(cx - 16, 150), (cx, cy), (cx + 16, 150)], close=False)
    stroke(c, 2.0)
    near = hexcol("6a4a6e")
    lit = hexcol("ffe8a0")
    tower(c, 150, 34, 60, near, lit)
    tower(c, 196, 40, 44, hexcol("5a3f62"), lit)
    tower(c, 246, 34, 62, near, lit)
    # a sky deck bridging the three towers
    rrect(c, 140, 38, 150, 8, 3)
    fs(c, hexcol("4a3352"), 1.0)
    tower(c, 320, 28, 78, near, lit)
    tower(c, 360, 36, 54, hexcol("7a5677"), lit)
    poly(c, [(360, 54), (378, 36), (396, 54)])
    fs(c, hexcol("7a5677"), 1.0)
    tower(c, 408, 30, 84, near, lit)
    tower(c, 446, 34, 66, hexcol("5a3f62"), lit)
    band(c, w, 142, 40)
    c.set_source(vgrad(142, 180, [(0, hexcol("5a7fae")), (1, hexcol("3b5c8a"))]))
    c.fill()
    for y in (148, 156, 164):
        for x in spread(10, 46, w):
            c.move_to(x + (y % 3) * 8, y)
            c.line_to(x + 18 + (y % 3) * 8, y)
            stroke(c, 1.2, alpha(hexcol("ffd9a0"), 0.6))


# ---------------------------------------------------------------- counter

@picture("rt_counter.png")
def counter(c, w, h):
    # work surface: light planks, darker towards the player
    x0, _, x1, y1 = extent(w, h)
    fill_extent(c, w, h)
    c.set_source(vgrad(0, h, [(0, hexcol("e3b27a")), (1, hexcol("c98c52"))]))
    c.fill()
    for y in range(24, int(y1), 22):
        c.move_to(x0, y)
        c.line_to(x1, y)
        stroke(c, 1.0, alpha(hexcol("9a6234"), 0.55))
        for x in spread((y * 37) % 90, 140, w):
            c.move_to(x, y)
            c.line_to(x, y + 22)
            stroke(c, 0.9, alpha(hexcol("9a6234"), 0.45))
    for (x, y, rw) in ((60, 40, 30), (420, 60, 26), (150, 150, 34), (480, 140, 24)):
        ellipse(c, x, y, rw, 2.2)
        stroke(c, 0.8, alpha(hexcol("b07440"), 0.6))
    # the customer-side edge: a thick rounded rim
    rrect(c, x0 - 4, 0, x1 - x0 + 8, 16, 6)
    c.set_source(vgrad(0, 16, [(0, hexcol("9b5c2e")), (1, hexcol("7a4422"))]))
    c.fill_preserve()
    stroke(c, 1.6)
    c.move_to(x0, 4.5)
    c.line_to(x1, 4.5)
    stroke(c, 1.4, alpha(hexcol("c98a52"), 0.8))
    band(c, w, 16, 6)
    fill(c, alpha(hexcol("5a3218"), 0.25))
    # serving tray where the order is built (tray point and cake spot)
    tx, ty, tw, th = 182, 88, 168, 40
    rrect(c, tx + 3, ty + 4, tw, th, 14)
    fill(c, alpha(hexcol("5a3218"), 0.25))
    rrect(c, tx, ty, tw, th, 14)
    c.set_source(vgrad(ty, ty + th, [(0, hexcol("f4f1ea")), (1, hexcol("d2cdc2"))]))
    c.fill_preserve()
    stroke(c, 1.6)
    rrect(c, tx + 6, ty + 5, tw - 12, th - 10, 10)
    stroke(c, 1.0, alpha(hexcol("9a958c"), 0.8))
    shine(c, tx + 40, ty + 10, 24, 3, 0.6)
    # soft shadow along the bottom edge
    band(c, w, h - 6, 6)
    fill(c, alpha(hexcol("5a3218"), 0.25))


# ---------------------------------------------------------------- top strip

SLOTS = ((0.10, 36, "GOAL"), (0.28, 48, "SCORE"), (0.68, 30, "BONUS"), (0.78, 26, "LV"), (0.92, 42, None))


def clock_icon(c, x, y, r):
    circle(c, x, y, r)
    fs(c, P["cream"], 1.0)
    c.move_to(x, y)
    c.line_to(x, y - r * 0.65)
    c.move_to(x, y)
    c.line_to(x + r * 0.5, y + r * 0.15)
    stroke(c, 0.9)
    rrect(c, x - 1.6, y - r - 2.4, 3.2, 2.2, 0.6)
    fs(c, P["cream"], 0.7)


@picture("rt_score.png")
def score_strip(c, w, h):
    x0, _, x1, _ = extent(w, h)
    rrect(c, x0 - 6, -6, x1 - x0 + 12, h + 4, 10)
    c.set_source(vgrad(0, h, [(0, hexcol("9b5c2e")), (1, hexcol("6e3c1e"))]))
    c.fill_preserve()
    stroke(c, 1.6)
    c.move_to(x0, h - 5.5)
    c.line_to(x1, h - 5.5)
    stroke(c, 1.0, alpha(hexcol("c98a52"), 0.7))
    cy = h / 2.0
    for frac, pw, cap in SLOTS:
        x = frac * w
        rrect(c, x - pw / 2, cy - 8.5, pw, 17, 7)
        fs(c, hexcol("fff4df"), 1.2)
        rrect(c, x - pw / 2 + 2, cy - 7, pw - 4, 5, 3)
        fill(c, (1, 1, 1, 0.6))
        if cap:
            text(c, cap, x - pw / 2 - 3, cy + 0.5, 8.5, hexcol("fff4df"), align="right")
        else:
            clock_icon(c, x - pw / 2 - 9, cy + 0.8, 5.6)
    # the pause tab hangs here: a small recess keeps it clear
    rrect(c, 218, -4, 44, h - 2, 8)
    fill(c, alpha(hexcol("4a2612"), 0.45))


@picture("button_pause.png")
def pause_tab(c, w, h):
    rrect(c, 2, -8, w - 4, h + 2, 8)
    c.set_source(vgrad(0, h, [(0, hexcol("f5b24a")), (1, hexcol("e07b2a"))]))
    c.fill_preserve()
    stroke(c, 1.6)
    rrect(c, 5, 22, w - 10, 14.5, 5)
    fill(c, alpha(hexcol("fff4df"), 0.35))
    for x in (10.3, 15.7):
        rrect(c, x, 24.2, 3.0, 10.5, 1.2)
        fs(c, P["white"], 1.0)
    shine(c, 8.5, 6, 2.5, 6, 0.45)


# ---------------------------------------------------------------- bubble

@picture("bh_bubble.png")
def bubble(c, w, h):
    smooth(c, [(6, 8), (30, 2.5), (60, 2.2), (88, 3.0), (101, 10), (103.5, 27), (113.5, 37.5), (100.5, 43),
               (95, 56), (60, 61.5), (24, 61), (5, 55), (2.5, 32)], tension=0.45)
    setc(c, alpha(hexcol("5a3218"), 0.2))
    c.save()
    c.translate(1.5, 1.8)
    c.fill()
    c.restore()
    smooth(c, [(6, 8), (30, 2.5), (60, 2.2), (88, 3.0), (101, 10), (103.5, 27), (113.5, 37.5), (100.5, 43),
               (95, 56), (60, 61.5), (24, 61), (5, 55), (2.5, 32)], tension=0.45)
    c.set_source(vgrad(0, h, [(0, hexcol("ffffff")), (1, hexcol("f3ece0"))]))
    c.fill_preserve()
    stroke(c, 1.5)
    shine(c, 24, 10, 12, 3, 0.7)


# ---------------------------------------------------------------- shelves

def plank(c, x0, x1, y, col=None):
    col = col or P["wood"]
    rrect(c, x0, y, x1 - x0, 6, 2)
    c.set_source(vgrad(y, y + 6, [(0, lighter(col, 0.12)), (1, darker(col, 0.1))]))
    c.fill_preserve()
    stroke(c, 1.1)
    for bx in (x0 + 8, x1 - 12):
        poly(c, [(bx, y + 6), (bx + 5, y + 6), (bx + 2.5, y + 10)])
        fs(c, darker(col, 0.2), 0.9)


def _shelf(kind):
    def d(c, w, h):
        if kind in ("top", "mid", "bot"):
            # three shelves stack into one wall unit: back panel and posts
            rrect(c, -4, -2 if kind != "top" else 3, 68, 30, 2)
            fs(c, hexcol("f0dcc0"), 1.0)
            for x in (1.5, 60.5):
                c.rectangle(x, -2 if kind != "top" else 3, 4, 30)
                fs(c, P["wood_d"], 0.9)
            if kind == "top":
                rrect(c, -6, 0.5, 72, 5, 2)
                fs(c, P["wood_d"], 1.0)
        plank(c, -6, 64, 18.5)
        items = {"cupcake": "cupcake", "top": "cupcake", "lemon": "lemon", "mid": "lemon", "bot": "donut"}[kind]
        for i, x in enumerate((14, 31, 48)):
            if items == "cupcake":
                coffee.cupcake(c, x, 13.5, 0.5, frost=[P["pink"], hexcol("8ec9f2"), P["pink"]][i], lw=0.8)
            elif items == "lemon":
                coffee.lemonbar(c, x, 13.0, 0.55, lw=0.8)
            else:
                coffee.donut(c, x, 13.0, 0.58, icing=[P["pink"], hexcol("6e3f25"), P["pink"]][i], lw=0.8)
        if kind == "cupcake":
            rrect(c, 40, 22, 22, 6, 2)
    return d


for _k in ("cupcake", "top", "lemon", "mid", "bot"):
    picture("bh_shelf_%s.png" % _k)(_shelf(_k))


# ---------------------------------------------------------------- stations

@picture("whip_bottle.png")
def whip_bottle(c, w, h):
    # a cream siphon: can, head, lever out to the left and a star nozzle
    rrect(c, 11, 20, 18, 40, 6)
    c.set_source(hgrad(11, 29, [(0, hexcol("dfe7ec")), (0.35, hexcol("ffffff")), (1, hexcol("a9b6bf"))]))
    c.fill_preserve()
    stroke(c, LW)
    rrect(c, 11, 34, 18, 12, 1)
    fs(c, P["pink"], 1.0)
    text(c, "CREAM", 20, 40.2, 4.8, P["white"], maxw=16)
    rrect(c, 9.5, 12, 21, 10, 3.5)
    fs(c, P["pink"], LW)
    poly(c, [(10, 15), (1.5, 11.0), (1.0, 14.0), (10, 19)])
    fs(c, hexcol("c9d2d8"), 1.1)
    poly(c, [(30, 14), (37, 20.5), (34.5, 22.5), (29.5, 19)])
    fs(c, hexcol("c9d2d8"), 1.1)
    poly(c, [(17, 12), (18, 4.5), (22, 4.5), (23, 12)])
    fs(c, hexcol("c9d2d8"), 1.1)
    star(c, 20, 4.2, 3.4, 1.8, 6)
    fs(c, P["white"], 1.0)
    shine(c, 15.5, 28, 1.4, 5, 0.8)
    ellipse(c, 20, 60, 9, 1.6)
    fill(c, alpha(P["ink"], 0.2))


def _bottle(body_col, label_col, word, icon):
    def d(c, w, h):
        # squeeze bottle with a pointed cap
        poly(c, [(13, 9), (14.5, 1.5), (17.5, 1.5), (19, 9)])
        fs(c, P["white"], 1.1)
        rrect(c, 9, 8, 14, 7, 2)
        fs(c, P["white"], 1.2)
        smooth(c, [(6, 18), (10, 14), (22, 14), (26, 18), (27, 50), (24, 54), (8, 54), (5, 50)], tension=0.35)
        c.set_source(hgrad(5, 27, [(0, lighter(body_col, 0.2)), (0.35, lighter(body_col, 0.35)), (1, darker(body_col, 0.15))]))
        c.fill_preserve()
        stroke(c, LW)
        rrect(c, 6.5, 26, 19, 17, 3)
        fs(c, label_col, 1.0)
        icon(c, 16, 31)
        text(c, word, 16, 39.5, 4.6, P["ink"], maxw=16.5)
        shine(c, 9.5, 21, 1.4, 3.5, 0.7)
        ellipse(c, 16, 54.5, 10, 1.4)
        fill(c, alpha(P["ink"], 0.2))
    return d


def _icon_choco(c, x, y):
    rrect(c, x - 4, y - 3, 8, 5, 1)
    fs(c, hexcol("5b2f17"), 0.7)
    c.move_to(x, y - 3)
    c.line_to(x, y + 2)
    c.move_to(x - 4, y - 0.5)
    c.line_to(x + 4, y - 0.5)
    stroke(c, 0.5, hexcol("8a4b25"))


def _icon_berry(c, x, y):
    smooth(c, [(x - 3, y - 1.5), (x, y - 2.6), (x + 3, y - 1.5), (x + 1.6, y + 2.2), (x, y + 3.0), (x - 1.6, y + 2.2)])
    fs(c, hexcol("ef3f5e"), 0.6)
    leaf(c, x - 0.2, y - 2.4, 3.2, 1.2, -2.3)
    fill(c, P["green"])
    leaf(c, x + 0.2, y - 2.4, 3.2, 1.2, -0.8)
    fill(c, P["green"])


def _icon_caramel(c, x, y):
    rrect(c, x - 3, y - 2.6, 6, 5, 1.2)
    fs(c, hexcol("e8a03a"), 0.7)
    poly(c, [(x - 3, y - 0.2), (x - 5.5, y - 2), (x - 5.5, y + 1.6)])
    fs(c, hexcol("f2c94c"), 0.5)
    poly(c, [(x + 3, y - 0.2), (x + 5.5, y - 2), (x + 5.5, y + 1.6)])
    fs(c, hexcol("f2c94c"), 0.5)


picture("bottle_chocolate.png")(_bottle(hexcol("6b3a1e"), hexcol("f6e3c4"), "CHOCO", _icon_choco))
picture("bottle_berry.png")(_bottle(hexcol("d8325a"), hexcol("ffe3ea"), "BERRY", _icon_berry))
picture("bottle_caramel.png")(_bottle(hexcol("d98a2b"), hexcol("fff1cf"), "CARAMEL", _icon_caramel))


def _pitcher(tea, icon):
    def d(c, w, h):
        # glass jug of iced tea with a handle on the right
        c.translate(-0.5, 0)
        c.move_to(20, 9)
        c.curve_to(26.5, 8.5, 26.5, 24, 20, 25)
        tube(c, 4.2, 2.2, hexcol("f2f7fa"))
        smooth(c, [(3, 5), (21, 5), (21.5, 26), (19, 30), (5, 30), (2.5, 26)], tension=0.3)
        setc(c, (0.9, 0.96, 1.0, 0.35))
        c.fill_preserve()
        c.save()
        c.clip()
        c.rectangle(0, 11, 26, 22)
        c.set_source(vgrad(11, 30, [(0, lighter(tea, 0.15)), (1, darker(tea, 0.15))]))
        c.fill()
        for (x, y) in ((7, 15), (14, 18), (10, 23)):
            rrect(c, x - 2.2, y - 2.2, 4.4, 4.4, 1)
            fill(c, (1, 1, 1, 0.45))
        c.restore()
        smooth(c, [(3, 5), (21, 5), (21.5, 26), (19, 30), (5, 30), (2.5, 26)], tension=0.3)
        stroke(c, 1.3)
        poly(c, [(3, 5), (0.5, 3.2), (3.5, 2.5)])
        fs(c, (0.9, 0.96, 1.0, 0.9), 1.0)
        ellipse(c, 12, 5, 9, 1.6)
        stroke(c, 1.0)
        icon(c, 12, 20)
        shine(c, 5.5, 14, 1.0, 4.5, 0.8)
    return d


def _icon_leaf(c, x, y):
    circle(c, x, y, 4.2)
    fs(c, P["white"], 0.8)
    leaf(c, x - 2.6, y + 2.2, 6.2, 2.2, -0.9)
    fs(c, P["leaf"], 0.6)


def _icon_straw(c, x, y):
    circle(c, x, y, 4.2)
    fs(c, P["white"], 0.8)
    c.save()
    c.translate(x, y + 0.3)
    c.scale(0.75, 0.75)
    _icon_berry(c, 0, 0)
    c.restore()


picture("pitcher_green.png")(_pitcher(hexcol("8fc24a"), _icon_leaf))
picture("pitcher_red.png")(_pitcher(hexcol("d94662"), _icon_straw))


def _machine(shots):
    def d(c, w, h):
        # espresso machine: body, group head, drip tray, a badge with its drops
        body = hexcol("d8463b") if shots == 1 else hexcol("2f6e8f")
        rrect(c, 3, 4, 34, 38, 6)
        c.set_source(hgrad(3, 37, [(0, lighter(body, 0.15)), (0.4, lighter(body, 0.28)), (1, darker(body, 0.12))]))
        c.fill_preserve()
        stroke(c, LW)
        rrect(c, 1.5, 1.5, 37, 7, 3)
        fs(c, P["steel"], LW)
        rrect(c, 9, 21, 22, 6, 2)
        fs(c, P["steel"], 1.1)
        for k in range(shots):
            x = 20 if shots == 1 else 16 + k * 8
            rrect(c, x - 1.6, 27, 3.2, 4, 1)
            fs(c, P["steel_d"], 0.8)
        rrect(c, 6, 40, 28, 6, 2)
        fs(c, P["steel_d"], LW)
        for x in range(9, 33, 4):
            c.move_to(x, 41.5)
            c.line_to(x, 44.5)
            stroke(c, 0.6, P["steel"])
        # badge
        circle(c, 20, 14, 5.5)
        fs(c, P["cream"], 1.1)
        for k in range(shots):
            x = 20 if shots == 1 else 17.6 + k * 4.8
            drop(c, x, 15.2, 1.7)
            fs(c, hexcol("6b3a1e"), 0.6)
        # little cup waiting under the spout
        rrect(c, 15, 32, 10, 8, 2)
        fs(c, P["white"], 1.0)
        shine(c, 8, 12, 1.6, 6, 0.45)
    return d


picture("machine_left.png")(_machine(1))
picture("machine_right.png")(_machine(2))


@picture("milkcan.png")
def milkcan(c, w, h):
    # a milk churn with handles and a label
    for side in (-1, 1):
        c.move_to(15 + side * 8, 10.5)
        c.curve_to(15 + side * 14.5, 9.5, 15 + side * 14.5, 17.5, 15 + side * 10.5, 18)
        tube(c, 3.4, 1.6, P["steel"])
    rrect(c, 9, 2, 12, 5, 2)
    fs(c, P["steel"], LW)
    smooth(c, [(10, 6), (20, 6), (21, 10), (26, 14), (26, 33), (23, 35), (7, 35), (4, 33), (4, 14), (9, 10)], tension=0.3)
    c.set_source(hgrad(4, 26, [(0, hexcol("e6ecf0")), (0.35, hexcol("ffffff")), (1, hexcol("a9b6bf"))]))
    c.fill_preserve()
    stroke(c, LW)
    rrect(c, 5.5, 17, 19, 11, 2.5)
    fs(c, hexcol("5b9fe0"), 1.0)
    text(c, "MILK", 15, 22.6, 6.0, P["white"], maxw=16.5)
    c.move_to(4.5, 30.5)
    c.line_to(25.5, 30.5)
    stroke(c, 0.9, P["steel_d"])
    shine(c, 8, 13, 1.3, 3.5, 0.8)


@picture("cups_stack.png")
def cups_stack(c, w, h):
    # a tower of upside-down glasses
    for i in range(4):
        y = 31 - i * 8.3
        poly(c, [(3.5, y + 8), (20.5, y + 8), (18.5, y - 1.5), (5.5, y - 1.5)])
        setc(c, (0.88, 0.95, 1.0, 0.9))
        c.fill_preserve()
        stroke(c, 1.2)
        c.move_to(6.5, y + 6)
        c.line_to(7.5, y)
        stroke(c, 1.1, (1, 1, 1, 0.95))
        c.move_to(3.5, y + 8)
        c.line_to(20.5, y + 8)
        stroke(c, 1.6)
    rrect(c, 5.5, 2.5, 13, 4, 1.5)
    fs(c, (0.88, 0.95, 1.0, 0.9), 1.2)
    ellipse(c, 12, 39, 11, 1.2)
    fill(c, alpha(P["ink"], 0.2))


@picture("rt_trash.png")
def trash(c, w, h):
    # a pedal bin, drawn large: its lower half sits below the screen edge
    poly(c, [(10, 14), (50, 14), (46, 44), (14, 44)])
    c.set_source(hgrad(10, 50, [(0, hexcol("4f9a6a")), (0.4, hexcol("6cbf86")), (1, hexcol("3d7d55"))]))
    c.fill_preserve()
    stroke(c, 1.6)
    for x in (21, 30, 39):
        c.move_to(x, 19)
        c.line_to(x - (x - 30) * 0.12, 40)
        stroke(c, 1.2, hexcol("2f6b46"))
    rrect(c, 6, 7, 48, 8, 3)
    fs(c, hexcol("7fd19a"), 1.6)
    rrect(c, 24, 3, 12, 5, 2)
    fs(c, hexcol("7fd19a"), 1.4)
    # recycling arrows badge
    circle(c, 30, 27, 6.2)
    fs(c, P["white"], 1.1)
    for k in range(3):
        a = k * 2 * math.pi / 3 - math.pi / 2
        c.arc(30, 27, 3.6, a + 0.25, a + 1.7)
        stroke(c, 1.1, hexcol("3d7d55"))
    shine(c, 15, 22, 1.6, 6, 0.4)


def popup(n):
    """The drawer of the multiplier badge "xN" a serve in a row pops up."""
    cols = {2: hexcol("5eb65a"), 3: hexcol("3aa6d8"), 4: hexcol("9a6ad0"), 5: hexcol("ef6a3a")}

    def d(c, w, h):
        c.save()
        c.translate(w / 2, h / 2)
        c.scale(1.0, 0.72)
        burst(c, 0, 0, 13.6, 10.0, 12, 0.13)
        c.restore()
        fs(c, P["butter"], 1.0)
        rrect(c, 3.5, 3.5, w - 7, h - 7, 6)
        fs(c, cols[n], 1.0)
        text(c, "x%d" % n, w / 2, h / 2 + 0.3, 11, P["white"], P["ink"], 1.8)
        shine(c, 9, 6.5, 3, 1.2, 0.5)
    return d


for _n in range(2, 6):
    picture("bt_x%d.png" % _n)(popup(_n))
