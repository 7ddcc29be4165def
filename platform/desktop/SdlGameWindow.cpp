/*
 * Runs the game's desktop window on SDL: it opens the window and a renderer, feeds input to the
 * stage and draws frames. `open` must succeed before `drawFrame`, which uses the renderer made
 * there. Events enter through `handle`, which deals with window events itself and passes the
 * others to the touch input unless the app is in the background. The background flag and the frame
 * clock are shared by these steps, so that time spent away is not played as one long frame.
 */
#include "platform/desktop/SdlGameWindow.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Stage.h"

namespace desktop {

// Turns SDL's mouse and finger events into the stage's single touch. A press
// that an ad placeholder takes never reaches the game, nor do its moves.
class SdlGameWindow::TouchInput {
public:
    TouchInput(DesktopAds& ads, bool logInput) : ads(ads), logInput(logInput) {}

    void handle(const SDL_Event& e, SDL_Window* window) {
        int w = 1, h = 1;
        SDL_GetWindowSize(window, &w, &h);
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                // SDL also reports a finger as a mouse, under the id SDL_TOUCH_MOUSEID. The mouse
                // cases skip those copies, or one finger would act twice.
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
                // One touch at a time: a second finger, or a finger while the mouse button holds
                // the touch, is ignored, and `finger` keeps naming the one that began it.
                if (held) break;
                // Set before `press`, which clears it again when an ad takes the press.
                fingerDown = true;
                finger = e.tfinger.fingerId;
                // Fingers come as fractions of the window, the mouse in pixels: x 0.25 in a window
                // 960 wide becomes 240.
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
        // No event brings a position here, so the touch ends at the last point sent. With both
        // flags cleared, a later lift of the finger or button sends nothing.
        if (held) send(eng::TouchPhase::Cancelled, last);
        held = fingerDown = false;
    }

private:
    DesktopAds& ads;
    bool logInput;
    bool held = false;  // a touch the game has seen is in progress
    bool fingerDown = false;
    SDL_FingerID finger = 0;
    eng::Vec2 last;

    void press(float x, float y, int w, int h) {
        if (held) return;
        // Ads are asked in fractions of the window: x 480 of 960 is 0.5. When one takes the press,
        // `held` stays false, so the moves and the release that follow are dropped.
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
    // Queues the phase whether or not it is logged. The stage gets window pixels; design points
    // are worked out only for the log line.
    void send(eng::TouchPhase phase, eng::Vec2 pixel) {
        last = pixel;
        eng::Stage::instance().queueTouch({phase, pixel});
        eng::View* view = eng::Stage::instance().view();
        if (!logInput || !view) return;
        // Indexed by the phase's number, so the order must match the enum's.
        static const char* const names[] = {"began", "moved", "ended", "cancelled"};
        eng::Vec2 p = view->pixelToDesign(pixel);
        eng::log("touch %s %ld %ld", names[static_cast<int>(phase)], std::lround(p.x),
                 std::lround(p.y));
    }
};

SdlGameWindow::SdlGameWindow(DesktopAds& ads, eng::SettingsStore& settings, bool logInput)
    : ads(ads), settings(settings), input(std::make_unique<TouchInput>(ads, logInput)) {}

SdlGameWindow::~SdlGameWindow() {
    // Goes from the outside in: the wrapper while the SDL renderer it was built on still exists,
    // then that renderer, then its window. The null checks cover an `open` that stopped partway.
    renderer.reset();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (sdlWindow) SDL_DestroyWindow(sdlWindow);
}

// On failure it logs the reason and returns false; what was already made is left to the
// destructor.
bool SdlGameWindow::open(eng::View& view, uint32_t flags) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        eng::log("window: no video (%s)", SDL_GetError());
        return false;
    }
    eng::Size size = view.frameSize();
    sdlWindow = SDL_CreateWindow(view.name().c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
                                 static_cast<int>(size.height), SDL_WINDOW_RESIZABLE | flags);
    if (!sdlWindow) {
        eng::log("window: cannot open (%s)", SDL_GetError());
        return false;
    }
    // With vsync, presenting waits for the display and so paces `drawFrame`. The software fallback
    // does not ask for it.
    sdlRenderer =
        SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer) {
        eng::log("window: no accelerated renderer (%s); drawing in software", SDL_GetError());
        sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer) {
        eng::log("window: no renderer (%s)", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdlRenderer, &info) == 0)
        eng::log("window: drawing with %s", info.name);
    renderer = std::make_unique<SdlRenderer>(sdlRenderer);
    // Making the renderer may hide and show the window again; that is not the
    // player leaving, and the size is read afresh below.
    SDL_PumpEvents();
    // A flush drops only what is already queued, hence the pump before it. A hidden event left in
    // the queue would make `handle` pause the game.
    SDL_FlushEvent(SDL_WINDOWEVENT);
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow, &w, &h);
    view.setFrameSize(w, h);
    // Started last, so the first frame's time does not include opening the window.
    lastFrame = SDL_GetPerformanceCounter();
    return true;
}

// Returns false only on quit, which tells the caller to stop.
bool SdlGameWindow::handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT) return false;
    if (e.type != SDL_WINDOWEVENT) {
        if (!background) input->handle(e, sdlWindow);
        return true;
    }
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (eng::View* view = eng::Stage::instance().view())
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
    return true;
}

void SdlGameWindow::toBackground() {
    // Minimizing and hiding can both be reported for one trip; the flag lets the game hear of it
    // once.
    if (background) return;
    background = true;
    // `handle` drops input from now on, including the release, so a touch left open here would
    // stay held.
    input->cancel();
    if (eng::Application* app = eng::application()) app->didEnterBackground();
    eng::audio().pauseAll();
    // Comes after the game's own callback, so settings it changes there are flushed too.
    settings.flush();
}

void SdlGameWindow::toForeground() {
    if (!background) return;
    background = false;
    if (eng::Application* app = eng::application()) app->willEnterForeground();
    eng::audio().resumeAll();
    // Without this, 30 seconds away would reach the stage as a single 30-second frame.
    lastFrame = SDL_GetPerformanceCounter();
}

void SdlGameWindow::drawFrame() {
    Uint64 now = SDL_GetPerformanceCounter();
    // Ticks over ticks per second give seconds: 160,000 ticks at 10,000,000 per second are 0.016.
    double dt =
        static_cast<double>(now - lastFrame) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame = now;
    // The stage draws only when it has a scene; the window must not show stale pixels.
    SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer);
    eng::Stage::instance().frame(dt, renderer.get());
    // Drawn after the stage, so the placeholders lie on top of the game.
    renderer->drawAdPlaceholders(ads.visible());
    SDL_RenderPresent(sdlRenderer);
}

}  // namespace desktop
