#!/usr/bin/python3
"""Makes the page folder that a static host serves, from the linked program
and the generated assets.

    pack_page.py --link DIR --assets DIR --art DIR --source DIR --work DIR --out DIR
                 --config FILE --file-packager PATH --runner FILE

The program (index.js, index.wasm) comes from the link folder. A page loads the
packs of one picture tier, each with the files of the asset folder it needs, in
turn: the first pack (what the splash draws, the fonts and the property lists)
before the game starts, the opening pack (what the terms and the main menu
draw, and the sounds) while the splash stands, then the rest of the tier's
pictures. Which pictures the opening screens draw the game says itself: the
runner (FILE, the Node build's program) plays them and dumps their trees. The
first pack lists the files of the later ones with their sizes
(late_files.plist in the tier folder), so a screen is laid out at once and waits
for a picture not yet there. The review sheet and the build stamps are left out.
The page's copies of the pictures are palette PNGs where that changes no pixel
by more than kMaxPixelDifference (else the drawn picture recompressed
losslessly), or a lossless WebP of the same pixels or of the drawn ones where
that is smaller; its sounds are re-encoded for a phone's speaker; the native
assets stay as they are.
Every file is stored beside a brotli and a gzip copy for a server that sends
them as they are.
Every file the page loads but the page itself (index.html) and its service
worker (sw.js) carries the hash of its content in its name (index.3f2a9c1e.wasm):
an address only ever answers one content, so a visit during an upload, a browser
cache or a kept copy can never hand a page another build's file under the name it
asked for. The page and the manifest name them through {{NAME}} marks that this
fills in with the hashed names.
The page and its service worker read one build config, which this writes into
both: the build's name (a hash of every file the page loads), the files by
their hashed names with their sizes, and what the game's own code says (FILE,
from tools/page_config.cpp): the picture tier of each frame height and the
options a page's address may carry. The worker also gets each file's hash, to
tell a damaged kept copy. A report of the sizes goes to DIR/page-report.json.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import threading

# Files beside the tiers that the game never loads.
NOT_PACKED = ("contact_sheet.png", "ingredients.json", "order_features.json")
# A palette picture (dithered, at pngquant's quality of 80 or better) is kept
# only when no channel of any pixel, premultiplied by its alpha, moves further
# than this from the drawn one, out of 255: the far ones are lone pixels of an
# antialiased edge, and a picture that moves more stays as drawn, losslessly
# recompressed.
kMaxPixelDifference = 64
# Sounds for the page: mono MP3 or Vorbis at a rate a phone speaker cannot tell
# from the drawn one.
kMp3Rate = "64k"
kVorbisQuality = "1"
# libwebp's effort for the page's lossless WebP copies (0 to 6): 6 gains little.
kWebpMethod = 5
# Files the page's server may send compressed.
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest", ".json")
# Where the page gives its loading picture's size, which this fills in: the page's
# layout keeps the picture's own shape before it has arrived, and while hidden.
TITLE_SIZE_MARK = "__BREWHAVEN_TITLE_SIZE__"
# Threads for the encoders (the machine is shared).
kJobs = 4
# The packs of a tier, in the order a page loads them.
STAGES = ("start", "opening", "rest")
# The opening screens as the runner plays them on a phone's frame: the splash
# a moment after the launch, the terms, then the main menu after their accept
# button, once its buttons are up. Each dump lists what the screen draws.
OPENING_SCRIPT = """frame 2532 1170
start
frames 2
dump
wait 6
dump
tap 440 150
wait 0.5
dump
wait 3
dump
"""
# Which of the script's dumps are the first pack's (the splash's); the others
# are the opening pack's.
kStartDumps = 1


def sha(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        h.update(f.read())
    return h.hexdigest()


def pixel_difference(a_path, b_path):
    """The largest premultiplied channel difference of two same-size pictures."""
    from PIL import Image, ImageChops
    a = Image.open(a_path).convert("RGBA")
    b = Image.open(b_path).convert("RGBA")
    if a.size != b.size:
        return 255

    def premultiplied(im):
        r, g, b_, al = im.split()
        return [ImageChops.multiply(ch, al) for ch in (r, g, b_)] + [al]

    worst = 0
    for ca, cb in zip(premultiplied(a), premultiplied(b)):
        worst = max(worst, ImageChops.difference(ca, cb).getextrema()[1])
    return worst


def webp_of(png, out):
    """Writes PNG's pixels losslessly as WebP to OUT (with an alpha channel only
    when PNG has one, so that an opaque picture stays opaque)."""
    from PIL import Image
    with Image.open(png) as im:
        im = im.convert("RGBA" if not png_opaque(png) else "RGB")
        im.save(out, "WEBP", lossless=True, quality=100, method=kWebpMethod)


def page_picture(src, dst, cache, webp=True):
    """Writes the page's copy of picture SRC to DST; returns its pixel difference.
    With WEBP the copy may be a lossless WebP of the same pixels (under the
    picture's own name: the game's loader knows a picture by its bytes), when
    that is smaller."""
    key = os.path.join(cache, sha(src) + (".webp" if webp else "") + ".png")
    if not os.path.exists(key):
        tmp = key + ".tmp%d" % threading.get_ident()
        shutil.copyfile(src, tmp)
        env = dict(os.environ, OMP_NUM_THREADS="1")
        r = subprocess.run(["pngquant", "--quality", "80-100", "--speed", "3", "--strip",
                            "--skip-if-larger", "--force", "--output", tmp, "--", src],
                           env=env, capture_output=True)
        diff = pixel_difference(src, tmp) if r.returncode == 0 else 0
        if r.returncode != 0 or diff > kMaxPixelDifference:
            # The picture as drawn, only packed tighter.
            os.remove(tmp)
            subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", "-out", tmp, src],
                           check=True, capture_output=True)
            diff = 0
        if webp:
            # WebP of the chosen pixels, or of the drawn ones when that is smaller still.
            for pixels, pixels_diff in ((tmp, diff), (src, 0)):
                candidate = tmp + ".webp"
                webp_of(pixels, candidate)
                if os.path.getsize(candidate) < os.path.getsize(tmp):
                    os.replace(candidate, tmp)
                    diff = pixels_diff
                elif os.path.exists(candidate):
                    os.remove(candidate)
        os.replace(tmp, key)
        with open(key + ".diff", "w") as f:
            f.write(str(diff))
    shutil.copyfile(key, dst)
    with open(key + ".diff") as f:
        return int(f.read())


def page_sound(src, dst, cache):
    """Writes the page's copy of sound SRC to DST (the original when re-encoding
    would not make it smaller)."""
    ext = os.path.splitext(src)[1]
    key = os.path.join(cache, sha(src) + ext)
    if not os.path.exists(key):
        codec = {".mp3": ["-c:a", "libmp3lame", "-b:a", kMp3Rate],
                 ".ogg": ["-c:a", "libvorbis", "-q:a", kVorbisQuality]}.get(ext)
        tmp = key + ".tmp%d" % threading.get_ident() + ext
        ok = codec is not None and subprocess.run(
            ["ffmpeg", "-v", "error", "-y", "-i", src, "-map_metadata", "-1", "-ac", "1", *codec,
             tmp], capture_output=True).returncode == 0
        if not ok or os.path.getsize(tmp) >= os.path.getsize(src):
            shutil.copyfile(src, tmp)
        os.replace(tmp, key)
    shutil.copyfile(key, dst)


def tree_images(node, out):
    """Adds the picture of every node of a dumped tree to OUT."""
    if node.get("image"):
        out.add(node["image"])
    for child in node.get("children", []):
        tree_images(child, out)


def opening_pictures(runner, assets, work):
    """The pictures (frame names among them) of the splash, and of the terms
    and the main menu, as two sets, from the runner's dumps of OPENING_SCRIPT."""
    run = os.path.join(work, "opening")
    shutil.rmtree(run, ignore_errors=True)
    os.makedirs(run)
    script = os.path.join(run, "script.txt")
    with open(script, "w") as f:
        f.write(OPENING_SCRIPT)
    trace = os.path.join(run, "trace.jsonl")
    subprocess.run(["node", "--no-experimental-fetch", runner, "--headless", "--script", script,
                    "--trace", trace, "--assets", assets, "--data-dir", os.path.join(run, "data")],
                   check=True, capture_output=True)
    dumps = []
    with open(trace) as f:
        for line in f:
            event = json.loads(line)
            if event.get("ev") == "tree":
                dumps.append(set())
                tree_images(event.get("root") or {}, dumps[-1])
    if len(dumps) <= kStartDumps:
        sys.exit("pack_page: the runner dumped %d of the opening screens" % len(dumps))
    return set().union(*dumps[:kStartDumps]), set().union(*dumps[kStartDumps:])


