"""Checks the generated asset folder against tools/asset_manifest.json.

Run with a python3 that has python3-cairo (used to decode the PNGs; the build
finds one); BREWHAVEN_ASSETS names the generated folder (default: build/assets).
"""
import json
import math
import os
import plistlib
import subprocess
import sys
import unittest
import array

import cairo

from helpers import (ASSETS, REPO, SHARP_PICTURES, TIERS, TRIMMED_PICTURES, ingredients, manifest, png_size,
                     sharpness, tier_size)

M = manifest()
SCALE = M["tiers"]


def expected_pixels(w, h, s):
    return int(round(w * s)), int(round(h * s))


def load_sheet(tier, sheet):
    with open(os.path.join(ASSETS, tier, sheet), "rb") as f:
        return plistlib.load(f)


class Pixels:
    """A decoded PNG: premultiplied BGRA bytes as cairo holds them."""

    def __init__(self, path):
        self.surf = cairo.ImageSurface.create_from_png(path)
        self.w, self.h = self.surf.get_width(), self.surf.get_height()
        self.stride = self.surf.get_stride()
        self.data = bytes(self.surf.get_data())

    def px(self, x, y):
        o = y * self.stride + x * 4
        b, g, r, a = self.data[o:o + 4]
        return r, g, b, a

    def alpha_box(self, x0=0, y0=0, w=None, h=None):
        """Bounding box (x0, y0, x1, y1) of the pixels with any coverage, or None."""
        w = self.w if w is None else w
        h = self.h if h is None else h
        rows = [y for y in range(y0, y0 + h) if any(self.data[y * self.stride + x * 4 + 3] for x in range(x0, x0 + w))]
        if not rows:
            return None
        cols = [x for x in range(x0, x0 + w) if any(self.data[y * self.stride + x * 4 + 3] for y in rows)]
        return cols[0] - x0, rows[0] - y0, cols[-1] - x0 + 1, rows[-1] - y0 + 1

    def region(self, x, y, w, h):
        return b"".join(self.data[(y + j) * self.stride + x * 4:(y + j) * self.stride + (x + w) * 4] for j in range(h))


