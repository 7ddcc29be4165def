"""Shared set-up of the asset tests: where the generated folder and the
manifest are, and small readers that need nothing but the standard library."""
import json
import os
import plistlib
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.environ.get("BREWHAVEN_SOURCE") or os.path.dirname(os.path.dirname(HERE))
ASSETS = os.environ.get("BREWHAVEN_ASSETS") or os.path.join(REPO, "build", "assets")
MANIFEST_PATH = os.path.join(REPO, "tools", "asset_manifest.json")
TIERS = ("small", "medium", "large")
# Each tier's list of the pictures made sharper than the tier.
SHARP_PICTURES = "sharp_pictures.plist"
# Each tier's list of the pictures with fully transparent margins, and the part inside them.
TRIMMED_PICTURES = "trimmed_pictures.plist"

sys.path.insert(0, os.path.join(REPO, "tools"))
from assetgen import ingredients, sharpness  # noqa: E402,F401  (the generator's own tables)

# The cafe's ingredient table, as the build exported it beside the assets.
ingredients.use(os.path.join(ASSETS, "ingredients.json"))


def manifest():
    with open(MANIFEST_PATH) as f:
        return json.load(f)


def png_size(path):
    """Width and height from the PNG signature and IHDR chunk."""
    with open(path, "rb") as f:
        head = f.read(33)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError("%s is not a PNG" % path)
    return struct.unpack(">II", head[16:24])


def tier_size(tier_dir, name, frames=None):
    """The pixels a picture or frame lays out by: its own, or for one made sharper
    than its tier the tier's own size listed beside it."""
    if frames is not None:
        r = frames[name]
        return r.get("tierW", r["w"]), r.get("tierH", r["h"])
    with open(os.path.join(tier_dir, SHARP_PICTURES), "rb") as f:
        listed = plistlib.load(f).get(name)
    return (listed["w"], listed["h"]) if listed else png_size(os.path.join(tier_dir, name))


def content_size(tier_dir, name, scale, frames=None):
    """A picture's or frame's size in design units, as the engine sees it:
    its tier size divided by the tier's content scale."""
    w, h = tier_size(tier_dir, name, frames)
    return w / scale, h / scale
