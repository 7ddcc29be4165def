"""Sprinklefall, the cupcake-catch minigame: backdrop, belts, the girl and her
basket, splats, catch sparkle, cupcakes, pause board and buttons, how-to
picture and the digit atlas (frames of coffeegirl.plist and single pictures).

Sizes matter here: the catch test uses the natural sizes of the arm and the
cupcakes (see tests/assets/test_catch.py), and the belt picture is drawn so
that its slope, once the scene tilts it by 8 degrees, follows the path the
cupcakes slide along.
"""
import math

import cairo

from . import art_coffee as coffee
from .draw import (FONT, P, _font, band, extent, fill_extent, spread, alpha, circle, darker, ellipse, fill, fs, hexcol, lighter, panel,
                   poly, round_window, rrect, setc, shine, smooth, sprinkles, star, stroke, text,
                   tube, vgrad)
from .registry import atlas, frame, picture

FLAVOURS = {"straw": hexcol("f7a6c6"), "blue": hexcol("8ec9f2"), "choco": hexcol("8a552f")}
CASES = {"straw": hexcol("fff4df"), "blue": hexcol("f6d36b"), "choco": hexcol("f28c8c")}

# Backdrop landmarks in canvas units (480 x 420 picture, width-fitted by 1.1
# and centred on the screen): canvas = ((x + 24) / 1.1, (391 - y) / 1.1).
LEDGE_Y = (391 - 157) / 1.1      # upper floor the standing girl and top splats rest on
FLOOR_Y = (391 - 62) / 1.1       # lower floor


def cx_(x):
    return (x + 24) / 1.1


