"""Plays the minigame's catch rule with the generated pictures.

Every belt is played against every place of the girl: a cupcake rides its belt
(2 s), tips (0.75 s), rests (0.5 s) and falls (1 s), and each frame its box is
tested against the arm's catch area, both built from the pictures' natural
sizes. A cupcake must land in the basket when the girl stands at its belt,
and only then, and only once it has left the belt.
"""
import os
import plistlib
import unittest

from helpers import ASSETS, TIERS, content_size, manifest

# Layout of the minigame scene (design units).
ARM_AT = {1: (167, 186), 2: (316, 186), 3: (167, 85), 4: (313, 85)}
TRIPS = {  # belt: start, belt end, floor
    1: ((0, 341), (155, 241), (180, 170)),
    2: ((480, 341), (325, 250), (300, 170)),
    3: ((0, 220), (155, 140), (180, 80)),
    4: ((480, 220), (325, 140), (300, 80)),
}
FPS = 60
BELT_S, TIP_S, REST_S, FALL_S = 2.0, 0.75, 0.5, 1.0


def position(belt, t):
    s, e, f = TRIPS[belt]
    if t <= BELT_S:
        k = t / BELT_S
        return s[0] + (e[0] - s[0]) * k, s[1] + (e[1] - s[1]) * k
    t -= BELT_S + TIP_S + REST_S
    if t <= 0:
        return e
    k = min(1.0, t / FALL_S)
    return e[0] + (f[0] - e[0]) * k, e[1] + (f[1] - e[1]) * k


def overlap(a, b):
    """Rectangles (x0, y0, x1, y1); touching edges count as overlapping."""
    return not (a[2] < b[0] or b[2] < a[0] or a[3] < b[1] or b[3] < a[1])


def first_catch(belt, girl, arm, cake):
    ax, ay = ARM_AT[girl]
    area = (ax - arm[0], ay - arm[1], ax, ay)
    frames = int(round((BELT_S + TIP_S + REST_S + FALL_S) * FPS))
    for i in range(1, frames):  # the last frame ends the trip: a miss before the catch test runs
        x, y = position(belt, i / float(FPS))
        if overlap((x - cake[0], y - 2.14 * cake[1], x, y), area):
            return i / float(FPS)
    return None


def table(arm, cake):
    return {(b, g): first_catch(b, g, arm, cake) for b in TRIPS for g in ARM_AT}


def sizes(tier):
    m = manifest()
    scale = m["tiers"][tier]
    tier_dir = os.path.join(ASSETS, tier)
    with open(os.path.join(tier_dir, "coffeegirl.plist"), "rb") as f:
        frames = plistlib.load(f)["frames"]
    arm = content_size(tier_dir, "girl_arm.png", scale, frames)
    cakes = [content_size(tier_dir, "cake_%s.png" % k, scale) for k in ("straw", "blue", "choco")]
    return arm, cakes


def render(t):
    rows = ["belt \\ girl    1       2       3       4"]
    for b in TRIPS:
        cells = ["%5.2fs" % t[b, g] if t[b, g] is not None else "  miss" for g in ARM_AT]
        rows.append("   %d        %s" % (b, "  ".join(cells)))
    return "\n".join(rows)


class CatchTable(unittest.TestCase):
    def test_cupcake_lands_only_in_the_basket_at_its_belt(self):
        for tier in TIERS:
            arm, cakes = sizes(tier)
            for cake in cakes:
                t = table(arm, cake)
                with self.subTest(tier=tier, cake=cake):
                    for (b, g), when in t.items():
                        if b == g:
                            self.assertIsNotNone(when, "belt %d not caught at its own place\n%s" % (b, render(t)))
                            self.assertGreater(when, BELT_S, "belt %d caught on the belt\n%s" % (b, render(t)))
                        else:
                            self.assertIsNone(when, "belt %d caught at place %d\n%s" % (b, g, render(t)))
        if os.environ.get("BREWHAVEN_PRINT_CATCH"):
            arm, cakes = sizes("medium")
            print("\narm %.2f x %.2f, cupcake %.2f x %.2f (medium tier)\n%s" % (arm + cakes[0] + (render(table(arm, cakes[0])),)))


if __name__ == "__main__":
    unittest.main()
