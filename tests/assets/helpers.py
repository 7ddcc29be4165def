"""Shared set-up of the asset tests: where the generated folder and the
manifest are, and small readers that need nothing but the standard library."""
import json
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.environ.get("BREWHAVEN_SOURCE") or os.path.dirname(os.path.dirname(HERE))
ASSETS = os.environ.get("BREWHAVEN_ASSETS") or os.path.join(REPO, "build", "assets")
MANIFEST_PATH = os.path.join(REPO, "tools", "asset_manifest.json")
TIERS = ("small", "medium", "large")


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


def content_size(tier_dir, name, scale, frames=None):
    """A picture's or frame's size in design units, as the engine sees it:
    its pixels divided by the tier's content scale."""
    if frames is not None:
        r = frames[name]
        return r["w"] / scale, r["h"] / scale
    w, h = png_size(os.path.join(tier_dir, name))
    return w / scale, h / scale
