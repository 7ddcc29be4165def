"""The ten cafe customers (sheet Characters.plist), four moods each.

All face left (the game mirrors them when they walk in from the left) and
share one 48 x 68 canvas; the counter hides roughly the bottom fifth, so faces
and the upper body carry each character. Moods must read at a glance
and climb in step with the patience points: tired is the first of them, the
customer who has just arrived and waits calmly (open eyes, a soft smile), wait
is getting impatient, mad is about to walk off, and happy is served.
"""
import math

from .draw import (P, alpha, circle, darker, ellipse, fill, fs, hexcol, lighter, poly, rrect, setc,
                   shine, smooth, star, stroke, tube, vgrad)
from .registry import frame

LW = 1.3
HX, HY, HRX, HRY = 23.0, 25.0, 12.2, 13.2   # head centre and radii
SKIN = {
    "fair": hexcol("ffd9bf"), "light": hexcol("f7c7a1"), "tan": hexcol("dea173"),
    "brown": hexcol("b47448"), "deep": hexcol("7d4a2b"),
}


def body(c, shirt, style="tee", accent=None, skin=None):
    accent = accent or P["white"]
    # neck
    rrect(c, HX - 3.5, HY + 9, 7, 7, 2)
    fs(c, darker(skin, 0.08), LW)
    # torso: round shoulders, wider than the head
    smooth(c, [(3.5, 68), (4.5, 50), (9, 41.5), (18, 38.5), (28, 38.5), (37, 41.5), (41.5, 50), (42.5, 68)],
           close=True, tension=0.5)
    c.set_source(vgrad(38, 68, [(0, lighter(shirt, 0.12)), (1, darker(shirt, 0.12))]))
    c.fill_preserve()
    stroke(c, LW)
    if style == "tee":
        c.move_to(17.5, 39.2)
        c.curve_to(19.5, 44, 26.5, 44, 28.5, 39.2)
        stroke(c, LW * 0.9)
    elif style == "hoodie":
        c.move_to(13, 40.5)
        c.curve_to(16, 47, 30, 47, 33, 40.5)
        stroke(c, LW * 0.9)
        for x in (19.5, 26.5):
            c.move_to(x, 45)
            c.line_to(x - 0.5, 53)
            stroke(c, 0.9, accent)
            circle(c, x - 0.5, 53.5, 0.9)
            fill(c, accent)
        rrect(c, 15, 56, 16, 8, 2.5)
        stroke(c, 0.9, darker(shirt, 0.3))
    elif style == "collar":
        poly(c, [(17, 38.8), (23, 45), (20, 47), (15.5, 41)])
        fs(c, accent, LW * 0.8)
        poly(c, [(29, 38.8), (23, 45), (26, 47), (30.5, 41)])
        fs(c, accent, LW * 0.8)
    elif style == "jacket":
        poly(c, [(17, 39), (23, 52), (29, 39), (27, 39), (23, 47), (19, 39)])
        fs(c, accent, LW * 0.7)
        c.move_to(16.5, 39)
        c.line_to(21.5, 56)
        c.move_to(29.5, 39)
        c.line_to(24.5, 56)
        stroke(c, LW * 0.9)
        c.move_to(23, 52)
        c.line_to(23, 68)
        stroke(c, 0.9, lighter(shirt, 0.35))
    elif style == "stripes":
        c.save()
        smooth(c, [(3.5, 68), (4.5, 50), (9, 41.5), (18, 38.5), (28, 38.5), (37, 41.5), (41.5, 50), (42.5, 68)],
               close=True, tension=0.5)
        c.clip()
        for y in range(43, 68, 5):
            c.rectangle(0, y, 48, 2.2)
            fill(c, accent)
        c.restore()
        c.move_to(17.5, 39.2)
        c.curve_to(19.5, 43.5, 26.5, 43.5, 28.5, 39.2)
        stroke(c, LW * 0.9)
    shine(c, 11, 46, 3, 2, 0.25)


