#include "platform/headless/Runner.h"

#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/Application.h"
#include "engine/ClassName.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Stage.h"
#include "platform/common/FixedStep.h"
#include "platform/common/SqliteSettings.h"
#include "platform/common/TouchPoint.h"
#include "platform/trace/RecordingSession.h"
#include "platform/trace/TreeDump.h"

namespace headless {
namespace {

using platform::kFrameStep;
// Largest window side a script may ask for, in pixels.
constexpr double kMaxFramePixels = 8192;

std::function<bool(const std::string&)>& screenshotHook() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

// TEXT with control bytes and broken UTF-8 escaped as the trace escapes them, so an
// error that echoes the script cannot drive the terminal it is printed on.
std::string printable(const std::string& text) {
    std::string quoted = eng::Json::quote(text);
    return quoted.substr(1, quoted.size() - 2);
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

bool toDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && !s.empty() && std::isfinite(out);
}

bool toLong(const std::string& s, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0' && !s.empty() && errno == 0;
}

// Longest stretch one wait or frames command may run: a day of game time.
constexpr long kMaxFramesPerCommand = 24L * 3600 * 60;

}  // namespace

// The fakes, the store and the virtual clock of one session.
class ScriptSession::State {
public:
    explicit State(const RunOptions& options) {
        entry = options.entry ? options.entry : gameEntry;
        dataDir = options.dataDir;
        if (dataDir.empty()) {
            char tmpl[] = "/tmp/brewhaven-run-XXXXXX";
            if (char* made = ::mkdtemp(tmpl)) {
                dataDir = made;
                ownsDataDir = true;
            }
        }
        // The store opens before the trace exists: hold what it says (moved aside,
        // cannot open) and put it in the trace as soon as there is one.
        std::vector<std::string> openLines;
        int hold = eng::addLogSink([&openLines](const std::string& line) {
            std::fprintf(stderr, "%s%s", line.c_str(),
                         (!line.empty() && line.back() == '\n') ? "" : "\n");
            openLines.push_back(line);
        });
        store = platform::SqliteSettingsStore::open(platform::settingsDbPath(dataDir));
        eng::removeLogSink(hold);
        if (ownsDataDir) store->skipDiskSyncs();
        eng::Stage::instance().reset();
        recorder = std::make_unique<trace::RecordingSession>(*store);
        eng::seedRandom(1);
        recorder->trace.onLine = options.onLine;
        recorder->trace.keepLines(options.keepLines || !options.onLine);
        for (const std::string& line : openLines) eng::log("%s", line.c_str());
    }

    ~State() {
        finish();
        recorder.reset();
        std::error_code ignored;  // a folder that cannot go is left for the system's cleanup
        if (ownsDataDir) std::filesystem::remove_all(dataDir, ignored);
    }

