"""The game code may only name assets the generator makes (check_code_names.py)."""
import contextlib
import io
import os
import shutil
import tempfile
import unittest

import check_code_names as check
from helpers import REPO, manifest

FIXTURE = r'''
// "commented_out.png" is no literal
#include "GameEngine.h"
static const char* kBubble = "bh_bubble.png";   /* "neither.png" */
char quote = '"'; int big = 1'000;
void f() {
    sprite("rt_" "counter.png");                 // joined: rt_counter.png
    frame("rt_%s.png");                          // a listed format
    frame("catch_%d.png");                       // unlisted, but catch_1.png .. fit
    sound(R"raw(Title.mp3)raw");
    play(u8"BH_splat.m4a");
    log("say \"hi\" -- not a file");
    frame(std::string("rt_") + name + "_" + mood + ".png");   // a tail built at run time
    frame(std::string("cup_") + word + "_2.png");
    bad1("bh_bubbel.png");
    bad2("Title.MP3");
    bad3("sounds/click_button.mp3");
    bad4("belt_%s.jpg.png");
    bad5(std::string("rt_") + name + "_sleepy.png");
}
'''


class CodeNames(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="bh_names_")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write(self, rel, text):
        path = os.path.join(self.dir, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def test_reports_exactly_the_unknown_names(self):
        self.write("cafe/Scene.cpp", FIXTURE)
        self.write("cafe/notes.txt", '"ignored.png"')
        bad = check.problems(self.dir, manifest())
        self.assertEqual([b.split('"')[1] for b in bad],
                         ["bh_bubbel.png", "Title.MP3", "sounds/click_button.mp3", "belt_%s.jpg.png", "_sleepy.png"])
        self.assertTrue(bad[0].endswith("is not an asset the generator makes"))
        self.assertIn("Scene.cpp:15:", bad[0])

    def test_empty_or_missing_game_folder_passes(self):
        self.assertEqual(check.problems(self.dir, manifest()), [])
        self.assertEqual(check.problems(os.path.join(self.dir, "none"), manifest()), [])
        with contextlib.redirect_stdout(io.StringIO()):
            self.assertEqual(check.main(["check", self.dir]), 0)

    def test_the_game_code_names_only_known_assets(self):
        bad = check.problems(os.path.join(REPO, "game"), manifest())
        self.assertEqual(bad, [], "\n".join(bad))


if __name__ == "__main__":
    unittest.main()
