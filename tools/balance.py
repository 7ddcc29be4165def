#!/usr/bin/python3
"""Draws the balance picture from autoplay reports.

For the cafe's first 30 levels, normal and hard, it sets the points each level
asks for against the points the bot makes over the level's 180 s clock at its
own pace, at three reaction times, and against what the same pace would make
without the multiplier. For the minigame's first 15 levels it sets the catches
each level needs against the catches the bot makes before its first miss.

    tools/balance.py [--play BINARY] [--data DIR] [--out FILE]

With --play the reports are first played afresh with BINARY (seed 1) into
DIR (docs/balance); the picture goes to FILE (docs/balance.png). Needs
matplotlib from Debian's python3-matplotlib (scripts/setup.sh installs it), so
it runs with /usr/bin/python3. A summary of what the picture shows is printed.
"""

import argparse
import json
import os
import subprocess
import sys

# The level clock of the cafe, and the most a customer pays before the multiplier.
CLOCK = 180.0
FRESH_POINTS = 10

CAFE_LEVELS = 30
CAFE_REACTIONS = ["0.25", "0.4", "0.8"]
MINIGAME_LEVELS = 15
# The minigame bot only starts to miss at slower hands, so one more is drawn.
MINIGAME_REACTIONS = ["0.25", "0.4", "0.8", "1.2"]
COLOURS = {"0.25": "#2a9d8f", "0.4": "#e9a23b", "0.8": "#c8553d", "1.2": "#6d597a"}

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def report_name(game, difficulty, reaction):
    if game == "cafe":
        return "cafe-%s-%s.jsonl" % (difficulty, reaction)
    return "minigame-%s.jsonl" % reaction


def play(binary, data):
    """Plays every report the picture is drawn from into DATA."""
    os.makedirs(data, exist_ok=True)
    runs = [("cafe", d, r, CAFE_LEVELS) for d in ("normal", "hard") for r in CAFE_REACTIONS]
    runs += [("minigame", "normal", r, MINIGAME_LEVELS) for r in MINIGAME_REACTIONS]
    for game, difficulty, reaction, levels in runs:
        out = os.path.join(data, report_name(game, difficulty, reaction))
        args = [binary, "--headless", "--autoplay", game, "--levels", str(levels),
                "--seed", "1", "--reaction", reaction, "--report", out]
        if difficulty == "hard":
            args.append("--hard")
        subprocess.run(args, check=True, stderr=subprocess.DEVNULL)


def read_levels(path):
    """Level number -> the first report of that level in the file (later runs replay it)."""
    levels = {}
    with open(path) as f:
        for line in f:
            level = json.loads(line)
            levels.setdefault(level["level"], level)
    return levels


def cafe_figures(level):
    """Points asked, points over the clock at the bot's pace, and that pace at x1."""
    asked = level["goal"] - level["start_score"]
    made = level["score"] - level["start_score"]
    if level["won"] and level["goal_time"]:
        pace = made / level["goal_time"] * CLOCK
        plain = level["serves"] / level["goal_time"] * CLOCK * FRESH_POINTS
    else:
        pace = made
        plain = level["serves"] * FRESH_POINTS
    return asked, pace, plain


