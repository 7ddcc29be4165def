"""The cafe's ingredient table as the build exports it (ingredients.json, which
the game's own exporter prints from game/cafe/Ingredients.cpp): every item an
order can hold, in code order, with its part, its picture on the tray and in a
bubble, its station or shelves and the levels it opens at. The generator, its
review sheet and the tools read this table rather than lists of their own."""
import json

_TABLE = None


def use(path):
    """Reads the table from PATH; every later call of this module reads that one."""
    global _TABLE
    try:
        with open(path) as f:
            _TABLE = json.load(f)
    except FileNotFoundError:
        raise SystemExit("no ingredient table at %s: the build exports it first "
                         "(cmake --build build --target ingredients)" % path)


def _table():
    if _TABLE is None:
        raise RuntimeError("no ingredient table read: call ingredients.use(path) first")
    return _TABLE


def parts():
    """The parts of an order, in the order a record lists them."""
    return list(_table()["parts"])


def rows():
    """Every row, in code order."""
    return list(_table()["ingredients"])


def of_part(part):
    """The rows of PART, in code order."""
    return [r for r in rows() if r["part"] == part]


def in_opening_order(part):
    """The rows of PART in the order a normal run opens them (ties in code order)."""
    return sorted(of_part(part), key=lambda r: r["opens_at"])


def by_frame(frame):
    """The row whose picture is FRAME."""
    for r in rows():
        if r["frame"] == frame:
            return r
    raise KeyError(frame)
