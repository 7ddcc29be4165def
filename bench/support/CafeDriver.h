#pragma once
// Plays the game through the headless runner a line at a time, choosing each
// line from what the running scene shows, and keeps the lines as a script the
// real binary can replay frame for frame.
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "platform/common/ScriptCommands.h"
#include "platform/headless/Runner.h"

namespace benchsupport {

class CafeDriver {
public:
    // A fresh session in a frame of FRAME pixels, first launch done, seed 7, started.
    explicit CafeDriver(eng::Size frame = {960, 640});

    // What the driver plays: each operation is spelled into the script and that line
    // run by the session, so the script is what was played (a refused line aborts).
    platform::ScriptTarget& play() { return writer; }
    // Runs frames until the running scene is of class SCENE (at most SECONDS).
    bool waitForScene(const std::string& scene, double seconds);
    // Centre of the first shown sprite showing IMAGE, in design units; false when none is.
    bool centreOf(const std::string& image, eng::Vec2& out) const;
    // Taps the first shown sprite showing IMAGE; false when none is.
    bool tap(const std::string& image);
    // Taps the first shown label reading TEXT; false when none does.
    bool tapText(const std::string& text);
    // Class of the running scene ("" when none).
    std::string scene() const;
    // Virtual seconds played so far.
    double seconds() const { return frames / 60.0; }

    // From the main menu into a cafe level (normal or hard); false if a button is missing.
    bool enterLevel(bool hard);
    // From a game-over screen back to the main menu; false if it never gets there.
    bool backToMenu();
    // Serves customers as they order, dragging the tray to each, for SECONDS of play.
    // Returns the serves the game counted as right (their thanks were played).
    int serve(double seconds);

    // Everything run so far, one command a line.
    const std::string& script() const { return text; }

private:
    headless::ScriptSession session;
    platform::ScriptWriter writer;
    std::string text;
    long frames = 0;
};

// The script that reaches a normal cafe level (ending as it enters) and then
// plays SECONDS in it without a touch.
std::string idleLevelScript(double seconds);
// The opening alone: the level is reached and the run ends at once.
std::string levelOpeningScript(bool hard);
// A hard level reached and played SECONDS by a serving bot; SERVED counts the right serves.
std::string busyLevelScript(double seconds, int* served = nullptr);
// LEVELS normal levels, each dumped half way, played to its end and left through the menus.
std::string manyLevelsScript(int levels);

}  // namespace benchsupport
