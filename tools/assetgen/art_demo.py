"""The engine's own demo picture: the sprite that walks, turns and animates in
the runner's tests and benchmarks (tests/support/DemoScene.cpp). No game
screen shows it."""

from .draw import P, circle, fs, hexcol, star
from .registry import picture


@picture("demo.png")
def demo(c, w, h):
    circle(c, w / 2, h / 2, w / 2 - 1.5)
    fs(c, hexcol("3b8fd9"), 1.5)
    star(c, w / 2, h / 2 + 0.5, w * 0.34, w * 0.15)
    fs(c, P["butter"], 1.0)
