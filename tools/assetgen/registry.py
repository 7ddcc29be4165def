"""Name -> drawer tables filled by the art modules.

A drawer takes (context, width, height) in design units and paints the whole
picture; the renderer has already scaled the context to the tier.
"""
PICTURES = {}
FRAMES = {}
ATLASES = {}


def picture(*names):
    def deco(fn):
        for n in names:
            PICTURES[n] = fn
        return fn
    return deco


def frame(*names):
    def deco(fn):
        for n in names:
            FRAMES[n] = fn
        return fn
    return deco


def atlas(name):
    def deco(fn):
        ATLASES[name] = fn
        return fn
    return deco


def bind(fn, *args, **kw):
    """A drawer for one of several pictures that share a function."""
    def drawer(c, w, h):
        return fn(c, w, h, *args, **kw)
    drawer.__name__ = getattr(fn, "__name__", "drawer")
    return drawer
