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
#include "platform/common/SqliteSettings.h"
#include "platform/desktop/DesktopAds.h"
#include "platform/desktop/DesktopBrowser.h"
#include "platform/desktop/SdlAudioPlayer.h"
#include "platform/desktop/SdlRenderer.h"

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

// Turns SDL's mouse and finger events into the stage's single touch. A press
// that an ad placeholder takes never reaches the game, nor do its moves.
class TouchInput {
public:
    TouchInput(desktop::DesktopAds& ads, bool logInput) : ads(ads), logInput(logInput) {}

    void handle(const SDL_Event& e, SDL_Window* window) {
        int w = 1, h = 1;
        SDL_GetWindowSize(window, &w, &h);
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    press(e.button.x, e.button.y, w, h);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && !fingerDown)
                    move(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                    !fingerDown)
                    release(e.button.x, e.button.y);
                break;
            case SDL_FINGERDOWN:
                if (held) break;
                fingerDown = true;
                finger = e.tfinger.fingerId;
                press(e.tfinger.x * w, e.tfinger.y * h, w, h);
                break;
            case SDL_FINGERMOTION:
                if (fingerDown && e.tfinger.fingerId == finger)
                    move(e.tfinger.x * w, e.tfinger.y * h);
                break;
            case SDL_FINGERUP:
                if (fingerDown && e.tfinger.fingerId == finger) {
                    fingerDown = false;
                    release(e.tfinger.x * w, e.tfinger.y * h);
                }
                break;
            default:
                break;
        }
    }

    // Ends a touch in progress (the app is going to the background).
    void cancel() {
        if (held) send(eng::TouchPhase::Cancelled, last);
        held = fingerDown = false;
    }

private:
    desktop::DesktopAds& ads;
    bool logInput;
    bool held = false;  // a touch the game has seen is in progress
    bool fingerDown = false;
    SDL_FingerID finger = 0;
    eng::Vec2 last;

    void press(float x, float y, int w, int h) {
        if (held) return;
        if (!ads.visible().empty() && ads.clickAt(x / w, y / h)) {
            fingerDown = false;
            return;
        }
        held = true;
        send(eng::TouchPhase::Began, {x, y});
    }
    void move(float x, float y) {
        if (held) send(eng::TouchPhase::Moved, {x, y});
    }
    void release(float x, float y) {
        if (!held) return;
        held = false;
        send(eng::TouchPhase::Ended, {x, y});
    }
    void send(eng::TouchPhase phase, eng::Vec2 pixel) {
        last = pixel;
        eng::Stage::instance().queueTouch({phase, pixel});
        eng::View* view = eng::Stage::instance().view();
        if (!logInput || !view) return;
        static const char* const names[] = {"began", "moved", "ended", "cancelled"};
        eng::Vec2 p = view->pixelToDesign(pixel);
        eng::log("touch %s %ld %ld", names[static_cast<int>(phase)], std::lround(p.x),
                 std::lround(p.y));
    }
};

double secondsBetween(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Everything the window needs, freed in reverse order of creation.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<desktop::SdlRenderer> renderer;

    bool open(const eng::View& view, bool fullscreen) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            eng::log("window: no video (%s)", SDL_GetError());
            return false;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        eng::Size size = view.frameSize();
        window =
            SDL_CreateWindow(view.name().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             static_cast<int>(size.width), static_cast<int>(size.height), flags);
        if (!window) {
            eng::log("window: cannot open (%s)", SDL_GetError());
            return false;
        }
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdl) {
            eng::log("window: no accelerated renderer (%s); drawing in software", SDL_GetError());
            sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!sdl) {
            eng::log("window: no renderer (%s)", SDL_GetError());
            return false;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(sdl, &info) == 0) eng::log("window: drawing with %s", info.name);
        renderer = std::make_unique<desktop::SdlRenderer>(sdl);
        // Making the renderer may hide and show the window again; that is not the
        // player leaving, and the size is read afresh by the caller.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
        return true;
    }

    // SDL's video layer itself stays up until the process ends: shutting it down
    // unloads the X libraries, and their teardown then shows as leaks nobody can trace.
    ~Window() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
    }
};