def sheet_textures(folder):
    """Frame name -> the texture file of its sheet, for the sheets in FOLDER."""
    import plistlib
    textures = {}
    for name in os.listdir(folder):
        if not name.endswith(".plist"):
            continue
        with open(os.path.join(folder, name), "rb") as f:
            sheet = plistlib.load(f)
        if isinstance(sheet, dict) and "texture" in sheet and "frames" in sheet:
            for frame in sheet["frames"]:
                textures[frame] = sheet["texture"]
    return textures


def stage_of(name, first, opening):
    """The pack (of STAGES) a file of the asset folder goes to, FIRST and
    OPENING the picture files of the first and the opening pack."""
    if name.endswith((".mp3", ".ogg", ".m4a")):
        return "opening"
    if not name.endswith(".png"):
        return "start"
    if name in first:
        return "start"
    return "opening" if name in opening else "rest"


def png_opaque(path):
    """True when a picture (PNG, or the page's WebP) has no alpha channel (and,
    for a PNG, no transparency chunk), as the engine judges a picture opaque."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] == b"RIFF":
        chunk = data[12:16]
        if chunk == b"VP8L":
            return not (int.from_bytes(data[21:25], "little") >> 28) & 1
        return chunk == b"VP8 " or (chunk == b"VP8X" and not data[20] & 0x10)
    alpha = data[25] not in (0, 2, 3)
    return not alpha and b"tRNS" not in data[33:data.find(b"IDAT")]


def late_entry(path):
    """The late list's entry for the page's copy of a file: a picture's size
    and whether it is opaque, nothing for any other file."""
    if not path.endswith(".png"):
        return {}
    from PIL import Image
    with Image.open(path) as im:
        w, h = im.size
    return {"w": w, "h": h, "opaque": png_opaque(path)}


def stage_assets(assets, tiers, stage, cache, pool, pictures):
    """Copies the packed assets to STAGE/TIER/PACK for each of TIERS and
    STAGES (every pack mounted at the asset folder), PICTURES the first and the
    opening pictures (see opening_pictures), and writes each tier's late list
    into its first pack; returns the largest pixel difference of the pictures."""
    for t in tiers:
        if not os.path.isdir(os.path.join(assets, t)):
            sys.exit("pack_page: the game loads a tier %s that %s does not hold" % (t, assets))
    shutil.rmtree(stage, ignore_errors=True)
    jobs, placed = [], {t: [] for t in tiers}
    for root, _dirs, files in os.walk(assets):
        rel = os.path.relpath(root, assets)
        top = rel.split(os.sep)[0]
        if top != "." and top not in tiers:
            continue
        frames = sheet_textures(root) if top in tiers else {}
        first, opening = ({frames.get(n, n) for n in group} for group in pictures)
        for name in files:
            if name.startswith(".") or name.endswith(".stamp") or (rel == "." and name in NOT_PACKED):
                continue
            src = os.path.join(root, name)
            where = stage_of(name, first, opening)
            for t in ([top] if top in tiers else tiers):
                dst = os.path.join(stage, t, where, rel, name)
                os.makedirs(os.path.dirname(dst), exist_ok=True)
                placed[t].append((where, os.path.normpath(os.path.join(rel, name)), dst))
                if name.endswith(".png"):
                    jobs.append(pool.submit(page_picture, src, dst, cache))
                elif name.endswith((".mp3", ".ogg")):
                    jobs.append(pool.submit(page_sound, src, dst, cache))
                else:
                    shutil.copyfile(src, dst)
    worst = max([j.result() or 0 for j in jobs] + [0])
    import plistlib
    for t in tiers:
        late = {rel: late_entry(dst) for where, rel, dst in placed[t] if where != "start"}
        with open(os.path.join(stage, t, "start", t, "late_files.plist"), "wb") as f:
            plistlib.dump(late, f, sort_keys=True)
    return worst


def pack(packager, folder, mount, name, out):
    """One file_packager pack NAME.data with its loader NAME.js."""
    subprocess.run([sys.executable, packager, os.path.join(out, name + ".data"), "--preload",
                    "%s@%s" % (folder, mount), "--js-output=" + os.path.join(out, name + ".js"),
                    "--no-node", "--export-name=Module"], check=True, capture_output=True)


def compress(path):
    subprocess.run(["brotli", "-f", "-q", "11", "-o", path + ".br", path], check=True)
    with open(path + ".gz", "wb") as f:
        subprocess.run(["gzip", "-9", "-n", "-c", path], check=True, stdout=f)


def pack_files(name):
    """The two files pack NAME is (see pack): its loader script and its data."""
    return {"script": name + ".js", "data": name + ".data"}


def hashed_name(out, name):
    """Renames file NAME of OUT to carry the hash of its content; returns the new name."""
    stem, ext = os.path.splitext(name)
    new = "%s.%s%s" % (stem, sha(os.path.join(out, name))[:8], ext)
    os.replace(os.path.join(out, name), os.path.join(out, new))
    return new


def fill_names(text, files, what):
    """TEXT with each {{NAME}} mark replaced by the hashed name of NAME in FILES."""
    def named(m):
        if m.group(1) not in files:
            sys.exit("pack_page: %s names %s, which the page folder does not hold" % (what, m.group(1)))
        return files[m.group(1)]
    return re.sub(r"\{\{([^{}]+)\}\}", named, text)


def build_config(game, art, files):
    """The config the page and its worker read (see the top of this file), but
    for the build's name and the sizes, which come once the files are made;
    FILES maps each file's plain name to its hashed one."""
    tiers = []
    for t in game["tiers"]:
        turn = "turn-%s.png" % t["name"]
        if turn not in art:
            sys.exit("pack_page: no turn board %s among the page's pictures" % turn)
        # The tier's packs in the order they load (STAGES).
        packs = [{k: files[v] for k, v in pack_files("tier-%s-%s" % (t["name"], stage)).items()}
                 for stage in STAGES]
        tiers.append(dict(t, packs=packs, turn=files[turn]))
    program = {"script": files["index.js"], "wasm": files["index.wasm"]}
    return {
        "options": game["options"],
        # The loader's files: the program, and the packs of each tier.
        "program": program,
        "tiers": tiers,
        # What every visit fetches by build, and the page with its pictures.
        "loaded": [program["script"], program["wasm"]],
        "pages": ["./", files["title.png"]] + [files[n] for n in art] +
                 [files["manifest.webmanifest"]],
        # The plain names the program and the packs ask for (Module.locateFile).
        "files": files,
    }


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for opt in ("link", "assets", "art", "source", "work", "out", "config", "file_packager", "runner"):
        ap.add_argument("--" + opt.replace("_", "-"), required=True)
    a = ap.parse_args(argv)
    with open(a.config) as f:
        game = json.load(f)
    tier_names = [t["name"] for t in game["tiers"]]
    art = sorted(n for n in os.listdir(a.art) if n.endswith(".png"))
    cache = os.path.join(a.work, "encoded")
    os.makedirs(cache, exist_ok=True)
    shutil.rmtree(a.out, ignore_errors=True)
    os.makedirs(a.out)

    with concurrent.futures.ThreadPoolExecutor(kJobs) as pool:
        stage = os.path.join(a.work, "stage")
        pictures = opening_pictures(a.runner, a.assets, a.work)
        worst = stage_assets(a.assets, tier_names, stage, cache, pool, pictures)
        packs = [(os.path.join(stage, t, p), "/assets", "tier-%s-%s" % (t, p))
                 for t in tier_names for p in STAGES]
        for j in [pool.submit(pack, a.file_packager, *p, a.out) for p in packs]:
            j.result()
        for name in ("index.js", "index.wasm"):
            shutil.copyfile(os.path.join(a.link, name), os.path.join(a.out, name))
        # The page's own pictures stay PNG: the manifest names their type.
        for name in art:
            page_picture(os.path.join(a.art, name), os.path.join(a.out, name), cache, webp=False)
        page_picture(os.path.join(a.assets, "small", "brewhaven_title.png"),
                     os.path.join(a.out, "title.png"), cache, webp=False)
        from PIL import Image
        with Image.open(os.path.join(a.out, "title.png")) as im:
            title_size = 'width="%d" height="%d"' % im.size

        # Every file the page loads gets its hashed name, the manifest last: it names
        # the icons by theirs.
        plain = ["index.js", "index.wasm"] + [n for p in packs for n in pack_files(p[2]).values()]
        plain += art + ["title.png"]
        files = {n: hashed_name(a.out, n) for n in plain}
        web = os.path.join(a.source, "platform", "web")
        with open(os.path.join(web, "manifest.webmanifest")) as f:
            manifest = fill_names(f.read(), files, "manifest.webmanifest")
        with open(os.path.join(a.out, "manifest.webmanifest"), "w") as f:
            f.write(manifest)
        files["manifest.webmanifest"] = hashed_name(a.out, "manifest.webmanifest")
        config = build_config(game, art, files)

        # The files a page fetches through its loader, with their sizes for the
        # progress bar; the build is named by their contents.
        loaded = config["loaded"] + [n for t in config["tiers"] for p in t["packs"] for n in p.values()]
        config["sizes"] = {n: os.path.getsize(os.path.join(a.out, n)) for n in loaded}
        build = hashlib.sha256("".join(sha(os.path.join(a.out, n)) for n in loaded).encode())
        build = build.hexdigest()[:16]
        config["build"] = build
        config_text = json.dumps(config, sort_keys=True)

        hashes = json.dumps({n: sha(os.path.join(a.out, n)) for n in files.values()},
                            sort_keys=True)
        for source, target in (("page.html", "index.html"), ("sw.js", "sw.js")):
            with open(os.path.join(web, source)) as f:
                text = f.read()
            text = text.replace("__BREWHAVEN_CONFIG__", config_text).replace(
                "__BREWHAVEN_HASHES__", hashes).replace(TITLE_SIZE_MARK, title_size)
            with open(os.path.join(a.out, target), "w") as f:
                f.write(fill_names(text, files, source))

        names = sorted(n for n in os.listdir(a.out) if n.endswith(COMPRESSED))
        for j in [pool.submit(compress, os.path.join(a.out, n)) for n in names]:
            j.result()

    report = {"build": build, "largestPixelDifference": worst, "files": {}}
    for n in names:
        p = os.path.join(a.out, n)
        report["files"][n] = {"bytes": os.path.getsize(p), "br": os.path.getsize(p + ".br"),
                              "gzip": os.path.getsize(p + ".gz")}
    with open(os.path.join(a.work, "page-report.json"), "w") as f:
        json.dump(report, f, indent=1, sort_keys=True)
    print("page: build %s in %s (largest pixel difference %d)" % (build, a.out, worst))


if __name__ == "__main__":
    main()
