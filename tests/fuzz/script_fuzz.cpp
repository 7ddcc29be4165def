// libFuzzer target for the headless runner's script format: every input is a
// script played line by line through a fresh session of the whole game. A
// line the runner refuses changes nothing and the next line still runs, so a
// mutation deep in a script still reaches the screens its first lines opened.
// Each input may run two minutes of game time at most; a `wait` or `frames`
// beyond what is left ends the input there. Screens entered for the first
// time are printed, so a run shows how far into the game the fuzzing got.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/headless/Runner.h"

namespace {

constexpr long kFramesPerInput = 120 * 60;
constexpr size_t kLinesPerInput = 400;
constexpr std::string_view kSceneEvent = "\"ev\":\"scene\",\"name\":\"";

std::set<std::string>& screensSeen() {
    static std::set<std::string> seen;
    return seen;
}

void noteScreen(const std::string& line) {
    size_t at = line.find(kSceneEvent);
    if (at == std::string::npos) return;
    size_t from = at + kSceneEvent.size();
    std::string name = line.substr(from, line.find('"', from) - from);
    if (screensSeen().insert(name).second)
        std::fprintf(stderr, "script_fuzz: screen %s reached (%zu screens so far)\n", name.c_str(),
                     screensSeen().size());
}

// Frames LINE asks to run, when it is a `wait` or `frames` line with a number.
long framesAsked(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    double amount = 0;
    if (!(in >> word >> amount) || amount <= 0) return 0;
    if (word == "wait") return amount * 60 > kFramesPerInput ? kFramesPerInput + 1 : amount * 60;
    if (word == "frames") return amount > kFramesPerInput ? kFramesPerInput + 1 : amount;
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* assets = std::getenv("BREWHAVEN_FUZZ_ASSETS");
    eng::setAssetRoot(assets ? assets : BREWHAVEN_ASSET_DIR);
    // A sink of its own keeps the game's log lines off standard error, where
    // thousands of sessions would bury the fuzzer's own.
    eng::addLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    headless::RunOptions options;
    options.onLine = noteScreen;
    headless::ScriptSession session(options);
    std::string line, error;
    long budget = kFramesPerInput;
    for (size_t n = 0; n < kLinesPerInput && std::getline(script, line); ++n) {
        // A screenshot writes a file, which a fuzzer must not.
        if (line.rfind("screenshot", 0) == 0) continue;
        budget -= framesAsked(line);
        if (budget < 0) break;
        session.runLine(line, error);
    }
    return 0;
}
