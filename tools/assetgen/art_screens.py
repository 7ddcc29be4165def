"""Title, splash, menus, buttons, chalkboard, terms card, how-to pages,
level-up banners and the game-over picture."""
import math

from . import art_coffee as coffee
from . import art_people as people
from .draw import (P, band, extent, fill_extent, spread, alpha, circle, cloud, darker, drop, ellipse, fill, fs, ground, heart, hexcol,
                   hgrad, lighter, panel, poly, rgrad, rrect, setc, shine, smooth, star,
                   striped_backdrop, stroke, text, tube, vgrad, wrap)
from .registry import picture

LW = 1.6


# ---------------------------------------------------------------- logo

def logo(c, x, y, size, sub=True):
    """The game's name in fat cartoon letters with a steaming cup for the 'a'-side flourish."""
    text(c, "Brewhaven", x + 3, y + 3, size, alpha(hexcol("3b2417"), 0.35))
    text(c, "Brewhaven", x, y, size, hexcol("fff4df"), P["ink"], size * 0.16)
    c.save()
    c.rectangle(x - size * 3, y - size, size * 6, size * 0.55)
    c.clip()
    text(c, "Brewhaven", x, y, size, hexcol("ffe2a8"))
    c.restore()
    if sub:
        w = size * 2.7
        rrect(c, x - w / 2, y + size * 0.55, w, size * 0.42, size * 0.2)
        fs(c, P["cherry"], size * 0.06)
        text(c, "CAFE  &  CUPCAKES", x, y + size * 0.76, size * 0.24, P["white"])


def steam(c, x, y, h, lw):
    for k, dx in enumerate((-5, 0, 5)):
        c.move_to(x + dx, y)
        c.curve_to(x + dx - 4, y - h * 0.3, x + dx + 4, y - h * 0.6, x + dx, y - h * (0.9 + 0.1 * (k % 2)))
        stroke(c, lw, alpha(P["white"], 0.85))


def mug(c, x, y, s, col=None):
    col = col or P["cherry"]
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    c.arc(13, 2, 6, -math.pi / 2, math.pi / 2)
    tube(c, 4.2, 2.2, col)
    rrect(c, -13, -10, 26, 22, 5)
    fs(c, col, 1.4 / s * s)
    ellipse(c, 0, -10, 13, 3)
    fs(c, hexcol("6b3a1e"), 1.2)
    ellipse(c, 0, -9.6, 10, 1.9)
    fill(c, hexcol("c98d58"))
    heart(c, -3, 2, 3.2)
    fill(c, P["white"])
    shine(c, -8, -2, 1.6, 5, 0.4)
    c.restore()


# ---------------------------------------------------------------- title and menu backdrop

def sunburst(c, cx, cy, r, col1, col2, n=18):
    for i in range(n):
        a0 = i * 2 * math.pi / n
        a1 = a0 + math.pi / n
        c.move_to(cx, cy)
        c.arc(cx, cy, r, a0, a1)
        c.close_path()
        fill(c, col1 if i % 2 == 0 else col2)


def storefront(c, x, y, w, h):
    """A little cafe facade: awning, window with cakes, door."""
    rrect(c, x, y, w, h, 6)
    fs(c, hexcol("f6e3c4"), LW)
    rrect(c, x - 6, y - 22, w + 12, 24, 6)
    fs(c, P["cherry"], LW)
    n = 9
    for i in range(n):
        sx = x - 6 + i * (w + 12) / n
        sw = (w + 12) / n
        c.move_to(sx, y + 2)
        c.line_to(sx + sw, y + 2)
        c.arc(sx + sw / 2, y + 2, sw / 2, 0, math.pi)
        fs(c, P["cherry"] if i % 2 == 0 else P["white"], 1.2)
    text(c, "BREWHAVEN", x + w / 2, y - 10, 12, P["white"])
    rrect(c, x + 12, y + 22, w * 0.52, h * 0.48, 4)
    fs(c, hexcol("bfe6f5"), LW)
    for i, col in enumerate((P["pink"], hexcol("8ec9f2"), P["butter"])):
        coffee.cupcake(c, x + 28 + i * 22, y + 22 + h * 0.36, 0.62, frost=col, lw=1.0)
    rrect(c, x + w * 0.7, y + 26, w * 0.22, h - 26, 4)
    fs(c, P["wood"], LW)
    circle(c, x + w * 0.74, y + h * 0.62, 2)
    fill(c, P["gold"])