def draw_cafe(ax, data, difficulty, summary):
    asked_line = None
    for reaction in CAFE_REACTIONS:
        path = os.path.join(data, report_name("cafe", difficulty, reaction))
        levels = read_levels(path)
        xs = [n for n in range(1, CAFE_LEVELS + 1) if n in levels]
        figures = [cafe_figures(levels[n]) for n in xs]
        if asked_line is None:
            asked_line = ax.plot(xs, [f[0] for f in figures], color="black", linewidth=2.2,
                                 label="points the level asks for")
        colour = COLOURS[reaction]
        ax.plot(xs, [f[1] for f in figures], color=colour, marker="o", markersize=3,
                label="bot at %s s, at its pace over 180 s" % reaction)
        ax.plot(xs, [f[2] for f in figures], color=colour, linestyle=":",
                label="... without the multiplier")
        lost = [n for n in xs if not levels[n]["won"]]
        if lost:
            ax.plot(lost, [cafe_figures(levels[n])[1] for n in lost], linestyle="none",
                    marker="x", markersize=9, color=colour)
        needs = [n for n, f in zip(xs, figures) if f[0] > f[2]]
        summary.append("cafe %s at %s s: %s; needs the multiplier from level %s; lost %s" % (
            difficulty, reaction,
            "levels 1 to %d played" % max(xs) if xs else "nothing played",
            needs[0] if needs else "none", lost[0] if lost else "no level"))
    ax.set_title("Cafe, %s: goal against the bot's pace" % difficulty)
    ax.set_xlabel("level")
    ax.set_ylabel("points in the level")
    ax.set_xlim(0.5, CAFE_LEVELS + 0.5)
    # Headroom above the curves for the legend.
    ax.set_ylim(0, ax.get_ylim()[1] * 1.4)
    ax.grid(alpha=0.3)
    ax.legend(fontsize=7, loc="upper left", ncol=2)


def draw_minigame(ax, data, summary):
    width = 0.8 / len(MINIGAME_REACTIONS)
    needed = {}
    for i, reaction in enumerate(MINIGAME_REACTIONS):
        levels = read_levels(os.path.join(data, report_name("minigame", "normal", reaction)))
        xs = [n for n in range(1, MINIGAME_LEVELS + 1) if n in levels]
        for n in xs:
            if levels[n]["goal"] is not None:
                needed[n] = levels[n]["goal"]
        offset = (i - (len(MINIGAME_REACTIONS) - 1) / 2) * width
        ax.bar([n + offset for n in xs], [levels[n]["catches_before_miss"] for n in xs],
               width=width, color=COLOURS[reaction],
               label="caught before the first miss at %s s" % reaction)
        short = [n for n in xs if levels[n]["catches_before_miss"] < (levels[n]["goal"] or 0)]
        lost = [n for n in xs if not levels[n]["won"]]
        if lost:
            ax.plot([n + offset for n in lost], [levels[n]["catches_before_miss"] + 2 for n in lost],
                    linestyle="none", marker="x", markersize=8, color=COLOURS[reaction])
        summary.append("minigame at %s s: first miss before the goal at level %s; lost %s" % (
            reaction, short[0] if short else "none", lost[0] if lost else "no level"))
    xs = sorted(needed)
    ax.step(xs, [needed[n] for n in xs], where="mid", color="black", linewidth=2.2,
            label="catches the level needs")
    ax.set_title("Minigame: catches needed against catches before the first miss")
    ax.set_xlabel("level")
    ax.set_ylabel("cupcakes")
    ax.set_ylim(0, max(needed.values(), default=10) * 1.3)
    ax.set_xlim(0.5, MINIGAME_LEVELS + 0.5)
    ax.set_xticks(range(1, MINIGAME_LEVELS + 1))
    ax.grid(alpha=0.3, axis="y")
    ax.legend(fontsize=7, loc="upper left", ncol=3)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--play", metavar="BINARY", help="play the reports afresh first")
    parser.add_argument("--data", default=os.path.join(ROOT, "docs", "balance"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "balance.png"))
    args = parser.parse_args()
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        sys.exit("balance.py: matplotlib is missing: install Debian's python3-matplotlib "
                 "(scripts/setup.sh does) and run with /usr/bin/python3")
    if args.play:
        play(args.play, args.data)
    # The same picture from the same reports on every machine.
    matplotlib.rcParams["svg.hashsalt"] = "brewhaven"
    fig = plt.figure(figsize=(13, 9.5), dpi=100)
    grid = fig.add_gridspec(2, 2, height_ratios=[1.25, 1])
    summary = []
    draw_cafe(fig.add_subplot(grid[0, 0]), args.data, "normal", summary)
    draw_cafe(fig.add_subplot(grid[0, 1]), args.data, "hard", summary)
    draw_minigame(fig.add_subplot(grid[1, :]), args.data, summary)
    fig.tight_layout()
    fig.savefig(args.out, metadata={"Software": None})
    print("\n".join(summary))


if __name__ == "__main__":
    main()
