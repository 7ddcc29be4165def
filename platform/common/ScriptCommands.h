#pragma once
// The runner's script vocabulary. One table of commands (word, arguments,
// handler) reads script lines into typed operations on a target and spells
// typed operations as script lines, so the runner, the desktop's recorder and
// the autoplay bot speak one language and only files hold its text.
// docs/headless-runner.md describes the format.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Stage.h"

namespace platform {

// What a script can ask for: one typed operation a command, in design points,
// window pixels and seconds as the script's commands take them.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;

    // True once `start` has run: the launch commands come before it, the play after it.
    virtual bool started() const = 0;
    // `frame W H`: the window size in pixels.
    virtual void frameSize(eng::Size pixels) = 0;
    // `set int|float|bool KEY VALUE`: writes and flushes one stored value.
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    // `seed N`: seeds the game's generator.
    virtual void seed(unsigned seed) = 0;
    // `ad-loaded UNIT 0|1`: what the banner network answers for UNIT.
    virtual void adLoaded(const std::string& unit, bool loaded) = 0;
    // `ad-zone-status ZONE N`: what the video network answers for ZONE ("*": every other zone).
    virtual void adZoneStatus(const std::string& zone, int status) = 0;
    // `start`: runs the game's launch.
    virtual void start() = 0;
    // `wait SECONDS`: runs round(SECONDS x 60) frames.
    virtual void wait(double seconds) = 0;
    // `frames N`: runs N frames.
    virtual void frames(long count) = 0;
    // `tap X Y`: a touch down at DESIGN on the next frame, up on the one after.
    virtual void tap(eng::Vec2 design) = 0;
    // `tap-px X Y`: the same tap at window pixel PIXELS (top-left origin).
    virtual void tapPixels(eng::Vec2 pixels) = 0;
    // `down`, `move`, `up`, `cancel X Y`: PHASE at DESIGN, delivered on and running the next frame.
    virtual void touch(eng::TouchPhase phase, eng::Vec2 design) = 0;
    // `back`: the back key, delivered on and running the next frame.
    virtual void back() = 0;
    // `background`, `foreground`: the app leaves for the background, or comes back.
    virtual void background() = 0;
    virtual void foreground() = 0;
    // `look-away`, `look-back`: the player stops watching the game that goes on (the
    // window lost its focus, the page turned upright), or watches again.
    virtual void lookAway() = 0;
    virtual void lookBack() = 0;
    // `dump`: the running scene's tree (no frame runs).
    virtual void dump() = 0;
    // `view`: how the design space lies on the frame (no frame runs).
    virtual void view() = 0;
    // `resize W H`: the window takes a new size in pixels, as a player resizing it or
    // turning full screen on does, between two frames (no frame runs).
    virtual void resize(eng::Size pixels) = 0;
    // `screenshot FILE`: a picture of the frame; false with ERROR set when there is none.
    virtual bool screenshot(const std::string& file, std::string& error) = 0;
};

// Reads one script line into TARGET's operation; comments (from `#`) and blank
// lines do nothing. False with ERROR set ("unknown command bogus", "tap takes 2
// argument(s)", "wait before start") on a line the script does not take, which
// calls nothing.
bool readScriptLine(std::string_view line, ScriptTarget& target, std::string& error);

// True when TEXT reads back as one word of a line: not empty, no spaces, no
// comment sign, no control bytes.
bool isScriptWord(std::string_view text);

// Spells VALUE in decimal into OUT (room for 21 bytes) with neither allocation
// nor the C library, so a crash handler may call it. Returns the length.
size_t spellDecimal(long value, char* out);

// Spells each operation as the script line that reads back as it, and hands it
// to a sink (a file, a memory copy). Floats get nine significant digits and
// read back as the very same float. A word (key, unit, zone, file) that is not
// a script word spells a line that does not read back: callers leave it out.
class ScriptWriter : public ScriptTarget {
public:
    // Gets each line, ending in '\n', and the frames it runs when played.
    using Sink = std::function<void(std::string_view line, long frames)>;
    // Room framesLine needs.
    static constexpr size_t kFramesLineRoom = 32;

    explicit ScriptWriter(Sink sink);

    // Spells `frames COUNT` into OUT as frames() does, with neither allocation nor
    // the C library, so a crash handler may spell one. Returns its length.
    static size_t framesLine(long count, char (&out)[kFramesLineRoom]);

    // `# TEXT`: a comment line, which plays as nothing.
    void comment(std::string_view text);

    bool started() const override { return startWritten; }
    void frameSize(eng::Size pixels) override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void setBool(const std::string& key, bool value) override;
    void seed(unsigned seed) override;
    void adLoaded(const std::string& unit, bool loaded) override;
    void adZoneStatus(const std::string& zone, int status) override;
    void start() override;
    void wait(double seconds) override;
    void frames(long count) override;
    void tap(eng::Vec2 design) override;
    void tapPixels(eng::Vec2 pixels) override;
    void touch(eng::TouchPhase phase, eng::Vec2 design) override;
    void back() override;
    void background() override;
    void foreground() override;
    void lookAway() override;
    void lookBack() override;
    void dump() override;
    void view() override;
    void resize(eng::Size pixels) override;
    bool screenshot(const std::string& file, std::string& error) override;

private:
    Sink sink;
    bool startWritten = false;
};

}  // namespace platform
