"""Kills the autoplay bot with SIGKILL at random moments, over and over, in
both games and both cafe difficulties, and checks the saved game after every
kill: the store opens and passes SQLite's integrity check, nothing was moved
aside as corrupt, neither high-score table lost a value it held, and the saved
level agrees with the levels the bot reported (a won level is saved as won or
as the one before, and a saved level's goal, timings and spawn are that
level's own). Half the runs continue the saved run, so resuming is killed too.

Usage: kill_loop.py BINARY [KILLS] [SECONDS]
"""
import json
import os
import random
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import threading
import time

MAX_DELAY = 0.4  # s: the longest a bot lives before it is killed
# One worker per way of playing, each with its own saved game.
WAYS = [
    ("cafe", False),
    ("cafe", True),
    ("minigame", False),
    ("minigame", False),
]


def f32(x):
    """X rounded to single precision, as the game keeps its timings."""
    return struct.unpack("f", struct.pack("f", x))[0]


def cafe_level(hard, level):
    """The cafe's saved keys of a run of difficulty HARD that reached LEVEL."""
    goal, inc, spawn, patience, movement = (
        (250, 500, 1.4, 1.9, 2.0) if hard else (30, 40, 3.0, 7.0, 5.0))
    spawn, patience, movement = f32(spawn), f32(patience), f32(movement)
    for _ in range(level - 1):
        if patience >= 2.0:
            patience = f32(patience - 0.1)
        if inc <= 999:
            inc += 20
        goal += inc
        if spawn >= 1.6:
            spawn = f32(spawn - 0.2)
        if movement >= 2.2:
            movement = f32(movement - 0.2)
    # The shop (level type) goes round the eight of them.
    return {"lvlTypeSave": (level - 1) % 8 + 1, "goalSave": goal, "increaseSave": inc,
            "spawnSave": spawn, "patienceSave": patience, "movementSave": movement,
            "difficultySave": 1 if hard else 0}


def minigame_level(level):
    """The minigame's saved keys of a run that won LEVEL - 1 (saved as LEVEL)."""
    inc, max_eggs, spawn = 0, 1, f32(2.0)
    goal = 10
    for _ in range(level - 1):
        goal = inc + 10  # the goal of the level just won is what is saved
        if inc <= 39:
            inc += 5
        if max_eggs <= 3:
            max_eggs += 1
        if spawn > 1.0:
            spawn = f32(spawn - 0.1)
    return {"egGoalSave": goal, "egIncreaseSave": inc, "egMaxSave": float(max_eggs),
            "egSpawnSave": spawn}


class Game:
    """One game's saved keys and what its report lines imply for them."""

    def __init__(self, name):
        self.name = name
        self.level_key = "levelSave" if name == "cafe" else "egLevelSave"
        self.score_key = "scoreSave" if name == "cafe" else "egScoreSave"
        # Both tables, whichever game plays: neither may lose a value.
        self.tables = [["%shighScore%dSave" % (p, i) for i in range(1, 6)]
                       for p in ("", "EG_")]

    def saved(self, values):
        """(level, score) as saved; the score only counts while a run is saved."""
        level = int(values.get(self.level_key, 0))
        return (level, int(values.get(self.score_key, 0)) if level > 0 else None)

    def after(self, line):
        """(level, score) the store holds once the level of LINE is saved."""
        if not line["won"]:
            return (0, None)
        return (line["level"] + 1, line["score"])

    def derived(self, values, level):
        """The saved keys that follow from LEVEL, or {} when nothing is saved."""
        if level <= 0:
            return {}
        if self.name == "cafe":
            return cafe_level(bool(values.get("difficultySave", 0)), level)
        return minigame_level(level)


def read_store(path):
    """The store's values by key, after its integrity check; raises on a fault."""
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        if verdict != "ok":
            raise AssertionError("integrity check: %s" % verdict)
        # Killed between making the file and making its table: an empty store.
        if not db.execute("SELECT 1 FROM sqlite_master WHERE name = 'settings'").fetchone():
            return {}
        return {k: v for k, v in db.execute("SELECT key, value FROM settings")}
    finally:
        db.close()


def report_lines(path):
    """The report's complete lines; a line the kill cut short is not one."""
    out = []
    try:
        with open(path) as f:
            for text in f:
                if text.endswith("\n"):
                    out.append(json.loads(text))
    except FileNotFoundError:
        pass
    return out


