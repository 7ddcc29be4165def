#include "platform/desktop/DesktopApp.h"

#include <SDL.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <random>

#include "engine/Application.h"
#include "engine/ClassName.h"
#include "engine/GameRandom.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Stage.h"
#include "platform/common/DeviceServices.h"
#include "platform/common/Launch.h"
#include "platform/common/Modules.h"
#include "platform/common/SqliteSettings.h"
#include "platform/desktop/AudioModule.h"
#include "platform/desktop/CrashCopy.h"
#include "platform/desktop/DeferredAudio.h"
#include "platform/desktop/DesktopBrowser.h"
#include "platform/desktop/SessionRecorder.h"
#include "platform/sdl/SdlGameWindow.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/StandInAds.h"
#include "platform/sdl/WindowFrame.h"
#include "platform/trace/RecordingSession.h"

namespace {

// The ads of the running desktop program, so screenshots show their placeholders.
sdl::StandInAds* runningAds = nullptr;

void writeLine(std::FILE* out, const std::string& line) {
    std::fputs(line.c_str(), out);
    if (line.empty() || line.back() != '\n') std::fputc('\n', out);
    std::fflush(out);
}

// Log lines go to stderr and, with --log, to a file; both are removed when the run ends.
class LogSinks {
public:
    explicit LogSinks(const std::string& logFile) {
        ids[0] = eng::addLogSink([](const std::string& line) { writeLine(stderr, line); });
        if (logFile.empty()) return;
        file = std::fopen(logFile.c_str(), "w");
        if (!file) {
            eng::log("log: cannot write %s", logFile.c_str());
            return;
        }
        ids[1] = eng::addLogSink([f = file](const std::string& line) { writeLine(f, line); });
    }
    ~LogSinks() {
        for (int id : ids)
            if (id) eng::removeLogSink(id);
        if (file) std::fclose(file);
    }
    LogSinks(const LogSinks&) = delete;
    LogSinks& operator=(const LogSinks&) = delete;

    // The descriptors the log reaches, for a crash handler that may only write(2).
    std::vector<int> descriptors() const {
        std::vector<int> fds{fileno(stderr)};
        if (file) fds.push_back(fileno(file));
        return fds;
    }

private:
    int ids[2] = {0, 0};
    std::FILE* file = nullptr;
};

// Keys of the desktop's own in the settings store: the window's size at the last exit.
constexpr const char* kWindowWidthKey = "desktopWindowWidth";
constexpr const char* kWindowHeightKey = "desktopWindowHeight";
constexpr int kMinWindowSide = 16, kMaxWindowSide = 8192;  // as --window accepts

// The window size kept at the last exit, or FALLBACK when none was kept.
eng::Size rememberedWindowSize(eng::SettingsStore& settings, eng::Size fallback) {
    int w = settings.getInt(kWindowWidthKey), h = settings.getInt(kWindowHeightKey);
    if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide)
        return fallback;
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Keeps the window's size for the next launch (the caller flushes); a window that
// fills the screen keeps the size it had before.
void keepWindowSize(const sdl::SdlGameWindow& win, eng::SettingsStore& settings) {
    if (!win.window() || win.isFullscreen()) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(win.window(), &w, &h);
    if (w < kMinWindowSide || h < kMinWindowSide) return;
    settings.setInt(kWindowWidthKey, w);
    settings.setInt(kWindowHeightKey, h);
}

// What the session leaves behind: its recording (always in memory, in a file
// with --record) and, with --trace, the trace of the real services.
class SessionLog {
public:
    explicit SessionLog(const Options& options) : recorder(options.record) {}
    ~SessionLog() {
        tracing.reset();
        if (traceFile) std::fclose(traceFile);
    }
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    desktop::SessionRecorder& recording() { return recorder; }

    // Installs SERVICES for the game, through the trace when --trace asks for one.
    void install(const Options& options, const eng::Services& services, eng::SettingsStore& store) {
        if (!options.trace.empty()) {
            traceFile = std::fopen(options.trace.c_str(), "w");
            if (!traceFile) eng::log("trace: cannot write %s", options.trace.c_str());
        }
        if (!traceFile) {
            eng::installServices(services);
            return;
        }
        tracing = std::make_unique<trace::RecordingSession>(store, services);
        // Line by line, so that a crash leaves the trace up to it.
        tracing->trace.onLine = [f = traceFile](const std::string& line) { writeLine(f, line); };
    }

