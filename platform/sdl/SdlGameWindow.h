#pragma once
// The game's window on SDL's video layer, a desktop window or a browser
// canvas alike: the window and its renderer, mouse and fingers as the game's
// single touch and the keys (one touch phase or back key a frame), the switch to
// and from the background, and the game's frames drawn with the ad placeholders
// over them.
// The two programs differ only in who drives the frames: the desktop runs whole
// 1/60 s frames, the page one frame of wall time per display.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Services.h"
#include "engine/Stage.h"
#include "engine/View.h"
#include "platform/common/FixedStep.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/StandInAds.h"

namespace sdl {

// Brings up SDL's video layer for a window; false with ERROR set (one line saying
// how to play without one) when no display is found, SDL's fallback on a driver
// that shows nothing included, unless SDL_VIDEODRIVER asked for that driver.
bool openVideo(std::string& error);

class SdlGameWindow {
public:
    // What reaches the game on one frame: nothing, one touch phase or the back key.
    struct FrameInput {
        enum class Kind { None, Touch, Back } kind = Kind::None;
        eng::TouchEvent touch{eng::TouchPhase::Began, {}};  // a touch: in frame pixels
        eng::Vec2 design;                                   // a touch: in design points
    };
    // Who follows the session as it is played (the desktop's recording and trace);
    // any may be empty.
    struct Listeners {
        // A game frame is about to run with INPUT reaching the game on it.
        std::function<void(const FrameInput& input)> beforeFrame;
        // The game went to the background, or came back.
        std::function<void()> toBackground, toForeground;
        // The player stopped watching the game, or watches again (see lookAway).
        std::function<void()> lookAway, lookBack;
        // The window took a new size, in window points (see followSize).
        std::function<void(eng::Size size)> resized;
    };

    // ADS and SETTINGS are borrowed and must outlive the window; with LOG_INPUT every
    // touch the game receives is logged.
    SdlGameWindow(StandInAds& ads, eng::SettingsStore& settings, bool logInput);
    // SDL's video layer itself stays up until the process ends: shutting it down
    // unloads the X libraries, and their teardown then shows as leaks nobody can trace.
    ~SdlGameWindow();
    SdlGameWindow(const SdlGameWindow&) = delete;
    SdlGameWindow& operator=(const SdlGameWindow&) = delete;

    // Opens a resizable window of SIZE points (VIEW's frame size when not given) titled
    // with VIEW's name, plus FLAGS (SDL window flags), and a renderer for it (software
    // when no accelerated one can be had), then fixes the view's frame for the whole
    // run: the window's real size, of any shape (a later one only with followSize).
    // Applies the player's kept mute. False
    // (one log line) when there is no video or no window or renderer can be made.
    bool open(eng::View& view, uint32_t flags);
    bool open(eng::View& view, eng::Size size, uint32_t flags);

    // Handles one SDL event: hiding and showing the window send the game to and from
    // the background, and losing and regaining the focus (when the window follows it)
    // are the player looking away and back; in the foreground mouse and finger events
    // become touches, mapped
    // through the letterbox the frame is shown in, and the keys do what players
    // expect: Escape is the back key (Stage::queueBack, on a frame of its own, as the
    // runner's `back`), F11 toggles full screen and M turns the sound switch
    // (eng::setSoundMuted, as the game's sound buttons do). False when the event
    // asks the program to quit.
    bool handle(const SDL_Event& e);

