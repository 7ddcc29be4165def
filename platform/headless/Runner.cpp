#include "platform/headless/Runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// SQLite's name for a database held in memory alone.
constexpr const char* kStoreInMemory = ":memory:";

// A function-local static is built on first use, so the hook can be set before main without
// depending on initialisation order.
std::function<bool(const std::string&)>& screenshotHook() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

// TEXT with control bytes and broken UTF-8 escaped as the trace escapes them, so an
// error that echoes the script cannot drive the terminal it is printed on.
std::string printable(const std::string& text) {
    std::string quoted = eng::Json::quote(text);
    // Drops the quotation marks that quote puts around the text, leaving the escaped body.
    return quoted.substr(1, quoted.size() - 2);
}

}  // namespace

// The fakes, the store and the virtual clock of one session.
class ScriptSession::State {
public:
    explicit State(const RunOptions& options) {
        entry = options.entry ? options.entry : gameEntry;
        // The store opens before the trace exists: hold what it says (moved aside,
        // cannot open) and put it in the trace as soon as there is one.
        std::vector<std::string> openLines;
        int hold = eng::addLogSink([&openLines](const std::string& line) {
            std::fprintf(stderr, "%s%s", line.c_str(),
                         (!line.empty() && line.back() == '\n') ? "" : "\n");
            openLines.push_back(line);
        });
        // A run without a data folder keeps nothing after it ends, so its store never
        // touches the disk: no folder, no file, no waiting for syncs.
        store = platform::SqliteSettingsStore::open(
            options.dataDir.empty() ? kStoreInMemory : platform::settingsDbPath(options.dataDir));
        eng::removeLogSink(hold);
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
    }

    // Ends the game, saves and closes the store while the trace still records, so the
    // store's last word (changes lost without a database) is traced too. Runs once.
    bool finished() const { return !store; }

    void finish() {
        // A null store marks a finished session, which lets runScript finish explicitly and the
        // destructor call this again without effect.
        if (!store) return;
        eng::Stage::instance().reset();
        eng::setApplication(nullptr);
        store->flush();
        // Nothing reaches the store through the recorder after this.
        store.reset();
    }

    bool started() const { return launched; }

    void start() {
        launched = true;
        // Whatever the launch traces is stamped with time 0 and frame 0; the first frame run
        // afterwards is number 1.
        recorder->trace.setClock(0, 0);
        eng::checkFonts();
        entry();
        if (eng::Application* app = eng::application()) app->didFinishLaunching();
    }

    // Writes one stored value with WRITE and flushes it, as a script's `set` does.
    template <class Write>
    void setStored(Write write) {
        if (!store) return;  // the session has finished
        write(*store);
        store->flush();
    }

    trace::RecordingSession& fakes() { return *recorder; }

    // The window pixel that reaches the game at exactly DESIGN.
    eng::Vec2 toPixel(eng::Vec2 design) const {
        eng::View* view = eng::Stage::instance().view();
        return view ? platform::pixelForDesignPoint(*view, design) : design;
    }

    // Queues the touch and runs the one frame that takes it in, so every phase has a frame to
    // itself and a tap costs two.
    void touch(eng::TouchPhase phase, eng::Vec2 px) {
        eng::Stage::instance().queueTouch({phase, px});
        runFrames(1);
    }

    void runFrames(long count) {
        for (long i = 0; i < count; ++i) {
            // Counted before the frame runs, so lines traced during the third frame carry frame 3
            // and three steps of time.
            ++frame;
            recorder->trace.setClock(static_cast<double>(frame) * kFrameStep, frame);
            // No screen, so nothing is drawn; `screenshot` draws the moment it is asked.
            eng::Stage::instance().frame(kFrameStep, nullptr);
        }
    }

private:
    std::unique_ptr<platform::SqliteSettingsStore> store;
    std::unique_ptr<trace::RecordingSession> recorder;
    bool launched = false;
    long frame = 0;
    std::function<void()> entry;
};

ScriptSession::ScriptSession(const RunOptions& options) : state(std::make_unique<State>(options)) {}

// Defined here because unique_ptr can only delete State where the type is complete.
ScriptSession::~ScriptSession() = default;

bool ScriptSession::runLine(const std::string& line, std::string& error) {
    if (state->finished()) {
        error = "the session has ended";
        return false;
    }
    return platform::readScriptLine(line, *this, error);
}

bool ScriptSession::started() const { return state->started(); }

void ScriptSession::frameSize(eng::Size pixels) {
    eng::Stage::instance().setDefaultFrameSize(pixels);
}

void ScriptSession::setInt(const std::string& key, int value) {
    state->setStored([&](platform::SqliteSettingsStore& s) { s.setInt(key, value); });
}

void ScriptSession::setFloat(const std::string& key, float value) {
    state->setStored([&](platform::SqliteSettingsStore& s) { s.setFloat(key, value); });
}