    // Runs one script line; false with ERROR set on a bad command.
    bool run(const std::vector<std::string>& w, std::string& error) {
        const std::string& cmd = w[0];
        auto args = [&](size_t n) {
            if (w.size() == n + 1) return true;
            error = cmd + " takes " + std::to_string(n) + " argument(s)";
            return false;
        };
        auto point = [&](double& x, double& y) {
            if (!args(2)) return false;
            if (toDouble(w[1], x) && toDouble(w[2], y)) return true;
            error = "bad coordinates";
            return false;
        };
        auto needStarted = [&]() {
            if (started) return true;
            error = cmd + " before start";
            return false;
        };
        auto needNotStarted = [&]() {
            if (!started) return true;
            error = cmd + " must come before start";
            return false;
        };
        double x = 0, y = 0;
        long n = 0;
        if (cmd == "frame") {
            if (!needNotStarted() || !point(x, y)) return false;
            if (x < 16 || y < 16 || x > kMaxFramePixels || y > kMaxFramePixels) {
                error = "frame size out of range";
                return false;
            }
            eng::Stage::instance().setDefaultFrameSize({float(x), float(y)});
        } else if (cmd == "set") {
            if (!needNotStarted() || !args(3)) return false;
            return setValue(w[1], w[2], w[3], error);
        } else if (cmd == "seed") {
            if (!args(1) || !toLong(w[1], n)) return fail(error, "seed needs an integer");
            eng::seedRandom(static_cast<unsigned>(n));
        } else if (cmd == "ad-loaded") {
            if (!args(2) || (w[2] != "0" && w[2] != "1")) return fail(error, "ad-loaded UNIT 0|1");
            recorder->adMob.setUnitLoaded(w[1], w[2] == "1");
        } else if (cmd == "ad-zone-status") {
            if (!args(2) || !toLong(w[2], n)) return fail(error, "ad-zone-status ZONE N");
            recorder->adColony.setZoneStatus(w[1], static_cast<int>(n));
        } else if (cmd == "start") {
            if (!needNotStarted() || !args(0)) return false;
            start();
        } else if (cmd == "wait") {
            if (!needStarted() || !args(1)) return false;
            if (!toDouble(w[1], x) || x < 0 || x * 60 > kMaxFramesPerCommand)
                return fail(error, "wait needs seconds (0 to a day)");
            runFrames(std::lround(x * 60));
        } else if (cmd == "frames") {
            if (!needStarted() || !args(1)) return false;
            if (!toLong(w[1], n) || n < 0 || n > kMaxFramesPerCommand)
                return fail(error, "frames needs a count (0 to a day of frames)");
            runFrames(n);
        } else if (cmd == "tap" || cmd == "tap-px") {
            if (!needStarted() || !point(x, y)) return false;
            eng::Vec2 px = cmd == "tap" ? toPixel(x, y) : eng::Vec2(float(x), float(y));
            touch(eng::TouchPhase::Began, px);
            touch(eng::TouchPhase::Ended, px);
        } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "cancel") {
            if (!needStarted() || !point(x, y)) return false;
            touch(cmd == "down"   ? eng::TouchPhase::Began
                  : cmd == "move" ? eng::TouchPhase::Moved
                  : cmd == "up"   ? eng::TouchPhase::Ended
                                  : eng::TouchPhase::Cancelled,
                  toPixel(x, y));
        } else if (cmd == "back") {
            if (!needStarted() || !args(0)) return false;
            eng::Stage::instance().queueBack();
            runFrames(1);
        } else if (cmd == "background" || cmd == "foreground") {
            if (!needStarted() || !args(0)) return false;
            if (eng::Application* app = eng::application())
                cmd == "background" ? app->didEnterBackground() : app->willEnterForeground();
        } else if (cmd == "dump") {
            if (!needStarted() || !args(0)) return false;
            eng::Scene* scene = eng::Stage::instance().runningScene();
            eng::Json j;
            recorder->trace.emit(
                j.add("ev", "tree").addRaw("root", scene ? trace::describeTree(scene) : "null"));
        } else if (cmd == "screenshot") {
            if (!needStarted() || !args(1)) return false;
            if (!screenshotHook()) return fail(error, "screenshot is not available in this build");
            if (!screenshotHook()(w[1])) return fail(error, "screenshot could not be written");
        } else {
            error = "unknown command " + cmd;
            return false;
        }
        return true;
    }

    const trace::Trace& trace() const { return recorder->trace; }

    // Ends the game, saves and closes the store while the trace still records, so the
    // store's last word (changes lost without a database) is traced too. Runs once.
    bool finished() const { return !store; }

    void finish() {
        if (!store) return;
        eng::Stage::instance().reset();
        eng::setApplication(nullptr);
        store->flush();
        // Nothing reaches the store through the recorder after this.
        store.reset();
    }

private:
    std::unique_ptr<platform::SqliteSettingsStore> store;
    std::unique_ptr<trace::RecordingSession> recorder;
    std::string dataDir;
    bool ownsDataDir = false;
    bool started = false;
    long frame = 0;
    std::function<void()> entry;

    static bool fail(std::string& error, const char* text) {
        error = text;
        return false;
    }

    bool setValue(const std::string& type, const std::string& key, const std::string& value,
                  std::string& error) {
        double v;
        long i;
        if (type == "bool") {
            if (value != "true" && value != "false" && value != "0" && value != "1")
                return fail(error, "bool value must be true, false, 0 or 1");
            store->setBool(key, value == "true" || value == "1");
        } else if (type == "int") {
            if (!toLong(value, i) || i < INT_MIN || i > INT_MAX)
                return fail(error, "int value must be a whole number in the 32-bit range");
            store->setInt(key, static_cast<int>(i));
        } else if (type == "float") {
            if (!toDouble(value, v) || std::fabs(v) > FLT_MAX)
                return fail(error, "float value must be a number in the 32-bit float range");
            store->setFloat(key, static_cast<float>(v));
        } else {
            return fail(error, "set int|float|bool KEY VALUE");
        }
        store->flush();
        return true;
    }

