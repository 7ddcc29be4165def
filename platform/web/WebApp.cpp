#include "platform/web/WebApp.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/Application.h"
#include "engine/GameRandom.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Stage.h"
#include "platform/common/DeferredAudio.h"
#include "platform/common/DeviceServices.h"
#include "platform/common/Launch.h"
#include "platform/sdl/SdlAudioPlayer.h"
#include "platform/sdl/SdlGameWindow.h"
#include "platform/sdl/StandInAds.h"
#include "platform/web/WebBrowser.h"
#include "platform/web/WebLateFiles.h"
#include "platform/web/WebSaves.h"

namespace web {
namespace {

// The canvas the page draws on; SDL's video layer finds it by this id too.
constexpr const char* kCanvas = "#canvas";

// How far the page's safe area (env(safe-area-inset-*), which the page's #safe-area
// element takes as its padding) stands in from SIDE (0 left, 1 top, 2 right, 3 bottom)
// of the canvas, CSS pixels; 0 without the element.
EM_JS(double, jsSafeInset, (int side), {
    var probe = document.getElementById('safe-area');
    if (!probe) return 0;
    var style = getComputedStyle(probe);
    var value =
        [ style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom ][side];
    return parseFloat(value) || 0;
});

// Tells the stage how far a notch reaches in (it covers only backdrop).
void followSafeArea() {
    eng::Stage::instance().setSafeInsets(
        eng::Rect(static_cast<float>(jsSafeInset(0)), static_cast<float>(jsSafeInset(1)),
                  static_cast<float>(jsSafeInset(2)), static_cast<float>(jsSafeInset(3))));
}

// The page's start, one step a task: each step is a task of the browser's own,
// so the page paints and takes input between them instead of blocking for the
// whole start at once, and the next follows at once rather than at the next
// display refresh. Failed ends it for the page's life. The sound device is not
// among them: it opens at the player's first touch (see frame()).
enum class Start { Saves, Game, Window, Playing, Failed };

// Everything the game in the page holds; made once and kept for the page's life.
struct Page {
    explicit Page(const Options& options)
        : options(options), ads(options.adZoneStatus, options.showAds) {}

    Options options;
    // The game's sound: what it asks for is kept until the device opens.
    platform::DeferredAudio audio;
    WebBrowser browser;
    sdl::StandInAds ads;
    // Never seeded: the page draws the sequence of seed 1, as the runner does.
    eng::GameRandom random;
    std::unique_ptr<WebSettingsStore> settings;
    std::unique_ptr<sdl::SdlGameWindow> window;
    // The files the later packs bring, and whether the screen waits for them now.
    LateFiles late;
    bool waiting = false;
    bool soundAllowed = false;  // the player has touched the page
    // Where the start stands: one step a frame (see frame()).
    Start start = Start::Saves;
    long frames = 0;
    eng::Size shape;  // the canvas's CSS size the screens were last laid out for
};

std::unique_ptr<Page> page;

// The log goes to the page's console, one console line per log line.
void logToConsole(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    if (line.empty() || line.back() != '\n') std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Hiding the page (another tab, a closed lid, leaving it) is the app going to the
// background: the frames stop, and the settings are flushed and stored, which must
// happen now, while the page still runs.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (!page || !page->window) return EM_FALSE;
    if (e->hidden)
        page->window->toBackground();
    else
        page->window->toForeground();
    return EM_FALSE;
}

// Installs the services once the saves have been read, and gives the stage the
// launch frame: the canvas's size.
void installServices() {
    page->late.install();
    page->settings = std::make_unique<WebSettingsStore>();
    eng::installServices(platform::deviceServices(
        {&page->audio, page->browser, page->ads, *page->settings, page->random}));

    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    page->shape = {static_cast<float>(std::max(1.0, w)), static_cast<float>(std::max(1.0, h))};
    // The game picks its pictures from the launch frame; in device pixels that is
    // the tier the page fetched (its build config holds the tiers the game's own
    // code gave, which the page applies to the same size).
    double density = emscripten_get_device_pixel_ratio();
    eng::Stage::instance().setDefaultFrameSize({static_cast<float>(page->shape.width * density),
                                                static_cast<float>(page->shape.height * density)});
    followSafeArea();
    if (page->options.logInput) platform::logSceneEntries();
}

// Opens the window on the canvas, laid out in CSS pixels as it was at the launch.
bool openWindow() {
    page->window =
        std::make_unique<sdl::SdlGameWindow>(page->ads, *page->settings, page->options.logInput);
    if (!page->window->open(*eng::Stage::instance().view(), page->shape, SDL_WINDOW_ALLOW_HIGHDPI))
        return false;
    page->window->holdPictureWhile([] { return page->late.sceneWaits(); });
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    return true;
}

// Takes the start's next step; true once the game plays.
bool stepStart() {
    switch (page->start) {
        case Start::Saves:
            if (!savesReady()) return false;
            installServices();
            page->start = Start::Game;
            return false;
        case Start::Game:
            page->start = platform::launchGame() ? Start::Window : Start::Failed;
            break;
        case Start::Window:
            page->start = openWindow() ? Start::Playing : Start::Failed;
            break;
        case Start::Playing:
            return true;
        case Start::Failed:
            return false;
    }
    if (page->start == Start::Failed) eng::log("launch: the game cannot run in this page");
    // The game's frames come with the display's refresh from the first on.
    if (page->start == Start::Playing || page->start == Start::Failed)
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    return false;
}

// The page took a new shape: the game lays its screens out again in the frame
// the canvas now gives, of any shape. An upright page is covered by the page's
// turn board and lays nothing out.
void followShape() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    eng::Size now{static_cast<float>(w), static_cast<float>(h)};
    if (now.width < 1 || now.height < 1 || now.height > now.width) return;
    if (now.width == page->shape.width && now.height == page->shape.height) return;
    page->shape = now;
    followSafeArea();
    if (eng::Application* app = eng::application()) app->frameSizeChanged(now);
}

// True for an event after which the browser lets the page make sound: the end
// of a tap or a click, or a key (not Escape, which the browser does not count).
bool allowsSound(const SDL_Event& e) {
    return e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP ||
           (e.type == SDL_KEYDOWN && e.key.keysym.sym != SDLK_ESCAPE);
}

// A touch, a click or a key: what a screen that waits for its pictures does not take.
bool isInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return true;
        default:
            return false;
    }
}