    // Ends any touch, tells the game, pauses all sound and makes the settings durable.
    // Does nothing when already in the background.
    void toBackground();
    // Tells the game, resumes the sound and restarts the frame clock, so the time spent
    // away is not played. Does nothing when in the foreground.
    void toForeground();
    bool inBackground() const { return background; }
    // The player stopped watching the game that goes on running (the window lost its
    // focus, the page turned upright): tells the listeners and the game, which pauses a
    // level. Does nothing when looking away already.
    void lookAway();
    // The player watches again: tells the listeners and the game. Does nothing when
    // watching already.
    void lookBack();
    // Whether losing the window's focus is the player looking away (the desktop's
    // window); off until set.
    void followFocus(bool follow) { followsFocus = follow; }
    // Whether the game follows the window's new sizes (the desktop's window): each
    // one tells the listeners and then the game (Application::frameSizeChanged), between
    // two frames. Off until set: the frame stays, letterboxed into the window.
    void followSize(bool follow) { followsSize = follow; }
    // The back key, as Escape sends it: on a frame of its own, after the input before it.
    void back();

    // Runs one stage frame of the wall time since the last one and shows it with the
    // ad placeholders over it, unless the window shows that picture already (see show).
    // The window must be open.
    void drawFrame();
    // Runs the whole 1/60 s game frames that the wall time since the last display owes,
    // a few at most (the rest is dropped: the game slows down), and shows the last as
    // drawFrame does. AFTER_EACH runs after every frame and may return false to stop
    // there. Returns how many ran; with none due yet nothing is drawn. The window must be open.
    int drawDueFrames(const std::function<bool()>& afterEach);
    // Pictures presented so far: frames that showed something new.
    long framesPresented() const { return presented; }
    // Seconds of wall time until drawDueFrames has a frame to run.
    double untilNextFrame() const { return clock.untilNextStep(); }
    // Installs the listeners of the session (replacing any before).
    void listen(Listeners all) { listeners = std::move(all); }
    // While WAITING() holds (a page whose scene draws a picture still on its way), a
    // frame is run but not shown: the screen keeps the picture it has. Empty: never.
    void holdPictureWhile(std::function<bool()> waiting) { holdPicture = std::move(waiting); }
    // The next frame counts its time from now: the time until then is not played.
    void restartClock();

    // The open window, or nullptr.
    SDL_Window* window() const { return sdlWindow; }
    // The window point (as mouse positions count them) where frame pixel P shows,
    // through the letterbox; P itself when the window is not open.
    eng::Vec2 windowPointOf(eng::Vec2 p) const;
    // True while the window fills the screen.
    bool isFullscreen() const;

private:
    class TouchInput;
    void key(const SDL_KeyboardEvent& e);

    // One game frame of DT seconds, the touch phase or back key due on it delivered first.
    void runFrame(double dt);
    // Draws and presents the stage's scene with the ad placeholders over it when any of
    // them changed since the last present, or the window lost its picture; else leaves
    // the screen as it is. True when it presented.
    bool show();
    // Seconds of wall time since the last display, taken from now on.
    double takeWallTime();

    StandInAds& ads;
    eng::SettingsStore& settings;
    bool logInput;
    std::unique_ptr<TouchInput> input;
    Listeners listeners;
    platform::FixedStepClock clock;
    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    bool background = false;
    bool lookingAway = false;
    bool followsFocus = false;
    bool followsSize = false;
    // The window's size the game was last told of, window points.
    eng::Size toldSize;
    // Tells the listeners and the game of the window's size when it is a new one.
    void tellSize();
    // Fills the screen or goes back to the window it was (F11, --fullscreen): through
    // the window manager, or without one by laying the window over the screen. Logs
    // "window: full screen" or "window: windowed"; on failure one line and no change.
    void setFullscreen(bool full);

    // Where the window stood and its size before it filled the screen, in window points.
    int windowedX = 0, windowedY = 0, windowedW = 0, windowedH = 0;
    bool coversScreen = false;            // full screen without a window manager
    bool showAfresh = true;               // the screen's picture is gone or out of date
    std::vector<AdPlaceholder> shownAds;  // the placeholders last presented
    std::function<bool()> holdPicture;    // see holdPictureWhile
    long presented = 0;
    uint64_t lastFrame = 0;  // SDL performance counter at the last frame
};

}  // namespace sdl
