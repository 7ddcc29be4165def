#include "platform/desktop/DesktopApp.h"

#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>

#include <cerrno>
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
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/ClassName.h"
#include "engine/GameRandom.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Stage.h"
#include "platform/common/DeferredAudio.h"
#include "platform/common/DeviceServices.h"
#include "platform/common/Launch.h"
#include "platform/common/Modules.h"
#include "platform/common/SqliteSettings.h"
#include "platform/desktop/AudioModule.h"
#include "platform/desktop/CrashCopy.h"
#include "platform/desktop/DesktopBrowser.h"
#include "platform/desktop/SessionRecorder.h"
#include "platform/desktop/StateFolder.h"
#include "platform/desktop/WindowIcon.h"
#include "platform/sdl/SdlGameWindow.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/StandInAds.h"
#include "platform/trace/RecordingSession.h"

namespace {

// The ads of the running desktop program, so screenshots show their placeholders.
sdl::StandInAds* runningAds = nullptr;

void putLine(std::FILE* out, const std::string& line) {
    std::fputs(line.c_str(), out);
    if (line.empty() || line.back() != '\n') std::fputc('\n', out);
    std::fflush(out);
}

// A file the run writes line by line (--log, --trace). The first line that does not
// reach it stops it, and closing it says so: a full disk must not pass for a
// complete trace.
class OutputFile {
public:
    // Opens PATH for OPTION ("--trace"); an empty PATH is no file.
    OutputFile(const char* option, const std::string& path) : option(option), path(path) {
        if (path.empty()) return;
        file = std::fopen(path.c_str(), "w");
        if (!file) error = errno;
    }
    ~OutputFile() { close(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // The file is open and has taken every line so far.
    bool writing() const { return file && error == 0; }
    // Writes LINE and a newline, at once (a crash keeps the lines up to it).
    void writeLine(const std::string& line) {
        if (!writing()) return;
        putLine(file, line);
        if (std::ferror(file)) error = errno ? errno : EIO;
    }
    // The descriptor, for a crash handler that may only write(2); -1 when none.
    int descriptor() const { return file ? fileno(file) : -1; }
    // Closes the file; "" when every line reached it, else "--trace FILE (why)".
    std::string close() {
        if (file && std::fclose(file) != 0 && error == 0) error = errno ? errno : EIO;
        file = nullptr;
        if (error == 0) return "";
        return option + " " + path + " (" + std::strerror(error) + ")";
    }

private:
    std::string option, path;
    std::FILE* file = nullptr;
    int error = 0;
};

// Log lines go to stderr and, with --log, to a file; both are removed when the run ends.
class LogSinks {
public:
    explicit LogSinks(const std::string& logFile) : file("--log", logFile) {
        ids[0] = eng::addLogSink([](const std::string& line) { putLine(stderr, line); });
        if (file.writing())
            ids[1] = eng::addLogSink([this](const std::string& line) { file.writeLine(line); });
    }
    ~LogSinks() { close(); }
    LogSinks(const LogSinks&) = delete;
    LogSinks& operator=(const LogSinks&) = delete;

    // The descriptors the log reaches, for a crash handler that may only write(2).
    std::vector<int> descriptors() const {
        std::vector<int> fds{fileno(stderr)};
        if (file.descriptor() >= 0) fds.push_back(file.descriptor());
        return fds;
    }
    // Stops logging to the file and closes it; "" when it got every line, else why not.
    std::string close() {
        for (int& id : ids)
            if (id) eng::removeLogSink(std::exchange(id, 0));
        return file.close();
    }

private:
    int ids[2] = {0, 0};
    OutputFile file;
};

constexpr int kMinWindowSide = 16, kMaxWindowSide = 8192;  // as --window accepts

// The window size kept in STATE_DIR at the last exit, or FALLBACK when none was kept.
eng::Size rememberedWindowSize(const std::string& stateDir, eng::Size fallback) {
    std::optional<eng::Size> kept = desktop::keptWindowSize(stateDir);
    if (!kept || kept->width < kMinWindowSide || kept->height < kMinWindowSide ||
        kept->width > kMaxWindowSide || kept->height > kMaxWindowSide)
        return fallback;
    return *kept;
}

// Keeps the window's size in STATE_DIR for the next launch; a window that fills the
// screen keeps the size it had before.
void keepWindowSize(const sdl::SdlGameWindow& win, const std::string& stateDir) {
    if (!win.window() || win.isFullscreen() || stateDir.empty()) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(win.window(), &w, &h);
    if (w < kMinWindowSide || h < kMinWindowSide) return;
    desktop::keepWindowSize(stateDir, {static_cast<float>(w), static_cast<float>(h)});
}

// What the session leaves behind: its recording (always in memory, in a file
// with --record) and, with --trace, the trace of the real services.
class SessionLog {
public:
    explicit SessionLog(const Options& options)
        : recorder(options.record),
          recordPath(options.record),
          traceFile("--trace", options.trace) {}
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    desktop::SessionRecorder& recording() { return recorder; }

    // Installs SERVICES for the game, through the trace when --trace asks for one.
    void install(const eng::Services& services, eng::SettingsStore& store) {
        if (!traceFile.writing()) {
            eng::installServices(services);
            return;
        }
        tracing = std::make_unique<trace::RecordingSession>(store, services);
        // Line by line, so that a crash leaves the trace up to it.
        tracing->trace.onLine = [this](const std::string& line) { traceFile.writeLine(line); };
    }

    // The window's frames, trips to the background and focus go into the recording, and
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
        all.lookAway = [this] { recorder.lookAway(); };
        all.lookBack = [this] { recorder.lookBack(); };
        all.resized = [this](eng::Size size) { recorder.resize(size); };
        return all;
    }

    // Stops tracing and recording (the game has ended) and closes their files; the
    // ones that did not get every line, as "--trace FILE (why)".
    std::vector<std::string> finish() {
        tracing.reset();
        std::vector<std::string> failed;
        if (std::string why = traceFile.close(); !why.empty()) failed.push_back(why);
        if (std::string why = recorder.closeFile(); !why.empty())
            failed.push_back("--record " + recordPath + " (" + why + ")");
        return failed;
    }

private:
    desktop::SessionRecorder recorder;
    std::string recordPath;
    OutputFile traceFile;
    std::unique_ptr<trace::RecordingSession> tracing;
};

// Brings sound in once the first frame is up: the sound module (the mixer and
// the decoders, the heaviest libraries of the program) is mapped on a thread
// of its own, and the player opened on the main thread when it is there.
class SoundLoader {
public:
    explicit SoundLoader(platform::DeferredAudio& audio) : audio(audio) {}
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
    platform::DeferredAudio& audio;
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

// Gives WINDOW the program's icon, for the window manager's task list and title bar.
void showIcon(SDL_Window* window) {
    std::string_view png = desktop::windowIconPng();
    SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())),
                                    /*freesrc=*/1);
    if (!icon) {
        eng::log("window: no icon (%s)", IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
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
    platform::DeferredAudio audio;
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
    log.install(platform::deviceServices({&audio, browser, ads, *settings, random}), *settings);
    unsigned seed = freshSeed();
    eng::seedRandom(seed);
    runningAds = &ads;

    eng::Stage& stage = eng::Stage::instance();
    eng::Size windowSize{static_cast<float>(options.windowWidth),
                         static_cast<float>(options.windowHeight)};
    // The crash copy and the window's size are state, apart from the saves.
    const std::string stateDir = desktop::stateFolder(options.dataDir);
    bool stateKept =
        desktop::prepareStateFolder(platform::settingsDataDir(options.dataDir), stateDir);
    if (!options.windowGiven) windowSize = rememberedWindowSize(stateDir, windowSize);
    eng::Size frame = windowSize;
    // Full screen, the launch must see the screen's size to choose its picture tier.
    SDL_DisplayMode mode;
    if (options.fullscreen && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 &&
        SDL_GetDesktopDisplayMode(0, &mode) == 0)
        frame = {static_cast<float>(mode.w), static_cast<float>(mode.h)};
    // The tier follows the frame the window will show (SdlGameWindow::open).
    stage.setDefaultFrameSize(frame);
    int sceneLog = options.logInput ? platform::logSceneEntries() : 0;

    int code = 1;
    std::optional<desktop::CrashCopy> crashCopy;
    {
        sdl::SdlGameWindow win(ads, *settings, options.logInput);
        win.listen(log.listeners());
        // A desktop window without the focus is one the player is not watching.
        win.followFocus(true);
        // The running screen follows the window's shape as the player resizes it.
        win.followSize(true);
        Uint32 flags = options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
        if (platform::launchGame() && win.open(*stage.view(), windowSize, flags)) {
            showIcon(win.window());
            // The frame the scenes are laid out in at launch; the window's later sizes
            // are recorded as they come.
            log.recording().begin(
                {stage.view()->frameSize(), seed, options.adZoneStatus, &launchSettings});
            // Without a state folder there is nowhere the player would look for it.
            if (stateKept) crashCopy.emplace(log.recording(), stateDir, sinks.descriptors());
            runLoop(options, win, sound);
            eng::log("window: %ld of %ld frames presented", win.framesPresented(),
                     stage.frameCount());
            keepWindowSize(win, stateDir);
            code = 0;
        }
        // Scenes leave while the window's uploads and the services still exist.
        stage.reset();
        settings->flush();
    }
    stage.removeSceneEnterListener(sceneLog);
    std::vector<std::string> failed = log.finish();
    runningAds = nullptr;
    eng::setApplication(nullptr);
    eng::installServices({});
    if (std::string why = sinks.close(); !why.empty()) failed.push_back(why);
    // Like a headless run's: an output that is not whole fails the run, in one line.
    if (!failed.empty()) {
        std::string all;
        for (const std::string& f : failed) all += (all.empty() ? "" : "; ") + f;
        std::fprintf(stderr, "brewhaven: could not write %s\n", all.c_str());
        return 2;
    }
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
