#!/usr/bin/env python3
"""Replays of real window sessions, on a private virtual display.

    python3 replay_test.py path/to/brewhaven

A session played with xdotool (main menu, the back key, a cafe level, two
serves, pause, resume, save and quit) and recorded with --record gives, played
back by the headless runner, the same scene, audio, settings and ad events in
the same frames as the window's own trace. A level whose window is resized to 4:3 and to 21:9 as
it plays follows each size where the recording says and replays so. A level
whose window loses the focus
to another window pauses, stays paused when the focus comes back, and replays
so. A session killed with SIGSEGV leaves
last-session.txt, whose replay reaches the scene the session was on. A
recording edited into garbage is refused with the line number.

Where to click is read from the session itself: the recording so far, replayed
with a `dump` at its end, shows the scene the window is showing.
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

BIN = None
# Generous: the virtual display draws in software and the machine is shared.
TIMEOUT = 90
# The window is 960 x 640: two pixels a design unit, the design area filling it.
SCALE = 2
DESIGN_HEIGHT = 320
# Events a replay must give in the same frames as the window.
COMPARED = ("scene", "audio", "ad", "set", "flush", "url")
VOICES = {"thanks_male.mp3", "woo_hoo.mp3", "yum.mp3", "Thank_you.mp3", "Cool_male.mp3"}


def have(tool):
    return shutil.which(tool) is not None


def wait_until(what, test, timeout=TIMEOUT):
    """Polls TEST until it gives something true; fails naming WHAT after TIMEOUT s."""
    end = time.monotonic() + timeout
    while True:
        got = test()
        if got:
            return got
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.1)


def read_events(path):
    """The parsed lines of a JSON Lines trace; a last line still being written is left out."""
    events = []
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                if not line.endswith("\n"):
                    break
                events.append(json.loads(line))
    except FileNotFoundError:
        pass
    return events


def compared(events):
    return [e for e in events if e["ev"] in COMPARED]


def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)


def centre(node):
    x, y, w, h = node["box"]
    return x + w / 2, y + h / 2


def run_script(text, data_dir=None):
    """Runs TEXT headless; returns (exit code, stderr, parsed trace)."""
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "script.txt")
        trace = os.path.join(tmp, "trace.jsonl")
        with open(script, "w", encoding="utf-8") as f:
            f.write(text)
        command = [BIN, "--headless", "--script", script, "--trace", trace]
        if data_dir:
            command += ["--data-dir", data_dir]
        done = subprocess.run(command, capture_output=True, text=True, timeout=300)
        return done.returncode, done.stderr, read_events(trace)


class Display:
    """Xvfb on a display number of its own choosing."""

    def __enter__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start")
        self.name = ":" + number
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()


class Window:
    """The game in a window, with its trace, log and recording."""

    def __init__(self, display, folder):
        self.folder = folder
        self.data = os.path.join(folder, "data")
        self.trace = os.path.join(folder, "trace.jsonl")
        self.log = os.path.join(folder, "log.txt")
        self.record = os.path.join(folder, "record.txt")
        self.env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy")
        command = [BIN, "--window", "960", "640", "--data-dir", self.data, "--trace", self.trace,
                   "--log", self.log, "--record", self.record]
        self.process = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        # Making the renderer may replace the first window: it is the one shown
        # once the first scene is on.
        self.wait_for("the first scene", lambda ev: any(e["ev"] == "scene" for e in ev))
        self.window = wait_until("the window", self.find_window)

    def find_window(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Brewhaven$"],
                               env=self.env, capture_output=True, text=True)
        return found.stdout.split()[0] if found.stdout.split() else None

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=True)

    @staticmethod
    def pixel(x, y):
        return round(x * SCALE), round((DESIGN_HEIGHT - y) * SCALE)

    def click(self, x, y):
        px, py = self.pixel(x, y)
        self.xdotool("mousemove", "--window", self.window, px, py, "click", 1)

    def drag(self, start, end):
        sx, sy = self.pixel(*start)
        ex, ey = self.pixel(*end)
        self.xdotool("mousemove", "--window", self.window, sx, sy, "mousedown", 1,
                     "mousemove", "--window", self.window, sx + 4, sy - 4,
                     "mousemove", "--window", self.window, ex, ey, "mouseup", 1)

    def events(self):
        return read_events(self.trace)

    def wait_for(self, what, test):
        return wait_until(what, lambda: test(self.events()))

    def scene_count(self, name):
        return sum(1 for e in self.events() if e["ev"] == "scene" and e["name"] == name)

    def effects(self, files=None):
        return [e["file"] for e in self.events()
                if e["ev"] == "audio" and e["op"] == "effect" and (files is None or e["file"] in files)]

    def now(self):
        """The scene the window shows, read from a replay of its recording so far."""
        def replayed():
            with open(self.record, encoding="utf-8") as f:
                text = f.read()
            if not text.endswith("\n"):
                return None  # caught in the middle of a line: read again
            code, _, events = run_script(text + "dump\n")
            trees = [e for e in events if e["ev"] == "tree"]
            return trees[-1]["root"] if code == 0 and trees else None
        return wait_until("a replay of the recording so far", replayed)

    def shown(self, root, test):
        return [n for n in walk(root) if n.get("shown") and test(n)]

    def tap_image(self, image):
        nodes = wait_until(image + " on screen",
                           lambda: self.shown(self.now(), lambda n: n.get("image") == image))
        self.click(*centre(nodes[0]))

    def tap_text(self, text):
        nodes = wait_until('"%s" on screen' % text,
                           lambda: self.shown(self.now(), lambda n: n.get("text") == text))
        self.click(*centre(nodes[0]))

    def serve(self, orders):
        """Waits for the ORDERS-th order, builds it from the bubble and drags it over."""
        self.wait_for("order %d" % orders,
                      lambda ev: sum(1 for e in ev if e["ev"] == "audio" and
                                     e.get("file") == "order.mp3") >= orders)
        shop = self.now()
        customers = self.shown(shop, lambda n: n.get("image", "").startswith("rt_") and
                               n["image"].endswith("_tired.png"))
        assert len(customers) == 1, "one customer waits at a level-1 counter"
        images = {n["image"] for n in self.shown(shop, lambda n: "image" in n)}
        stations = ["cups_stack.png",
                    "machine_left.png" if "cup_coffee_1.png" in images else "machine_right.png"]
        if "cup_milk.png" in images:
            stations.append("milkcan.png")
        voices = len(self.effects(VOICES))
        for station in stations:
            self.tap_image(station)
        self.drag((281, 115), centre(customers[0]))
        self.wait_for("the customer's thanks",
                      lambda ev: len(self.effects(VOICES)) > voices)

    def quit(self):
        self.process.send_signal(signal.SIGTERM)
        return self.process.wait(timeout=TIMEOUT)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def seed_settings(data_dir):
    """A store as a player's would be: past the terms screen, with a float and a bool kept."""
    code, err, _ = run_script("set int app_installed 1\nset float replayCheckFloat 0.1\n"
                              "set bool replayCheckBool true\nstart\n", data_dir)
    assert code == 0, err


class ReplayTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="brewhaven-replay-")
        self.display = Display().__enter__()
        self.windows = []

    def tearDown(self):
        for w in self.windows:
            w.close()
        self.display.__exit__(None, None, None)
        shutil.rmtree(self.folder, ignore_errors=True)

    def open_window(self, name):
        folder = os.path.join(self.folder, name)
        os.makedirs(os.path.join(folder, "data"))
        seed_settings(os.path.join(folder, "data"))
        w = Window(self.display, folder)
        self.windows.append(w)
        return w

    def test_a_played_session_replays_to_the_same_trace(self):
        w = self.open_window("played")
        w.wait_for("the main menu", lambda ev: w.scene_count("MainMenuScreen") >= 1)
        w.tap_image("bh_menu_start.png")
        w.wait_for("the difficulty screen", lambda ev: w.scene_count("DifficultySelect") >= 1)
        # Escape is the back key: it reaches the game on a frame of its own.
        wait_until("the back button", lambda: w.shown(
            w.now(), lambda n: n.get("image") == "btn_back_up.png"))
        w.xdotool("key", "--window", w.window, "Escape")
        w.wait_for("the main menu again", lambda ev: w.scene_count("MainMenuScreen") >= 2)
        w.tap_image("bh_menu_start.png")
        w.wait_for("the difficulty screen again",
                   lambda ev: w.scene_count("DifficultySelect") >= 2)
        w.tap_image("bh_menu_normal.png")
        w.wait_for("a cafe level", lambda ev: w.scene_count("GameplayScene") >= 1)
        w.serve(1)
        w.serve(2)
        # Ten points, then twenty at twice: the first level's goal is met, and the
        # results screen leads on to the second level.
        w.wait_for("the second level", lambda ev: w.scene_count("GameplayScene") >= 2)

        clicks = len(w.effects({"click_button.mp3"}))
        w.tap_image("button_pause.png")
        w.tap_text("RESUME")
        wait_until("the overlay gone",
                   lambda: not w.shown(w.now(), lambda n: n.get("text") == "RESUME"))
        w.tap_image("button_pause.png")
        w.tap_text("SAVE & QUIT")
        w.wait_for("the main menu at the end", lambda ev: w.scene_count("MainMenuScreen") >= 3)
        self.assertEqual(len(w.effects({"click_button.mp3"})) - clicks, 4,
                         "pause, resume, pause and quit each clicked")
        self.assertEqual(w.quit(), 0)

        with open(w.record, encoding="utf-8") as f:
            recording = f.read()
        self.assertIn("set int app_installed 1\n", recording)
        self.assertIn("set float replayCheckFloat 0.100000001\n", recording)
        self.assertIn("set bool replayCheckBool true\n", recording)
        code, err, replay = run_script(recording)
        self.assertEqual(code, 0, err)

        played = compared(w.events())
        scenes = [e["name"] for e in played if e["ev"] == "scene"]
        self.assertEqual(scenes, ["SplashScreen", "MainMenuScreen", "DifficultySelect",
                                  "MainMenuScreen", "DifficultySelect", "GameplayScene",
                                  "ResultsScreen", "GameplayScene", "MainMenuScreen"])
        self.assertIn("\nback\n", recording)
        self.assertEqual(len([e for e in played if e.get("file") in VOICES]), 2)
        self.assertTrue(any(e["ev"] == "set" for e in played), "the level start saved the run")
        self.assertTrue(any(e["ev"] == "ad" for e in played))
        # Frame by frame: the same events, stamped with the same frames.
        self.assertEqual(compared(replay), played)
        self.assertFalse(os.path.exists(os.path.join(w.data, "last-session.txt")),
                         "a clean exit leaves no crash copy")

        # Edited into garbage, the recording is refused with the line that broke.
        lines = recording.splitlines(keepends=True)
        touch = next(i for i, l in enumerate(lines) if l.startswith("down "))
        for garbage in ["down forty two\n", "frames -3\n", "touch 1 2\n", "\x00\n"]:
            edited = lines[:touch] + [garbage] + lines[touch + 1:]
            code, err, _ = run_script("".join(edited))
            self.assertEqual(code, 1, garbage)
            self.assertIn(": line %d: " % (touch + 1), err, garbage)

    def test_a_level_resized_as_it_plays_replays_to_the_same_trace(self):
        w = self.open_window("resized")
        w.wait_for("the main menu", lambda ev: w.scene_count("MainMenuScreen") >= 1)
        w.tap_image("bh_menu_start.png")
        w.wait_for("the difficulty screen", lambda ev: w.scene_count("DifficultySelect") >= 1)
        w.tap_image("bh_menu_normal.png")
        w.wait_for("a cafe level", lambda ev: w.scene_count("GameplayScene") >= 1)

        def recorded():
            with open(w.record, encoding="utf-8") as f:
                return f.read()
        # 4:3, then 21:9: the level follows each size between two frames, and the
        # recording says where.
        for size in ((800, 600), (1260, 540)):
            w.xdotool("windowsize", w.window, *size)
            line = "resize %d %d\n" % size
            wait_until("the new size in the recording", lambda: line in recorded())
        # Escape pauses the level in its new shape, on a frame of its own after the resize.
        w.xdotool("key", "--window", w.window, "Escape")
        wait_until("the back key after the resize",
                   lambda: "\nback\n" in "\n" + recorded().split("resize 1260 540\n", 1)[-1])
        self.assertEqual(w.quit(), 0)

        recording = recorded()
        code, err, replay = run_script(recording)
        self.assertEqual(code, 0, err)
        played = compared(w.events())
        self.assertEqual([e["name"] for e in played if e["ev"] == "scene"],
                         ["SplashScreen", "MainMenuScreen", "DifficultySelect", "GameplayScene"],
                         "the level is not built again")
        self.assertEqual(compared(replay), played)

    @unittest.skipUnless(have("xev"), "xev, the other window that takes the focus, is not installed")
    def test_a_level_pauses_when_its_window_loses_the_focus(self):
        w = self.open_window("focus")
        w.wait_for("the main menu", lambda ev: w.scene_count("MainMenuScreen") >= 1)
        w.tap_image("bh_menu_start.png")
        w.wait_for("the difficulty screen", lambda ev: w.scene_count("DifficultySelect") >= 1)
        w.tap_image("bh_menu_normal.png")
        w.wait_for("a cafe level", lambda ev: w.scene_count("GameplayScene") >= 1)
        w.xdotool("windowfocus", "--sync", w.window)
        # Another window takes the focus, as a player's other program would.
        other = subprocess.Popen(["xev", "-name", "Event Tester"], env=w.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        try:
            found = wait_until("the other window", lambda: subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", "^Event Tester$"], env=w.env,
                capture_output=True, text=True).stdout.split())
            w.xdotool("windowfocus", "--sync", found[0])
            paused = lambda: w.shown(w.now(), lambda n: n.get("text") == "RESUME")
            wait_until("the pause overlay", paused)
            clock = lambda: [n["text"] for n in w.shown(w.now(), lambda n: "." in n.get("text", ""))]
            before = clock()
            time.sleep(1)
            self.assertEqual(clock(), before, "the level's clock ran without the focus")
            w.xdotool("windowfocus", "--sync", w.window)
            wait_until("the focus back in the recording",
                       lambda: "look-back\n" in open(w.record, encoding="utf-8").read())
            self.assertTrue(paused(), "the level stays paused when the focus comes back")
        finally:
            other.kill()
            other.wait()
        self.assertEqual(w.quit(), 0)
        with open(w.record, encoding="utf-8") as f:
            recording = f.read()
        self.assertIn("\nlook-away\n", recording)
        code, err, replay = run_script(recording)
        self.assertEqual(code, 0, err)
        self.assertEqual(compared(replay), compared(w.events()))

    def test_a_crashed_session_leaves_a_replay_of_itself(self):
        w = self.open_window("crashed")
        w.wait_for("the main menu", lambda ev: w.scene_count("MainMenuScreen") >= 1)
        w.tap_image("bh_menu_start.png")
        w.wait_for("the difficulty screen", lambda ev: w.scene_count("DifficultySelect") >= 1)

        w.process.send_signal(signal.SIGSEGV)
        self.assertEqual(w.process.wait(timeout=TIMEOUT), -signal.SIGSEGV)
        copy = os.path.join(w.data, "last-session.txt")
        self.assertTrue(os.path.exists(copy))
        with open(w.log, encoding="utf-8") as f:
            said = [l for l in f if l.startswith("crash: ")]
        self.assertEqual(said, ["crash: the last minutes of play are in %s; "
                                "please attach it to a bug report\n" % copy])
        with open(copy, encoding="utf-8") as f:
            kept = f.read()
        with open(w.record, encoding="utf-8") as f:
            recorded = f.read().splitlines()
        # The signal may come between the memory's and the file's update of the
        # last line; everything before it is the same.
        self.assertEqual(kept.splitlines()[:-1], recorded[:-1], "memory keeps what --record writes")
        self.assertEqual(kept.splitlines()[-1].split()[0], recorded[-1].split()[0])
        code, err, replay = run_script(kept)
        self.assertEqual(code, 0, err)
        last = lambda events: [e["name"] for e in events if e["ev"] == "scene"][-1]
        self.assertEqual(last(replay), "DifficultySelect")
        self.assertEqual(last(replay), last(w.events()))
        # The copy runs every frame the session began; the replay's end adds the exit.
        played = compared(w.events())
        self.assertEqual(compared(replay)[:len(played)], played)


if __name__ == "__main__":
    BIN = os.path.abspath(sys.argv.pop(1))
    missing = [t for t in ("Xvfb", "xdotool") if not have(t)]
    if missing:
        print("SKIP: %s not installed; the replay test needs Xvfb and xdotool" % ", ".join(missing))
        sys.exit(77)  # a skip, as CTest's SKIP_RETURN_CODE says
    unittest.main()