    // The window's frames and trips to the background go into the recording, and
    // the trace is stamped with the frame as the runner stamps it.
    sdl::SdlGameWindow::Listeners listeners() {
        using Input = sdl::SdlGameWindow::FrameInput;
        sdl::SdlGameWindow::Listeners all;
        all.beforeFrame = [this](const Input& in) {
            if (in.kind == Input::Kind::Touch)
                recorder.touchFrame(in.touch.phase, in.design);
            else if (in.kind == Input::Kind::Back)
                recorder.backFrame();
            else
                recorder.frame();
            long frame = recorder.frames();
            if (tracing)
                tracing->trace.setClock(static_cast<double>(frame) * platform::kFrameStep, frame);
        };
        all.toBackground = [this] { recorder.background(); };
        all.toForeground = [this] { recorder.foreground(); };
        return all;
    }

    // Stops tracing (the game has ended).
    void endTrace() { tracing.reset(); }

private:
    desktop::SessionRecorder recorder;
    std::unique_ptr<trace::RecordingSession> tracing;
    std::FILE* traceFile = nullptr;
};

// Brings sound in once the first frame is up: the sound module (the mixer and
// the decoders, the heaviest libraries of the program) is mapped on a thread
// of its own, and the player opened on the main thread when it is there.
class SoundLoader {
public:
    explicit SoundLoader(desktop::DeferredAudio& audio) : audio(audio) {}
    // A load still under way is waited for: the process must not end inside it.
    ~SoundLoader() {
        if (pending.valid()) pending.wait();
    }
    SoundLoader(const SoundLoader&) = delete;
    SoundLoader& operator=(const SoundLoader&) = delete;

    // Begins the load (once).
    void start() {
        if (started) return;
        started = true;
        pending = std::async(std::launch::async, [this] {
            return platform::moduleEntry(kAudioModule, kAudioModuleEntry, error);
        });
    }
    // Hands the player over once the module is loaded; cheap to call every frame.
    void poll() {
        using namespace std::chrono_literals;
        if (!pending.valid() || pending.wait_for(0s) != std::future_status::ready) return;
        void* symbol = pending.get();
        if (!symbol) {
            eng::log("audio: %s; sound is off", error.c_str());
            return;
        }
        const AudioModule* (*entry)() = nullptr;
        std::memcpy(&entry, &symbol, sizeof entry);
        audio.attach(entry()->open());
    }

private:
    desktop::DeferredAudio& audio;
    std::future<void*> pending;
    std::string error;  // written by the loading thread before the future is ready
    bool started = false;
};

// A hang-up (its terminal closed) or a quit from the keyboard ends the game as SIGTERM
// does, which SDL makes a quit: the game leaves its scenes and saves on the way out.
// A signal the game was started ignoring (nohup) stays ignored.
void endAsTerminate(int /*signal*/) { ::raise(SIGTERM); }

void endOnHangupAndQuit() {
    struct sigaction action {};
    action.sa_handler = endAsTerminate;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGHUP, SIGQUIT}) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_DFL)
            ::sigaction(signal, &action, nullptr);
    }
}

// The graphics driver keeps its shader cache under the password database's home unless
// told otherwise: a player's HOME is where the cache goes, unless the driver's own
// variable or XDG_CACHE_HOME names a place.
void keepDriverCacheInHome() {
    const char* home = std::getenv("HOME");
    if (std::getenv("MESA_SHADER_CACHE_DIR") || std::getenv("MESA_GLSL_CACHE_DIR") ||
        std::getenv("XDG_CACHE_HOME") || home == nullptr || home[0] != '/')
        return;
    ::setenv("MESA_SHADER_CACHE_DIR", (std::string(home) + "/.cache").c_str(), 0);
}

// Runs frames until the window closes or the play time runs out.
void runLoop(const Options& options, sdl::SdlGameWindow& win, SoundLoader& sound) {
    eng::Stage& stage = eng::Stage::instance();
    bool running = true;
    bool shotPending = !options.screenshot.empty();
    // Play time is the game's own clock (whole frames, nothing while in the
    // background), so a screenshot shows the same moment on any machine.
    auto afterFrame = [&] {
        double played = stage.gameTime();
        if (shotPending && played >= options.screenshotAfter) {
            shotPending = false;
            if (desktopScreenshot(options.screenshot))
                eng::log("screenshot: wrote %s", options.screenshot.c_str());
        }
        if (options.quitAfter >= 0 && played >= options.quitAfter) running = false;
        // Sound comes after the first frame, which waits for nothing it does not draw.
        if (running) sound.start();
        return running;
    };
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (!win.handle(e)) running = false;
        if (!running) break;
        if (win.inBackground()) {
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        // Whole frames of 1/60 s, the same as a replay's; none due yet, wait for one or
        // for the player, whichever comes first.
        if (win.drawDueFrames(afterFrame) == 0)
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(win.untilNextFrame() * 1000)));
        sound.poll();
    }
}

