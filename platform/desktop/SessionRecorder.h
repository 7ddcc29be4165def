#pragma once
// The desktop session as a script of the headless runner, written as it is
// played: what the game was launched with, then each frame's touch phase or
// back key, the trips to the background, the focus lost and found again, the
// window's new sizes and
// `frames N` for the frames between.
// Played back with --headless --script, it gives the session's trace again.
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Stage.h"
#include "platform/common/ScriptCommands.h"
#include "platform/common/SqliteSettings.h"

namespace desktop {

class SessionRecorder {
public:
    // Frames the memory copy covers: the last ten minutes of play.
    static constexpr long kKeptFrames = 10L * 60 * 60;
    // Lines the memory copy holds; a frame adds one at most, so ten minutes fit.
    static constexpr size_t kKeptLines = kKeptFrames + 4096;

    // What the game was launched with, the lines before the script's `start`.
    struct Launch {
        eng::Size frame{960, 640};  // window pixels
        unsigned seed = 1;          // the game's generator's seed
        int adZoneStatus = 0;       // what the ads report for every zone
        // The settings store's contents at launch (may be null: nothing stored).
        const std::map<std::string, platform::SqliteSettingsStore::Value>* settings = nullptr;
    };

    // Records into memory; with FILE not empty, also into FILE as the session goes
    // (created or emptied now; one log line and memory only when it cannot be written).
    explicit SessionRecorder(const std::string& file = "");
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Records the launch and the `start` that follows it; call once, before any frame.
    void begin(const Launch& launch);
    // One game frame is about to run with no touch phase on it.
    void frame();
    // One game frame is about to run and PHASE reaches the game on it at DESIGN
    // (design points, the stage's own reading of the touch).
    void touchFrame(eng::TouchPhase phase, eng::Vec2 design);
    // One game frame is about to run and the back key reaches the game on it.
    void backFrame();
    // The app went to the background, or came back.
    void background();
    void foreground();
    // The player stopped watching the window (it lost its focus), or watches again.
    void lookAway();
    void lookBack();
    // The window took a new size, in window pixels, between two frames.
    void resize(eng::Size pixels);

    // Writes the memory copy (the launch, then the last ten minutes) to FD with
    // write(2) alone, so a crash-signal handler may call it. False when a write fails.
    bool writeMemoryCopy(int fd) const;

    // Frames recorded so far.
    long frames() const { return frameNumber; }

    // Closes the file the session is recorded into; "" when it got every line (or
    // there is none), else why it did not, in the system's words.
    std::string closeFile();

private:
    // One script line of the memory copy. A `frames N` line keeps only its count,
    // which grows in place while no other line follows it.
    struct Line {
        std::atomic<long> frames{0};  // frames the line runs: N, 1 for a touch, 0 otherwise
        long lastFrame = 0;           // the last frame it covers
        unsigned char length = 0;     // 0: a `frames` line
        char text[48] = {};
    };

    // Where the writer's lines go: the launch into the header, the play into the copies.
    void scriptLine(std::string_view text, long frames);
    // Adds one line of the play; an empty TEXT starts a `frames` line of FRAMES.
    void add(std::string_view text, long frames);
    void growFrames();
    void dropOld();
    void writeFile(const char* text, size_t length, long offset);

    platform::ScriptWriter writer;
    std::string header;     // the launch lines, ending with "start"
    bool launched = false;  // the header is complete
    std::unique_ptr<Line[]> ring;
    std::atomic<size_t> first{0}, count{0};
    std::atomic<long> droppedFrames{0};
    long frameNumber = 0;
    bool framesOpen = false;  // the last line is a `frames` line still growing

    std::string filePath;
    std::string fileError;  // why the file stopped taking lines; "" while it takes them
    int fd = -1;
    long fileEnd = 0;       // bytes written to the file
    long framesOffset = 0;  // where the growing `frames` line starts in the file
};

}  // namespace desktop
