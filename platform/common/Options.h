#pragma once
// Command-line options of the brewhaven binary.
#include <string>

struct Options {
    bool headless = false;
    std::string script;                         // --script FILE (headless)
    std::string trace;                          // --trace FILE (either backend)
    std::string record;                         // --record FILE (windowed)
    std::string dataDir;                        // --data-dir DIR (settings store folder)
    std::string assets;                         // --assets DIR
    std::string logFile;                        // --log FILE
    std::string screenshot;                     // --screenshot FILE (windowed)
    double screenshotAfter = 0;                 // --after SECONDS
    double quitAfter = -1;                      // --quit-after SECONDS
    int windowWidth = 960, windowHeight = 640;  // --window W H
    bool windowGiven = false;                   // --window was given (else the last size is used)
    bool fullscreen = false;                    // --fullscreen
    bool showAds = false;                       // --show-ads
    int adZoneStatus = 0;                       // --ad-zone-status N
    bool logInput = false;                      // --log-input: one log line per touch
    bool help = false;
    // --autoplay cafe|minigame (headless) and its settings
    std::string autoplay;
    bool hard = false;      // --hard
    int levels = 10;        // --levels N
    long seed = 1;          // --seed S
    double reaction = 0.4;  // --reaction SECONDS
    std::string report;     // --report FILE
    // --continue: the bot resumes the saved run
    bool continueSaved = false;
};

// Parses argv; false with ERROR set on an unknown option or a bad value.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
// The usage text printed by --help.
const char* usageText();
