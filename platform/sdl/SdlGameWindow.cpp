#include "platform/sdl/SdlGameWindow.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SoundSwitch.h"
#include "engine/Stage.h"
#include "platform/sdl/WindowFrame.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace sdl {
namespace {

// Whether a window manager looks after WINDOW, which full screen needs: SDL asks the
// window manager to fill the screen, and on a bare X server nobody answers, while SDL
// goes on drawing for the screen's size. An X server tells through the window its
// manager names on the root window (_NET_SUPPORTING_WM_CHECK); other systems always
// have a compositor that does it.
bool windowManagerRuns(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    int got = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                 &type, &format, &count, &after, &value);
    bool named = got == Success && type == XA_WINDOW && format == 32 && count == 1;
    if (value) XFree(value);
    return named;
#else
    (void)window;
    return true;
#endif
}

// How window points (mouse and finger positions) map to frame pixels: through the
// window's pixel density, then the letterbox the renderer draws the frame in.
struct FrameMap {
    eng::Size frame{1, 1};
    float windowW = 1, windowH = 1;  // window points
    float density = 1;               // output pixels per window point
    Letterbox box;

    eng::Vec2 toFrame(float x, float y) const { return box.toFrame({x * density, y * density}); }
};

FrameMap frameMap(SDL_Window* window, SDL_Renderer* sdl) {
    FrameMap m;
    int w = 1, h = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window, &w, &h);
    if (SDL_GetRendererOutputSize(sdl, &ow, &oh) != 0) ow = w, oh = h;
    if (eng::View* view = eng::Stage::instance().view()) m.frame = view->frameSize();
    m.windowW = static_cast<float>(std::max(1, w));
    m.windowH = static_cast<float>(std::max(1, h));
    m.density = static_cast<float>(ow) / m.windowW;
    m.box = Letterbox::fit(m.frame, static_cast<float>(ow), static_cast<float>(oh));
    return m;
}

}  // namespace

// Turns SDL's mouse and finger events into the stage's single touch. A press
// that an ad placeholder takes never reaches the game, nor do its moves. The
// game gets one touch phase or back key a frame, as a script replays them;
// moves waiting behind each other merge into the last, which is where the
// finger is.
class SdlGameWindow::TouchInput {
public:
    explicit TouchInput(StandInAds& ads) : ads(ads) {}