// The seed of the game's generator: a fresh one each session, kept in its recording.
unsigned freshSeed() {
    std::random_device device;
    return device() & 0x7fffffffu;
}

}  // namespace

int runDesktop(const Options& options) {
    keepDriverCacheInHome();
    if (std::string noDisplay; !sdl::openVideo(noDisplay)) {
        std::fprintf(stderr, "brewhaven: %s\n", noDisplay.c_str());
        return 1;
    }
    endOnHangupAndQuit();
    LogSinks sinks(options.logFile);
    eng::checkFonts();
    desktop::DeferredAudio audio;
    SoundLoader sound(audio);
    desktop::DesktopBrowser browser;
    sdl::StandInAds ads(options.adZoneStatus, options.showAds);
    std::unique_ptr<platform::SqliteSettingsStore> settings =
        platform::SqliteSettingsStore::open(platform::settingsDbPath(options.dataDir));
    // What a replay's store must hold: the store as the game finds it at launch.
    const std::map<std::string, platform::SqliteSettingsStore::Value> launchSettings =
        settings->contents();

    SessionLog log(options);
    eng::GameRandom random;
    log.install(options,
                platform::deviceServices({&audio, browser, ads.services(), *settings, random}),
                *settings);
    unsigned seed = freshSeed();
    eng::seedRandom(seed);
    runningAds = &ads;

    eng::Stage& stage = eng::Stage::instance();
    eng::Size windowSize{static_cast<float>(options.windowWidth),
                         static_cast<float>(options.windowHeight)};
    if (!options.windowGiven) windowSize = rememberedWindowSize(*settings, windowSize);
    eng::Size frame = windowSize;
    // Full screen, the launch must see the screen's size to choose its picture tier.
    SDL_DisplayMode mode;
    if (options.fullscreen && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 &&
        SDL_GetDesktopDisplayMode(0, &mode) == 0)
        frame = {static_cast<float>(mode.w), static_cast<float>(mode.h)};
    // The tier follows the frame the window will show (SdlGameWindow::open).
    stage.setDefaultFrameSize(sdl::clampFrame(frame));
    int sceneLog = options.logInput ? platform::logSceneEntries() : 0;

    int code = 1;
    std::optional<desktop::CrashCopy> crashCopy;
    {
        sdl::SdlGameWindow win(ads, *settings, options.logInput);
        win.listen(log.listeners());
        Uint32 flags = options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
        if (platform::launchGame() && win.open(*stage.view(), windowSize, flags)) {
            // The frame the scenes are laid out in is fixed now, for the whole run.
            log.recording().begin(
                {stage.view()->frameSize(), seed, options.adZoneStatus, &launchSettings});
            // Without a data folder there is nowhere the player would look for it.
            if (std::string dataDir = platform::settingsDataDir(options.dataDir); !dataDir.empty())
                crashCopy.emplace(log.recording(), dataDir, sinks.descriptors());
            runLoop(options, win, sound);
            eng::log("window: %ld of %ld frames presented", win.framesPresented(),
                     stage.frameCount());
            keepWindowSize(win, *settings);
            code = 0;
        }
        // Scenes leave while the window's uploads and the services still exist.
        stage.reset();
        settings->flush();
    }
    stage.removeSceneEnterListener(sceneLog);
    log.endTrace();
    runningAds = nullptr;
    eng::setApplication(nullptr);
    eng::installServices({});
    return code;
}

bool desktopScreenshot(const std::string& file) {
    eng::View* view = eng::Stage::instance().view();
    if (!view) {
        eng::log("screenshot: no view to draw for %s", file.c_str());
        return false;
    }
    eng::Size size = view->frameSize();
    std::vector<sdl::AdPlaceholder> ads;
    if (runningAds) ads = runningAds->visible();
    return sdl::renderSceneToPng(file, static_cast<int>(std::lround(size.width)),
                                 static_cast<int>(std::lround(size.height)), ads);
}
