"""The layer check: it holds on the source tree and catches each kind of crossing."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import check_layers  # noqa: E402

SOURCE = os.environ.get("BREWHAVEN_SOURCE") or os.path.join(os.path.dirname(__file__), "..", "..")


class SourceTreeTest(unittest.TestCase):
    def test_the_source_tree_keeps_its_layers(self):
        self.assertEqual(check_layers.check(os.path.abspath(SOURCE)), [])


class CrossingsTest(unittest.TestCase):
    """A small tree of one header per layer, and one includer per case."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        for header in ("engine/Node.h", "game/cafe/GameEngine.h", "game/ui/Layout.h",
                       "platform/common/Options.h", "platform/sdl/SdlRenderer.h",
                       "platform/trace/Trace.h", "platform/desktop/DesktopApp.h",
                       "platform/web/WebApp.h", "platform/headless/Runner.h"):
            self.write(header, "#pragma once\n")
        self.write("game/app/MainMenuScreen.h",
                   "#pragma once\nclass MainMenuScreen : public eng::Scene {};\n")
        # A screen base the screens share, and a screen deriving from it.
        self.write("game/ui/Prompt.h", "#pragma once\nclass Prompt : public eng::Scene {};\n")
        self.write("game/cafe/AskScreen.h",
                   '#pragma once\n#include "ui/Prompt.h"\nclass AskScreen : public Prompt {};\n')
        # A screen base built on another, and a screen deriving from that one.
        self.write("game/ui/Quiz.h",
                   '#pragma once\n#include "ui/Prompt.h"\nclass Quiz : public Prompt {};\n')
        self.write("game/cafe/QuizScreen.h",
                   '#pragma once\n#include "ui/Quiz.h"\nclass QuizScreen : public Quiz {};\n')

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def test_each_crossing_is_named_with_its_file_and_line(self):
        cases = [
            # (including file, include line, fails)
            ("engine/A.cpp", '#include "engine/Node.h"', False),
            ("engine/A.cpp", '#include "game/cafe/GameEngine.h"', True),
            ("engine/A.cpp", '#include "cafe/GameEngine.h"', True),
            ("engine/A.cpp", '#include "../game/ui/Layout.h"', True),
            ("engine/A.cpp", '#include <platform/common/Options.h>', True),
            ("engine/A.cpp", '#include <SDL2/SDL.h>', True),
            ("game/cafe/B.cpp", '#include "engine/Node.h"', False),
            ("game/cafe/B.cpp", '#include "ui/Layout.h"', False),
            ("game/cafe/B.cpp", '#include "GameEngine.h"', False),
            ("game/cafe/B.cpp", '#include "platform/common/Options.h"', True),
            ("game/cafe/B.cpp", '#  include "../../platform/common/Options.h"', True),
            ("game/cafe/B.cpp", '#include <sqlite3.h>', True),
            ("platform/common/C.cpp", '#include "engine/Node.h"', False),
            ("platform/common/C.cpp", '#include "Options.h"', False),
            ("platform/common/C.cpp", '#include <SDL.h>', False),
            ("platform/common/C.cpp", '#include "cafe/GameEngine.h"', True),
            # Inside platform/: each backend folder reaches only what it stands on.
            ("platform/headless/D.cpp", '#include "platform/trace/Trace.h"', False),
            ("platform/headless/D.cpp", '#include "platform/sdl/SdlRenderer.h"', True),
            ("platform/desktop/D.cpp", '#include "platform/sdl/SdlRenderer.h"', False),
            ("platform/desktop/D.cpp", '#include "platform/web/WebApp.h"', True),
            ("platform/web/D.cpp", '#include "platform/desktop/DesktopApp.h"', True),
            ("platform/web/D.cpp", '#include "platform/headless/Runner.h"', True),
            ("platform/sdl/D.cpp", '#include "platform/trace/Trace.h"', True),
            ("platform/common/D.cpp", '#include "platform/trace/Trace.h"', True),
            ("platform/trace/D.cpp", '#include "platform/headless/Runner.h"', True),
            ("platform/main.cpp", '#include "platform/headless/Runner.h"', False),
            # A screen is for its own .cpp and the navigation only.
            ("game/app/MainMenuScreen.cpp", '#include "app/MainMenuScreen.h"', False),
            ("game/app/Navigation.cpp", '#include "app/MainMenuScreen.h"', False),
            ("game/app/BrewhavenApp.cpp", '#include "app/MainMenuScreen.h"', True),
            ("game/cafe/B.cpp", '#include "app/MainMenuScreen.h"', True),
            ("game/cafe/B.h", '#include "app/MainMenuScreen.h"', True),
            # A screen base is a shared piece; what derives from it is a screen.
            ("game/minigame/D.h", '#include "ui/Prompt.h"', False),
            ("game/app/Navigation.cpp", '#include "cafe/AskScreen.h"', False),
            ("game/app/MainMenuScreen.cpp", '#include "cafe/AskScreen.h"', True),
            ("game/minigame/D.h", '#include "ui/Quiz.h"', False),
            ("game/app/MainMenuScreen.cpp", '#include "cafe/QuizScreen.h"', True),
        ]
        for rel, line, fails in cases:
            with self.subTest(file=rel, line=line):
                self.write(rel, "// a file\n%s\n" % line)
                found = check_layers.check(self.root)
                if fails:
                    self.assertEqual(len(found), 1, found)
                    self.assertTrue(found[0].startswith(rel + ":2: "), found[0])
                else:
                    self.assertEqual(found, [])
                os.remove(os.path.join(self.root, rel))


if __name__ == "__main__":
    unittest.main()