    // Window points map into the frame the way the renderer shows it (see frameMap).
    void handle(const SDL_Event& e, const FrameMap& map) {
        auto at = [&](float x, float y) { return map.toFrame(x, y); };
        auto finger = [&](float fx, float fy) {
            return map.toFrame(fx * map.windowW, fy * map.windowH);
        };
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    press(at(e.button.x, e.button.y), map.frame);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && !fingerDown)
                    move(at(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                    !fingerDown)
                    release(at(e.button.x, e.button.y));
                break;
            case SDL_FINGERDOWN:
                if (held) break;
                fingerDown = true;
                fingerId = e.tfinger.fingerId;
                press(finger(e.tfinger.x, e.tfinger.y), map.frame);
                break;
            case SDL_FINGERMOTION:
                if (fingerDown && e.tfinger.fingerId == fingerId)
                    move(finger(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (fingerDown && e.tfinger.fingerId == fingerId) {
                    fingerDown = false;
                    release(finger(e.tfinger.x, e.tfinger.y));
                }
                break;
            default:
                break;
        }
    }

    // The back key, after whatever came before it.
    void back() { waiting.push_back({FrameInput::Kind::Back, {}, {}}); }

    // What reaches the game on the coming frame (Kind::None: nothing).
    FrameInput next() {
        if (waiting.empty()) return {};
        FrameInput in = waiting.front();
        waiting.pop_front();
        if (in.kind == FrameInput::Kind::Touch) {
            gameHolds = in.touch.phase == eng::TouchPhase::Began ||
                        in.touch.phase == eng::TouchPhase::Moved;
            last = in.touch.pixel;
        }
        return in;
    }

    // The app is going to the background: touch phases the game has not seen yet
    // are dropped, and a touch it has seen begin ends as cancelled.
    void cancel() {
        std::erase_if(waiting,
                      [](const FrameInput& in) { return in.kind != FrameInput::Kind::Back; });
        if (gameHolds) waiting.push_front(touchInput({eng::TouchPhase::Cancelled, last}));
        held = fingerDown = false;
    }

private:
    StandInAds& ads;
    bool held = false;  // a press the game is to see is in progress
    bool fingerDown = false;
    SDL_FingerID fingerId = 0;
    std::deque<FrameInput> waiting;  // for the coming frames, in order
    bool gameHolds = false;          // the game has seen a touch begin and not end
    eng::Vec2 last;                  // where the game saw the touch last

    static FrameInput touchInput(eng::TouchEvent e) { return {FrameInput::Kind::Touch, e, {}}; }
    // P in frame pixels; a press on the bars beside the frame is no touch.
    void press(eng::Vec2 p, eng::Size frame) {
        if (held) return;
        if (p.x < 0 || p.y < 0 || p.x > frame.width || p.y > frame.height) {
            fingerDown = false;
            return;
        }
        if (!ads.visible().empty() && ads.clickAt(p.x / frame.width, p.y / frame.height)) {
            fingerDown = false;
            return;
        }
        held = true;
        waiting.push_back(touchInput({eng::TouchPhase::Began, p}));
    }
    void move(eng::Vec2 p) {
        if (!held) return;
        FrameInput* behind = waiting.empty() ? nullptr : &waiting.back();
        if (behind && behind->kind == FrameInput::Kind::Touch &&
            behind->touch.phase == eng::TouchPhase::Moved)
            behind->touch.pixel = p;
        else
            waiting.push_back(touchInput({eng::TouchPhase::Moved, p}));
    }
    void release(eng::Vec2 p) {
        if (!held) return;
        held = false;
        waiting.push_back(touchInput({eng::TouchPhase::Ended, p}));
    }
};

bool openVideo(std::string& error) {
    // With no display named anywhere there is nothing to try, and trying would let
    // the window system's libraries print lines of their own first.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool named = (asked && *asked) || SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
    if (named && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // A display that cannot be reached makes SDL settle for its off-screen driver,
        // and the game plays on unseen, which looks like a hang; only a driver the
        // player named may do that.
        const char* driver = SDL_GetCurrentVideoDriver();
        bool unseen = driver && (!SDL_strcmp(driver, "offscreen") || !SDL_strcmp(driver, "dummy"));
        if (!unseen || (asked && SDL_strstr(asked, driver))) return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    error =
        "no display found (is DISPLAY or WAYLAND_DISPLAY set?); play without a window with "
        "--headless --script FILE, or set SDL_VIDEODRIVER=offscreen to run unseen";
    return false;
}

SdlGameWindow::SdlGameWindow(StandInAds& ads, eng::SettingsStore& settings, bool logInput)
    : ads(ads), settings(settings), logInput(logInput), input(std::make_unique<TouchInput>(ads)) {}

SdlGameWindow::~SdlGameWindow() {
    renderer.reset();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (sdlWindow) SDL_DestroyWindow(sdlWindow);
}

bool SdlGameWindow::open(eng::View& view, uint32_t flags) {
    return open(view, view.frameSize(), flags);
}

bool SdlGameWindow::open(eng::View& view, eng::Size size, uint32_t flags) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        eng::log("window: no video (%s)", SDL_GetError());
        return false;
    }
    sdlWindow =
        SDL_CreateWindow(view.name().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(size.width), static_cast<int>(size.height),
                         SDL_WINDOW_RESIZABLE | (flags & ~SDL_WINDOW_FULLSCREEN_DESKTOP));
    if (!sdlWindow) {
        eng::log("window: cannot open (%s)", SDL_GetError());
        return false;
    }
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
    // Full screen is asked for once the window stands, the way F11 asks, so that it
    // fills the screen with or without a window manager.
    if (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) setFullscreen(true);
    // Making the renderer may hide and show the window again; that is not the
    // player leaving, and the size is read afresh below.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    // The scenes are laid out in the frame of the window as it opened, whatever its
    // shape; a later size letterboxes it.
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow, &w, &h);
    view.setFrameSize(static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h)));
    toldSize = view.frameSize();
    bool muted = eng::soundMuted(settings);
    eng::audio().setMuted(muted);
    if (muted) eng::log("sound: muted (M turns it on)");
    // The first frame is due at once: the first picture does not wait a frame's time.
    lastFrame = SDL_GetPerformanceCounter() -
                static_cast<uint64_t>(platform::kFrameStep *
                                      static_cast<double>(SDL_GetPerformanceFrequency())) -
                1;
    return true;
}