// Runs frames until the window closes or the play time runs out.
void runLoop(const Options& options, Window& win, desktop::DesktopAds& ads,
             eng::SettingsStore& settings) {
    eng::Stage& stage = eng::Stage::instance();
    TouchInput input(ads, options.logInput);
    bool running = true, background = false;
    bool shotPending = !options.screenshot.empty();
    Uint64 last = SDL_GetPerformanceCounter();

    auto toBackground = [&] {
        if (background) return;
        background = true;
        input.cancel();
        if (eng::Application* app = eng::application()) app->didEnterBackground();
        eng::audio().pauseAll();
        settings.flush();
    };
    auto toForeground = [&] {
        if (!background) return;
        background = false;
        if (eng::Application* app = eng::application()) app->willEnterForeground();
        eng::audio().resumeAll();
        last = SDL_GetPerformanceCounter();
    };

    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                running = false;
            } else if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (eng::View* view = stage.view())
                            view->setFrameSize(e.window.data1, e.window.data2);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        toBackground();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        toForeground();
                        break;
                    default:
                        break;
                }
            } else if (!background) {
                input.handle(e, win.window);
            }
        }
        if (!running) break;
        if (background) {
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }

        Uint64 now = SDL_GetPerformanceCounter();
        double dt = secondsBetween(last, now);
        last = now;
        // The stage draws only when it has a scene; the window must not show stale pixels.
        SDL_SetRenderDrawColor(win.sdl, 0, 0, 0, 255);
        SDL_RenderClear(win.sdl);
        stage.frame(dt, win.renderer.get());
        win.renderer->drawAdPlaceholders(ads.visible());
        SDL_RenderPresent(win.sdl);

        // Play time is the game's own clock (clamped steps, nothing while in the
        // background), so a screenshot shows the same moment on any machine.
        double played = stage.gameTime();
        if (shotPending && played >= options.screenshotAfter) {
            shotPending = false;
            if (desktopScreenshot(options.screenshot))
                eng::log("screenshot: wrote %s", options.screenshot.c_str());
        }
        if (options.quitAfter >= 0 && played >= options.quitAfter) running = false;

        double spare = stage.frameInterval() - secondsBetween(now, SDL_GetPerformanceCounter());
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
    eng::Size frame{static_cast<float>(options.windowWidth),
                    static_cast<float>(options.windowHeight)};
    // Full screen, the launch must see the screen's size to choose its picture tier.
    SDL_DisplayMode mode;
    if (options.fullscreen && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 &&
        SDL_GetDesktopDisplayMode(0, &mode) == 0)
        frame = {static_cast<float>(mode.w), static_cast<float>(mode.h)};
    stage.setDefaultFrameSize(frame);
    if (options.logInput)
        stage.onSceneEnter = [](eng::Scene* scene) {
            eng::log("scene %s", eng::gameClassName(scene).c_str());
        };

    int code = 1;
    {
        Window win;
        gameEntry();
        eng::Application* app = eng::application();
        if (!app) {
            eng::log("launch: the game made no application object");
        } else {
            if (!app->didFinishLaunching()) {
                eng::log("launch: the game did not start");
            } else {
                if (!stage.view())
                    stage.setView(std::make_unique<eng::View>("Brewhaven",
                                                              stage.defaultFrameSize().width,
                                                              stage.defaultFrameSize().height));
                if (win.open(*stage.view(), options.fullscreen)) {
                    int w = 0, h = 0;
                    SDL_GetWindowSize(win.window, &w, &h);
                    stage.view()->setFrameSize(w, h);
                    runLoop(options, win, ads, *settings);
                    code = 0;
                }
            }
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