@picture("brewhaven_title.png")
def title(c, w, h):
    fill_extent(c, w, h)
    c.set_source(vgrad(0, h, [(0, hexcol("ffcf8a")), (1, hexcol("f29a5a"))]))
    c.fill()
    sunburst(c, 240, 120, 420, alpha(P["white"], 0.14), alpha(P["white"], 0.0), 24)
    for (x, y, s) in ((60, 40, 26), (420, 56, 22), (330, 24, 16)):
        cloud(c, x, y, s * 2, s * 0.7)
        fill(c, (1, 1, 1, 0.8))
    # ground
    ground(c, (250, 236, 244, 232), 320, hexcol("8fcf6a"), hexcol("5eaa4a"), LW)
    storefront(c, 330, 182, 128, 76)
    # giant cup on the left with steam
    c.save()
    mug(c, 96, 214, 2.4, P["teal"])
    c.restore()
    steam(c, 96, 178, 40, 3.5)
    for (x, col) in ((196, P["pink"]), (236, hexcol("8ec9f2"))):
        coffee.cupcake(c, x, 262, 1.1, frost=col, lw=1.4)
    logo(c, 240, 84, 64)
    text(c, "tap, brew, serve!", 240, 284, 15, P["white"], P["ink"], 2.2)


@picture("bh_menu_bg.png")
def menu_bg(c, w, h):
    striped_backdrop(c, w, h, hexcol("f8e2c0"), hexcol("efc89a"), 32, alpha(hexcol("ffffff"), 0.18))
    sunburst(c, 240, 170, 360, alpha(hexcol("ffffff"), 0.18), alpha(hexcol("ffffff"), 0.0), 20)
    # floor
    x0, _, x1, y1 = extent(w, h)
    band(c, w, 262, y1 - 262)
    c.set_source(vgrad(262, 320, [(0, hexcol("b9773f")), (1, hexcol("8b5329"))]))
    c.fill()
    c.move_to(x0, 262)
    c.line_to(x1, 262)
    stroke(c, LW)
    # left: a big espresso machine with cups; right: a cake stand
    rrect(c, 30, 150, 100, 112, 10)
    c.set_source(hgrad(30, 130, [(0, hexcol("e86a5c")), (0.4, hexcol("f08a7a")), (1, hexcol("c2483c"))]))
    c.fill_preserve()
    stroke(c, LW)
    rrect(c, 24, 140, 112, 16, 6)
    fs(c, P["steel"], LW)
    circle(c, 80, 186, 16)
    fs(c, P["cream"], LW)
    c.move_to(80, 186)
    c.line_to(88, 178)
    stroke(c, 2.0)
    rrect(c, 50, 212, 60, 10, 3)
    fs(c, P["steel"], LW)
    for x in (64, 96):
        rrect(c, x - 4, 222, 8, 8, 2)
        fs(c, P["steel_d"], 1.2)
    for x in (64, 96):
        rrect(c, x - 9, 236, 18, 16, 3)
        fs(c, P["white"], 1.4)
    steam(c, 64, 232, 16, 2.0)
    steam(c, 96, 232, 16, 2.0)
    # cake stand
    c.move_to(400, 262)
    c.line_to(400, 190)
    stroke(c, 3.0)
    for (yy, rw) in ((228, 62), (186, 46)):
        ellipse(c, 400, yy, rw, 7)
        fs(c, P["white"], LW)
    for i, col in enumerate((P["pink"], hexcol("8ec9f2"), P["butter"])):
        coffee.cupcake(c, 362 + i * 38, 212, 0.8, frost=col, lw=1.2)
    for i, col in enumerate((P["mint"], P["pink"])):
        coffee.cupcake(c, 384 + i * 32, 172, 0.7, frost=col, lw=1.2)
    # hanging sign with the name, top centre: below the top 25 units, which a 16:9 or
    # wider screen leaves out, and above the start button, which stands 61 units down at 3:2
    for x in (176, 304):
        c.move_to(x, -24)
        c.line_to(x, 29)
        stroke(c, 1.4)
    rrect(c, 156, 27, 168, 31, 10)
    fs(c, P["wood"], LW)
    rrect(c, 161, 31, 158, 23, 7)
    stroke(c, 1.0, alpha(P["cream"], 0.7))
    text(c, "Brewhaven", 240, 42.5, 22, hexcol("fff4df"), P["ink"], 3.0)
    # bunting across the top corners, on over the margins a wide screen shows
    for (x0, x1, flags) in ((-90, 140, 9), (340, 570, 9)):
        c.move_to(x0, 30)
        c.curve_to(x0 + 60, 44, x1 - 60, 44, x1, 30)
        stroke(c, 1.0)
        for k in range(flags):
            t = (k + 0.5) / flags
            px = x0 + (x1 - x0) * t
            py = 30 + 10.5 * 4 * t * (1 - t)
            poly(c, [(px - 7, py), (px + 7, py), (px, py + 13)])
            fs(c, [P["cherry"], P["butter"], P["teal"], P["pink"], P["mint"]][k % 5], 1.0)


