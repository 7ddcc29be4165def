#pragma once
// The autoplay bot: plays the cafe or the minigame through the headless
// runner as a player would, with taps and drags after a reaction time, reading
// only what the screen shows, and reports every level it plays.
#include <functional>
#include <string>

namespace headless {

struct AutoplayOptions {
    std::string game = "cafe";  // "cafe" or "minigame"
    bool hard = false;          // the cafe's hard runs
    int levels = 10;            // levels to play, over as many runs as it takes
    long seed = 1;              // seeds the game's pseudo-random generator
    double reaction = 0.4;      // seconds between seeing something and touching
    std::string dataDir;        // folder of the settings store; empty: one in memory
    // Resume the saved run where the game offers it, instead of starting afresh;
    // the report then says on each line whether its run was a resumed one.
    bool continueSaved = false;
    // Pixels the game lays out in; 0: the runner's own frame.
    int frameWidth = 0, frameHeight = 0;
};

struct AutoplayResult {
    int exitCode = 0;        // 0 when every level was played, 1 on a failure
    std::string error;       // what failed
    int levels = 0;          // levels played (their lines went to ON_LEVEL)
    bool continued = false;  // the first run resumed a saved one
    long frames = 0;         // frames played
};

// Called as each level ends with its report line and its progress line.
using LevelSink = std::function<void(const std::string& report, const std::string& progress)>;

// Plays in this process. TRACE_LINE (may be empty) gets each line of the runner's
// trace as it is made, ON_LEVEL (may be empty) each level as it ends.
AutoplayResult autoplay(const AutoplayOptions& options,
                        const std::function<void(const std::string&)>& traceLine,
                        const LevelSink& onLevel);

// The command line's autoplay: the report to REPORT_FILE and the trace to
// TRACE_FILE (each left out when empty), progress on standard error. Returns the
// process exit code: 0 done, 1 the bot failed, 2 a file could not be written.
int runAutoplay(const AutoplayOptions& options, const std::string& reportFile,
                const std::string& traceFile);

}  // namespace headless
