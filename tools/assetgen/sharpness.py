"""Pictures the game shows enlarged are made with more pixels than their tier's
scale gives: DENSITY times as many each way, so that none is magnified more than
1.25 times in its tier's largest frame (1920 x 1080, 960 x 640, 480 x 320). They
keep their sizes in design units: beside each goes the size the tier's own
picture would have (sharp_pictures.plist in each tier for pictures and atlases,
a frame's "tierW" and "tierH" in its sheet), which the engine lays it out by, and
cuts an atlas's cells by.

Each figure is the largest scale the game shows the picture at, over 1.2 and
rounded up to a quarter."""
import plistlib

from assetgen import render

# Whole sheets, whose frames are shown together at one scale.
SHEETS = {
    "coffeegirl.plist": 2.25,  # the catch girl, her belts and splats: fitted to the screen's width
    "Coffee.plist": 1.75,      # the cup layers on the tray, about twice their size
    "Characters.plist": 1.25,  # the customers, fitted to a share of the counter
}

PICTURES = {
    # the falling cupcakes, 0.12 of the screen's width
    "cake_straw.png": 3.25,
    "cake_blue.png": 3.25,
    "cake_choco.png": 3.25,
    "button_pause_egg.png": 2.5,  # drawn at 2.9 times its size
    "bt_x2.png": 1.75,  # the multiplier popups, drawn at twice their size
    "bt_x3.png": 1.75,
    "bt_x4.png": 1.75,
    "bt_x5.png": 1.75,
    "rt_trash.png": 1.75,
    "cups_stack.png": 1.5,
    "bh_shelf_top.png": 1.5,  # the cake shelves, fitted to the counter
    "bh_shelf_mid.png": 1.5,
    "bh_shelf_bot.png": 1.5,
    "button_pause.png": 1.25,
    "milkcan.png": 1.25,
    "pitcher_green.png": 1.25,
    "pitcher_red.png": 1.25,
}


# Character atlases, whose cells the game scales as a whole label: the minigame's
# digits fill 0.39 of the screen's width, which on frames wider than 1334 pixels
# is 3.5 times their cells.
ATLASES = {
    "numbers9.png": 3.0,
}


def picture(name):
    return PICTURES.get(name, 1.0)


def atlas(name):
    return ATLASES.get(name, 1.0)


def sheet(name):
    return SHEETS.get(name, 1.0)


def sharp_pictures_plist(m, tier):
    """A tier's list of its sharper pictures and atlases, each with the pixel size
    the tier's own picture of it would have (name -> {w, h})."""
    sizes = {}
    for name in sorted(PICTURES):
        w, h = render.pixel_size(*m["pictures"][name]["size"], m["tiers"][tier])
        sizes[name] = {"w": w, "h": h}
    for name in sorted(ATLASES):
        w, h = m["atlases"][name]["pixels"][tier]
        sizes[name] = {"w": w, "h": h}
    return plistlib.dumps(sizes, fmt=plistlib.FMT_XML, sort_keys=True)