    void start() {
        started = true;
        recorder->trace.setClock(0, 0);
        eng::checkFonts();
        entry();
        if (eng::Application* app = eng::application()) app->didFinishLaunching();
    }

    eng::Vec2 toPixel(double x, double y) const {
        eng::View* view = eng::Stage::instance().view();
        return view ? platform::pixelForDesignPoint(*view, {float(x), float(y)})
                    : eng::Vec2(float(x), float(y));
    }

    void touch(eng::TouchPhase phase, eng::Vec2 px) {
        eng::Stage::instance().queueTouch({phase, px});
        runFrames(1);
    }

    void runFrames(long count) {
        for (long i = 0; i < count; ++i) {
            ++frame;
            recorder->trace.setClock(static_cast<double>(frame) * kFrameStep, frame);
            // No screen, so nothing is drawn; `screenshot` draws the moment it is asked.
            eng::Stage::instance().frame(kFrameStep, nullptr);
        }
    }
};

namespace {

std::vector<std::string> scriptWords(std::string line) {
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    return words(line);
}

}  // namespace

ScriptSession::ScriptSession(const RunOptions& options) : state(std::make_unique<State>(options)) {}

ScriptSession::~ScriptSession() = default;

bool ScriptSession::runLine(const std::string& line, std::string& error) {
    // A NUL would end the line early for every C string it reaches: refuse it.
    if (line.find('\0') != std::string::npos) {
        error = "NUL byte in the line";
        return false;
    }
    if (state->finished()) {
        error = "the session has ended";
        return false;
    }
    std::vector<std::string> w = scriptWords(line);
    return w.empty() || state->run(w, error);
}

void ScriptSession::finish() { state->finish(); }

const std::vector<std::string>& ScriptSession::lines() const { return state->trace().lines(); }

void setScreenshotHook(std::function<bool(const std::string&)> hook) {
    screenshotHook() = std::move(hook);
}

RunResult runScript(const std::string& script, const RunOptions& options) {
    RunResult result;
    ScriptSession session(options);
    std::istringstream in(script);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string error;
        if (!session.runLine(line, error)) {
            result.exitCode = 1;
            result.error = "line " + std::to_string(number) + ": " + printable(error);
            break;
        }
    }
    session.finish();
    result.trace = session.lines();
    return result;
}

int runScriptFile(const std::string& scriptFile, const std::string& traceFile,
                  const std::string& dataDir) {
    std::string text;
    if (!eng::readFile(scriptFile, text)) {
        std::fprintf(stderr, "brewhaven: cannot read script %s\n", scriptFile.c_str());
        return 2;
    }
    std::ofstream out;
    bool written = true;
    if (!traceFile.empty()) {
        out.open(traceFile, std::ios::binary | std::ios::trunc);
        if (!out) {
            std::fprintf(stderr, "brewhaven: cannot write trace %s\n", traceFile.c_str());
            return 2;
        }
    }
    RunOptions options;
    options.dataDir = dataDir;
    options.onLine = [&](const std::string& line) {
        if (out.is_open()) {
            out << line << '\n';
            written = written && out.good();
        } else {
            std::string l = line + "\n";
            written = written && std::fwrite(l.data(), 1, l.size(), stdout) == l.size();
        }
    };
    RunResult r = runScript(text, options);
    if (r.exitCode != 0)
        std::fprintf(stderr, "brewhaven: %s: %s\n", scriptFile.c_str(), r.error.c_str());
    if (out.is_open()) out.close();
    written = written && (traceFile.empty() ? std::fflush(stdout) == 0 : !out.fail());
    if (!written) {
        std::fprintf(stderr, "brewhaven: the trace could not be written completely\n");
        return r.exitCode != 0 ? r.exitCode : 2;
    }
    return r.exitCode;
}

}  // namespace headless