void ScriptSession::setBool(const std::string& key, bool value) {
    state->setStored([&](platform::SqliteSettingsStore& s) { s.setBool(key, value); });
}

// Replaces the seed of 1 set by the constructor; a script without this starts from that same seed
// on every run.
void ScriptSession::seed(unsigned seed) { eng::seedRandom(seed); }

void ScriptSession::adLoaded(const std::string& unit, bool loaded) {
    state->fakes().ads.setUnitLoaded(unit, loaded);
}

void ScriptSession::adZoneStatus(const std::string& zone, int status) {
    state->fakes().ads.setZoneStatus(zone, status);
}

void ScriptSession::start() { state->start(); }

// Rounds to the nearest frame at 60 a second: 0.5 s runs 30 frames, 0.01 s runs 1 and 0.005 s runs
// none.
void ScriptSession::wait(double seconds) { state->runFrames(std::lround(seconds * 60)); }

void ScriptSession::frames(long count) { state->runFrames(count); }

void ScriptSession::tap(eng::Vec2 design) { tapPixels(state->toPixel(design)); }

void ScriptSession::tapPixels(eng::Vec2 pixels) {
    state->touch(eng::TouchPhase::Began, pixels);
    state->touch(eng::TouchPhase::Ended, pixels);
}

void ScriptSession::touch(eng::TouchPhase phase, eng::Vec2 design) {
    state->touch(phase, state->toPixel(design));
}

void ScriptSession::back() {
    eng::Stage::instance().queueBack();
    state->runFrames(1);
}

void ScriptSession::background() {
    // Calls the application directly and runs no frame, so the clock stands still. Before launch
    // or after finish there may be no application, and nothing happens.
    if (eng::Application* app = eng::application()) app->didEnterBackground();
}

void ScriptSession::foreground() {
    if (eng::Application* app = eng::application()) app->willEnterForeground();
}

void ScriptSession::lookAway() {
    if (eng::Application* app = eng::application()) app->playerLooksAway();
}

void ScriptSession::lookBack() {
    if (eng::Application* app = eng::application()) app->playerLooksBack();
}

void ScriptSession::dump() {
    eng::Scene* scene = eng::Stage::instance().runningScene();
    eng::Json j;
    state->fakes().trace.emit(
        j.add("ev", "tree").addRaw("root", scene ? trace::describeTree(scene) : "null"));
}

void ScriptSession::view() {
    eng::Json j;
    state->fakes().trace.emit(j.add("ev", "view").addRaw("view", trace::describeView()));
}

void ScriptSession::resize(eng::Size pixels) {
    if (eng::Application* app = eng::application()) app->frameSizeChanged(pixels);
}

bool ScriptSession::screenshot(const std::string& file, std::string& error) {
    if (!screenshotHook())
        error = "screenshot is not available in this build";
    else if (!screenshotHook()(file))
        error = "screenshot could not be written";
    else
        return true;
    return false;
}

void ScriptSession::finish() { state->finish(); }

// The reference points into the recorder, which outlives finish() but not the session, so a caller
// that needs the lines longer must copy them.
const std::vector<std::string>& ScriptSession::lines() const {
    return state->fakes().trace.lines();
}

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
        // Counts every line read, blank ones too, so the number in an error matches the script as
        // an editor shows it.
        ++number;
        std::string error;
        if (!session.runLine(line, error)) {
            result.exitCode = 1;
            result.error = "line " + std::to_string(number) + ": " + printable(error);
            break;
        }
    }
    // Runs after a failed line as well, and before the lines are copied, so the trace includes
    // what the shutdown logged.
    session.finish();
    result.trace = session.lines();
    return result;
}

// Returns 0 on success, 1 when a script line failed and 2 when a file could not be read or
// written.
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
            // Once false it stays false, so one failed write is still reported at the end even if
            // later ones succeed.
            written = written && out.good();
        } else {
            std::string l = line + "\n";
            written = written && std::fwrite(l.data(), 1, l.size(), stdout) == l.size();
        }
    };
    RunResult r = runScript(text, options);
    if (r.exitCode != 0)
        std::fprintf(stderr, "brewhaven: %s: %s\n", scriptFile.c_str(), r.error.c_str());
    // Buffered output may fail only when it is pushed out, so the file is closed, or stdout
    // flushed, before the result is judged.
    if (out.is_open()) out.close();
    written = written && (traceFile.empty() ? std::fflush(stdout) == 0 : !out.fail());
    if (!written) {
        std::fprintf(stderr, "brewhaven: the trace could not be written completely\n");
        // A script failure keeps its own code even when the trace is incomplete too.
        return r.exitCode != 0 ? r.exitCode : 2;
    }
    return r.exitCode;
}

}  // namespace headless
