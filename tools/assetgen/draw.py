"""Drawing primitives and the house style shared by every Brewhaven picture.

Every picture is drawn in design units with the y axis pointing down; the
renderer scales the context to the tier before calling a drawer, so the same
vector shapes come out sharp in every tier.
"""
import math

import cairo

FONT = "Comic Neue"
MENU_FONT = "Comic Neue"  # DefaultMenuFont.ttf, the font of text menu items


def hexcol(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


# The cafe palette: warm browns and creams with a few candy accents.
P = {
    "ink": hexcol("3b2417"),        # outline: dark roast
    "cream": hexcol("fff4df"),
    "foam": hexcol("fffaf0"),
    "latte": hexcol("e9c49b"),
    "caramel": hexcol("dd9440"),
    "gold": hexcol("f3b63f"),
    "coffee": hexcol("8a552f"),
    "espresso": hexcol("4e2d1b"),
    "cocoa": hexcol("6e3f25"),
    "wood": hexcol("b9773f"),
    "wood_d": hexcol("8b5329"),
    "wood_l": hexcol("d69a5c"),
    "berry": hexcol("e2557b"),
    "pink": hexcol("f7a6c6"),
    "rose": hexcol("f27d8e"),
    "cherry": hexcol("d8463b"),
    "mint": hexcol("93d8b8"),
    "green": hexcol("5eb65a"),
    "leaf": hexcol("3f8f46"),
    "matcha": hexcol("9cc653"),
    "teal": hexcol("3aa39c"),
    "sky": hexcol("a9def2"),
    "blue": hexcol("5b9fe0"),
    "navy": hexcol("2f4e7a"),
    "butter": hexcol("ffd96b"),
    "lemon": hexcol("f6e05a"),
    "orange": hexcol("f49a3b"),
    "purple": hexcol("9a6ad0"),
    "lilac": hexcol("c9a9ec"),
    "white": (1, 1, 1, 1),
    "black": (0, 0, 0, 1),
    "grey": hexcol("b8b2aa"),
    "steel": hexcol("c9d2d8"),
    "steel_d": hexcol("8d9aa3"),
    "chalk": hexcol("2f4a3f"),
    "chalk_d": hexcol("22372f"),
    "red": hexcol("e04a3a"),
}


# While a backdrop with margins is drawn: the whole picture's extent (x0, y0, x1, y1)
# in the core's units, the core being (0, 0, w, h); None for any other picture.
EXTENT = None


def extent(w, h):
    """The extent a background fill covers: the margins' too, where the picture has them."""
    return EXTENT if EXTENT else (0, 0, w, h)


def fill_extent(c, w, h):
    """A path over the whole picture, margins included (fill it as a background)."""
    x0, y0, x1, y1 = extent(w, h)
    c.rectangle(x0, y0, x1 - x0, y1 - y0)


def band(c, w, y, height):
    """A path across the whole picture's width, margins included, from Y down HEIGHT."""
    x0, _, x1, _ = extent(w, y + height)
    c.rectangle(x0, y, x1 - x0, height)


def spread(first, step, w):
    """FIRST, FIRST + STEP, ... across the picture's width, repeated over its margins."""
    x0, _, x1, _ = extent(w, 0)
    x = first - step * math.ceil((first - x0) / step)
    out = []
    while x <= x1:
        out.append(x)
        x += step
    return out


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def lighter(c, t=0.35):
    return mix(c, (1, 1, 1, c[3]), t)


def darker(c, t=0.25):
    return mix(c, (0, 0, 0, c[3]), t)


def alpha(c, a):
    return (c[0], c[1], c[2], a)


def setc(c, col):
    c.set_source_rgba(*col)


# ---------------------------------------------------------------- paths

def rrect(c, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    c.close_path()


def ellipse(c, cx, cy, rx, ry):
    c.save()
    c.translate(cx, cy)
    c.scale(max(rx, 1e-6), max(ry, 1e-6))
    c.new_sub_path()
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()


def circle(c, cx, cy, r):
    c.new_sub_path()
    c.arc(cx, cy, r, 0, 2 * math.pi)


def poly(c, pts, close=True):
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    if close:
        c.close_path()


def smooth(c, pts, close=True, tension=0.5):
    """Catmull-Rom spline through the points: soft, hand-drawn outlines."""
    n = len(pts)
    if n < 3:
        poly(c, pts, close)
        return
    c.move_to(*pts[0])
    rng = range(n) if close else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if close or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if close or i + 2 < n else pts[-1]
        k = tension / 3.0 * 2
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 2, p1[1] + (p2[1] - p0[1]) * k / 2)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 2, p2[1] - (p3[1] - p1[1]) * k / 2)
        c.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if close:
        c.close_path()


