#include "platform/headless/Autoplay.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/ClassName.h"
#include "engine/Json.h"
#include "engine/Stage.h"
#include "platform/headless/CafePlayer.h"
#include "platform/headless/CatchPlayer.h"
#include "platform/headless/Runner.h"
#include "platform/headless/Screen.h"

namespace headless {
namespace {

constexpr double kFramesPerSecond = 60;
// Play without any level ending for this long means the bot is lost on a screen.
constexpr long kStuckFrames = 15 * 60 * 60;

// What the bot taps outside a level: the first rule whose picture or text is
// shown wins. The point is a fraction of what is shown (its middle by default).
struct MenuRule {
    std::string_view game;   // "" for both games
    std::string_view shown;  // picture or text
    int hard = -1;           // -1 either difficulty, 0 normal runs only, 1 hard runs only
    float x = 0.5f, y = 0.5f;
    bool resume = false;  // only for a bot told to continue, and only until it tried once
};
constexpr MenuRule kMenuRules[] = {
    // The terms: the accept button is drawn at the right, between the two links.
    {"", "tos_c.png", -1, 0.925f, 0.44f},
    // The cafe's continue button, tried once; with nothing saved the game says so and
    // the back button leads round to a new run.
    {"cafe", "bh_menu_cont.png", -1, 0.5f, 0.5f, true},
    // A saved run that is not continued: start afresh. (The minigame offers no way to
    // resume its saved level, so a bot told to continue starts afresh there too.)
    {"", "Yes"},
    {"cafe", "bh_menu_normal.png", 0},
    {"cafe", "bh_menu_suhard.png", 1},
    {"cafe", "bh_menu_start.png"},
    {"minigame", "bh_menu_minigame.png"},
    {"minigame", "Start Game"},
    {"minigame", "bh_menu_start.png"},
    // High-score boards and the about screen lead back towards the game.
    {"", "btn_back_up.png"},
};

// The screens a level ends on.
constexpr std::string_view kWonBanners[] = {"bh_levelup_stripe.png", "bh_levelup_green.png"};
constexpr std::string_view kLostPicture = "bh_game_over.png";
// What the cafe shows when continue is tapped with nothing saved.
constexpr std::string_view kNothingSaved = "There is no game saved.";

// Resident memory of this process in kB, from the kernel's own count; 0 if unreadable.
long residentKb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long size = 0, resident = 0;
    int n = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    return n == 2 ? resident * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// CONTINUED: the line's run resumed a saved one (reported only for a bot told to continue).
std::string reportLine(const AutoplayOptions& o, int run, bool continued, const LevelReport& r) {
    eng::Json j;
    j.add("game", o.game)
        .add("difficulty", o.hard ? "hard" : "normal")
        .add("reaction", o.reaction)
        .add("run", run);
    if (o.continueSaved) j.add("continued", continued);
    j.add("level", r.level);
    if (r.goal)
        j.add("goal", *r.goal);
    else
        j.addRaw("goal", "null");
    j.add("start_score", r.startScore).add("score", r.score).add("won", r.won);
    if (r.goalTime)
        j.addRaw("goal_time", eng::Json::fixed(*r.goalTime, 2));
    else
        j.addRaw("goal_time", "null");
    for (const auto& [name, value] : r.counts) j.add(name, value);
    if (r.lives)
        j.add("lives", *r.lives);
    else
        j.addRaw("lives", "null");
    return j.str();
}

std::string progressLine(const AutoplayOptions& o, int run, const LevelReport& r) {
    std::string line = "autoplay: " + o.game + (o.hard ? " hard" : " normal") + " run " +
                       std::to_string(run) + " level " + std::to_string(r.level) +
                       (r.won ? " won" : " lost") + ", score " + std::to_string(r.score);
    if (r.goal) line += ", goal " + std::to_string(*r.goal);
    for (const auto& [name, value] : r.counts) line += ", " + name + " " + std::to_string(value);
    if (r.goalTime) line += ", goal at " + eng::Json::fixed(*r.goalTime, 1) + " s";
    return line + ", rss " + std::to_string(residentKb()) + " kB";
}

// One autoplay session: the runner, the screen as last seen and the touch that waits
// for the bot's reaction time.
class Bot {
public:
    Bot(const AutoplayOptions& options, const std::function<void(const std::string&)>& traceLine)
        : options(options), reactionFrames(std::lround(options.reaction * kFramesPerSecond)) {
        RunOptions run;
        run.dataDir = options.dataDir;
        // Lines always stream (to nowhere without a trace file), so none are held
        // however many levels are played.
        run.onLine = traceLine ? traceLine : [](const std::string&) {};
        session = std::make_unique<ScriptSession>(run);
        if (options.game == "minigame")
            player = std::make_unique<CatchPlayer>();
        else
            player = std::make_unique<CafePlayer>();
    }