def head(c, skin, mood):
    tone = skin
    if mood == "mad":
        tone = (min(1, skin[0] + 0.02), skin[1] * 0.78, skin[2] * 0.72, 1)
    # ear on the far (right) side: the face looks left
    ellipse(c, HX + HRX - 0.5, HY + 1.5, 2.8, 3.6)
    fs(c, darker(tone, 0.05), LW)
    # head with the chin pulled towards the left
    smooth(c, [(HX - HRX, HY - 1), (HX - HRX + 2.2, HY - HRY + 2.5), (HX, HY - HRY), (HX + HRX - 2, HY - HRY + 2.8),
               (HX + HRX, HY + 1), (HX + HRX - 3.5, HY + HRY - 2.5), (HX - 3, HY + HRY), (HX - HRX + 1, HY + HRY - 5)],
           close=True, tension=0.55)
    setc(c, tone)
    c.fill_preserve()
    stroke(c, LW)
    # nose, poking out to the left
    c.move_to(HX - 7.6, HY + 0.8)
    c.curve_to(HX - 10.8, HY + 3.0, HX - 10.4, HY + 5.0, HX - 7.4, HY + 5.0)
    stroke(c, LW * 0.85)


EYES = ((HX - 9.2 + 4.0, HY), (HX + 2.8, HY))   # near eye at x ~17.8, far eye ~25.8


def eyes(c, mood, look=(-0.8, 0.0)):
    for i, (ex, ey) in enumerate(EYES):
        rx = 2.3 if i == 0 else 2.1
        if mood == "happy":
            c.move_to(ex - rx, ey + 0.8)
            c.curve_to(ex - rx * 0.6, ey - 2.4, ex + rx * 0.6, ey - 2.4, ex + rx, ey + 0.8)
            stroke(c, LW * 1.15)
            continue
        ellipse(c, ex, ey, rx, 2.9)
        fs(c, P["white"], LW * 0.8)
        px, py = ex + look[0], ey + look[1]
        if mood == "wait":
            px, py = ex - 1.0, ey - 0.9
        if mood == "mad":
            px, py = ex - 0.3, ey + 0.4
        circle(c, px, py, 1.35)
        fill(c, P["ink"])
        circle(c, px - 0.45, py - 0.55, 0.45)
        fill(c, P["white"])


def brows(c, mood, col):
    (e1x, e1y), (e2x, e2y) = EYES
    if mood == "mad":
        segs = (((e1x - 2.8, e1y - 5.6), (e1x + 2.4, e1y - 3.3)), ((e2x - 2.0, e2y - 3.3), (e2x + 2.6, e2y - 5.6)))
        w = 1.9
    elif mood == "wait":
        segs = (((e1x - 2.4, e1y - 4.6), (e1x + 2.2, e1y - 5.6)), ((e2x - 2.0, e2y - 5.8), (e2x + 2.4, e2y - 4.2)))
        w = 1.4
    elif mood == "tired":
        # relaxed, softly arched
        segs = (((e1x - 2.4, e1y - 4.9), (e1x + 2.2, e1y - 5.3)), ((e2x - 2.0, e2y - 5.3), (e2x + 2.4, e2y - 4.9)))
        w = 1.2
    else:
        segs = (((e1x - 2.4, e1y - 5.2), (e1x + 2.2, e1y - 5.9)), ((e2x - 2.0, e2y - 5.9), (e2x + 2.4, e2y - 5.2)))
        w = 1.3
    for (a, b) in segs:
        c.move_to(*a)
        c.line_to(*b)
        stroke(c, w, col)


def mouth(c, mood):
    mx, my = HX - 4.5, HY + 8.0
    if mood == "happy":
        c.move_to(mx - 4.2, my - 1.2)
        c.curve_to(mx - 3, my + 4.6, mx + 3.6, my + 4.6, mx + 4.4, my - 1.4)
        c.close_path()
        fs(c, hexcol("8c2f2f"), LW)
        c.save()
        c.move_to(mx - 4.2, my - 1.2)
        c.curve_to(mx - 3, my + 4.6, mx + 3.6, my + 4.6, mx + 4.4, my - 1.4)
        c.close_path()
        c.clip()
        ellipse(c, mx + 0.3, my + 3.2, 2.4, 1.5)
        fill(c, hexcol("f27d8e"))
        c.rectangle(mx - 4, my - 2, 8.5, 1.4)
        fill(c, P["white"])
        c.restore()
        for (bx, by) in ((HX - 10.2, HY + 5.2), (HX + 6.5, HY + 5.0)):
            ellipse(c, bx, by, 2.2, 1.3)
            fill(c, alpha(hexcol("ff6f7d"), 0.55))
    elif mood == "mad":
        rrect(c, mx - 3.4, my - 0.6, 7.0, 3.4, 1.2)
        fs(c, P["white"], LW)
        c.move_to(mx - 3.2, my + 1.1)
        c.line_to(mx + 3.4, my + 1.1)
        stroke(c, 0.6)
        for x in (-1.2, 1.2):
            c.move_to(mx + x, my - 0.5)
            c.line_to(mx + x, my + 2.7)
            stroke(c, 0.5)
    elif mood == "wait":
        c.move_to(mx - 3.0, my + 1.0)
        c.curve_to(mx - 1.5, my, mx + 0.5, my + 1.8, mx + 2.8, my + 0.4)
        stroke(c, LW)
    else:  # tired, the calm first mood: a small closed smile
        c.move_to(mx - 2.8, my + 0.2)
        c.curve_to(mx - 1.5, my + 2.0, mx + 1.5, my + 2.0, mx + 2.8, my + 0.2)
        stroke(c, LW)


