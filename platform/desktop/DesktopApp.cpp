#include "platform/desktop/DesktopApp.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/Application.h"
#include "engine/ClassName.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Stage.h"
#include "platform/common/Launch.h"
#include "platform/common/SqliteSettings.h"
#include "platform/desktop/DesktopAds.h"
#include "platform/desktop/DesktopBrowser.h"
#include "platform/desktop/SdlAudioPlayer.h"
#include "platform/desktop/SdlGameWindow.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/desktop/WindowFrame.h"

namespace {

// The ads of the running desktop program, so screenshots show their placeholders.
desktop::DesktopAds* runningAds = nullptr;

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
void keepWindowSize(const desktop::SdlGameWindow& win, eng::SettingsStore& settings) {
    if (!win.window() || win.isFullscreen()) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(win.window(), &w, &h);
    if (w < kMinWindowSide || h < kMinWindowSide) return;
    settings.setInt(kWindowWidthKey, w);
    settings.setInt(kWindowHeightKey, h);
}

double secondsSince(Uint64 from) {
    return static_cast<double>(SDL_GetPerformanceCounter() - from) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Runs frames until the window closes or the play time runs out.
void runLoop(const Options& options, desktop::SdlGameWindow& win) {
    eng::Stage& stage = eng::Stage::instance();
    bool running = true;
    bool shotPending = !options.screenshot.empty();
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (!win.handle(e)) running = false;
        if (!running) break;
        if (win.inBackground()) {
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }

        Uint64 start = SDL_GetPerformanceCounter();
        win.drawFrame();

        // Play time is the game's own clock (clamped steps, nothing while in the
        // background), so a screenshot shows the same moment on any machine.
        double played = stage.gameTime();
        if (shotPending && played >= options.screenshotAfter) {
            shotPending = false;
            if (desktopScreenshot(options.screenshot))
                eng::log("screenshot: wrote %s", options.screenshot.c_str());
        }
        if (options.quitAfter >= 0 && played >= options.quitAfter) running = false;

        double spare = stage.frameInterval() - secondsSince(start);
        if (spare > 0) SDL_Delay(static_cast<Uint32>(spare * 1000));
    }
}

}  // namespace

int runDesktop(const Options& options) {
    LogSinks sinks(options.logFile);
    eng::checkFonts();
    std::unique_ptr<desktop::SdlAudioPlayer> audio = desktop::SdlAudioPlayer::open();
    desktop::DesktopBrowser browser;
    desktop::DesktopAds ads(options.adZoneStatus, options.showAds);
    std::unique_ptr<platform::SqliteSettingsStore> settings =
        platform::SqliteSettingsStore::open(platform::settingsDbPath(options.dataDir));

    eng::Services services;
    services.audio = audio.get();
    services.browser = &browser;
    services.adColony = &ads.adColony();
    services.adMob = &ads.adMob();
    services.moPub = &ads.moPub();
    services.settings = settings.get();
    eng::installServices(services);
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
    stage.setDefaultFrameSize(desktop::clampFrame(frame));
    if (options.logInput)
        stage.onSceneEnter = [](eng::Scene* scene) {
            eng::log("scene %s", eng::gameClassName(scene).c_str());
        };

    int code = 1;
    {
        desktop::SdlGameWindow win(ads, *settings, options.logInput);
        Uint32 flags = options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
        if (platform::launchGame() && win.open(*stage.view(), windowSize, flags)) {
            runLoop(options, win);
            keepWindowSize(win, *settings);
            code = 0;
        }
        // Scenes leave while the window's uploads and the services still exist.
        stage.reset();
        settings->flush();
    }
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
    std::vector<desktop::AdPlaceholder> ads;
    if (runningAds) ads = runningAds->visible();
    return desktop::renderSceneToPng(file, static_cast<int>(std::lround(size.width)),
                                     static_cast<int>(std::lround(size.height)), ads);
}