# ---------------------------------------------------------------- buttons

BUTTONS = {
    "start": ("START", hexcol("f28c28"), "play"),
    "minigame": ("SPRINKLEFALL", hexcol("e2557b"), "cupcake"),
    "more": ("MORE GAMES", hexcol("3aa39c"), "grid"),
    "about": ("ABOUT", hexcol("6a8ad8"), "info"),
    "normal": ("NORMAL", hexcol("5eb65a"), "cup"),
    "suhard": ("SUPER HARD", hexcol("d8463b"), "flame"),
    "cont": ("CONTINUE", hexcol("9a6ad0"), "again"),
}


def btn_icon(c, kind, x, y, r):
    circle(c, x, y, r)
    fs(c, P["cream"], 1.4)
    if kind == "play":
        poly(c, [(x - r * 0.35, y - r * 0.5), (x + r * 0.55, y), (x - r * 0.35, y + r * 0.5)])
        fs(c, P["orange"], 1.1)
    elif kind == "cupcake":
        coffee.cupcake(c, x, y + r * 0.18, r * 0.055, frost=P["pink"], lw=0.9, cherry=True)
    elif kind == "grid":
        for i in range(2):
            for j in range(2):
                rrect(c, x - r * 0.55 + i * r * 0.6, y - r * 0.55 + j * r * 0.6, r * 0.5, r * 0.5, 1.2)
                fs(c, [P["teal"], P["butter"], P["pink"], P["blue"]][i * 2 + j], 0.9)
    elif kind == "info":
        text(c, "i", x, y + 0.5, r * 1.3, P["blue"], family="DejaVu Serif")
    elif kind == "cup":
        mug(c, x - 1.2, y + 1.2, r * 0.048, P["green"])
    elif kind == "flame":
        smooth(c, [(x, y - r * 0.75), (x + r * 0.55, y), (x + r * 0.4, y + r * 0.55), (x - r * 0.4, y + r * 0.55),
                   (x - r * 0.55, y), (x - r * 0.15, y - r * 0.2)], tension=0.5)
        fs(c, P["orange"], 1.1)
        smooth(c, [(x, y - r * 0.2), (x + r * 0.25, y + r * 0.2), (x, y + r * 0.45), (x - r * 0.25, y + r * 0.2)])
        fill(c, P["butter"])
    elif kind == "again":
        c.arc(x, y, r * 0.5, -2.6, 1.9)
        stroke(c, 2.2, P["purple"])
        poly(c, [(x - r * 0.62, y - r * 0.62), (x - r * 0.12, y - r * 0.45), (x - r * 0.55, y - r * 0.05)])
        fs(c, P["purple"], 0.8)