    AutoplayResult play(const LevelSink& onLevel) {
        AutoplayResult result;
        if (options.frameWidth > 0 && options.frameHeight > 0)
            session->frameSize(
                {static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight)});
        session->seed(static_cast<unsigned>(options.seed));
        session->start();
        long lastEnd = 0;
        int levels = 0, run = 1;
        while (levels < options.levels) {
            step();
            screen.look(eng::Stage::instance().runningScene());
            if (screen.shows(kNothingSaved)) resumeTapped = false;
            if (player->playing(screen)) {
                if (!inLevel) {
                    if (levels == 0 && resumeTapped) result.continued = true;
                    player->begin(screen, frame);
                }
                inLevel = true;
                Gesture g = player->look(screen, frame, !waiting);
                if (!waiting && !g.empty()) waiting = Waiting{std::move(g), frame + reactionFrames};
            } else if (inLevel) {
                inLevel = false;
                waiting.reset();
                LevelReport r = player->end(levelWon(), frame);
                // Each line goes out as it is made and is not kept: a long session's
                // memory must not grow with its report.
                if (onLevel)
                    onLevel(reportLine(options, run, run == 1 && result.continued, r),
                            progressLine(options, run, r));
                if (!r.won) ++run;
                result.levels = ++levels;
                lastEnd = frame;
            } else if (!waiting) {
                if (std::optional<eng::Vec2> p = menuTap())
                    waiting = Waiting{tapAt(*p), frame + reactionFrames};
            }
            if (frame - lastEnd > kStuckFrames) {
                error = "no level ended in " + std::to_string(kStuckFrames / 60) +
                        " s of play; the screen is " +
                        eng::gameClassName(eng::Stage::instance().runningScene());
                return failed(result);
            }
        }
        session->finish();
        result.frames = frame;
        return result;
    }

private:
    // A gesture that waits for the reaction time: its first touch goes on frame DUE
    // (an empty one only holds the bot back until then).
    struct Waiting {
        Gesture gesture;
        long due = 0;
    };

    const AutoplayOptions& options;
    long reactionFrames;
    std::unique_ptr<ScriptSession> session;
    std::unique_ptr<Player> player;
    Screen screen;
    std::optional<Waiting> waiting;
    bool inLevel = false;
    // Continue was asked for: untried, tapped (and not answered with "nothing saved").
    bool resumeTried = false;
    bool resumeTapped = false;
    long frame = 0;
    std::string error;

    // Runs the next frame, or the touches of the gesture that is due (a frame each).
    void step() {
        if (waiting && frame + 1 >= waiting->due && !waiting->gesture.empty()) {
            Gesture g = std::move(waiting->gesture);
            for (const TouchStep& t : g) {
                session->touch(t.phase, t.at);
                ++frame;
            }
            if (inLevel) player->made();
            // What a touch leads to shows from the next frame on (a new screen comes in
            // then): until that frame is seen nothing more is decided.
            waiting = Waiting{{}, frame + 1};
            return;
        }
        if (waiting && frame + 1 >= waiting->due) waiting.reset();
        session->frames(1);
        ++frame;
    }

    bool levelWon() const {
        for (std::string_view banner : kWonBanners)
            if (screen.shows(banner)) return true;
        return false;
    }

    std::optional<eng::Vec2> menuTap() {
        if (screen.shows(kLostPicture)) return std::nullopt;
        for (const MenuRule& rule : kMenuRules) {
            if (!rule.game.empty() && rule.game != options.game) continue;
            if (rule.hard >= 0 && rule.hard != (options.hard ? 1 : 0)) continue;
            if (rule.resume && (!options.continueSaved || resumeTried)) continue;
            if (const Seen* s = screen.find(rule.shown)) {
                if (rule.resume) resumeTried = resumeTapped = true;
                return eng::Vec2{s->box.origin.x + rule.x * s->box.size.width,
                                 s->box.origin.y + rule.y * s->box.size.height};
            }
        }
        return std::nullopt;
    }

    AutoplayResult& failed(AutoplayResult& result) {
        result.exitCode = 1;
        result.error = error;
        result.frames = frame;
        return result;
    }
};

}  // namespace

AutoplayResult autoplay(const AutoplayOptions& options,
                        const std::function<void(const std::string&)>& traceLine,
                        const LevelSink& onLevel) {
    Bot bot(options, traceLine);
    return bot.play(onLevel);
}

int runAutoplay(const AutoplayOptions& options, const std::string& reportFile,
                const std::string& traceFile) {
    std::ofstream trace, report;
    if (!traceFile.empty()) {
        trace.open(traceFile, std::ios::binary | std::ios::trunc);
        if (!trace) {
            std::fprintf(stderr, "brewhaven: cannot write trace %s\n", traceFile.c_str());
            return 2;
        }
    }
    if (!reportFile.empty()) {
        report.open(reportFile, std::ios::binary | std::ios::trunc);
        if (!report) {
            std::fprintf(stderr, "brewhaven: cannot write report %s\n", reportFile.c_str());
            return 2;
        }
    }
    std::function<void(const std::string&)> traceLine;
    if (trace.is_open()) traceLine = [&trace](const std::string& line) { trace << line << '\n'; };
    AutoplayResult r = autoplay(options, traceLine,
                                [&report](const std::string& line, const std::string& progress) {
                                    if (report.is_open()) report << line << '\n' << std::flush;
                                    std::fprintf(stderr, "%s\n", progress.c_str());
                                });
    if (r.exitCode != 0) std::fprintf(stderr, "brewhaven: autoplay: %s\n", r.error.c_str());
    bool written = true;
    if (trace.is_open()) {
        trace.close();
        written = !trace.fail();
    }
    if (report.is_open()) {
        report.close();
        written = written && !report.fail();
    }
    if (!written) {
        std::fprintf(stderr,
                     "brewhaven: the report or the trace could not be written completely\n");
        return r.exitCode != 0 ? r.exitCode : 2;
    }
    return r.exitCode;
}

}  // namespace headless