def star(c, cx, cy, r1, r2, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    poly(c, pts)


def burst(c, cx, cy, r1, r2, n=12, rot=0.0):
    star(c, cx, cy, r1, r2, n, rot)


def heart(c, cx, cy, s):
    c.move_to(cx, cy + s * 0.9)
    c.curve_to(cx - s * 1.4, cy - s * 0.1, cx - s * 0.7, cy - s * 1.2, cx, cy - s * 0.45)
    c.curve_to(cx + s * 0.7, cy - s * 1.2, cx + s * 1.4, cy - s * 0.1, cx, cy + s * 0.9)
    c.close_path()


def drop(c, cx, cy, s):
    """A liquid drop, point up, centred on its round part."""
    c.move_to(cx, cy - s * 1.6)
    c.curve_to(cx + s * 0.5, cy - s * 0.8, cx + s, cy - s * 0.3, cx + s, cy + s * 0.15)
    c.arc(cx, cy + s * 0.15, s, 0, math.pi)
    c.curve_to(cx - s, cy - s * 0.3, cx - s * 0.5, cy - s * 0.8, cx, cy - s * 1.6)
    c.close_path()


def leaf(c, cx, cy, length, width, angle):
    c.save()
    c.translate(cx, cy)
    c.rotate(angle)
    c.move_to(0, 0)
    c.curve_to(length * 0.3, -width, length * 0.7, -width, length, 0)
    c.curve_to(length * 0.7, width, length * 0.3, width, 0, 0)
    c.close_path()
    c.restore()


def cloud(c, cx, cy, w, h):
    bumps = [(-0.32, 0.12, 0.26), (-0.1, -0.12, 0.32), (0.18, -0.05, 0.28), (0.36, 0.14, 0.2), (0.0, 0.18, 0.3)]
    for bx, by, br in bumps:
        ellipse(c, cx + bx * w, cy + by * h, br * w, br * h * 1.4)


# ---------------------------------------------------------------- painting

def fill(c, col):
    setc(c, col)
    c.fill()


def fs(c, col, lw, line=None):
    """Fill then outline the current path: the cartoon look."""
    setc(c, col)
    c.fill_preserve()
    stroke(c, lw, line)


def stroke(c, lw, line=None, cap=cairo.LINE_CAP_ROUND):
    setc(c, line if line is not None else P["ink"])
    c.set_line_width(lw)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_line_cap(cap)
    c.stroke()


def vgrad(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for t, col in stops:
        g.add_color_stop_rgba(t, *col)
    return g


def hgrad(x0, x1, stops):
    g = cairo.LinearGradient(x0, 0, x1, 0)
    for t, col in stops:
        g.add_color_stop_rgba(t, *col)
    return g


def rgrad(cx, cy, r, stops):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    for t, col in stops:
        g.add_color_stop_rgba(t, *col)
    return g


def fs_pat(c, pat, lw, line=None):
    c.set_source(pat)
    c.fill_preserve()
    stroke(c, lw, line)


def shine(c, x, y, w, h, a=0.45):
    """A soft white highlight blob, the glossy cartoon touch."""
    ellipse(c, x, y, w, h)
    fill(c, (1, 1, 1, a))


def clip_path(c, path_fn):
    path_fn()
    c.clip()


# ---------------------------------------------------------------- text

def _font(c, size, bold=True, family=FONT):
    c.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                       cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)
    fo = cairo.FontOptions()
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    c.set_font_options(fo)


def text_width(c, s, size, bold=True, family=FONT):
    c.save()
    _font(c, size, bold, family)
    w = c.text_extents(s).x_advance
    c.restore()
    return w


def text(c, s, x, y, size, col=None, line=None, lw=0.0, align="center", bold=True,
         family=FONT, maxw=None, valign="middle"):
    """Draws S with its box centred (or left/right aligned) on x and its
    capital height centred on y. Shrinks to MAXW when given."""
    c.save()
    _font(c, size, bold, family)
    ext = c.text_extents(s)
    if maxw is not None and ext.x_advance > maxw:
        size = size * maxw / ext.x_advance
        _font(c, size, bold, family)
        ext = c.text_extents(s)
    cap = c.text_extents("H").height
    w = ext.x_advance
    if align == "center":
        tx = x - w / 2.0
    elif align == "right":
        tx = x - w
    else:
        tx = x
    ty = y + cap / 2.0 if valign == "middle" else y
    c.move_to(tx, ty)
    c.text_path(s)
    if line is not None and lw > 0:
        setc(c, line)
        c.set_line_width(lw)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke_preserve()
    setc(c, col if col is not None else P["ink"])
    c.fill()
    c.restore()
    return w


def text_lines(c, lines, x, y, size, col=None, leading=1.25, **kw):
    for i, s in enumerate(lines):
        text(c, s, x, y + i * size * leading, size, col, **kw)


def wrap(c, s, size, width, bold=True, family=FONT):
    words = s.split()
    lines, cur = [], ""
    for w in words:
        t = (cur + " " + w).strip()
        if cur and text_width(c, t, size, bold, family) > width:
            lines.append(cur)
            cur = w
        else:
            cur = t
    if cur:
        lines.append(cur)
    return lines


def check_fonts():
    """Fails loudly when the casual font is not installed, rather than
    quietly drawing every title in a fallback face."""
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, 4, 4)
    c = cairo.Context(s)
    a = text_width(c, "Brewhaven 0123", 100, True, FONT)
    b = text_width(c, "Brewhaven 0123", 100, True, "NoSuchFamilyForBrewhaven")
    if abs(a - b) < 1e-6:
        raise RuntimeError("font '%s' is not installed (fonts-comic-neue)" % FONT)