@picture("cakecatch_bg.png")
def backdrop(c, w, h):
    # bakery wall
    x0, y0, x1, y1 = extent(w, h)
    fill_extent(c, w, h)
    c.set_source(vgrad(0, h, [(0, hexcol("ffe6c9")), (1, hexcol("f7d2a8"))]))
    c.fill()
    for y in range(-16 * int(-y0 // 16 + 1), int(FLOOR_Y), 16):
        off = 12 if (y // 16) % 2 else 0
        for x in spread(-off, 24, w):
            rrect(c, x + 1, y + 1, 22, 14, 2)
            fill(c, alpha(P["white"], 0.22))
    # top band behind the score captions: kept light and plain
    rrect(c, 20, 78, 440, 46, 12)
    fs(c, hexcol("fffaf0"), 1.6)
    for k in range(12):
        x = 40 + k * 36
        star(c, x, 72, 3.6, 1.5)
        fs(c, [P["butter"], P["pink"], P["mint"]][k % 3], 0.8)
    # a round window with sky behind the girl's head
    round_window(c, 240, 160, 30, P["wood"], 1.4)
    # upper floor: a wooden ledge between the belts, on two posts
    for x in (150, 330):
        rrect(c, x - 5, LEDGE_Y + 8, 10, FLOOR_Y - LEDGE_Y - 6, 2)
        fs(c, P["wood_d"], 1.2)
    rrect(c, cx_(118), LEDGE_Y - 2, cx_(362) - cx_(118), 12, 4)
    c.set_source(vgrad(LEDGE_Y - 2, LEDGE_Y + 10, [(0, hexcol("d69a5c")), (1, hexcol("9b5c2e"))]))
    c.fill_preserve()
    stroke(c, 1.6)
    c.move_to(cx_(118) + 4, LEDGE_Y + 1.5)
    c.line_to(cx_(362) - 4, LEDGE_Y + 1.5)
    stroke(c, 1.0, alpha(P["cream"], 0.7))
    # lower floor: checks
    band(c, w, FLOOR_Y, y1 - FLOOR_Y)
    fill(c, hexcol("f3e2c6"))
    for row in range(0, int((y1 - FLOOR_Y) // 16) + 1):
        y = FLOOR_Y + row * 16
        for x in spread(-((row * 4) % 16), 16, w):
            if (row + round(x / 16)) % 2 == 0:
                c.rectangle(x, y, 16, 16)
                fill(c, hexcol("e2a0a6"))
    c.move_to(x0, FLOOR_Y)
    c.line_to(x1, FLOOR_Y)
    stroke(c, 1.8)
    band(c, w, FLOOR_Y, 6)
    fill(c, alpha(P["ink"], 0.15))
    # shelves with jars at the sides of the top band, out of the belts' way
    for (x, col) in ((70, P["pink"]), (410, P["mint"])):
        rrect(c, x - 30, 200, 60, 5, 2)
        fs(c, P["wood"], 1.2)
        for k in range(3):
            rrect(c, x - 26 + k * 18, 186, 14, 14, 3)
            fs(c, alpha(P["sky"], 0.9), 1.0)
            rrect(c, x - 27 + k * 18, 183, 16, 4, 1.5)
            fs(c, col, 0.9)


# ---------------------------------------------------------------- belts

# Top surface of the belt in the 94 x 72 canvas; the order of the animation is
# belt_1, belt_3, belt_4, belt_2, so those frames carry phases 0, 1/4, 2/4, 3/4.
BELT_A, BELT_B = (3.0, 3.0), (90.0, 37.5)
BELT_PHASE = {1: 0.0, 3: 0.25, 4: 0.5, 2: 0.75}


def belt(c, w, h, n):
    phase = BELT_PHASE[n]
    (ax, ay), (bx, by) = BELT_A, BELT_B
    ang = math.atan2(by - ay, bx - ax)
    length = math.hypot(bx - ax, by - ay)
    c.save()
    c.translate(ax, ay)
    c.rotate(ang)
    thick = 8.0
    # support bracket under the inner end
    poly(c, [(length - 16, thick), (length - 8, thick), (length - 14, thick + 14), (length - 20, thick + 14)])
    fs(c, P["steel_d"], 1.0)
    # frame and belt
    rrect(c, -3, -1.2, length + 6, thick + 2.4, (thick + 2.4) / 2)
    fs(c, hexcol("6b7a86"), 1.3)
    rrect(c, -1.5, 0, length + 3, thick, thick / 2)
    c.set_source(vgrad(0, thick, [(0, hexcol("4a4f57")), (1, hexcol("2f3339"))]))
    c.fill()
    # cleats that move towards the inner end
    step = 9.0
    c.save()
    rrect(c, -1.5, 0, length + 3, thick, thick / 2)
    c.clip()
    k = -1
    while True:
        x = (k + phase) * step
        if x > length + step:
            break
        rrect(c, x, 0.6, 3.2, thick - 1.2, 1.0)
        fill(c, hexcol("f2b63f"))
        k += 1
    c.restore()
    # rollers at both ends with a turning spoke
    for rx in (0.5, length - 0.5):
        circle(c, rx, thick / 2, 3.4)
        fs(c, P["steel"], 1.0)
        a = phase * 2 * math.pi
        c.move_to(rx - math.cos(a) * 2.4, thick / 2 - math.sin(a) * 2.4)
        c.line_to(rx + math.cos(a) * 2.4, thick / 2 + math.sin(a) * 2.4)
        stroke(c, 0.9)
    c.move_to(2, 0.4)
    c.line_to(length - 2, 0.4)
    stroke(c, 0.7, alpha(P["white"], 0.35))
    c.restore()


for _n in range(1, 5):
    frame("belt_%d.png" % _n)((lambda n: (lambda c, w, h: belt(c, w, h, n)))(_n))


# ---------------------------------------------------------------- the girl

SHOULDER = (28.5, 28.5)   # where the separate arm picture joins her body
HAIR = hexcol("7a3b1f")
DRESS = hexcol("e2557b")
APRON = hexcol("fffaf0")
SKIN = hexcol("ffd9bf")


def girl_head(c, x, y):
    # ponytail behind
    smooth(c, [(x + 7, y - 6), (x + 15, y - 5), (x + 17, y + 4), (x + 14, y + 12), (x + 12, y + 4), (x + 9, y - 1)])
    fs(c, HAIR, 1.0)
    circle(c, x + 8.5, y - 5.5, 1.8)
    fs(c, P["butter"], 0.8)
    ellipse(c, x + 7.6, y + 1.5, 1.8, 2.2)
    fs(c, SKIN, 0.9)
    smooth(c, [(x - 8.5, y), (x - 6.5, y - 7), (x, y - 9.2), (x + 7, y - 7), (x + 8.8, y + 1), (x + 5.5, y + 8),
               (x - 1.5, y + 9.2), (x - 7.5, y + 5)], tension=0.55)
    fs(c, SKIN, 1.0)
    smooth(c, [(x - 9, y - 1), (x - 8, y - 7), (x - 1, y - 10.5), (x + 7, y - 8), (x + 9.2, y - 1), (x + 6.5, y - 4),
               (x + 1, y - 5.6), (x - 3.5, y - 3.8), (x - 7, y - 4.5)], tension=0.5)
    fs(c, HAIR, 1.0)
    # chef's cap
    smooth(c, [(x - 7, y - 8), (x - 8.6, y - 11.8), (x - 4, y - 13.6), (x + 1, y - 12.9), (x + 6, y - 14.0), (x + 8.8, y - 11.2),
               (x + 7, y - 8)], tension=0.5)
    fs(c, P["white"], 1.0)
    rrect(c, x - 7.5, y - 9.6, 15, 3, 1.2)
    fs(c, P["white"], 0.9)
    # face looking left
    for ex in (x - 4.6, x + 0.6):
        ellipse(c, ex, y + 0.6, 1.2, 1.6)
        fill(c, P["ink"])
        circle(c, ex - 0.35, y + 0.1, 0.4)
        fill(c, P["white"])
    c.move_to(x - 5.2, y + 4.4)
    c.curve_to(x - 4, y + 6.0, x - 1.6, y + 6.0, x - 0.6, y + 4.2)
    stroke(c, 0.8)
    ellipse(c, x - 6.8, y + 3.6, 1.4, 0.8)
    fill(c, alpha(P["rose"], 0.6))
    ellipse(c, x + 3.2, y + 3.4, 1.4, 0.8)
    fill(c, alpha(P["rose"], 0.6))


def girl_body(c, sitting):
    sx, sy = SHOULDER
    if sitting:
        # a cushion, legs folded forward
        ellipse(c, 36, 46, 13, 4.5)
        fs(c, P["teal"], 1.0)
        smooth(c, [(26, 38), (16, 40), (12, 45), (18, 48), (30, 46), (38, 44)], tension=0.4)
        fs(c, DRESS, 1.0)
        for fx in (11.5, 16):
            ellipse(c, fx, 47.5, 3.0, 1.8)
            fs(c, hexcol("6b3a1e"), 0.9)
        smooth(c, [(sx - 4, sy - 4), (sx + 6, sy - 5), (sx + 10, sy + 4), (sx + 10, sy + 14), (sx - 4, sy + 15),
                   (sx - 6, sy + 6)], tension=0.45)
        fs(c, DRESS, 1.0)
        smooth(c, [(sx - 3, sy), (sx + 5, sy - 1), (sx + 6, sy + 12), (sx - 3, sy + 13)], tension=0.4)
        fs(c, APRON, 0.9)
        girl_head(c, sx + 1.5, sy - 12.8)
    else:
        for lx in (sx - 1, sx + 5):
            rrect(c, lx - 1.6, sy + 14, 3.2, 9.5, 1.4)
            fs(c, SKIN, 0.9)
            ellipse(c, lx - 0.8, sy + 24, 3.2, 1.8)
            fs(c, hexcol("6b3a1e"), 0.9)
        smooth(c, [(sx - 3.5, sy - 4), (sx + 6.5, sy - 5), (sx + 9, sy + 4), (sx + 12, sy + 16), (sx - 7, sy + 16),
                   (sx - 5, sy + 4)], tension=0.4)
        fs(c, DRESS, 1.0)
        smooth(c, [(sx - 2.5, sy - 0.5), (sx + 5, sy - 1), (sx + 7, sy + 14.5), (sx - 4.5, sy + 14.5)], tension=0.35)
        fs(c, APRON, 0.9)
        girl_head(c, sx + 1.5, sy - 12.8)
    # far arm resting at her side
    smooth(c, [(sx + 7, sy - 2), (sx + 10, sy + 4), (sx + 9, sy + 10), (sx + 7.2, sy + 9.5), (sx + 7.5, sy + 3)])
    fs(c, SKIN, 0.9)


frame("girl_stand.png")(lambda c, w, h: girl_body(c, False))
frame("girl_sit.png")(lambda c, w, h: girl_body(c, True))


@frame("girl_arm.png")
def girl_arm(c, w, h):
    # basket: its lower-left part is the catch area (one picture size below
    # and left of the arm's centre)
    c.move_to(8.5, 13.0)
    c.curve_to(9.5, 2.5, 26, 2.5, 27, 13.0)
    tube(c, 2.2, 1.1, hexcol("c98a52"))
    poly(c, [(6.5, 12.5), (29, 12.5), (26, 23.5), (9.5, 23.5)])
    c.set_source(vgrad(12.5, 23.5, [(0, hexcol("e0a860")), (1, hexcol("b9773f"))]))
    c.fill_preserve()
    stroke(c, 1.0)
    c.save()
    poly(c, [(6.5, 12.5), (29, 12.5), (26, 23.5), (9.5, 23.5)])
    c.clip()
    for y in (15.5, 18.5, 21.5):
        c.move_to(5, y)
        c.line_to(31, y)
        stroke(c, 0.5, hexcol("8b5329"))
    for x in range(8, 30, 3):
        c.move_to(x, 12.5)
        c.line_to(x + (18 - x) * 0.12, 24)
        stroke(c, 0.45, hexcol("8b5329"))
    c.restore()
    rrect(c, 5.5, 11.2, 24.5, 3, 1.4)
    fs(c, hexcol("d69a5c"), 0.9)
    # checked cloth peeking out
    poly(c, [(9, 12), (13, 9.6), (17, 11.6)])
    fs(c, P["rose"], 0.6)
    # arm from the shoulder (right end) to the hand on the handle
    smooth(c, [(38.8, 5.0), (39.5, 8.8), (31, 10.5), (22, 8.6), (20.5, 6.2), (23, 4.6), (30, 5.6)], tension=0.45)
    fs(c, SKIN, 0.9)
    smooth(c, [(34, 3.2), (39.8, 3.6), (39.6, 10.4), (33.6, 10.6)], tension=0.4)
    fs(c, DRESS, 0.9)
    circle(c, 20.2, 6.0, 2.5)
    fs(c, SKIN, 0.9)


# ---------------------------------------------------------------- cupcakes, splats, sparkle

def cake_picture(c, w, h, flavour):
    coffee.cupcake(c, 7.5, 9.6, 0.52, frost=FLAVOURS[flavour], case=CASES[flavour], lw=0.6)


for _f in FLAVOURS:
    picture("cake_%s.png" % _f)((lambda f: (lambda c, w, h: cake_picture(c, w, h, f)))(_f))


def splat(c, w, h, flavour):
    col = FLAVOURS[flavour]
    smooth(c, [(2, 11), (4, 7.5), (8, 8.5), (9, 4.5), (13, 6.6), (15.5, 2.2), (18, 6.4), (22.5, 4.2), (22.5, 8),
               (27.5, 7.4), (28, 11), (24, 13.2), (15, 13.6), (6, 13.2)], tension=0.5)
    fs(c, col, 0.8)
    shine(c, 11, 8.5, 3, 1.1, 0.55)
    # the squashed paper case and the cherry
    poly(c, [(17, 10.5), (25.5, 9.6), (26.5, 12.6), (17.5, 13.2)])
    fs(c, CASES[flavour], 0.6)
    circle(c, 9, 10.6, 1.8)
    fs(c, hexcol("e23b3b"), 0.6)
    sprinkles(c, ((5, 4, 0.5, P["butter"]), (21, 2.5, -0.6, P["mint"]), (26, 4.5, 1.0, P["sky"]), (12, 2.4, 0.2, P["white"])), 2.0, 0.7)


for _f in FLAVOURS:
    frame("cupcakeSplat_%s.png" % _f)((lambda f: (lambda c, w, h: splat(c, w, h, f)))(_f))


def sparkle(c, w, h, k):
    """Seven frames: a ring of stars bursting out of the basket and fading."""
    t = (k - 1) / 6.0
    a = 1.0 if t < 0.5 else 1.0 - 0.65 * (t - 0.5) / 0.5
    cx, cy = 12, 12
    r = 2.5 + 8.0 * math.sqrt(t)
    if k <= 3:
        star(c, cx, cy, 3 + 3 * t * 3, 1.2 + t * 3, 4, 0)
        fs(c, alpha(P["white"], a), 0.6, alpha(P["ink"], a))
    for i in range(6):
        ang = i * math.pi / 3 + t * 0.8
        x, y = cx + math.cos(ang) * r, cy + math.sin(ang) * r
        s = 2.6 * (1 - 0.5 * t)
        star(c, x, y, s, s * 0.42, 5, ang)
        fs(c, alpha([P["butter"], P["pink"], P["mint"]][i % 3], a), 0.55, alpha(P["ink"], a))
    for i in range(6):
        ang = i * math.pi / 3 + math.pi / 6
        rr = r * 0.65
        circle(c, cx + math.cos(ang) * rr, cy + math.sin(ang) * rr, 0.8 * (1 - t) + 0.2)
        fill(c, alpha(P["white"], a))


for _k in range(1, 8):
    frame("catch_%d.png" % _k)((lambda k: (lambda c, w, h: sparkle(c, w, h, k)))(_k))


# ---------------------------------------------------------------- buttons and boards

@picture("box.png")
def box(c, w, h):
    # never seen: the touch zones draw it at opacity 0
    rrect(c, 0.5, 0.5, 7, 7, 1.5)
    fs(c, alpha(P["butter"], 0.8), 0.8)


@picture("button_pause_egg.png")
def pause_egg(c, w, h):
    circle(c, 7, 7, 6.3)
    c.set_source(vgrad(0.7, 13.3, [(0, hexcol("ffb04a")), (1, hexcol("e07b2a"))]))
    c.fill_preserve()
    stroke(c, 0.75)
    for x in (4.7, 7.9):
        rrect(c, x, 4.0, 1.5, 6.0, 0.5)
        fs(c, P["white"], 0.45)
    shine(c, 5.0, 3.6, 2.2, 1.0, 0.45)


@picture("pause_bg.png")
def pause_board(c, w, h):
    panel(c, w, h, hexcol("d69a5c"), hexcol("9b5c2e"), 1.8)
    rrect(c, 9, 9, w - 18, h - 18, 11)
    c.set_source(vgrad(9, h - 9, [(0, hexcol("fffaf0")), (1, hexcol("f3e2c6"))]))
    c.fill_preserve()
    stroke(c, 1.2)
    text(c, "PAUSED", w / 2, 31, 20, P["cherry"], P["ink"], 3.0)
    for x in (26, w - 26):
        coffee.cupcake(c, x, 32, 0.42, lw=0.8)


def pill_button(c, w, h, col, word, icon):
    rrect(c, 2, 3.5, w - 4, h - 5, (h - 5) / 2)
    fill(c, alpha(P["ink"], 0.35))
    rrect(c, 2, 1.5, w - 4, h - 5, (h - 5) / 2)
    c.set_source(vgrad(1.5, h - 3.5, [(0, lighter(col, 0.25)), (1, darker(col, 0.1))]))
    c.fill_preserve()
    stroke(c, 1.3)
    rrect(c, 7, 3.2, w - 14, 5.5, 2.7)
    fill(c, (1, 1, 1, 0.3))
    circle(c, 13, 1.5 + (h - 5) / 2, 7)
    fs(c, P["cream"], 1.1)
    icon(c, 13, 1.5 + (h - 5) / 2)
    text(c, word, 44, 1.5 + (h - 5) / 2 + 0.4, 10.5, P["white"], P["ink"], 2.2, maxw=w - 30)


def _play(c, x, y):
    poly(c, [(x - 2.2, y - 3.4), (x + 3.6, y), (x - 2.2, y + 3.4)])
    fs(c, P["green"], 0.8)


def _cross(c, x, y):
    c.move_to(x - 3, y - 3)
    c.line_to(x + 3, y + 3)
    c.move_to(x + 3, y - 3)
    c.line_to(x - 3, y + 3)
    stroke(c, 2.0, P["cherry"])


picture("button_resume.png")(lambda c, w, h: pill_button(c, w, h, hexcol("5eb65a"), "RESUME", _play))
picture("button_quit.png")(lambda c, w, h: pill_button(c, w, h, hexcol("d8463b"), "QUIT", _cross))


# The level as the game lays it out on its 480 x 320 screen (y up), for the
# how-to's small copy of it: each belt picture's centre, turn (degrees,
# clockwise) and mirroring, the girl at belt 1, and each belt's touch zone, a
# band 0.85 x 0.29 of the screen whose menu has its lower-left corner at
# ZONE_ORIGIN and turns by ZONE_TURN about the menu's centre (the screen's half
# size away), so the band's centre is that corner turned about that centre.
SCREEN_W, SCREEN_H = 480.0, 320.0
BELTS = (((37, 239), 8, False), ((440, 239), -8, True), ((35, 136), 8, False), ((445, 136), -8, True))
BELT_WIDTH = 0.47 * SCREEN_W
GIRL_BODY, GIRL_ARM = (217, 203), (167, 186)
GIRL_BODY_WIDTH, GIRL_ARM_WIDTH = 0.27 * SCREEN_W, 0.2 * SCREEN_W
ZONES = (((1, 189), 15), ((465, 312), -15), ((1, 97), 15), ((465, 220), -15))
ZONE_SIZE = (0.85 * SCREEN_W, 0.29 * SCREEN_H)


def zone_band(origin, turn):
    """(centre x, centre y, turn in degrees) of a belt's touch band on the screen."""
    a = math.radians(turn)
    vx, vy = -SCREEN_W / 2, -SCREEN_H / 2
    cx, cy = origin[0] + SCREEN_W / 2, origin[1] + SCREEN_H / 2
    return cx + vx * math.cos(a) + vy * math.sin(a), cy - vx * math.sin(a) + vy * math.cos(a), turn


def level_copy(c, x0, y0, s):
    """The level drawn S picture units to a screen unit with its top-left at
    (X0, Y0): backdrop, the four belts, the girl at belt 1 and, over them, the
    four bands that answer taps (nothing else on the screen does)."""
    def at(p):
        return x0 + p[0] * s, y0 + (SCREEN_H - p[1]) * s
    c.save()
    c.rectangle(x0, y0, SCREEN_W * s, SCREEN_H * s)
    c.clip()
    c.save()
    c.translate(x0 - 24 * s, y0 - 71 * s)
    c.scale(1.1 * s, 1.1 * s)
    backdrop(c, 480, 420)
    c.restore()
    for centre, turn, mirrored in BELTS:
        k = BELT_WIDTH / 94.0 * s
        c.save()
        c.translate(*at(centre))
        c.rotate(math.radians(turn))
        c.scale(-k if mirrored else k, k)
        c.translate(-47, -36)
        belt(c, 94, 72, 1)
        c.restore()
    for (centre, width, w, h, draw_fn) in ((GIRL_BODY, GIRL_BODY_WIDTH, 64, 54, lambda: girl_body(c, False)),
                                           (GIRL_ARM, GIRL_ARM_WIDTH, 40, 26, lambda: girl_arm(c, 40, 26))):
        k = width / float(w) * s
        c.save()
        c.translate(*at(centre))
        c.scale(k, k)
        c.translate(-w / 2.0, -h / 2.0)
        draw_fn()
        c.restore()
    zw, zh = ZONE_SIZE
    for origin, turn in ZONES:
        bx, by, t = zone_band(origin, turn)
        c.save()
        c.translate(*at((bx, by)))
        c.rotate(math.radians(t))
        c.rectangle(-zw / 2 * s, -zh / 2 * s, zw * s, zh * s)
        setc(c, alpha(P["orange"], 0.32))
        c.fill_preserve()
        c.set_dash([3.0, 2.0])
        stroke(c, 1.2, P["cherry"])
        c.restore()
    c.restore()
    c.rectangle(x0, y0, SCREEN_W * s, SCREEN_H * s)
    stroke(c, 1.4)


@picture("coffeecatch_howto.png")
def howto(c, w, h):
    from .art_screens import hand
    panel(c, w, h, hexcol("fffaf0"), hexcol("f6e6cc"), 2.0)
    text(c, "Sprinklefall!", 96, 22, 20, P["cherry"], P["ink"], 2.6)
    # the level in small, its four tap bands shaded, a finger on belt 2's
    s = 0.335
    level_copy(c, 16, 38, s)
    hand(c, 16 + 410 * s, 38 + (SCREEN_H - 268) * s, 0.62, -0.35)
    lines = [("Tap a shaded band", "to jump to its belt."),
             ("Catch every cupcake!", "A miss costs one of 3 lives."),
             ("20 catches in a row", "win a life; a miss starts over.")]
    for i, (a, b) in enumerate(lines):
        y = 30 + i * 40
        circle(c, 194, y + 6, 9)
        fs(c, [P["orange"], P["berry"], P["green"]][i], 1.3)
        text(c, str(i + 1), 194, y + 6.5, 12, P["white"])
        text(c, a, 210, y, 13, P["ink"], align="left", maxw=w - 218)
        text(c, b, 210, y + 14, 11.5, P["cocoa"], align="left", maxw=w - 218)


# ---------------------------------------------------------------- digit atlas

def _cells(info, tier, scale):
    """Cell size in pixels; "cell_units" says whether the atlas reader takes
    the cell size in design units (times the content scale) or in pixels."""
    cw, ch = info["cells"][tier]
    if info.get("cell_units", "design") == "pixels":
        return float(cw), float(ch)
    return cw * scale, ch * scale


# Where the level shows the digits: ten cells fill DIGITS_WIDTH screen units, and
# the letters of their captions ("CUPCAKES:", "COMBO:") stand CAPTION_BASELINE
# units above the digit labels' lower edge, as the level draws them; the glyphs
# stand on that line too.
DIGITS_WIDTH = 0.39 * 480
CAPTION_BASELINE = 2.0


@atlas("numbers9.png")
def digits(c, info, tier, scale):
    """Ten digits side by side. Cell sizes are design units times the content
    scale: 10 x 11 on the small and medium tiers and 5 x 7 on the large one,
    which is the same cell width in pixels as the medium tier's 10 x 11, so the
    large glyphs are drawn at the medium size. Every glyph stands on one
    baseline, placed so that at the level's scale of the cells it meets the
    captions' baseline. C draws in the tier's own pixels."""
    cw, ch = _cells(info, tier, scale)
    glyph_h = min(ch, 11 * 2.1333333) if tier != "small" else ch
    cell_units = info["cells"][tier][0]
    baseline = ch - CAPTION_BASELINE * 10 * cell_units / DIGITS_WIDTH * scale
    outline = glyph_h * 0.12 if tier != "small" else 0.0
    size = glyph_h * 1.22
    _font(c, size, True, FONT)
    top = baseline + min(c.text_extents(d).y_bearing for d in info["chars"]) - outline / 2
    if top < 0:  # the tallest digit and its outline stay inside the cell
        size *= (baseline - outline / 2) / (baseline - top - outline / 2)
    for i, ch_ in enumerate(info["chars"]):
        x0 = i * cw
        c.save()
        c.rectangle(x0 + 1, 0, cw - 2, ch)
        c.clip()
        _font(c, size, True, FONT)
        ext = c.text_extents(ch_)
        c.move_to(x0 + (cw - ext.width) / 2.0 - ext.x_bearing, baseline)
        c.text_path(ch_)
        if outline:
            setc(c, P["white"])
            c.set_line_width(outline)
            c.set_line_join(cairo.LINE_JOIN_ROUND)
            c.stroke_preserve()
        setc(c, P["ink"])
        c.fill()
        c.restore()
