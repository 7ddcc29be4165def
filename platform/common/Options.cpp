/*
 * Turns the command line into an Options value and writes the help and version texts. One list of
 * declarations serves both parseOptions and usageText, so the help shows the very options the
 * parser takes. Values pass their own checks while CLI11 parses; what depends on several options
 * together is judged afterwards by combinationError, on the filled Options. The window size goes
 * through a vector first, as its two numbers belong to one option.
 */
#include "platform/common/Options.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#ifndef BREWHAVEN_VERSION
#define BREWHAVEN_VERSION "0"
#endif
#ifndef BREWHAVEN_BUG_TRACKER
// Has to be a string literal, since the help's footer joins it to its neighbours at compile time.
#define BREWHAVEN_BUG_TRACKER "https://brewhaven.example/bugs"
#endif

namespace {

constexpr int kMinWindowSide = 16, kMaxWindowSide = 8192;  // pixels
// Marks a range without an upper end: no finite value exceeds it, and between then words the range
// as "or more".
constexpr double kNoLimit = std::numeric_limits<double>::max();

std::string shortNumber(double v) {
    std::string s = std::to_string(v);
    // std::to_string writes six decimals: 0.5 comes as "0.500000" and is cut to "0.5", 10 comes as
    // "10.000000" and is cut to "10.", then "10". The point stops the cut, so a whole number keeps
    // its own zeros.
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// A value from LO to HI (WHOLE: an integer); a refusal names the range, so the
// player sees at once what the option takes.
CLI::Validator between(double lo, double hi, bool whole) {
    std::string range = hi == kNoLimit ? shortNumber(lo) + " or more"
                                       : "from " + shortNumber(lo) + " to " + shortNumber(hi);
    std::string kind = whole ? "a whole number " : "a number ";
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            char* end = nullptr;
            // strtoll and strtod set errno on overflow but never clear it, so an old error would
            // refuse a good value.
            errno = 0;
            // For a whole number strtoll stops at the point of "1.5", and the test for the end of
            // the text then refuses it.
            double v = whole ? static_cast<double>(std::strtoll(text.c_str(), &end, 10))
                             : std::strtod(text.c_str(), &end);
            // An empty text also ends at once, so it has a test of its own; isfinite turns away
            // "inf" and "nan", which strtod reads without complaint.
            bool ok = !text.empty() && end && *end == '\0' && errno == 0 && std::isfinite(v) &&
                      v >= lo && v <= hi;
            return ok ? std::string() : text + " is not " + kind + range;
        },
        "", "between");
}

// A value that is itself an option ("--screenshot --data-dir X") means the value
// was left out; taking the next option as a file name would hide that.
CLI::Validator notAnOption(const std::string& shape) {
    return CLI::Validator(
        [shape](std::string& text) -> std::string {
            // Only a leading "--" counts, so a value such as "-5" gets past here and is left to
            // the option's other checks.
            return text.rfind("--", 0) == 0 ? "needs " + shape + ", not the option " + text : "";
        },
        "", "not-an-option");
}

// Declares the option NAME taking a value of SHAPE (shown by --help) into TARGET.
template <class T>
CLI::Option* value(CLI::App& app, const std::string& name, T& target, const std::string& shape,
                   const std::string& meaning) {
    // The shape check is attached first, so ranges the callers chain on come after it: "--after
    // --log" is told that its value is missing, not that it is no number.
    return app.add_option(name, target, meaning)->option_text(shape)->check(notAnOption(shape));
}