def pill(c, x, y, w, h, col, pressed=False):
    r = h / 2
    if not pressed:
        rrect(c, x, y + 3, w, h, r)
        fill(c, alpha(P["ink"], 0.35))
    rrect(c, x, y, w, h, r)
    c.set_source(vgrad(y, y + h, [(0, lighter(col, 0.25)), (0.55, col), (1, darker(col, 0.12))]))
    c.fill_preserve()
    stroke(c, LW)
    rrect(c, x + 5, y + 3, w - 10, h * 0.36, h * 0.18)
    fill(c, (1, 1, 1, 0.3 if not pressed else 0.15))


def menu_button(c, w, h, key):
    word, col, icon = BUTTONS[key]
    pill(c, 2, 2, w - 4, h - 8, col)
    btn_icon(c, icon, 20, 2 + (h - 8) / 2, 11)
    text(c, word, 70, 2 + (h - 8) / 2 + 0.5, 15, P["white"], P["ink"], 3.0, maxw=w - 48)


for _k in BUTTONS:
    picture("bh_menu_%s.png" % _k)((lambda k: (lambda c, w, h: menu_button(c, w, h, k)))(_k))


def back_button(c, w, h, pressed):
    dy = 2.5 if pressed else 0
    col = hexcol("c98a52") if not pressed else hexcol("a86e3c")
    pill(c, 2, 2 + dy, w - 4, h - 8, col, pressed)
    cy = 2 + dy + (h - 8) / 2
    circle(c, 17, cy, 9.5)
    fs(c, P["cream"], 1.4)
    poly(c, [(11.5, cy), (18, cy - 5.5), (18, cy - 2.2), (23, cy - 2.2), (23, cy + 2.2), (18, cy + 2.2), (18, cy + 5.5)])
    fs(c, P["cherry"], 1.0)
    text(c, "BACK", 55, cy + 0.5, 14, P["white"], P["ink"], 2.8)


picture("btn_back_up.png")(lambda c, w, h: back_button(c, w, h, False))
picture("btn_back_down.png")(lambda c, w, h: back_button(c, w, h, True))


# ---------------------------------------------------------------- chalkboard

# How far inside the picture's top and bottom the board's frame runs: the 16:9 screen
# shows the middle 270 of its 320.
BOARD_TOP = 25


@picture("rt_chalkboard_blank.png")
def chalkboard(c, w, h):
    # The board hangs on a panelled wall, framed inside the 270 units every screen
    # shape shows; the wall runs on over the margins.
    x0, y0, x1, y1 = extent(w, h)
    fill_extent(c, w, h)
    c.set_source(vgrad(y0, y1, [(0, hexcol("7a4a2a")), (1, hexcol("5a3218"))]))
    c.fill()
    for x in spread(0, 30, w):
        c.move_to(x, y0)
        c.line_to(x, y1)
        stroke(c, 1.0, alpha(hexcol("3b2417"), 0.35))
    top, bottom = BOARD_TOP, h - BOARD_TOP
    rrect(c, 0, top, w, bottom - top, 14)
    c.set_source(vgrad(top, bottom, [(0, hexcol("c98a52")), (1, hexcol("9b5c2e"))]))
    c.fill_preserve()
    stroke(c, 2.0)
    rrect(c, 13, top + 13, w - 26, bottom - top - 26, 6)
    c.set_source(rgrad(w / 2, h / 2, w * 0.6, [(0, hexcol("3a5a4c")), (1, hexcol("243d33"))]))
    c.fill_preserve()
    stroke(c, 2.0)
    # wood grain on the frame
    for y in (top + 5, top + 8.5):
        c.move_to(20, y)
        c.line_to(w - 20, y)
        stroke(c, 0.8, alpha(hexcol("7a4422"), 0.6))
    # chalk smudges and a few faint doodles in the corners
    for (x, y, rx, ry, a) in ((120, 80, 60, 14, 0.06), (360, 240, 70, 16, 0.05), (260, 150, 90, 22, 0.04),
                              (80, 250, 50, 12, 0.05)):
        ellipse(c, x, y, rx, ry)
        fill(c, (1, 1, 1, a))
    faint = alpha(P["white"], 0.32)
    c.save()
    c.translate(44, 48)
    c.rotate(-0.15)
    rrect(c, -10, -8, 20, 16, 4)
    stroke(c, 1.4, faint)
    c.arc(12, 0, 4.5, -1.3, 1.3)
    stroke(c, 1.4, faint)
    steam(c, 0, -12, 12, 1.2)
    c.restore()
    star(c, 440, 48, 10, 4.5)
    stroke(c, 1.4, faint)
    heart(c, 440, 270, 8)
    stroke(c, 1.4, faint)
    c.save()
    c.translate(42, 272)
    poly(c, [(-10, -6), (10, -6), (7, 8), (-7, 8)])
    stroke(c, 1.4, faint)
    c.arc(0, -7, 9, math.pi, 2 * math.pi)
    stroke(c, 1.4, faint)
    c.restore()
    # chalk tray with two sticks
    rrect(c, 150, bottom - 14, 180, 8, 3)
    fs(c, hexcol("8b5329"), 1.4)
    for (x, col) in ((190, P["white"]), (214, hexcol("f7c6d6"))):
        rrect(c, x, bottom - 17.5, 18, 5, 2)
        fs(c, col, 1.0)


