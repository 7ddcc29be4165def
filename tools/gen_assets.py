#!/usr/bin/python3
"""Makes every Brewhaven asset listed in tools/asset_manifest.json.

    python3 tools/gen_assets.py [--out DIR] [--ingredients FILE] [--jobs N]
    (default DIR: build/assets; default FILE: DIR/ingredients.json)

Pictures and sprite sheets go to DIR/small, DIR/medium and DIR/large (1.0,
2.1333 and 4.2667 pixels per design unit); fonts with their licences, sounds
and the more-games catalogue go to DIR itself; DIR/contact_sheet.png shows
every picture and frame of the medium tier with its name, and every order in
the small tier's bubble, for review; DIR/order_features.json says how each
order part shows on the cup, for the asset tests.
The output is byte-for-byte the same on every run.
"""
import argparse
import json
import multiprocessing
import os
import plistlib
import shutil
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from assetgen import registry, render  # noqa: E402
from assetgen import art_cafe, art_people, art_coffee, art_screens, art_minigame, art_icons, art_demo, art_hud  # noqa: E402,F401
from assetgen import audio, catalogue, contact, draw, ingredients, sharpness  # noqa: E402

MANIFEST = os.path.join(HERE, "asset_manifest.json")
TIERS = ("small", "medium", "large")
# Each tier's list of the pictures made sharper than the tier (assetgen.sharpness).
SHARP_PICTURES = "sharp_pictures.plist"
# Each tier's list of where the backdrops drawn with margins have their cores.
BACKDROP_CORES = "backdrop_cores.plist"
NO_MARGINS = (0, 0, 0)
# Each tier's list of the pictures with fully transparent margins, and the part inside
# them, which is all the engine draws.
TRIMMED_PICTURES = "trimmed_pictures.plist"


def load_manifest(path=MANIFEST):
    with open(path) as f:
        return json.load(f)


def expected_files(m):
    """Relative paths of everything the generator writes."""
    out = set()
    for tier in TIERS:
        for name in list(m["pictures"]) + list(m["atlases"]):
            out.add(os.path.join(tier, name))
        for sheet, info in m["sheets"].items():
            out.add(os.path.join(tier, sheet))
            out.add(os.path.join(tier, info["texture"]))
        out.add(os.path.join(tier, SHARP_PICTURES))
        out.add(os.path.join(tier, BACKDROP_CORES))
        out.add(os.path.join(tier, TRIMMED_PICTURES))
    for name, info in m["fonts"].items():
        out.add(name)
        out.add(info["licence"])
    out.update(m["sounds"])
    out.update(m["data"])
    out.update(m["extras"])
    return out


def check_registry(m):
    """The drawers and the manifest must name the same pictures and frames."""
    problems = []
    frames = {}
    for info in m["sheets"].values():
        frames.update(info["frames"])
    for kind, have, want in (("picture", registry.PICTURES, m["pictures"]),
                             ("frame", registry.FRAMES, frames),
                             ("atlas", registry.ATLASES, m["atlases"])):
        for n in sorted(set(want) - set(have)):
            problems.append("no drawer for %s %s" % (kind, n))
        for n in sorted(set(have) - set(want)):
            problems.append("drawer for %s %s is not in the manifest" % (kind, n))
    if problems:
        raise SystemExit("\n".join(problems))


# ---------------------------------------------------------------- jobs

def job_picture(out, m, name, tier):
    """Writes the picture; returns the part inside its transparent margins, or None."""
    info = m["pictures"][name]
    w, h = info["size"]
    surf = render.render(registry.PICTURES[name], w, h, m["tiers"][tier] * sharpness.picture(name),
                         info.get("margins", NO_MARGINS))
    render.write_png(surf, os.path.join(out, tier, name))
    return render.shown_box(surf)


def job_atlas(out, m, name, tier):
    info = m["atlases"][name]
    surf = render.render_atlas(registry.ATLASES[name], info, tier, m["tiers"][tier],
                               sharpness.atlas(name))
    surf.write_to_png(os.path.join(out, tier, name))


def job_sheet(out, m, sheet, tier):
    info = m["sheets"][sheet]
    frames = [(n, registry.FRAMES[n], wh[0], wh[1]) for n, wh in info["frames"].items()]
    scale = m["tiers"][tier]
    density = sharpness.sheet(sheet)
    tex, rects, trims = render.render_sheet(frames, scale * density)
    tex.write_to_png(os.path.join(out, tier, info["texture"]))
    tier_sizes = None
    if density != 1.0:
        tier_sizes = {n: render.pixel_size(w, h, scale) for n, _, w, h in frames}
    with open(os.path.join(out, tier, sheet), "wb") as f:
        f.write(render.sheet_plist(info["texture"], rects, tier_sizes, trims))


def job_font(out, m, name):
    info = m["fonts"][name]
    src = next((p for p in info["sources"] if os.path.exists(p)), None)
    if src is None:
        raise RuntimeError("font for %s not found; install %s" % (name, info["package"]))
    shutil.copyfile(src, os.path.join(out, name))
    lic = "/usr/share/doc/%s/copyright" % info["package"]
    shutil.copyfile(lic, os.path.join(out, info["licence"]))