eng::Vec2 SdlGameWindow::windowPointOf(eng::Vec2 p) const {
    if (!sdlWindow || !sdlRenderer) return p;
    FrameMap m = frameMap(sdlWindow, sdlRenderer);
    return {(m.box.left + p.x * m.box.scale) / m.density,
            (m.box.top + p.y * m.box.scale) / m.density};
}

bool SdlGameWindow::handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_KEYDOWN) {
        if (!background) key(e.key);
        return true;
    }
    if (e.type != SDL_WINDOWEVENT) {
        if (!background) input->handle(e, frameMap(sdlWindow, sdlRenderer));
        return true;
    }
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (followsSize) tellSize();
            // Until the game takes the new size, the renderer letterboxes its frame.
            showAfresh = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // What the window showed may be lost: the next frame is drawn whole.
            showAfresh = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            toBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            toForeground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (followsFocus) lookAway();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (followsFocus) lookBack();
            break;
        default:
            break;
    }
    return true;
}

void SdlGameWindow::key(const SDL_KeyboardEvent& e) {
    if (e.repeat) return;
    switch (e.keysym.sym) {
        case SDLK_ESCAPE:
            back();
            break;
        case SDLK_F11:
            setFullscreen(!isFullscreen());
            break;
        case SDLK_m:
            // The store the window keeps, not the traced one: a key is no part of a
            // recorded session, so what it writes must not show in its trace.
            eng::setSoundMuted(!eng::soundMuted(settings), settings);
            break;
        default:
            break;
    }
}

void SdlGameWindow::back() { input->back(); }

void SdlGameWindow::tellSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow, &w, &h);
    eng::Size now{static_cast<float>(w), static_cast<float>(h)};
    if (w < 1 || h < 1 || (now.width == toldSize.width && now.height == toldSize.height)) return;
    toldSize = now;
    if (listeners.resized) listeners.resized(now);
    if (eng::Application* app = eng::application()) app->frameSizeChanged(now);
}

bool SdlGameWindow::isFullscreen() const {
    return sdlWindow &&
           (coversScreen || (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN) != 0);
}

void SdlGameWindow::setFullscreen(bool full) {
    if (full == isFullscreen()) return;
    if (full) {
        SDL_GetWindowPosition(sdlWindow, &windowedX, &windowedY);
        SDL_GetWindowSize(sdlWindow, &windowedW, &windowedH);
    }
    if (coversScreen || (full && !windowManagerRuns(sdlWindow))) {
        // Nobody would carry the switch out: the window itself is laid over the whole
        // screen, and put back where it stood.
        SDL_Rect screen{windowedX, windowedY, windowedW, windowedH};
        if (full &&
            SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(sdlWindow)), &screen) != 0) {
            eng::log("window: cannot change full screen (%s)", SDL_GetError());
            return;
        }
        if (full) eng::log("window: no window manager; the window covers the screen");
        coversScreen = full;
        SDL_SetWindowPosition(sdlWindow, screen.x, screen.y);
        SDL_SetWindowSize(sdlWindow, screen.w, screen.h);
        if (full) SDL_RaiseWindow(sdlWindow);
    } else {
        if (SDL_SetWindowFullscreen(sdlWindow, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            eng::log("window: cannot change full screen (%s)", SDL_GetError());
            return;
        }
        // Back in a window, its size is said once more: a window manager that did not
        // carry the switch out sends no size back, and SDL would go on drawing for the
        // screen's size, zoomed into a corner of the window.
        if (!full && windowedW > 0) SDL_SetWindowSize(sdlWindow, windowedW, windowedH);
    }
    eng::log("window: %s", full ? "full screen" : "windowed");
    showAfresh = true;
}