def tube(c, outer, inner, col):
    """Strokes the current path as an inked tube: an ink line OUTER wide with COL INNER wide inside."""
    c.set_line_width(outer)
    setc(c, P["ink"])
    c.stroke_preserve()
    c.set_line_width(inner)
    setc(c, col)
    c.stroke()


def round_window(c, cx, cy, r, frame, lw):
    """A round window with sky behind it and a cross of FRAME-coloured bars."""
    circle(c, cx, cy, r)
    fs(c, hexcol("bfe6f5"), 5.0, frame)
    circle(c, cx, cy, r)
    stroke(c, lw)
    c.move_to(cx - r, cy)
    c.line_to(cx + r, cy)
    c.move_to(cx, cy - r)
    c.line_to(cx, cy + r)
    c.set_line_width(3)
    setc(c, frame)
    c.stroke()


def ground(c, heights, bottom, top_col, bottom_col, lw, shade_from=None):
    """Rolling ground across the 480-wide picture: HEIGHTS are its y at x 0, 160, 320 and 480;
    the shading runs from SHADE_FROM (the highest point by default) down to BOTTOM."""
    y0, y1, y2, y3 = heights
    # Over a backdrop's margins the ground runs on level from its ends.
    x0, _, x1, y_end = extent(480, bottom)
    bottom = max(bottom, y_end)
    c.move_to(min(0, x0), y0)
    c.line_to(0, y0)
    c.curve_to(160, y1, 320, y2, 480, y3)
    c.line_to(max(480, x1), y3)
    c.line_to(max(480, x1), bottom)
    c.line_to(min(0, x0), bottom)
    c.close_path()
    top = min(heights) if shade_from is None else shade_from
    c.set_source(vgrad(top, bottom, [(0, top_col), (1, bottom_col)]))
    c.fill_preserve()
    stroke(c, lw)


def sprinkles(c, specs, length, thick):
    """Rounded sugar sprinkles, one per (x, y, angle, colour) in SPECS."""
    for (x, y, a, col) in specs:
        c.save()
        c.translate(x, y)
        c.rotate(a)
        rrect(c, -length / 2, -thick / 2, length, thick, thick / 2)
        fill(c, col)
        c.restore()


def striped_backdrop(c, w, h, top, bottom, step, stripe):
    """A vertical gradient with pale stripes STEP apart (each half a step wide)."""
    x0, y0, x1, y1 = extent(w, h)
    fill_extent(c, w, h)
    c.set_source(vgrad(0, h, [(0, top), (1, bottom)]))
    c.fill()
    x = -step * math.ceil(-x0 / step)
    while x < x1:
        c.rectangle(x, y0, step // 2, y1 - y0)
        fill(c, stripe)
        x += step


def panel(c, w, h, top, bottom, lw):
    """A rounded board filling the picture, shaded from TOP to BOTTOM and inked."""
    rrect(c, 2, 2, w - 4, h - 4, 16)
    c.set_source(vgrad(0, h, [(0, top), (1, bottom)]))
    c.fill_preserve()
    stroke(c, lw)