# ---------------------------------------------------------------- splash

@picture("SplashScreenImage.png")
def splash(c, w, h):
    # Kettlebird Studio: a round bird whose beak is a kettle spout
    cx, cy = 150, 82
    steam(c, cx + 58, cy - 14, 26, 3.2)
    c.move_to(cx + 30, cy + 2)
    c.curve_to(cx + 48, cy - 2, cx + 54, cy - 12, cx + 60, cy - 16)
    c.line_to(cx + 64, cy - 9)
    c.curve_to(cx + 56, cy - 2, cx + 48, cy + 14, cx + 30, cy + 16)
    fs(c, hexcol("f3b63f"), 2.2)
    ellipse(c, cx, cy + 6, 40, 36)
    c.set_source(rgrad(cx - 12, cy - 10, 60, [(0, hexcol("5fc4e8")), (1, hexcol("2f7fb8"))]))
    c.fill_preserve()
    stroke(c, 2.4)
    # lid and knob: the bird's crest
    ellipse(c, cx, cy - 28, 22, 6)
    fs(c, hexcol("2f6e8f"), 2.2)
    circle(c, cx, cy - 36, 5)
    fs(c, hexcol("f3b63f"), 2.0)
    # handle arching over the back
    c.move_to(cx - 30, cy - 18)
    c.curve_to(cx - 56, cy - 30, cx - 60, cy + 10, cx - 38, cy + 22)
    tube(c, 7, 4, hexcol("f3b63f"))
    # wing
    smooth(c, [(cx - 22, cy + 4), (cx - 2, cy - 2), (cx + 10, cy + 10), (cx - 4, cy + 26), (cx - 24, cy + 20)])
    fs(c, hexcol("2f6e8f"), 2.0)
    circle(c, cx + 14, cy - 6, 7)
    fs(c, P["white"], 2.0)
    circle(c, cx + 16, cy - 6, 3.4)
    fill(c, P["ink"])
    circle(c, cx + 14.8, cy - 7.4, 1.2)
    fill(c, P["white"])
    ellipse(c, cx + 20, cy + 8, 4, 2.4)
    fill(c, alpha(P["pink"], 0.8))
    shine(c, cx - 18, cy - 14, 10, 5, 0.35)
    text(c, "KETTLEBIRD", w / 2, 158, 34, hexcol("2f6e8f"), P["ink"], 2.0)
    text(c, "S T U D I O", w / 2, 186, 15, hexcol("f29a2b"))


# ---------------------------------------------------------------- terms card

# Each drawn control of the terms picture, as fractions (u, v) of its width and
# height measured from the lower-left corner, the way the touch areas are placed.
TOS_CONTROLS = {
    "privacy": (0.752, 0.565, 0.946, 0.672),
    "accept": (0.862, 0.36, 0.988, 0.52),
    "terms": (0.752, 0.195, 0.946, 0.315),
}


def _uv_box(w, h, box):
    u0, v0, u1, v1 = box
    return u0 * w, (1 - v1) * h, (u1 - u0) * w, (v1 - v0) * h