void SdlGameWindow::toBackground() {
    if (background) return;
    background = true;
    input->cancel();
    if (listeners.toBackground) listeners.toBackground();
    if (eng::Application* app = eng::application()) app->didEnterBackground();
    eng::audio().pauseAll();
    settings.flush();
}

void SdlGameWindow::toForeground() {
    if (!background) return;
    background = false;
    if (listeners.toForeground) listeners.toForeground();
    if (eng::Application* app = eng::application()) app->willEnterForeground();
    eng::audio().resumeAll();
    lastFrame = SDL_GetPerformanceCounter();
    clock.reset();
    showAfresh = true;
}

void SdlGameWindow::lookAway() {
    if (lookingAway) return;
    lookingAway = true;
    if (listeners.lookAway) listeners.lookAway();
    if (eng::Application* app = eng::application()) app->playerLooksAway();
}

void SdlGameWindow::lookBack() {
    if (!lookingAway) return;
    lookingAway = false;
    if (listeners.lookBack) listeners.lookBack();
    if (eng::Application* app = eng::application()) app->playerLooksBack();
}

void SdlGameWindow::restartClock() {
    lastFrame = SDL_GetPerformanceCounter();
    clock.reset();
}

double SdlGameWindow::takeWallTime() {
    Uint64 now = SDL_GetPerformanceCounter();
    double seconds =
        static_cast<double>(now - lastFrame) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame = now;
    return seconds;
}

void SdlGameWindow::runFrame(double dt) {
    eng::Stage& stage = eng::Stage::instance();
    FrameInput in = input->next();
    if (in.kind == FrameInput::Kind::Touch) {
        eng::View* view = stage.view();
        in.design = view ? view->pixelToDesign(in.touch.pixel) : in.touch.pixel;
        stage.queueTouch(in.touch);
    } else if (in.kind == FrameInput::Kind::Back) {
        stage.queueBack();
    }
    if (listeners.beforeFrame) listeners.beforeFrame(in);
    if (in.kind == FrameInput::Kind::Touch && logInput) {
        static const char* const names[] = {"began", "moved", "ended", "cancelled"};
        eng::log("touch %s %ld %ld", names[static_cast<int>(in.touch.phase)],
                 std::lround(in.design.x), std::lround(in.design.y));
    }
    stage.frame(dt, nullptr);
}

bool SdlGameWindow::show() {
    std::vector<AdPlaceholder> onTop = ads.visible();
    eng::Stage& stage = eng::Stage::instance();
    if (!showAfresh && !stage.shownChanged() && onTop == shownAds) return false;
    if (holdPicture && holdPicture()) {
        showAfresh = true;
        return false;
    }
    // The renderer clears the whole output once (the bars included); without a scene the
    // window must still not show stale pixels.
    if (!stage.drawScene(*renderer)) {
        SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 255);
        SDL_RenderClear(sdlRenderer);
    }
    renderer->drawAdPlaceholders(onTop);
    SDL_RenderPresent(sdlRenderer);
    shownAds = std::move(onTop);
    showAfresh = false;
    ++presented;
    return true;
}

void SdlGameWindow::drawFrame() {
    runFrame(takeWallTime());
    show();
}

int SdlGameWindow::drawDueFrames(const std::function<bool()>& afterEach) {
    int due = clock.advance(takeWallTime());
    if (due == 0) return 0;
    int ran = 0;
    while (ran < due) {
        runFrame(platform::kFrameStep);
        ++ran;
        if (afterEach && !afterEach()) break;
    }
    // Only the last frame is shown, and only when it differs from what is on screen.
    show();
    return ran;
}

}  // namespace sdl
