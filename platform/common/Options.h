#pragma once
// Command-line options of the brewhaven binary.
#include <cstdint>
#include <string>
#include <vector>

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
    bool help = false;                          // --help
    bool version = false;                       // --version
    // --autoplay cafe|minigame (headless) and its settings
    std::string autoplay;
    bool hard = false;           // --hard
    int levels = 10;             // --levels N
    std::uint32_t seed = 1;      // --seed S
    double reaction = 0.4;       // --reaction SECONDS
    std::string report;          // --report FILE
    bool continueSaved = false;  // --continue: the bot resumes the saved run
};

// The least and greatest --ad-zone-status (the page's address takes the same).
inline constexpr int kMinAdZoneStatus = -1000000, kMaxAdZoneStatus = 1000000;

// Parses argv; false with ERROR set (one line naming the option) on an unknown
// option, a missing or bad value, or options that do not go together.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
// The text --help prints, made from the same declarations the parser reads.
std::string usageText();
// What --version prints: "brewhaven VERSION", then a line naming the licences.
std::string versionText();
// The options a web page's address may carry ("show-ads" for ?show-ads), each
// one declared for the command line: the ones that mean something in a browser.
const std::vector<std::string>& pageOptions();
