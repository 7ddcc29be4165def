"""The small pieces laid over play that answer the player: the sound button's
two looks (sound on and off, told apart at a glance by colour as well as by
the sign), the patience ring beside a waiting customer and the hint bubble
that introduces a new station."""
import math

from .draw import P, alpha, circle, fill, fs, hexcol, poly, rrect, setc, shine, stroke, vgrad
from .registry import bind, picture

SOUND_LOOKS = {
    "btn_sound_on.png": (hexcol("ffb04a"), hexcol("e07b2a")),
    "btn_sound_off.png": (hexcol("c9bfb3"), hexcol("8e8276")),
}


def speaker(c, x, y, s):
    """A white loudspeaker facing right, its box's left edge at X, centred on Y."""
    poly(c, [(x, y - 3 * s), (x + 4 * s, y - 3 * s), (x + 9 * s, y - 7.5 * s), (x + 9 * s, y + 7.5 * s),
             (x + 4 * s, y + 3 * s), (x, y + 3 * s)])
    fs(c, P["white"], 1.1 * s)


def sound_button(c, w, h, name):
    top, bottom = SOUND_LOOKS[name]
    r = w / 2 - 1.2
    circle(c, w / 2, h / 2, r)
    c.set_source(vgrad(1, h - 1, [(0, top), (1, bottom)]))
    c.fill_preserve()
    stroke(c, 1.6)
    speaker(c, 7.5, h / 2, 1.0)
    if name == "btn_sound_on.png":
        for radius in (5.0, 9.0):
            c.new_sub_path()
            c.arc(17.5, h / 2, radius, -0.9, 0.9)
            stroke(c, 2.4, P["white"])
    else:
        for dx in (1, -1):
            c.move_to(20, h / 2 - 5 * dx)
            c.line_to(27, h / 2 + 5 * dx)
        stroke(c, 3.6, P["ink"])
        for dx in (1, -1):
            c.move_to(20, h / 2 - 5 * dx)
            c.line_to(27, h / 2 + 5 * dx)
        stroke(c, 2.2, P["white"])
    shine(c, w / 2 - 5, 7.5, 6.5, 2.6, 0.45)


for _name in SOUND_LOOKS:
    picture(_name)(bind(sound_button, _name))


# ---------------------------------------------------------------- patience ring

# A waiting customer goes through this many patience steps; the ring lights one
# segment for each step still to come, clockwise from the top.
PATIENCE_STEPS = 9
RING_OUTER, RING_INNER, RING_GAP = 6.9, 3.0, math.radians(9)


def ring_segment(c, cx, cy, k):
    a0 = -math.pi / 2 + k * 2 * math.pi / PATIENCE_STEPS + RING_GAP / 2
    a1 = -math.pi / 2 + (k + 1) * 2 * math.pi / PATIENCE_STEPS - RING_GAP / 2
    c.new_sub_path()
    c.arc(cx, cy, RING_OUTER, a0, a1)
    c.arc_negative(cx, cy, RING_INNER, a1, a0)
    c.close_path()


def patience_face(c, cx, cy, s, lit=0, colour=None):
    """The ring at CX, CY, S times its size: a cream disc with a dark rim and the empty
    segments, the first LIT of them in COLOUR."""
    c.save()
    c.translate(cx - 8 * s, cy - 8 * s)
    c.scale(s, s)
    circle(c, 8, 8, 7.3)
    fs(c, P["cream"], 1.2)
    for k in range(PATIENCE_STEPS):
        ring_segment(c, 8, 8, k)
        fill(c, colour if k < lit else hexcol("cbbba6"))
    c.restore()


@picture("patience_ring.png")
def patience_ring(c, w, h):
    """The ring's face, with no segment lit."""
    patience_face(c, w / 2, h / 2, w / 16)


def patience_fill(c, w, h, lit):
    """LIT segments in white, which the game tints by what a serve is worth now."""
    for k in range(lit):
        ring_segment(c, w / 2, h / 2, k)
        fill(c, P["white"])


for _lit in range(1, PATIENCE_STEPS + 1):
    picture("patience_%d.png" % _lit)(bind(patience_fill, _lit))


# ---------------------------------------------------------------- hint bubble

@picture("bh_hint_bubble.png")
def hint_bubble(c, w, h):
    """The body of the bubble that names a new station: cream, a dark rim, a soft shadow.
    The game stretches it across to its words."""
    rrect(c, 1.8, 2.4, w - 3, h - 3.4, 9)
    fill(c, alpha(hexcol("5a3218"), 0.2))
    rrect(c, 1, 1, w - 3, h - 3.4, 9)
    c.set_source(vgrad(1, h - 2.4, [(0, P["foam"]), (1, P["cream"])]))
    c.fill_preserve()
    stroke(c, 1.4)


@picture("bh_hint_tail.png")
def hint_tail(c, w, h):
    """The bubble's point, downwards; its top edge hides under the body's rim."""
    poly(c, [(0.8, 0), (w / 2, h - 0.8), (w - 0.8, 0)], close=False)
    setc(c, P["cream"])
    c.fill_preserve()
    stroke(c, 1.4)
