#include "platform/common/Options.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

bool toNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text && std::isfinite(out);
}

bool toInt(const char* text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || end == text || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

const char* usageText() {
    return "usage: brewhaven [options]\n"
           "  --window W H            window size in pixels (default: the last size, else 960 "
           "640)\n"
           "  --fullscreen            start full screen\n"
           "  --assets DIR            asset folder (default: found beside the binary)\n"
           "  --data-dir DIR          folder of the saved settings\n"
           "  --log FILE              also write the log to FILE\n"
           "  --screenshot FILE       write a PNG of the frame at --after SECONDS\n"
           "  --after SECONDS         when to take the screenshot (default 0)\n"
           "  --quit-after SECONDS    end cleanly after that much play\n"
           "  --show-ads              draw placeholders where ads would be\n"
           "  --ad-zone-status N      status the video zone reports (default 0)\n"
           "  --log-input             log every touch the game receives\n"
           "  --record FILE           write the session to FILE as a script to replay\n"
           "  --trace FILE            write the trace of scenes, sounds, ads and settings\n"
           "  --headless --script FILE [--trace FILE]   run a scripted session\n"
           "  --headless --autoplay cafe|minigame [--hard] [--levels N] [--seed S]\n"
           "      [--reaction SECONDS] [--report FILE] [--trace FILE] [--continue]\n"
           "                          let the bot play N levels (default 10, seed 1,\n"
           "                          reaction 0.4 s) and report each as a JSON line;\n"
           "                          --continue resumes the saved run where the game can\n";
}

bool parseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        auto need = [&](int n) {
            if (i + n >= argc) {
                error = std::string(a) + " needs " + std::to_string(n) + " value(s)";
                return false;
            }
            return true;
        };
        if (!std::strcmp(a, "--headless")) {
            out.headless = true;
        } else if (!std::strcmp(a, "--fullscreen")) {
            out.fullscreen = true;
        } else if (!std::strcmp(a, "--show-ads")) {
            out.showAds = true;
        } else if (!std::strcmp(a, "--log-input")) {
            out.logInput = true;
        } else if (!std::strcmp(a, "--hard")) {
            out.hard = true;
        } else if (!std::strcmp(a, "--continue")) {
            out.continueSaved = true;
        } else if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
            out.help = true;
        } else if (!std::strcmp(a, "--script") || !std::strcmp(a, "--trace") ||
                   !std::strcmp(a, "--data-dir") || !std::strcmp(a, "--assets") ||
                   !std::strcmp(a, "--log") || !std::strcmp(a, "--screenshot") ||
                   !std::strcmp(a, "--autoplay") || !std::strcmp(a, "--report") ||
                   !std::strcmp(a, "--record")) {
            if (!need(1)) return false;
            std::string v = argv[++i];
            if (!std::strcmp(a, "--script")) out.script = v;
            if (!std::strcmp(a, "--trace")) out.trace = v;
            if (!std::strcmp(a, "--data-dir")) out.dataDir = v;
            if (!std::strcmp(a, "--assets")) out.assets = v;
            if (!std::strcmp(a, "--log")) out.logFile = v;
            if (!std::strcmp(a, "--screenshot")) out.screenshot = v;
            if (!std::strcmp(a, "--autoplay")) out.autoplay = v;
            if (!std::strcmp(a, "--report")) out.report = v;
            if (!std::strcmp(a, "--record")) out.record = v;
        } else if (!std::strcmp(a, "--levels") || !std::strcmp(a, "--seed")) {
            if (!need(1)) return false;
            int v;
            if (!toInt(argv[++i], v) || (!std::strcmp(a, "--levels") && v < 1)) {
                error =
                    std::string(a) + (!std::strcmp(a, "--levels") ? " needs a count of 1 or more"
                                                                  : " needs an integer");
                return false;
            }
            if (!std::strcmp(a, "--levels"))
                out.levels = v;
            else
                out.seed = v;
        } else if (!std::strcmp(a, "--reaction")) {
            if (!need(1)) return false;
            if (!toNumber(argv[++i], out.reaction) || out.reaction < 0 || out.reaction > 60) {
                error = "--reaction needs seconds from 0 to 60";
                return false;
            }
        } else if (!std::strcmp(a, "--after") || !std::strcmp(a, "--quit-after")) {
            if (!need(1)) return false;
            double v;
            if (!toNumber(argv[++i], v) || v < 0) {
                error = std::string(a) + " needs a number of seconds";
                return false;
            }
            (!std::strcmp(a, "--after") ? out.screenshotAfter : out.quitAfter) = v;
        } else if (!std::strcmp(a, "--window")) {
            if (!need(2)) return false;
            if (!toInt(argv[i + 1], out.windowWidth) || !toInt(argv[i + 2], out.windowHeight) ||
                out.windowWidth < 16 || out.windowHeight < 16 || out.windowWidth > 8192 ||
                out.windowHeight > 8192) {
                error = "--window needs two sizes from 16 to 8192 pixels";
                return false;
            }
            out.windowGiven = true;
            i += 2;
        } else if (!std::strcmp(a, "--ad-zone-status")) {
            if (!need(1)) return false;
            if (!toInt(argv[++i], out.adZoneStatus)) {
                error = "--ad-zone-status needs an integer";
                return false;
            }
        } else {
            error = std::string("unknown option ") + a;
            return false;
        }
    }
    if (!out.autoplay.empty() && out.autoplay != "cafe" && out.autoplay != "minigame") {
        error = "--autoplay takes cafe or minigame";
        return false;
    }
    if (!out.autoplay.empty() && (!out.headless || !out.script.empty())) {
        error = "--autoplay runs headless, without --script";
        return false;
    }
    if (out.hard && out.autoplay != "cafe") {
        error = "--hard is for --autoplay cafe";
        return false;
    }
    if (out.continueSaved && out.autoplay.empty()) {
        error = "--continue is for --autoplay";
        return false;
    }
    if (out.headless && out.script.empty() && out.autoplay.empty()) {
        error = "--headless needs --script FILE or --autoplay cafe|minigame";
        return false;
    }
    if (out.headless && !out.record.empty()) {
        error = "--record records a windowed session; a headless run is a script already";
        return false;
    }
    return true;
}
