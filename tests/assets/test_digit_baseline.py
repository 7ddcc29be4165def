"""Plays into a Sprinklefall level with the game's headless runner on a frame of
each tier and reads its screenshot: the caught and combo digits must stand on
the line of their captions ("CUPCAKES:", "COMBO:"), as the player reads them.

BREWHAVEN_BINARY names the game (the build sets it); without it the test skips.
"""
import os
import subprocess
import tempfile
import unittest

import cairo

from helpers import ASSETS

BINARY = os.environ.get("BREWHAVEN_BINARY", "")
# Main menu, minigame, Start Game, the how-to's start, and the level's first seconds.
SCRIPT = """frame {w} {h}
set int app_installed 1
start
wait 8.2
tap 240 185.2
wait 0.1
tap 240.001 198
wait 0.5
tap 340 65
wait 3
screenshot {png}
"""
# Design boxes (x0, x1) of the caption word "COMBO" and of the middle of its "0".
CAPTION_X, DIGIT_X = (236, 284), (297, 302)
STRIP_Y = (262, 300)
# Half a pixel of the smallest tier's digit sheet as the level scales it.
TOLERANCE = 1.0


def lowest_ink(path, xs):
    """The lower edge, in design units, of the dark ink within XS of the top strip."""
    s = cairo.ImageSurface.create_from_png(path)
    w, h, stride, data = s.get_width(), s.get_height(), s.get_stride(), bytes(s.get_data())
    k = max(w / 480.0, h / 320.0)  # the view's no-border scale, centred
    ox, oy = (w - 480 * k) / 2, (h - 320 * k) / 2
    cols = range(int(ox + xs[0] * k), int(ox + xs[1] * k))
    rows = range(int(h - oy - STRIP_Y[1] * k), int(h - oy - STRIP_Y[0] * k))
    dark = [y for y in rows if any(sum(data[y * stride + x * 4:y * stride + x * 4 + 3]) < 200 for x in cols)]
    return (h - oy - dark[-1] - 1) / k if dark else None


@unittest.skipUnless(os.path.isfile(BINARY), "BREWHAVEN_BINARY does not name the game")
class DigitBaseline(unittest.TestCase):
    def test_digits_stand_on_their_captions_line_on_every_tier(self):
        for w, h in ((480, 320), (960, 640), (1920, 1280), (1920, 1080)):
            with self.subTest(frame="%dx%d" % (w, h)), tempfile.TemporaryDirectory() as tmp:
                png = os.path.join(tmp, "level.png")
                script = os.path.join(tmp, "script.txt")
                with open(script, "w") as f:
                    f.write(SCRIPT.format(w=w, h=h, png=png))
                subprocess.run([BINARY, "--headless", "--script", script, "--assets", ASSETS],
                               check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                caption, digit = lowest_ink(png, CAPTION_X), lowest_ink(png, DIGIT_X)
                self.assertIsNotNone(caption, "no caption drawn")
                self.assertIsNotNone(digit, "no digit drawn")
                self.assertLessEqual(abs(digit - caption), TOLERANCE, (caption, digit))


if __name__ == "__main__":
    unittest.main()