def job_sound(out, m, name):
    audio.make(name, os.path.join(out, name))


def job_data(out, m, name):
    with open(os.path.join(out, name), "wb") as f:
        f.write(catalogue.plist_bytes(m))


def job_sharp(out, m, tier):
    with open(os.path.join(out, tier, SHARP_PICTURES), "wb") as f:
        f.write(sharpness.sharp_pictures_plist(m, tier))


def job_cores(out, m, tier):
    cores = {}
    for name, info in m["pictures"].items():
        if "margins" in info:
            w, h = info["size"]
            x, y, cw, ch = render.core_rect(w, h, m["tiers"][tier], info["margins"])
            cores[name] = {"x": x, "y": y, "w": cw, "h": ch}
    with open(os.path.join(out, tier, BACKDROP_CORES), "wb") as f:
        f.write(plistlib.dumps(cores, fmt=plistlib.FMT_XML, sort_keys=True))


JOBS = {"picture": job_picture, "atlas": job_atlas, "sheet": job_sheet,
        "font": job_font, "sound": job_sound, "data": job_data, "sharp": job_sharp,
        "cores": job_cores}


def run_job(args):
    kind, out, rest = args[0], args[1], args[2:]
    t = time.time()
    result = JOBS[kind](out, _MANIFEST, *rest)
    return kind, rest, time.time() - t, result


def write_trimmed_lists(out, trims):
    """Each tier's list of its trimmed pictures (TRIMS: tier -> name -> shown part)."""
    for tier in TIERS:
        listed = {n: render.trim_entry(t) for n, t in sorted(trims.get(tier, {}).items())}
        with open(os.path.join(out, tier, TRIMMED_PICTURES), "wb") as f:
            f.write(plistlib.dumps(listed, fmt=plistlib.FMT_XML, sort_keys=True))


_MANIFEST = None


def _init(m):
    global _MANIFEST
    _MANIFEST = m


def plan(m, out):
    jobs = []
    # Slow jobs first so the pool stays busy to the end.
    for name in m["sounds"]:
        jobs.append(("sound", out, name))
    for tier in reversed(TIERS):
        for sheet in m["sheets"]:
            jobs.append(("sheet", out, sheet, tier))
        for name in m["pictures"]:
            jobs.append(("picture", out, name, tier))
        for name in m["atlases"]:
            jobs.append(("atlas", out, name, tier))
        jobs.append(("sharp", out, tier))
        jobs.append(("cores", out, tier))
    for name in m["fonts"]:
        jobs.append(("font", out, name))
    for name in m["data"]:
        jobs.append(("data", out, name))
    return jobs


def clean(out, m):
    """Removes what an earlier run left that the manifest no longer names."""
    keep = expected_files(m)
    for tier in TIERS:
        d = os.path.join(out, tier)
        os.makedirs(d, exist_ok=True)
        for f in os.listdir(d):
            if os.path.join(tier, f) not in keep:
                os.remove(os.path.join(d, f))
    exts = (".png", ".plist", ".ttf", ".mp3", ".ogg", ".m4a", ".copyright")
    for f in os.listdir(out):
        p = os.path.join(out, f)
        if os.path.isfile(p) and f.endswith(exts) and f not in keep:
            os.remove(p)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    ap.add_argument("--out", default=os.path.join(os.path.dirname(HERE), "build", "assets"))
    ap.add_argument("--ingredients", help="the exported ingredient table (default: DIR/ingredients.json)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--verbose", action="store_true")
    a = ap.parse_args(argv)
    t0 = time.time()
    m = load_manifest()
    check_registry(m)
    draw.check_fonts()
    audio.check_tools()
    out = os.path.abspath(a.out)
    ingredients.use(a.ingredients or os.path.join(out, "ingredients.json"))
    os.makedirs(out, exist_ok=True)
    clean(out, m)
    jobs = plan(m, out)
    ctx = multiprocessing.get_context("fork")
    with ctx.Pool(max(1, a.jobs), initializer=_init, initargs=(m,)) as pool:
        trims = {}
        for kind, rest, dt, result in pool.imap_unordered(run_job, jobs):
            if a.verbose:
                print("%6.2fs %s %s" % (dt, kind, " ".join(rest)))
            if kind == "picture" and result:
                trims.setdefault(rest[1], {})[rest[0]] = result
    write_trimmed_lists(out, trims)
    _init(m)
    contact.make(out, m, os.path.join(out, "contact_sheet.png"))
    with open(os.path.join(out, "order_features.json"), "w") as f:
        json.dump(art_coffee.features_table(), f, indent=1, sort_keys=True)
        f.write("\n")
    print("assets: %d files in %s (%.1f s)" % (len(expected_files(m)), out, time.time() - t0))


if __name__ == "__main__":
    main()