def extras(c, mood):
    if mood == "wait":
        drop_x, drop_y = HX + 11.2, HY - 8.5
        c.move_to(drop_x, drop_y - 3.4)
        c.curve_to(drop_x + 2.4, drop_y, drop_x + 2.2, drop_y + 2.6, drop_x, drop_y + 2.6)
        c.curve_to(drop_x - 2.2, drop_y + 2.6, drop_x - 2.4, drop_y, drop_x, drop_y - 3.4)
        fs(c, hexcol("8fd0f5"), 0.9)
        shine(c, drop_x - 0.6, drop_y + 0.6, 0.5, 0.9, 0.9)
    elif mood == "mad":
        # the cartoon anger mark, popping beside the head
        cx, cy = HX + 12.5, HY - 10.5
        for a in range(4):
            c.save()
            c.translate(cx, cy)
            c.rotate(a * math.pi / 2 + math.pi / 4)
            c.move_to(1.0, -1.0)
            c.curve_to(1.6, -2.2, 3.2, -2.2, 3.6, -1.0)
            c.set_line_width(2.8)
            setc(c, P["white"])
            c.set_line_cap(1)
            c.stroke_preserve()
            c.set_line_width(1.5)
            setc(c, hexcol("e0262a"))
            c.stroke()
            c.restore()
    elif mood == "happy":
        for (x, y, r) in ((40, 12, 3.0), (6, 9, 2.2), (43, 24, 1.8)):
            star(c, x, y, r, r * 0.4, 4, 0)
            fs(c, P["butter"], 0.7)


# ---------------------------------------------------------------- hair and hats

def hair_back(c, style, col):
    if style == "bob":
        smooth(c, [(HX - 13.5, HY + 6), (HX - 14.5, HY - 8), (HX - 6, HY - 16), (HX + 8, HY - 15.5),
                   (HX + 14.5, HY - 6), (HX + 14.0, HY + 8), (HX + 8, HY + 9)], tension=0.5)
        fs(c, col, LW)
    elif style == "long":
        smooth(c, [(HX - 12.5, HY + 12), (HX - 14, HY - 6), (HX - 6, HY - 15.5), (HX + 8, HY - 15),
                   (HX + 15, HY - 4), (HX + 16, HY + 20), (HX + 9, HY + 24), (HX + 4, HY + 14)], tension=0.5)
        fs(c, col, LW)
    elif style == "twintails":
        for side in (-1, 1):
            x = HX + side * 13.5
            smooth(c, [(x - 2, HY - 8), (x + side * 5, HY - 6), (x + side * 7, HY + 8), (x + side * 4, HY + 20),
                       (x + side * 1, HY + 14), (x - side * 1, HY)], tension=0.5)
            fs(c, col, LW)
            circle(c, x, HY - 7.5, 2.4)
            fs(c, P["butter"], LW * 0.8)
    elif style == "ponytail":
        smooth(c, [(HX + 10, HY - 10), (HX + 19, HY - 9), (HX + 22, HY + 4), (HX + 19, HY + 16),
                   (HX + 16, HY + 8), (HX + 13, HY - 2)], tension=0.5)
        fs(c, col, LW)
        rrect(c, HX + 10.5, HY - 12, 4.5, 4.5, 1.5)
        fs(c, P["mint"], LW * 0.8)
    elif style == "afro":
        for (x, y, r) in ((HX - 10, HY - 9, 7), (HX - 3, HY - 14, 8), (HX + 6, HY - 14, 8), (HX + 12, HY - 7, 7),
                          (HX + 13, HY + 2, 5.5), (HX - 12, HY - 1, 5.0)):
            circle(c, x, y, r)
        fs(c, col, LW)
    elif style == "braid":
        for i, y in enumerate(range(int(HY + 4), int(HY + 30), 5)):
            ellipse(c, HX + 13.5 + (1 if i % 2 else -0.5), y, 3.0, 3.2)
            fs(c, col, LW * 0.8)
    elif style == "bun":
        circle(c, HX + 3, HY - 16, 5.0)
        fs(c, col, LW)