@picture("tos_c.png")
def tos(c, w, h):
    striped_backdrop(c, w, h, hexcol("ffe8c4"), hexcol("f6cf9a"), 30, alpha(P["white"], 0.2))
    # The card keeps inside the 270 units every screen shape shows.
    rrect(c, 14, 28, 332, 264, 14)
    fs(c, hexcol("fffaf0"), LW)
    logo(c, 180, 62, 36, sub=False)
    mug(c, 312, 60, 1.2, P["teal"])
    body = ("Before you open the cafe, please read our Terms of Service and our Privacy Policy. "
            "They explain how the game works, what it stores on your device and how ads are shown.")
    lines = wrap(c, body, 13, 290)
    for i, s in enumerate(lines):
        text(c, s, 30, 104 + i * 19, 13, P["ink"], align="left")
    text(c, "Tap ACCEPT to agree and start brewing!", 180, 104 + len(lines) * 19 + 18, 13.5, P["cherry"])
    people.customer_at(c, "lin", "happy", 62, 250, 0.9)
    people.customer_at(c, "bry", "happy", 300, 250, 0.9, mirror=True)
    coffee.cupcake(c, 180, 262, 1.1, frost=P["pink"], lw=1.4)
    # the two links and the accept button, each inside the touch area that wins for it
    for key, label, col in (("privacy", "Privacy Policy", hexcol("3a7bd5")), ("terms", "Terms of Service", hexcol("3a7bd5"))):
        x, y, bw, bh = _uv_box(w, h, TOS_CONTROLS[key])
        rrect(c, x, y, bw, bh, 8)
        fs(c, P["white"], LW)
        text(c, label, x + bw / 2, y + bh / 2 - 1, 11.5, col, maxw=bw - 10)
        c.move_to(x + 8, y + bh / 2 + 7)
        c.line_to(x + bw - 8, y + bh / 2 + 7)
        stroke(c, 1.2, col)
    x, y, bw, bh = _uv_box(w, h, TOS_CONTROLS["accept"])
    rrect(c, x, y + 3, bw, bh, 14)
    fill(c, alpha(P["ink"], 0.3))
    rrect(c, x, y, bw, bh, 14)
    c.set_source(vgrad(y, y + bh, [(0, hexcol("8fd86a")), (1, hexcol("4aa040"))]))
    c.fill_preserve()
    stroke(c, LW)
    poly(c, [(x + bw / 2 - 9, y + bh * 0.36), (x + bw / 2 - 3, y + bh * 0.48), (x + bw / 2 + 9, y + bh * 0.24)], close=False)
    stroke(c, 4.0, P["white"])
    text(c, "ACCEPT", x + bw / 2, y + bh * 0.74, 12, P["white"], P["ink"], 2.4, maxw=bw - 8)


# ---------------------------------------------------------------- how-to pages

def card(c, w, h, heading, num):
    panel(c, w, h, hexcol("fffaf0"), hexcol("f6e6cc"), 2.0)
    rrect(c, 8, 8, w - 16, h - 16, 12)
    stroke(c, 1.0, alpha(hexcol("d9b98a"), 0.9))
    circle(c, 58, 28, 13)
    fs(c, P["cherry"], 1.6)
    text(c, str(num), 58, 28.5, 16, P["white"])
    text(c, heading, w / 2 + 10, 28, 19, P["ink"])


def hand(c, x, y, s=1.0, ang=0.0):
    """A pointing hand: the tap/drag gesture of the how-to pictures."""
    c.save()
    c.translate(x, y)
    c.rotate(ang)
    c.scale(s, s)
    smooth(c, [(-1.5, 0), (1.5, 0), (2.5, 9), (8, 9.5), (11, 12), (10.5, 22), (6, 26), (-4, 26), (-7.5, 20),
               (-8.5, 12), (-3, 11)], tension=0.4)
    fs(c, hexcol("ffd9bf"), 1.4 / s)
    c.restore()