def single_colour(data):
    return data == data[:4] * (len(data) // 4)


class Pictures(unittest.TestCase):
    def test_every_picture_is_a_sized_non_blank_png_in_every_tier(self):
        for name, info in M["pictures"].items():
            w, h = info["size"]
            for tier in TIERS:
                path = os.path.join(ASSETS, tier, name)
                with self.subTest(name=name, tier=tier):
                    self.assertTrue(os.path.isfile(path), "missing")
                    density = sharpness.picture(name)
                    self.assertEqual(png_size(path), expected_pixels(w, h, SCALE[tier] * density))
                    # a sharper picture lays out as the tier's own would
                    self.assertEqual(tier_size(os.path.join(ASSETS, tier), name),
                                     expected_pixels(w, h, SCALE[tier]))
                    p = Pixels(path)
                    self.assertFalse(single_colour(p.data), "blank picture")

    def test_pictures_shown_over_the_whole_screen_are_opaque(self):
        # stretched or fitted backdrops must not let the black clear colour through
        for name in ("brewhaven_title.png", "bh_menu_bg.png", "tos_c.png", "rt_counter.png", "cakecatch_bg.png") + \
                tuple(n for n in M["pictures"] if n.startswith(("bh_bg_", "bg_"))):
            p = Pixels(os.path.join(ASSETS, "small", name))
            with self.subTest(name=name):
                corners = [p.px(x, y)[3] for x in (0, p.w // 2, p.w - 1) for y in (0, p.h // 2, p.h - 1)]
                self.assertEqual(min(corners), 255)


class Trims(unittest.TestCase):
    """The engine draws only the listed part of a picture or frame, and the window draws
    opaque pictures without blending and hides what they cover: what it leaves out must
    be fully transparent, with a transparent pixel round what shows for filtering, and a
    picture without alpha must be fully opaque."""

    def check_part(self, p, x0, y0, w, h, part):
        x, y, pw, ph = part["trimX"], part["trimY"], part["trimW"], part["trimH"]
        self.assertTrue(x >= 0 and y >= 0 and x + pw <= w and y + ph <= h, part)
        self.assertLess(pw * ph, w * h, "lists a part that is the whole")
        outside = p.region(x0, y0, w, y) + p.region(x0, y0 + y + ph, w, h - y - ph) + b"".join(
            p.region(x0, y0 + j, x, 1) + p.region(x0 + x + pw, y0 + j, w - x - pw, 1) for j in range(y, y + ph))
        self.assertEqual(outside[3::4], bytes(len(outside) // 4), "something shows outside the part")
        ring = [p.region(x0 + x, y0 + y + j, pw, 1) for j in (0, ph - 1) if (y + j > 0 and j == 0) or (y + j < h - 1 and j == ph - 1)]
        ring += [p.region(x0 + x + i, y0 + y, 1, ph) for i in (0, pw - 1) if (x + i > 0 and i == 0) or (x + i < w - 1 and i == pw - 1)]
        for edge in ring:
            self.assertEqual(edge[3::4], bytes(len(edge) // 4), "no transparent pixel round what shows")

    def test_listed_parts_hold_all_that_shows(self):
        for tier in TIERS:
            with open(os.path.join(ASSETS, tier, TRIMMED_PICTURES), "rb") as f:
                listed = plistlib.load(f)
            self.assertGreater(len(listed), 10)
            for name, part in listed.items():
                with self.subTest(tier=tier, picture=name):
                    p = Pixels(os.path.join(ASSETS, tier, name))
                    self.check_part(p, 0, 0, p.w, p.h, part)
            for sheet, info in M["sheets"].items():
                d = load_sheet(tier, sheet)
                p = Pixels(os.path.join(ASSETS, tier, d["texture"]))
                for name, r in d["frames"].items():
                    if "trimW" in r:
                        with self.subTest(tier=tier, frame=name):
                            self.check_part(p, r["x"], r["y"], r["w"], r["h"], r)

    def test_opaque_pictures_and_only_they_have_no_alpha_channel(self):
        backdrops = ("bh_menu_bg.png", "cakecatch_bg.png", "rt_counter.png")
        for tier in TIERS:
            for name in M["pictures"]:
                path = os.path.join(ASSETS, tier, name)
                with open(path, "rb") as f:
                    colour_type = f.read(26)[25]
                with self.subTest(tier=tier, picture=name):
                    if colour_type == 6:
                        p = Pixels(path)
                        self.assertNotIn(name, backdrops, "an opaque backdrop keeps an alpha channel")
                        self.assertLess(p.region(0, 0, p.w, p.h)[3::4].count(255), p.w * p.h,
                                        "an opaque picture keeps an alpha channel")
                    else:
                        self.assertEqual(colour_type, 2)


class DigitAtlas(unittest.TestCase):
    """numbers9.png is cut into ten equal cells; its cell size is in design
    units, so a cell is cell x content-scale pixels of the tier's own picture in
    each tier, and the denser picture made holds that many times more."""

    def cells(self, tier):
        info = M["atlases"]["numbers9.png"]
        density = sharpness.atlas("numbers9.png")
        p = Pixels(os.path.join(ASSETS, tier, "numbers9.png"))
        self.assertEqual((p.w, p.h), tuple(int(round(v * density)) for v in info["pixels"][tier]))
        # it lays out, and is cut, as the tier's own picture would be
        self.assertEqual(tier_size(os.path.join(ASSETS, tier), "numbers9.png"), tuple(info["pixels"][tier]))
        k = 1.0 if info.get("cell_units") == "pixels" else SCALE[tier]
        cw, ch = (v * k * density for v in info["cells"][tier])
        out = []
        for i in range(10):
            x0, x1 = int(math.floor(i * cw)), int(math.ceil((i + 1) * cw))
            self.assertLessEqual(x1, p.w + 1, "cell %d runs off the picture" % i)
            x1 = min(x1, p.w)
            hh = min(p.h, int(math.ceil(ch)))
            out.append((p, x0, x1, hh, i * cw, (i + 1) * cw))
        return out

    def test_each_tier_cuts_into_ten_distinct_whole_digits(self):
        for tier in TIERS:
            with self.subTest(tier=tier):
                seen = set()
                for p, x0, x1, hh, fx0, fx1 in self.cells(tier):
                    cell = p.region(x0, 0, x1 - x0, hh)
                    self.assertFalse(single_colour(cell), "empty cell")
                    box = p.alpha_box(x0, 0, x1 - x0, hh)
                    # ink keeps clear of the cut lines, so no digit shows a sliver of its neighbour
                    self.assertGreaterEqual(x0 + box[0], fx0 + 0.5)
                    self.assertLessEqual(x0 + box[2], fx1 - 0.5)
                    self.assertLess(box[3], hh, "glyph cut at the bottom of the cell")
                    seen.add(cell)
                self.assertEqual(len(seen), 10)

    def test_medium_and_large_cells_are_the_same_pixels(self):
        # 10 x 11 units at 2.1333 and 5 x 7 units at 4.2667 are one cell width
        info = M["atlases"]["numbers9.png"]
        if info.get("cell_units") == "pixels":
            self.skipTest("cells taken as pixels")
        wm = info["cells"]["medium"][0] * SCALE["medium"]
        wl = info["cells"]["large"][0] * SCALE["large"]
        self.assertAlmostEqual(wm, wl, places=3)


class Sheets(unittest.TestCase):
    def test_sheets_hold_their_frames_inside_the_texture_with_a_gutter(self):
        for sheet, info in M["sheets"].items():
            for tier in TIERS:
                with self.subTest(sheet=sheet, tier=tier):
                    d = load_sheet(tier, sheet)
                    self.assertEqual(d["texture"], info["texture"])
                    self.assertEqual(set(d["frames"]), set(info["frames"]))
                    p = Pixels(os.path.join(ASSETS, tier, d["texture"]))
                    taken = []
                    for name, r in d["frames"].items():
                        x, y, w, h = r["x"], r["y"], r["w"], r["h"]
                        for k in ("x", "y", "w", "h"):
                            self.assertIsInstance(r[k], int)
                        density = sharpness.sheet(sheet)
                        self.assertEqual((w, h), expected_pixels(*info["frames"][name], SCALE[tier] * density), name)
                        self.assertEqual((r.get("tierW", w), r.get("tierH", h)),
                                         expected_pixels(*info["frames"][name], SCALE[tier]), name)
                        self.assertTrue(x >= 1 and y >= 1 and x + w + 1 <= p.w and y + h + 1 <= p.h, name)
                        self.assertFalse(single_colour(p.region(x, y, w, h)), "blank frame " + name)
                        ring = p.region(x - 1, y - 1, w + 2, 1) + p.region(x - 1, y + h, w + 2, 1) + \
                            b"".join(p.region(x - 1, y + j, 1, 1) + p.region(x + w, y + j, 1, 1) for j in range(h))
                        self.assertEqual(ring, bytes(len(ring)), "gutter of %s is not transparent" % name)
                        taken.append((x - 1, y - 1, x + w + 1, y + h + 1, name))
                    for i, a in enumerate(taken):
                        for b in taken[i + 1:]:
                            # gutters may touch, frames never share a pixel
                            apart = a[2] <= b[0] + 1 or b[2] <= a[0] + 1 or a[3] <= b[1] + 1 or b[3] <= a[1] + 1
                            self.assertTrue(apart, "%s overlaps %s" % (a[4], b[4]))

    def test_format_words_name_frames_of_their_sheet(self):
        for fmt, info in M["formats"].items():
            frames = M["sheets"][info["sheet"]]["frames"]
            for word in info["words"]:
                self.assertIn(fmt.replace("%s", word), frames, fmt)

    def test_customer_frames_cover_ten_characters_in_four_moods(self):
        frames = M["sheets"]["Characters.plist"]["frames"]
        sizes = {tuple(v) for v in frames.values()}
        self.assertEqual(len(frames), 40)
        self.assertEqual(len(sizes), 1, "customers are scaled by the first one's width")

    def test_cup_layers_line_up_on_the_glass(self):
        """The tray and the bubble draw the layers at one point with one scale,
        so every layer shares the glass's canvas: drinks sit inside the glass,
        the milk's foam and the cream and syrup crown its rim."""
        frames = M["sheets"]["Coffee.plist"]["frames"]
        layers = [n for n in frames if n.startswith("cup_")]
        self.assertEqual(len({tuple(frames[n]) for n in layers}), 1)
        cakes = [r["frame"] for r in ingredients.of_part("cake")]
        self.assertEqual(len({tuple(frames[n]) for n in cakes}), 1, "bubble cakes keep the donut's scale")
        for tier in TIERS:
            d = load_sheet(tier, "Coffee.plist")
            p = Pixels(os.path.join(ASSETS, tier, "Coffee.png"))

            def box(name):
                r = d["frames"][name]
                return p.alpha_box(r["x"], r["y"], r["w"], r["h"])
            glass = box("cup_empty.png")
            for name in (r["frame"] for r in ingredients.of_part("drink")):
                b = box(name)
                with self.subTest(tier=tier, layer=name):
                    self.assertTrue(b[0] >= glass[0] and b[2] <= glass[2] and b[1] >= glass[1] and b[3] <= glass[3], (b, glass))
            for name in (r["frame"] for p in ("milk", "cream", "syrup") for r in ingredients.of_part(p)):
                b = box(name)
                with self.subTest(tier=tier, layer=name):
                    self.assertLess(b[1], glass[1], "sits above the rim")
                    self.assertGreater(b[3], glass[1], "reaches down onto the rim")
                    self.assertLess(abs((b[0] + b[2]) / 2.0 - (glass[0] + glass[2] - 0.25 * (glass[2] - glass[0])) / 2.0),
                                    0.25 * (glass[2] - glass[0]), "centred on the glass body")

    def test_belt_frames_are_four_steps_of_the_loop(self):
        d = load_sheet("medium", "coffeegirl.plist")
        p = Pixels(os.path.join(ASSETS, "medium", "coffeegirl.png"))
        seq = ["belt_1.png", "belt_3.png", "belt_4.png", "belt_2.png"]
        cuts = []
        for n in seq:
            r = d["frames"][n]
            cuts.append(p.region(r["x"], r["y"], r["w"], r["h"]))
        self.assertEqual(len(set(cuts)), 4)


def frame_pixels(tier, sheet, name):
    """A sheet frame as rows of premultiplied (r, g, b, a)."""
    d = load_sheet(tier, sheet)
    p = Pixels(os.path.join(ASSETS, tier, d["texture"]))
    r = d["frames"][name]
    return [[p.px(r["x"] + x, r["y"] + y) for x in range(r["w"])] for y in range(r["h"])]


def luminance(rgb):
    return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]


def over_white(layers):
    """Frames of one canvas stacked as the bubble draws them, over a white
    bubble: (rows of rgb, set of covered (x, y))."""
    h, w = len(layers[0]), len(layers[0][0])
    out = [[(255.0, 255.0, 255.0)] * w for _ in range(h)]
    covered = set()
    for rows in layers:
        for y in range(h):
            for x in range(w):
                r, g, b, a = rows[y][x]
                if a:
                    covered.add((x, y))
                k = (255 - a) / 255.0
                R, G, B = out[y][x]
                out[y][x] = (r + R * k, g + G * k, b + B * k)
    return out, covered


class OrderPictures(unittest.TestCase):
    """The bubble shows a cup 0.06 of the screen wide, 29 pixels on the
    smallest tier, and the tray draws the same layers: what the customer
    wants must read there at a glance."""

    TIER = "small"

    def layer(self, name):
        return frame_pixels(self.TIER, "Coffee.plist", name)

    def test_one_and_two_shots_differ_in_shape_or_in_a_mark(self):
        one, two = self.layer("cup_coffee_1.png"), self.layer("cup_coffee_2.png")

        def solid(rows):
            return {(x, y) for y, row in enumerate(rows) for x, p in enumerate(row) if p[3] >= 128}
        s1, s2 = solid(one), solid(two)
        shape = len(s1 ^ s2) / float(len(s1 | s2))
        # a mark survives taking the shade away: split each drink at its own
        # median brightness and compare the light and dark patterns
        both = s1 & s2

        def pattern(rows):
            lum = {(x, y): luminance(rows[y][x][:3]) + 255 - rows[y][x][3] for x, y in both}
            median = sorted(lum.values())[len(lum) // 2]
            return {k: v > median for k, v in lum.items()}
        p1, p2 = pattern(one), pattern(two)
        mark = sum(p1[k] != p2[k] for k in both) / float(len(both))
        self.assertTrue(shape >= 0.3 or mark >= 0.15,
                        "one and two shots differ by shade only (shape %.2f, mark %.2f)" % (shape, mark))

    def test_milk_shows_as_a_foam_cap_on_either_coffee(self):
        glass, milk = self.layer("cup_empty.png"), self.layer("cup_milk.png")
        for coffee in ("cup_coffee_1.png", "cup_coffee_2.png"):
            drink = self.layer(coffee)
            plain, plain_cover = over_white([drink, glass])
            milky, milky_cover = over_white([drink, milk, glass])
            changed = {(x, y) for (x, y) in plain_cover | milky_cover
                       if abs(luminance(plain[y][x]) - luminance(milky[y][x])) >= 40}
            changed |= milky_cover - plain_cover
            with self.subTest(coffee=coffee):
                self.assertGreaterEqual(len(changed) / float(len(plain_cover)), 0.15,
                                        "milk hardly changes the cup")


class CustomerMoods(unittest.TestCase):
    """The first mood of the patience steps ("tired") is a customer who has
    just arrived: awake and calm, not asleep."""

    NAMES = ("bry", "gus", "jak", "kim", "lin", "lou", "pet", "rin", "rob", "vik")

    def face(self, name, mood):
        return frame_pixels("medium", "Characters.plist", "rt_%s_%s.png" % (name, mood))

    def test_first_mood_is_awake_with_nothing_floating_by_the_head(self):
        s = SCALE["medium"]

        def box(rows, x0, y0, x1, y1):
            return [rows[y][x] for y in range(int(y0 * s), int(y1 * s)) for x in range(int(x0 * s), int(x1 * s))]

        def whites(rows):
            # the eye whites of both eyes
            return sum(1 for p in box(rows, 15, 22, 29, 28.5) if p[3] > 250 and min(p[:3]) > 235)
        for name in self.NAMES:
            calm, waiting = self.face(name, "tired"), self.face(name, "wait")
            with self.subTest(customer=name):
                # above the back of the head the two moods share only hair and hats
                self.assertEqual(box(calm, 37, 0, 48, 12), box(waiting, 37, 0, 48, 12), "a mark floats by the head")
                self.assertGreaterEqual(whites(calm), 0.6 * whites(waiting), "eyes half closed")


class TermsPicture(unittest.TestCase):
    """The terms picture is stretched over the visible rectangle and three
    invisible areas, each 104 x 232 units right and up from a point at a
    fraction of the visible size, take the touches: the first of privacy,
    accept, terms that contains a touch gets it. Every drawn control must lie
    where its own area wins, on any screen shape."""

    AREAS = (("privacy", 0.74, 0.54), ("accept", 0.85, 0.33), ("terms", 0.74, 0.13))
    SCREENS = ((0, 0, 480, 320), (0, 25, 480, 270), (0, 40, 480, 240), (26.67, 0, 426.67, 320))

    @staticmethod
    def hit(ox, oy, vw, vh, x, y):
        if not (ox <= x <= ox + vw and oy <= y <= oy + vh):
            return None
        for name, fx, fy in TermsPicture.AREAS:
            ax, ay = ox + fx * vw, oy + fy * vh
            if ax <= x <= ax + 104 and ay <= y <= ay + 232:
                return name
        return None

    def controls(self):
        sys.path.insert(0, os.path.join(REPO, "tools"))
        from assetgen.art_screens import TOS_CONTROLS
        return TOS_CONTROLS

    def test_the_areas_of_the_terms_screen_resolve_as_laid_out(self):
        # the touches that pin the overlap rules on a 480 x 320 screen
        for (x, y), want in (((380, 100), "terms"), ((380, 200), "privacy"), ((440, 150), "accept"), ((100, 100), None)):
            self.assertEqual(self.hit(0, 0, 480, 320, x, y), want)

    def test_each_drawn_control_lies_where_its_area_wins(self):
        for key, (u0, v0, u1, v1) in self.controls().items():
            for ox, oy, vw, vh in self.SCREENS:
                pts = [(u, v) for u in (u0, (u0 + u1) / 2, u1) for v in (v0, (v0 + v1) / 2, v1)]
                with self.subTest(control=key, screen=(vw, vh)):
                    for u, v in pts:
                        self.assertEqual(self.hit(ox, oy, vw, vh, ox + u * vw, oy + v * vh), key, (u, v))

    def test_controls_are_drawn_at_their_boxes(self):
        p = Pixels(os.path.join(ASSETS, "small", "tos_c.png"))
        for key, (u0, v0, u1, v1) in self.controls().items():
            x = int((u0 + 0.035 * (u1 - u0)) * p.w)
            y = int((1 - (v0 + v1) / 2) * p.h)
            r, g, b, a = p.px(x, y)
            with self.subTest(control=key):
                if key == "accept":
                    self.assertTrue(g > r + 30 and g > b + 30, (r, g, b))
                else:
                    self.assertTrue(min(r, g, b) > 215, (r, g, b))


class Files(unittest.TestCase):
    def test_folder_holds_exactly_the_manifest(self):
        expected = set()
        for tier in TIERS:
            expected.update(os.path.join(tier, n) for n in list(M["pictures"]) + list(M["atlases"]))
            for sheet, info in M["sheets"].items():
                expected.update((os.path.join(tier, sheet), os.path.join(tier, info["texture"])))
            expected.add(os.path.join(tier, SHARP_PICTURES))
            expected.add(os.path.join(tier, TRIMMED_PICTURES))
        for name, info in M["fonts"].items():
            expected.update((name, info["licence"]))
        expected.update(M["sounds"])
        expected.update(M["data"])
        expected.update(M["extras"])
        found = set()
        for root, _, files in os.walk(ASSETS):
            for f in files:
                rel = os.path.relpath(os.path.join(root, f), ASSETS)
                if not f.startswith("."):
                    found.add(rel)
        self.assertEqual(sorted(found - expected), [], "unexpected files")
        self.assertEqual(sorted(expected - found), [], "missing files")

    def test_plists_parse(self):
        for root, _, files in os.walk(ASSETS):
            for f in files:
                if f.endswith(".plist"):
                    with self.subTest(f=f), open(os.path.join(root, f), "rb") as fh:
                        self.assertIsInstance(plistlib.load(fh), dict)

    def test_fonts_are_font_files_with_their_licence(self):
        for name, info in M["fonts"].items():
            with open(os.path.join(ASSETS, name), "rb") as f:
                magic = f.read(4)
            with self.subTest(font=name):
                self.assertIn(magic, (b"\x00\x01\x00\x00", b"OTTO", b"true"))
                with open(os.path.join(ASSETS, info["licence"])) as f:
                    self.assertIn("License", f.read())


class Catalogue(unittest.TestCase):
    def test_stores_list_numbered_entries_with_icons_and_links(self):
        with open(os.path.join(ASSETS, "MoreGames_data.plist"), "rb") as f:
            root = plistlib.load(f)
        icons = set(M["sheets"]["MoreGames_icons.plist"]["frames"])
        self.assertEqual(len(root["GooglePlay"]), 7)
        self.assertIn("iOS", root)
        for store, entries in root.items():
            # entries are read as MoreGames1 .. MoreGamesN with no gaps
            self.assertEqual(set(entries), {"MoreGames%d" % i for i in range(1, len(entries) + 1)}, store)
            for key, e in entries.items():
                with self.subTest(store=store, entry=key):
                    self.assertEqual(set(e), {"GameName", "IconImage", "Link"})
                    self.assertTrue(all(isinstance(v, str) and v for v in e.values()))
                    self.assertIn(e["IconImage"], icons)
                    self.assertTrue(e["Link"].startswith("https://games.brewhaven.example/"), e["Link"])
        titles = [e["GameName"] for e in root["GooglePlay"].values()]
        self.assertEqual(len(set(titles)), len(titles))


def ffprobe(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration:stream=codec_name",
                          "-of", "json", path], capture_output=True, check=True).stdout
    j = json.loads(out)
    return float(j["format"]["duration"]), j["streams"][0]["codec_name"]


def decode(path):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "s16le", "-ac", "1", "-ar", "44100", "-"],
                         capture_output=True, check=True).stdout
    a = array.array("h")
    a.frombytes(raw)
    return a


class Sounds(unittest.TestCase):
    CODECS = {".mp3": "mp3", ".ogg": "vorbis", ".m4a": "aac"}

    def test_sounds_decode_with_a_plausible_length(self):
        for name, info in M["sounds"].items():
            dur, codec = ffprobe(os.path.join(ASSETS, name))
            lo, hi = info["seconds"]
            with self.subTest(sound=name):
                self.assertEqual(codec, self.CODECS[os.path.splitext(name)[1]])
                self.assertTrue(lo <= dur <= hi, "%.2f s" % dur)

    def test_tunes_loop_without_a_click(self):
        for name, info in M["sounds"].items():
            if info["kind"] != "loop":
                continue
            a = decode(os.path.join(ASSETS, name))
            steps = sorted(abs(a[i + 1] - a[i]) for i in range(0, len(a) - 1, 7))
            typical = steps[int(len(steps) * 0.99)]
            edge = 2205  # 50 ms
            rms = lambda s: math.sqrt(sum(v * v for v in s) / float(len(s)))
            with self.subTest(tune=name):
                # the seam is no bigger a jump than the music makes anyway
                self.assertLessEqual(abs(a[-1] - a[0]), max(typical, 200))
                # both ends play: no silent gap where the loop turns round
                self.assertGreater(rms(a[:edge]), 300)
                self.assertGreater(rms(a[-edge:]), 300)


if __name__ == "__main__":
    unittest.main()