def hair_front(c, style, col):
    if style == "short":
        smooth(c, [(HX - 12.4, HY - 2), (HX - 12, HY - 10), (HX - 4, HY - 15.0), (HX + 7, HY - 14.5),
                   (HX + 12.6, HY - 6), (HX + 12.3, HY + 0.5), (HX + 9.5, HY - 5.5), (HX + 2, HY - 8.5),
                   (HX - 7, HY - 8.0)], tension=0.5)
        fs(c, col, LW)
    elif style == "spiky":
        pts = [(HX - 12.5, HY - 1), (HX - 15, HY - 9), (HX - 10, HY - 11), (HX - 11, HY - 18), (HX - 4, HY - 14),
               (HX - 1, HY - 21), (HX + 3, HY - 14.5), (HX + 9, HY - 19), (HX + 9.5, HY - 12), (HX + 15.5, HY - 11),
               (HX + 12.6, HY - 4), (HX + 12.4, HY + 1), (HX + 6, HY - 7), (HX - 2, HY - 8), (HX - 8, HY - 6.5)]
        poly(c, pts)
        fs(c, col, LW)
    elif style == "bob":
        smooth(c, [(HX - 13.0, HY - 1), (HX - 12.5, HY - 10), (HX - 4, HY - 15.2), (HX + 7, HY - 14.6),
                   (HX + 13, HY - 6), (HX + 12.8, HY + 2), (HX + 8.5, HY - 7.5), (HX - 11.5, HY - 6.5)], tension=0.45)
        fs(c, col, LW)
    elif style in ("long", "ponytail", "bun", "braid"):
        smooth(c, [(HX - 12.6, HY + 1), (HX - 12.2, HY - 9), (HX - 4, HY - 14.6), (HX + 7, HY - 14.2),
                   (HX + 12.8, HY - 5), (HX + 12.6, HY + 4), (HX + 10, HY - 4.5), (HX + 1, HY - 9.5),
                   (HX - 4.5, HY - 6.0), (HX - 9.5, HY - 7.5)], tension=0.5)
        fs(c, col, LW)
    elif style == "twintails":
        smooth(c, [(HX - 12.6, HY + 0), (HX - 12.2, HY - 9), (HX - 4, HY - 14.6), (HX + 7, HY - 14.2),
                   (HX + 12.8, HY - 5), (HX + 12.6, HY + 2), (HX + 8, HY - 7), (HX + 3, HY - 5.5),
                   (HX - 1, HY - 8), (HX - 6, HY - 5.6), (HX - 10, HY - 7)], tension=0.5)
        fs(c, col, LW)
    elif style == "quiff":
        smooth(c, [(HX - 12.4, HY - 2), (HX - 12, HY - 10), (HX - 10, HY - 19), (HX - 2, HY - 21), (HX + 6, HY - 17),
                   (HX + 12.6, HY - 7), (HX + 12.3, HY + 0.5), (HX + 9, HY - 6), (HX + 1, HY - 9.5),
                   (HX - 7, HY - 8.5)], tension=0.5)
        fs(c, col, LW)
        c.move_to(HX - 8, HY - 17)
        c.curve_to(HX - 4, HY - 19, HX + 1, HY - 17, HX + 4, HY - 14)
        stroke(c, 0.9, lighter(col, 0.4))
    elif style == "bald":
        for side in (-1, 1):
            x = HX + side * 11.3
            smooth(c, [(x - 1.6, HY - 4), (x + side * 2.3, HY - 6), (x + side * 2.5, HY + 2), (x, HY + 3)])
            fs(c, col, LW * 0.9)
        shine(c, HX - 3, HY - 10, 4, 1.8, 0.55)


