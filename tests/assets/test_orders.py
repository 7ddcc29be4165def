"""Every order a customer can ask for, composed from the small tier's cup layers
as the cafe stacks them, once at the order bubble's size and once at the
tray's: the parts the generator's table (order_features.json) says a player
tells them by must read back from the pixels of both, and only those, so the
bubble asks for exactly what the tray will show.
"""
import json
import os
import sys
import unittest

from helpers import ASSETS, REPO

sys.path.insert(0, os.path.join(REPO, "tools"))
from assetgen import art_coffee, contact  # noqa: E402

# The bubble's paper behind both, so that only the size differs.
PAPER = (0xfa / 255.0, 0xf6 / 255.0, 0xee / 255.0)


def box_pixels(surf, box):
    """The RGB pixels of a cup picture inside BOX of the 40 x 50 cup canvas."""
    w, h, stride, data = surf.get_width(), surf.get_height(), surf.get_stride(), bytes(surf.get_data())
    x0, y0, x1, y1 = box
    for y in range(int(y0 / 50.0 * h), int(round(y1 / 50.0 * h))):
        for x in range(int(x0 / 40.0 * w), int(round(x1 / 40.0 * w))):
            o = y * stride + x * 4
            yield data[o + 2], data[o + 1], data[o]


def distance(p, q):
    return sum((a - b) ** 2 for a, b in zip(p, q)) ** 0.5


def shown_parts(surf, table):
    """The features of TABLE whose colour covers their share of their box."""
    shown = set()
    paper = [round(v * 255) for v in PAPER]
    for info in table.values():
        # No colour: anything drawn over the paper counts.
        pixels = list(box_pixels(surf, info["box"]))
        if info["colour"] is None:
            near = sum(distance(p, paper) > info["tolerance"] for p in pixels)
        else:
            near = sum(distance(p, info["colour"]) <= info["tolerance"] for p in pixels)
        if near >= info["share"] * len(pixels):
            shown.add(info["feature"])
    return shown


class Orders(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(ASSETS, "order_features.json")) as f:
            cls.table = json.load(f)
        cls.tex, cls.frames = contact.load_sheet(os.path.join(ASSETS, "small"))

    def test_bubble_and_tray_show_the_same_parts_of_every_order(self):
        orders = art_coffee.every_order()
        self.assertEqual(len(orders), 104)
        for order in orders:
            wanted = {self.table[f]["feature"] for f in contact.cup_layers(order) if f in self.table}
            for place, width in (("bubble", contact.BUBBLE_CUP[2]), ("tray", contact.TRAY_CUP_WIDTH)):
                with self.subTest(order=order, place=place):
                    cup = contact.cup(self.tex, self.frames, order, width, PAPER)
                    self.assertEqual(shown_parts(cup, self.table), wanted)

    def test_adding_a_part_changes_its_box_in_the_bubble_plainly(self):
        # Milk under cream once changed its box by a few levels only: the foam was
        # the colour of the empty glass over the white bubble.
        orders = set(art_coffee.every_order())
        width = contact.BUBBLE_CUP[2]
        for order in orders:
            for part in (1, 2, 3):  # milk, cream, syrup
                without = order[:part] + (None,) + order[part + 1:]
                if not order[part] or without not in orders:
                    continue
                info = self.table[order[part]]
                with self.subTest(order=order, part=info["feature"]):
                    a = contact.cup(self.tex, self.frames, order, width, PAPER)
                    b = contact.cup(self.tex, self.frames, without, width, PAPER)
                    self.assertGreaterEqual(mean_distance(a, b, info["box"]), info["tolerance"])


def mean_distance(a, b, box):
    """Mean RGB distance of two same-sized cup pictures over BOX."""
    pairs = list(zip(box_pixels(a, box), box_pixels(b, box)))
    return sum(distance(p, q) for p, q in pairs) / len(pairs)

if __name__ == "__main__":
    unittest.main()
