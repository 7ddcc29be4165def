"""Turns drawers into tier PNGs and sprite sheets (PNG texture + plist)."""
import math
import plistlib

import cairo


def pixel_size(w, h, scale):
    """A picture W x H design units big is round(W*s) x round(H*s) pixels."""
    return max(1, int(round(w * scale))), max(1, int(round(h * scale)))


def render(fn, w, h, scale):
    pw, ph = pixel_size(w, h, scale)
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, pw, ph)
    c = cairo.Context(surf)
    c.set_antialias(cairo.ANTIALIAS_GRAY)
    c.scale(pw / float(w), ph / float(h))
    fn(c, w, h)
    surf.flush()
    return surf


def alpha_rows(surf):
    """The alpha bytes of an ARGB32 surface, one bytes object a row."""
    w, stride, data = surf.get_width(), surf.get_stride(), bytes(surf.get_data())
    return [data[y * stride:y * stride + 4 * w][3::4] for y in range(surf.get_height())]


def shown_box(surf):
    """The part of SURF that holds all that shows: its fully transparent margins left
    out, but one transparent pixel round what shows, so that filtering at the part's
    edge blends with transparency as the whole picture does. (x, y, w, h) in pixels
    from the top-left, or None when no margin can go."""
    w, h = surf.get_width(), surf.get_height()
    rows = alpha_rows(surf)
    shown = [y for y, row in enumerate(rows) if row.count(0) != w]
    if not shown:
        return None
    cols = [x for x in range(w) if any(row[x] for row in rows[shown[0]:shown[-1] + 1])]
    x0, y0 = max(0, cols[0] - 1), max(0, shown[0] - 1)
    x1, y1 = min(w, cols[-1] + 2), min(h, shown[-1] + 2)
    if (x0, y0, x1, y1) == (0, 0, w, h):
        return None
    return x0, y0, x1 - x0, y1 - y0


def trim_entry(box):
    """A shown part as the engine reads it from a picture list or a sheet's frame."""
    x, y, w, h = box
    return {"trimX": x, "trimY": y, "trimW": w, "trimH": h}


def write_png(surf, path):
    """Writes SURF as PNG, without an alpha channel when every pixel is opaque: the
    engine reads that from the file and skips whatever such a picture covers."""
    w = surf.get_width()
    if all(row.count(255) == w for row in alpha_rows(surf)):
        solid = cairo.ImageSurface(cairo.FORMAT_RGB24, w, surf.get_height())
        c = cairo.Context(solid)
        c.set_source_surface(surf, 0, 0)
        c.set_operator(cairo.OPERATOR_SOURCE)
        c.paint()
        solid.flush()
        surf = solid
    surf.write_to_png(path)


def render_atlas(fn, info, tier, scale, density=1.0):
    """An atlas whose manifest size is info["pixels"][tier], drawn DENSITY times
    as many pixels each way: the drawer draws in the tier's own pixels."""
    pw, ph = info["pixels"][tier]
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(round(pw * density)), int(round(ph * density)))
    c = cairo.Context(surf)
    c.scale(density, density)
    fn(c, info, tier, scale)
    surf.flush()
    return surf


def pack(sizes):
    """Shelf packing with a 1-pixel transparent gutter round every frame.

    sizes: list of (name, pw, ph). Returns ({name: (x, y, w, h)}, tex_w, tex_h).
    Deterministic: the order depends only on sizes and names.
    """
    items = sorted(sizes, key=lambda t: (-t[2], -t[1], t[0]))
    area = sum((pw + 2) * (ph + 2) for _, pw, ph in items)
    widest = max(pw + 2 for _, pw, _ in items)
    width = max(widest, int(math.ceil(math.sqrt(area) * 1.12)))
    rects, x, y, row = {}, 0, 0, 0
    used_w = 0
    for name, pw, ph in items:
        if x + pw + 2 > width:
            x, y, row = 0, y + row, 0
        rects[name] = (x + 1, y + 1, pw, ph)
        x += pw + 2
        row = max(row, ph + 2)
        used_w = max(used_w, x)
    return rects, used_w, y + row


def render_sheet(frames, scale):
    """frames: list of (name, drawer, w, h). Returns (texture surface, rects, trims):
    trims names the frames with fully transparent margins, with the part inside them
    (shown_box, from the frame's top-left)."""
    surfs = {}
    sizes = []
    trims = {}
    for name, fn, w, h in frames:
        s = render(fn, w, h, scale)
        surfs[name] = s
        box = shown_box(s)
        if box:
            trims[name] = box
        sizes.append((name, s.get_width(), s.get_height()))
    rects, tw, th = pack(sizes)
    tex = cairo.ImageSurface(cairo.FORMAT_ARGB32, tw, th)
    c = cairo.Context(tex)
    for name, (x, y, _, _) in sorted(rects.items()):
        c.set_source_surface(surfs[name], x, y)
        c.paint()
    tex.flush()
    return tex, rects, trims


def sheet_plist(texture_name, rects, tier_sizes=None, trims=None):
    """The sheet's property list. A sheet made sharper than its tier gives each
    frame the pixel size the tier's own frame would have (TIER_SIZES: name -> w, h);
    a frame with transparent margins gives the part inside them (TRIMS: name -> x, y, w, h)."""
    frames = {}
    for name, (x, y, w, h) in rects.items():
        frames[name] = {"x": x, "y": y, "w": w, "h": h}
        if tier_sizes:
            frames[name]["tierW"], frames[name]["tierH"] = tier_sizes[name]
        if trims and name in trims:
            frames[name].update(trim_entry(trims[name]))
    return plistlib.dumps({"texture": texture_name, "frames": frames},
                          fmt=plistlib.FMT_XML, sort_keys=True)