def hat(c, kind, col):
    if kind == "cap":
        smooth(c, [(HX - 12.8, HY - 5.5), (HX - 11, HY - 13), (HX, HY - 16.5), (HX + 10, HY - 13.5),
                   (HX + 13, HY - 5.5)], tension=0.5)
        fs(c, col, LW)
        # brim pointing left, where the face looks
        smooth(c, [(HX - 11, HY - 7.2), (HX - 21, HY - 6.5), (HX - 21.5, HY - 4.4), (HX - 10.5, HY - 4.4)], tension=0.4)
        fs(c, darker(col, 0.15), LW)
        circle(c, HX, HY - 16.2, 1.2)
        fs(c, darker(col, 0.2), LW * 0.7)
        shine(c, HX - 3, HY - 12, 3.5, 1.4, 0.35)
    elif kind == "beanie":
        smooth(c, [(HX - 13, HY - 4.5), (HX - 12, HY - 14), (HX, HY - 18.5), (HX + 12, HY - 14),
                   (HX + 13.2, HY - 4.5)], tension=0.5)
        fs(c, col, LW)
        rrect(c, HX - 13.6, HY - 7.8, 27.2, 4.6, 2)
        fs(c, darker(col, 0.15), LW)
        for x in range(-11, 13, 3):
            c.move_to(HX + x, HY - 7.2)
            c.line_to(HX + x, HY - 3.8)
            stroke(c, 0.6, darker(col, 0.35))
        circle(c, HX, HY - 19.5, 3.0)
        fs(c, P["white"], LW)


def accessory(c, kind, col):
    (e1x, e1y), (e2x, e2y) = EYES
    if kind == "glasses":
        for (ex, ey) in EYES:
            circle(c, ex, ey, 3.7)
            stroke(c, 1.1, col)
        c.move_to(e1x + 3.7, e1y)
        c.line_to(e2x - 3.7, e2y)
        c.move_to(e2x + 3.7, e2y - 0.5)
        c.line_to(HX + HRX - 1.5, HY - 1.5)
        stroke(c, 1.0, col)
    elif kind == "mustache":
        mx, my = HX - 6.5, HY + 6.4
        smooth(c, [(mx - 5.5, my + 1.5), (mx - 3, my - 1.5), (mx, my - 0.5), (mx + 3, my - 1.5),
                   (mx + 5.5, my + 1.5), (mx + 2, my + 0.7), (mx, my + 1.4), (mx - 2, my + 0.7)], tension=0.5)
        fs(c, col, LW * 0.8)
    elif kind == "beard":
        c.save()
        smooth(c, [(HX - 12, HY + 2), (HX - 8, HY + 13.5), (HX - 2, HY + 14), (HX + 8, HY + 10), (HX + 11.5, HY + 3),
                   (HX + 9, HY + 5), (HX - 1, HY + 8.5), (HX - 9, HY + 5)], tension=0.5)
        fs(c, alpha(col, 0.95), LW * 0.9)
        c.restore()
    elif kind == "headphones":
        c.move_to(HX - 12.5, HY - 2)
        c.curve_to(HX - 13, HY - 22, HX + 14, HY - 22, HX + 13, HY - 1)
        tube(c, 3.4, 1.8, col)
        rrect(c, HX + 10.2, HY - 4, 5.8, 8.5, 2.4)
        fs(c, col, LW)
    elif kind == "earrings":
        circle(c, HX + 11.3, HY + 7.2, 1.8)
        stroke(c, 1.0, P["gold"])
    elif kind == "bowtie":
        poly(c, [(HX, HY + 15.5), (HX - 5.5, HY + 12.6), (HX - 5.5, HY + 18.6)])
        fs(c, col, LW * 0.8)
        poly(c, [(HX, HY + 15.5), (HX + 5.5, HY + 12.6), (HX + 5.5, HY + 18.6)])
        fs(c, col, LW * 0.8)
        circle(c, HX, HY + 15.5, 1.5)
        fs(c, darker(col, 0.2), LW * 0.7)
    elif kind == "freckles":
        for (x, y) in ((-10.5, 4), (-8.5, 5.2), (-9.5, 3.0), (4.5, 4.2), (6.5, 5.0), (5.5, 2.8)):
            circle(c, HX + x, HY + y, 0.45)
            fill(c, hexcol("c06a3e"))
    elif kind == "shades":
        # sunglasses pushed up on the hair, so the eyes still show the mood
        for (ex, ey) in EYES:
            rrect(c, ex - 3.6, HY - 13.2, 7.2, 3.8, 1.6)
            fs(c, hexcol("222831"), LW * 0.8)
        c.move_to(e1x + 3.6, HY - 11.6)
        c.line_to(e2x - 3.6, HY - 11.6)
        stroke(c, 0.9)
    elif kind == "scarf":
        smooth(c, [(HX - 9, HY + 13), (HX + 9.5, HY + 12.5), (HX + 11, HY + 17), (HX - 10, HY + 18)], tension=0.3)
        fs(c, col, LW)
        rrect(c, HX + 3.5, HY + 15, 5, 12, 1.6)
        fs(c, col, LW)
        for y in (HY + 20, HY + 24):
            c.move_to(HX + 3.7, y)
            c.line_to(HX + 8.3, y)
            stroke(c, 0.8, P["white"])
    elif kind == "star":
        star(c, 23, 53, 4.4, 2.0)
        fs(c, P["butter"], LW * 0.8)


