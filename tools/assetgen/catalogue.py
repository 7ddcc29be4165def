"""The more-games catalogue: other (made-up) games of the studio, one list per
store, each entry a title, an icon frame of MoreGames_icons.plist and a link."""
import plistlib

BASE = "https://games.brewhaven.example"

GAMES = (
    ("Teapot Tumble", "teapot", "teapot-tumble"),
    ("Pretzel Parade", "pretzel", "pretzel-parade"),
    ("Cocoa Comet", "comet", "cocoa-comet"),
    ("Lighthouse Lullaby", "lighthouse", "lighthouse-lullaby"),
    ("Waffle Wizard", "waffle", "waffle-wizard"),
    ("Jellyfish Jamboree", "jellyfish", "jellyfish-jamboree"),
    ("Snowglobe Stories", "snowglobe", "snowglobe-stories"),
)

STORES = {
    "GooglePlay": ("android", GAMES),
    "iOS": ("ios", GAMES[:5]),
}


def entries(store):
    path, games = STORES[store]
    out = {}
    for i, (title, icon, slug) in enumerate(games, 1):
        out["MoreGames%d" % i] = {
            "GameName": title,
            "IconImage": "mg_icon_%s.png" % icon,
            "Link": "%s/%s/%s" % (BASE, path, slug),
        }
    return out


def plist_bytes(manifest):
    stores = manifest["data"]["MoreGames_data.plist"]["stores"]
    root = {}
    for store, count in stores.items():
        root[store] = entries(store)
        if len(root[store]) != count:
            raise ValueError("store %s has %d entries, manifest says %d" % (store, len(root[store]), count))
    return plistlib.dumps(root, fmt=plistlib.FMT_XML, sort_keys=True)