def arrow(c, x0, y0, x1, y1, col=None, lw=3.0):
    col = col or P["cherry"]
    ang = math.atan2(y1 - y0, x1 - x0)
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2 - abs(x1 - x0) * 0.12
    c.move_to(x0, y0)
    c.curve_to(mx, my, mx, my, x1 - math.cos(ang) * 5, y1 - math.sin(ang) * 5)
    tube(c, lw + 2, lw, col)
    c.save()
    c.translate(x1, y1)
    c.rotate(ang)
    poly(c, [(2, 0), (-8, -6), (-8, 6)])
    fs(c, col, 1.2)
    c.restore()


def mini_bubble(c, x, y, w, h):
    rrect(c, x, y, w, h, 10)
    fs(c, P["white"], 1.6)
    poly(c, [(x + w - 16, y + h - 1), (x + w + 6, y + h + 10), (x + w - 4, y + h - 1)])
    fs(c, P["white"], 1.4)
    c.rectangle(x + w - 17, y + h - 3.5, 14, 3)
    fill(c, P["white"])


@picture("bh_howto_order.png")
def howto_order(c, w, h):
    card(c, w, h, "A customer orders", 1)
    people.customer_at(c, "kim", "tired", 300, 104, 1.05)
    mini_bubble(c, 196, 50, 72, 54)
    # no cake: the three stations below make all of this order; the ring beside it is
    # the customer's patience, as the level draws it
    coffee.full_drink(c, 226, 76, 0.8, "coffee_2", milk=True)
    from .art_hud import patience_face
    patience_face(c, 256, 74, 1.0, 7, hexcol("5eb65a"))
    # the stations, in order
    y = 112
    from .art_cafe import cups_stack, _machine, milkcan
    items = ((cups_stack, 24, 40, 74, "1. cup"), (_machine(2), 40, 48, 134, "2. coffee"), (milkcan, 30, 36, 196, "3. milk"))
    for fn, iw, ih, x, label in items:
        c.save()
        c.translate(x - iw * 0.5, y - ih * 0.95 + 10)
        fn(c, iw, ih)
        c.restore()
        text(c, label, x, 136, 12, P["ink"])
    arrow(c, 92, 98, 110, 98, P["orange"], 2.2)
    arrow(c, 158, 98, 176, 98, P["orange"], 2.2)
    hand(c, 140, 106, 0.9, -0.3)
    text(c, "Tap the stations to make exactly what the bubble", 190, 154, 11.5, P["cocoa"])
    text(c, "shows, before its ring of patience runs out", 190, 167, 11.5, P["cocoa"])


@picture("bh_howto_serve.png")
def howto_serve(c, w, h):
    card(c, w, h, "Drag the order to them", 2)
    # tray with the finished order, dragged along an arrow to the customer
    rrect(c, 56, 126, 96, 18, 8)
    fs(c, hexcol("eeeae2"), 1.4)
    coffee.full_drink(c, 104, 104, 1.05, "coffee_2", milk=True)
    hand(c, 106, 118, 1.0, -0.2)
    arrow(c, 160, 96, 236, 80, P["orange"], 3.2)
    people.customer_at(c, "kim", "happy", 286, 100, 1.05)
    # the badge a second serve in a row pops up over the customer, as the level draws it
    from .art_cafe import popup
    c.save()
    c.translate(324 - 19.6, 52 - 14)
    c.scale(1.4, 1.4)
    popup(2)(c, 28, 20)
    c.restore()
    text(c, "Fresh customers pay the most, and serves in a row", 190, 150, 11.5, P["cocoa"])
    text(c, "multiply your score. A wrong order resets the bonus!", 190, 164, 11.5, P["cocoa"])


@picture("rt_howto_trash.png")
def howto_trash(c, w, h):
    card(c, w, h, "Made a mistake?", 3)
    coffee.full_drink(c, 110, 92, 1.0, "greentea", milk=False, whip=True, syrup="cup_top_choco")
    c.save()
    c.translate(112, 62)
    c.set_line_width(4)
    setc(c, P["cherry"])
    c.move_to(-14, -14)
    c.line_to(14, 14)
    c.move_to(14, -14)
    c.line_to(-14, 14)
    c.stroke()
    c.restore()
    arrow(c, 150, 90, 222, 100, P["orange"], 3.2)
    from .art_cafe import trash
    c.save()
    c.translate(232, 66)
    c.scale(1.25, 1.25)
    trash(c, 60, 44)
    c.restore()
    hand(c, 292, 110, 1.0, -0.4)
    text(c, "Tap the bin to empty the tray", 190, 150, 11.5, P["cocoa"])
    text(c, "(the bonus goes back to 1x, as at a wrong order)", 190, 164, 11.5, P["cocoa"])