# name: skin, hair style, hair colour, shirt colour, shirt style, accent, hat, accessories
CUSTOMERS = {
    "bry": ("light", "short", hexcol("6b4226"), hexcol("4f8fd6"), "tee", None, ("cap", hexcol("d8463b")), (("beard", hexcol("6b4226")),)),
    "gus": ("fair", "bald", hexcol("c9c4bd"), hexcol("7a9a5a"), "collar", hexcol("f4efe4"), None,
            (("mustache", hexcol("d9d4cc")), ("glasses", hexcol("3b2417")))),
    "jak": ("tan", "spiky", hexcol("f08a2c"), hexcol("3fa86a"), "hoodie", hexcol("fff4df"), None, ()),
    "kim": ("light", "bob", hexcol("2a2230"), hexcol("9a6ad0"), "tee", None, None, (("headphones", hexcol("ffcf3f")),)),
    "lin": ("fair", "bun", hexcol("3a2418"), hexcol("3aa39c"), "collar", hexcol("fff4df"), None, (("earrings", None),)),
    "lou": ("deep", "afro", hexcol("22170f"), hexcol("e3a83a"), "tee", None, None, (("bowtie", hexcol("d8463b")),)),
    "pet": ("fair", "ponytail", hexcol("d4582b"), hexcol("2f4e7a"), "stripes", hexcol("fff4df"), None, (("freckles", None),)),
    "rin": ("light", "twintails", hexcol("f58bb4"), hexcol("fff4df"), "tee", None, None, (("star", None),)),
    "rob": ("brown", "quiff", hexcol("f2c14e"), hexcol("2b2b33"), "jacket", hexcol("e7e3da"), None, (("shades", None),)),
    "vik": ("fair", "braid", hexcol("f5d36b"), hexcol("e2557b"), "tee", None, ("beanie", hexcol("4b86c9")),
            (("scarf", hexcol("5eb65a")),)),
}
MOODS = ("tired", "wait", "mad", "happy")


def customer(c, name, mood):
    skin_n, hair, hcol, shirt, style, accent, hat_k, acc = CUSTOMERS[name]
    skin = SKIN[skin_n]
    accs = dict(acc)
    hair_back(c, hair, hcol)
    body(c, shirt, style, accent, skin)
    for k in ("bowtie", "scarf", "star"):
        if k in accs:
            accessory(c, k, accs[k])
    head(c, skin, mood)
    if "freckles" in accs:
        accessory(c, "freckles", None)
    if "beard" in accs:
        accessory(c, "beard", accs["beard"])
    eyes(c, mood)
    browcol = darker(hcol, 0.25) if hair != "bald" else hexcol("9a938a")
    mouth(c, mood)
    if "mustache" in accs:
        accessory(c, "mustache", accs["mustache"])
    hair_front(c, hair, hcol)
    brows(c, mood, browcol)
    if hat_k:
        hat(c, *hat_k)
    for k in ("glasses", "headphones", "earrings", "shades"):
        if k in accs:
            accessory(c, k, accs[k])
    extras(c, mood)


def _drawer(name, mood):
    def d(c, w, h):
        customer(c, name, mood)
    return d


for _n in CUSTOMERS:
    for _m in MOODS:
        frame("rt_%s_%s.png" % (_n, _m))(_drawer(_n, _m))


def customer_at(c, name, mood, x, y, s, mirror=False):
    """A customer centred at (x, y), scaled by s: for how-to pictures."""
    c.save()
    c.translate(x, y)
    c.scale(-s if mirror else s, s)
    c.translate(-24, -34)
    customer(c, name, mood)
    c.restore()