class Worker:
    def __init__(self, binary, game, hard, seed, kills):
        self.binary, self.game, self.hard, self.kills = binary, Game(game), hard, kills
        self.rng = random.Random(seed)
        self.folder = tempfile.mkdtemp(prefix="bh-kill-")
        self.db = os.path.join(self.folder, "settings.db")
        self.errors = []
        self.done = 0
        self.mid_write = 0  # kills that left a transaction half-written
        self.continued = 0  # runs the bot said it resumed
        self.levels = 0

    def fail(self, what):
        self.errors.append("%s%s kill %d: %s" % (
            self.game.name, " hard" if self.hard else "", self.done, what))

    def run(self, deadline):
        values = {}
        while self.done < self.kills and time.monotonic() < deadline and not self.errors:
            values = self.one(values)

    def one(self, before):
        report = os.path.join(self.folder, "report.jsonl")
        if os.path.exists(report):
            os.remove(report)
        resume = self.rng.random() < 0.5
        cmd = [self.binary, "--headless", "--autoplay", self.game.name, "--levels", "100000",
               "--seed", str(self.rng.randrange(1, 1000000)), "--reaction",
               self.rng.choice(["0.25", "0.4", "1.2"]), "--data-dir", self.folder,
               "--report", report]
        if self.hard:
            cmd.append("--hard")
        if resume:
            cmd.append("--continue")
        bot = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        time.sleep(self.rng.uniform(0, MAX_DELAY))
        bot.send_signal(signal.SIGKILL)
        # Read as it goes, so a chatty bot never blocks on a full pipe before the kill.
        errors = bot.communicate()[1].decode(errors="replace")
        self.done += 1
        if bot.returncode != -signal.SIGKILL:
            self.fail("the bot ended by itself (exit %s) before it was killed: %s" % (
                bot.returncode, errors[-500:]))
            return before
        if os.path.exists(self.db + "-journal") and os.path.getsize(self.db + "-journal") > 0:
            self.mid_write += 1
        moved = [n for n in os.listdir(self.folder) if ".corrupt-" in n]
        if moved:
            self.fail("the store was moved aside: %s" % moved)
            return before
        if not os.path.exists(self.db):
            return before  # killed before the game made its store
        try:
            # Read through a copy, as the next game would find it: opening the original
            # would let SQLite roll back its hot journal in the file itself.
            after = self.read_copy()
        except (sqlite3.Error, AssertionError) as e:
            self.fail("the store does not open cleanly: %s" % e)
            return before
        lines = report_lines(report)
        self.levels += len(lines)
        self.check(before, after, lines, resume)
        return after

    def read_copy(self):
        copy = os.path.join(self.folder, "check")
        os.makedirs(copy, exist_ok=True)
        for suffix in ("", "-journal"):
            target = os.path.join(copy, "settings.db" + suffix)
            if os.path.exists(self.db + suffix):
                with open(self.db + suffix, "rb") as src, open(target, "wb") as dst:
                    dst.write(src.read())
            elif os.path.exists(target):
                os.remove(target)
        db = sqlite3.connect(os.path.join(copy, "settings.db"))
        db.execute("PRAGMA journal_mode=DELETE")  # replays a hot journal, as the game does
        db.close()
        return read_store(os.path.join(copy, "settings.db"))

    def check(self, before, after, lines, resume):
        g = self.game
        for table in g.tables:
            old = [int(before.get(k, 0)) for k in table]
            new = [int(after.get(k, 0)) for k in table]
            if new != sorted(new, reverse=True) or any(n < o for n, o in zip(new, old)):
                self.fail("high scores went from %s to %s" % (old, new))

        if any(l.get("continued") for l in lines):
            self.continued += 1
            first = lines[0]
            if (first["level"], first["start_score"]) != g.saved(before):
                self.fail("resumed at level %d score %d, the save held %s" % (
                    first["level"], first["start_score"], g.saved(before)))
        # What the store may hold: what the last reported level left, or what the level
        # before it left (its own save not made yet), or a new run's first level that a
        # new-game prompt saved once the last run was over or had only just begun. A
        # run may also be over already: the cafe saves its end as the clock runs out,
        # a frame before the bot sees the game-over screen and reports the level lost.
        allowed = {g.after(lines[-1]) if lines else g.saved(before), (0, None)}
        allowed.add(g.after(lines[-2]) if len(lines) > 1 else g.saved(before))
        if not lines or lines[-1]["level"] == 1 or not lines[-1]["won"]:
            allowed.add((1, 0))
        saved = g.saved(after)
        # A won level is stored as its results screen opens, a frame before the bot sees
        # that screen and reports the level: the store may hold the level after the one
        # in play (or after a new run's first), with at least the score it started with.
        playing = {(1, 0)}
        if lines and lines[-1]["won"]:
            playing.add((lines[-1]["level"] + 1, lines[-1]["score"]))
        elif not lines and g.saved(before)[0] > 0:
            playing.add(g.saved(before))
        won_unreported = any(saved[0] == level + 1 and (saved[1] or 0) >= least
                             for level, least in playing)
        if saved not in allowed and not won_unreported:
            self.fail("saved level/score %s, the report allows %s (last lines %s)" % (
                saved, sorted(allowed, key=str), lines[-2:]))
        for key, want in g.derived(after, saved[0]).items():
            if key in after and after[key] != want:
                self.fail("level %d saved %s = %r, the level's own is %r" % (
                    saved[0], key, after[key], want))


def main():
    binary = sys.argv[1]
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 500
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 120
    deadline = time.monotonic() + seconds
    share = -(-kills // len(WAYS))
    workers = [Worker(binary, game, hard, 1000 + i, share) for i, (game, hard) in enumerate(WAYS)]
    threads = [threading.Thread(target=w.run, args=(deadline,)) for w in workers]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for w in workers:
        shutil.rmtree(w.folder, ignore_errors=True)
    total = sum(w.done for w in workers)
    for w in workers:
        print("%s%s: %d kills, %d inside a write, %d resumed runs, %d levels reported" % (
            w.game.name, " hard" if w.hard else "", w.done, w.mid_write, w.continued, w.levels))
    errors = [e for w in workers for e in w.errors]
    for e in errors:
        print("FAIL " + e)
    if total < kills:
        print("FAIL only %d of %d kills in %.0f s" % (total, kills, seconds))
    return 1 if errors or total < kills else 0


if __name__ == "__main__":
    sys.exit(main())