@picture("rt_howto_next.png")
def howto_next(c, w, h):
    circle(c, 12, 12, 10.5)
    c.set_source(vgrad(1, 23, [(0, hexcol("ffb04a")), (1, hexcol("e07b2a"))]))
    c.fill_preserve()
    stroke(c, 1.5)
    poly(c, [(8, 6.5), (17.5, 12), (8, 17.5)])
    fs(c, P["white"], 1.2)
    shine(c, 8.5, 6.5, 3.5, 1.8, 0.45)


# ---------------------------------------------------------------- banners and game over

def ribbon(c, w, h, main, stripes=None):
    # folded ribbon ends
    for side in (-1, 1):
        x = w / 2 + side * 118
        poly(c, [(x, 44), (x + side * 34, 44), (x + side * 22, 62), (x + side * 34, 82), (x, 82)])
        fs(c, darker(main, 0.18), LW)
    smooth(c, [(30, 34), (150, 24), (270, 34), (270, 76), (150, 66), (30, 76)], tension=0.15)
    c.set_source(vgrad(24, 76, [(0, lighter(main, 0.2)), (1, main)]))
    c.fill_preserve()
    if stripes:
        c.save()
        c.clip_preserve()
        for x in range(-60, 330, 22):
            poly(c, [(x, 80), (x + 11, 80), (x + 41, 20), (x + 30, 20)])
            fill(c, stripes)
        c.restore()
    stroke(c, LW)
    for x in (56, 244):
        for k in (-1, 1):
            pass
    text(c, "LEVEL UP!", w / 2, 51, 30, P["white"], P["ink"], 5.0)
    for (x, y, r) in ((40, 16, 11), (260, 14, 12), (150, 8, 7), (100, 94, 8), (206, 96, 9)):
        star(c, x, y, r, r * 0.45)
        fs(c, P["butter"], 1.3)


@picture("bh_levelup_stripe.png")
def levelup_stripe(c, w, h):
    ribbon(c, w, h, hexcol("e2453c"), alpha(P["white"], 0.35))


@picture("bh_levelup_green.png")
def levelup_green(c, w, h):
    ribbon(c, w, h, hexcol("4fae4a"))


@picture("bh_game_over.png")
def game_over(c, w, h):
    rrect(c, 10, 6, 300, 120, 18)
    c.set_source(vgrad(6, 126, [(0, hexcol("5a3a8a")), (1, hexcol("3b2560"))]))
    c.fill_preserve()
    stroke(c, 2.2)
    rrect(c, 18, 14, 284, 104, 12)
    stroke(c, 1.2, alpha(P["white"], 0.5))
    text(c, "GAME", 160, 44, 40, hexcol("ffd96b"), P["ink"], 5.5)
    text(c, "OVER", 160, 90, 40, hexcol("ffd96b"), P["ink"], 5.5)
    # a tipped cup with a spill, and a squashed cupcake, at the two ends: the middle
    # under the sign is where the game writes the run's score and level
    smooth(c, [(212, 160), (244, 150), (296, 152), (314, 162), (288, 174), (232, 173)])
    fs(c, hexcol("8a552f"), 1.6)
    c.save()
    c.translate(232, 146)
    c.rotate(1.4)
    coffee.full_drink(c, 0, 0, 1.35, None)
    c.restore()
    coffee.cupcake(c, 36, 154, 1.3, frost=P["pink"], lw=1.6)
    for (x, y, r) in ((72, 144, 3), (304, 136, 3), (16, 128, 3)):
        drop(c, x, y, r)
        fs(c, hexcol("8fd0f5"), 1.0)