// The page's small loading mark over the screen while it waits for pictures.
EM_JS(void, jsShowWaiting, (int on), { document.body.classList.toggle('waiting', on != 0); });

void frame() {
    if (!stepStart()) return;
    // A screen that draws a picture still on its way waits: its time stands still,
    // it takes no touch, and the page shows what it showed before, with the mark.
    bool waiting = page->late.sceneWaits();
    if (waiting != page->waiting) {
        jsShowWaiting(waiting);
        if (!waiting) page->window->restartClock();
        page->waiting = waiting;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        page->soundAllowed = page->soundAllowed || allowsSound(e);
        if (!waiting || !isInput(e)) page->window->handle(e);
    }
    // Opened before the player's first touch, the device would only be held silent
    // by the browser, and opening it costs the start a long task; the sounds it is
    // asked for must have arrived, since a sound that cannot be read is not tried again.
    if (page->soundAllowed && !page->audio.attached() && !page->late.soundsOnTheirWay())
        page->audio.attach(sdl::SdlAudioPlayer::open());
    if (waiting || page->window->inBackground()) return;
    followShape();
    page->window->drawFrame();
    ++page->frames;
    // The saved game was read without its integrity check, which waits until the
    // first picture is on the screen (the frame after it, once).
    if (page->frames == 2) page->settings->checkIntegrity();
}

}  // namespace

void runWeb(const Options& options) {
    if (page) return;
    page = std::make_unique<Page>(options);
    eng::addLogSink(logToConsole);
    // The saves are read while the first frames open the sound and the rest.
    mountSaves();
    // Frames come with the browser's display refresh; the stage's own interval
    // would only add a timer on top. The start's steps come one a task (see Start).
    emscripten_set_main_loop(frame, 0, EM_FALSE);
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
}

long framesDrawn() { return page ? page->frames : 0; }

void lookAway(bool away) {
    if (!page || !page->window) return;
    if (away)
        page->window->lookAway();
    else
        page->window->lookBack();
}

int filesOnTheirWay() { return page && page->settings ? page->late.onTheirWay() : 0; }

bool designToPage(eng::Vec2 p, eng::Vec2& out) {
    eng::View* view = eng::Stage::instance().view();
    if (!page || !page->window || !page->window->window() || !view) return false;
    out = page->window->windowPointOf(view->designToPixel(p));
    return true;
}

}  // namespace web