// Every option once: its name, its value's shape, where it goes and what --help
// says of it.
void declare(CLI::App& app, Options& out, std::vector<int>& window) {
    // Has to come before the declarations, as options copy these defaults when they are added. A
    // repeated option keeps its last value: "--seed 1 --seed 2" gives seed 2.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.get_formatter()->column_width(30);
    app.set_help_flag("-h,--help", "print this help and exit");
    app.add_flag("--version", out.version, "print \"brewhaven VERSION\" and exit");

    value(app, "--window", window, "W H",
          "window size in pixels (default: the last size, else 960 640)")
        ->expected(2)
        // Counted, so that a size given half ("--window 800") is refused.
        ->multi_option_policy(CLI::MultiOptionPolicy::Throw)
        ->check(between(kMinWindowSide, kMaxWindowSide, true));
    app.add_flag("--fullscreen", out.fullscreen, "start full screen");
    value(app, "--assets", out.assets, "DIR", "asset folder (default: found beside the program)");
    value(app, "--data-dir", out.dataDir, "DIR", "folder of the saved game");
    value(app, "--log", out.logFile, "FILE", "also write the log to FILE");
    CLI::Option* shot =
        value(app, "--screenshot", out.screenshot, "FILE", "write a PNG of the frame at --after");
    value(app, "--after", out.screenshotAfter, "SECONDS",
          "when to take the screenshot (default 0; needs --screenshot)")
        ->check(between(0, kNoLimit, false))
        ->needs(shot);
    value(app, "--quit-after", out.quitAfter, "SECONDS", "end cleanly after that much play")
        ->check(between(0, kNoLimit, false));
    app.add_flag("--show-ads", out.showAds, "draw placeholders where ads would be");
    value(app, "--ad-zone-status", out.adZoneStatus, "N",
          "status the video ad zone reports (default 0)")
        ->check(between(kMinAdZoneStatus, kMaxAdZoneStatus, true));
    app.add_flag("--log-input", out.logInput, "log every touch the game receives");
    value(app, "--record", out.record, "FILE", "write the session to FILE as a script to replay");
    value(app, "--trace", out.trace, "FILE", "write the trace of scenes, sounds, ads and settings");

    app.add_flag("--headless", out.headless,
                 "no window: play --script FILE, or let --autoplay play");
    value(app, "--script", out.script, "FILE", "the script a headless run plays");
    value(app, "--autoplay", out.autoplay, "cafe|minigame", "let the bot play that game headless");
    app.add_flag("--hard", out.hard, "the bot plays the cafe's hard difficulty");
    value(app, "--levels", out.levels, "N", "levels the bot plays (default 10)")
        ->check(between(1, 1000000, true));
    value(app, "--seed", out.seed, "S", "seed of the bot's game (default 1)")
        ->check(between(0, std::numeric_limits<std::uint32_t>::max(), true));
    value(app, "--reaction", out.reaction, "SECONDS",
          "seconds the bot takes to react (default 0.4, a quick player)")
        ->check(between(0, 60, false));
    value(app, "--report", out.report, "FILE", "write one JSON line per level the bot plays");
    app.add_flag("--continue", out.continueSaved, "the bot resumes the saved run where it can");
    app.footer(
        "A window by default; a scripted session:  brewhaven --headless --script FILE "
        "[--trace FILE]\nThe bot:  brewhaven --headless --autoplay cafe|minigame [--hard] "
        "[--levels N] [--seed S] [--reaction SECONDS] [--report FILE] [--trace FILE] "
        "[--continue]\n"
        "The keys, files and environment are in brewhaven(6).\n"
        "Report bugs at " BREWHAVEN_BUG_TRACKER
        ", with last-session.txt after a crash (brewhaven(6), FILES).");
}

// What no single declaration can say: the options that belong together.
std::string combinationError(const Options& out) {
    // An empty string means the option was not given. Past this test autoplay is empty, cafe or
    // minigame, which the tests below rely on.
    if (!out.autoplay.empty() && out.autoplay != "cafe" && out.autoplay != "minigame")
        return "--autoplay takes cafe or minigame";
    if (!out.autoplay.empty() && (!out.headless || !out.script.empty()))
        return "--autoplay runs headless, without --script";
    if (out.hard && out.autoplay != "cafe") return "--hard is for --autoplay cafe";
    if (out.continueSaved && out.autoplay.empty()) return "--continue is for --autoplay";
    if (out.headless && out.script.empty() && out.autoplay.empty())
        return "--headless needs --script FILE or --autoplay cafe|minigame";
    if (out.headless && !out.record.empty())
        return "--record records a windowed session; a headless run is a script already";
    return "";
}

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::string usageText() {
    Options ignored;
    std::vector<int> window;
    CLI::App app("Brewhaven, a casual cafe game with a catch minigame.", "brewhaven");
    declare(app, ignored, window);
    return app.help();
}

std::string versionText() {
    return std::string("brewhaven ") + BREWHAVEN_VERSION +
           "\nLicence: MIT; its font, Comic Neue, is under the SIL Open Font License 1.1";
}

// The names lack their dashes and repeat three declared above, so a rename has to be made in both
// places.
const std::vector<std::string>& pageOptions() {
    static const std::vector<std::string> names{"show-ads", "ad-zone-status", "log-input"};
    return names;
}

bool parseOptions(int argc, char** argv, Options& out, std::string& error) {
    std::vector<int> window;
    CLI::App app("", "brewhaven");
    declare(app, out, window);
    // CallForHelp is itself a ParseError, so it has to be caught first. Help also returns before
    // the combination check, so "--headless --help" is not refused.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out.help = true;
        return true;
    } catch (const CLI::ParseError& e) {
        error = oneLine(e.what());
        return false;
    }
    // Empty when --window was not given, which leaves the size fields and windowGiven as the
    // caller had them.
    if (window.size() == 2) {
        out.windowWidth = window[0];
        out.windowHeight = window[1];
        out.windowGiven = true;
    }
    // Judges values already stored, so OUT is filled even when this refuses them; on success it
    // clears ERROR.
    error = combinationError(out);
    return error.empty();
}
