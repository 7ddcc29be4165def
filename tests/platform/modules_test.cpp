// The real binary loads the window system and the sound decoders only when a
// run uses them, from modules found beside it wherever it is.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "support/TraceTools.h"

namespace {

namespace fs = std::filesystem;

// Libraries of the window system and of FFmpeg, by the start of their file names.
const char* const kHeavy[] = {"libSDL2", "libX11", "libwayland", "libGL", "libav", "libsw"};

struct LoggedRun {
    int exitCode = -1;
    std::vector<std::string> libraries;  // file names mapped at the end of the run
    std::string errors;
};

// Runs BINARY with ARGUMENTS and the library log on.
LoggedRun runWithLog(const std::string& binary, const std::string& arguments,
                     const testsupport::TempDir& dir) {
    std::string log = dir.path() + "/libraries.txt", errors = dir.path() + "/stderr.txt";
    fs::remove(log);
    std::string command = "BREWHAVEN_LIBRARY_LOG=" + log + " " + binary + " " + arguments +
                          " --assets " + BREWHAVEN_ASSET_DIR + " 2>" + errors;
    LoggedRun r;
    int status = std::system(command.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) r.libraries.push_back(fs::path(line).filename().string());
    eng::readFile(errors, r.errors);
    return r;
}

// Runs BINARY headless on SCRIPT with the library log on.
LoggedRun runLogged(const std::string& binary, const std::string& script,
                    const testsupport::TempDir& dir) {
    std::string scriptFile = dir.path() + "/script.txt";
    std::ofstream(scriptFile) << script;
    return runWithLog(binary, "--headless --script " + scriptFile + " --trace /dev/null", dir);
}

std::vector<std::string> heavyOnes(const LoggedRun& r) {
    std::vector<std::string> out;
    for (const std::string& lib : r.libraries)
        for (const char* prefix : kHeavy)
            if (lib.rfind(prefix, 0) == 0) out.push_back(lib);
    return out;
}

bool has(const LoggedRun& r, const char* prefix) {
    return std::any_of(r.libraries.begin(), r.libraries.end(),
                       [&](const std::string& lib) { return lib.rfind(prefix, 0) == 0; });
}

// Menus, a level with its music, labels and the taps of a player, and a dump.
const char* const kCafeScript =
    "set int app_installed 1\nstart\nwait 8.2\ntap 240 239.6\nwait 0.5\ntap 240 238\n"
    "wait 10\ntap 422.4 112\ntap 340.8 121.9\ndown 281 115\nmove 285 210\nup 285 210\n"
    "wait 5\ndump\n";

TEST(ModulesTest, AHeadlessRunMapsNoWindowSystemNorDecoders) {
    testsupport::TempDir dir;
    LoggedRun plain = runLogged(BREWHAVEN_BINARY, kCafeScript, dir);
    ASSERT_EQ(plain.exitCode, 0) << plain.errors;
    ASSERT_TRUE(has(plain, "libsqlite3")) << "the log lists what the run mapped";
    EXPECT_EQ(heavyOnes(plain), std::vector<std::string>{});

    // A screenshot brings the window system in, and still no decoder.
    if (!fs::exists(fs::path(BREWHAVEN_BINARY).parent_path() / "brewhaven-desktop.so"))
        GTEST_SKIP() << "a build without the desktop backend";
    LoggedRun shot =
        runLogged(BREWHAVEN_BINARY, "start\nwait 1\nscreenshot " + dir.path() + "/s.png\n", dir);
    ASSERT_EQ(shot.exitCode, 0) << shot.errors;
    EXPECT_TRUE(has(shot, "libSDL2"));
    EXPECT_FALSE(has(shot, "libav"));
}

TEST(ModulesTest, TheWindowLoadsSoundOnlyAfterItsFirstFrame) {
    if (!fs::exists(fs::path(BREWHAVEN_BINARY).parent_path() / "brewhaven-audio.so"))
        GTEST_SKIP() << "a build without the desktop backend";
    // SDL's stand-in drivers: a window and a sound device without a display or hardware.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    testsupport::TempDir dir;
    std::string data = " --data-dir " + dir.path() + "/data --log " + dir.path() + "/log.txt";
    LoggedRun firstFrame = runWithLog(BREWHAVEN_BINARY, "--quit-after 0" + data, dir);
    LoggedRun second = runWithLog(BREWHAVEN_BINARY, "--quit-after 1" + data, dir);
    std::string log;
    eng::readFile(dir.path() + "/log.txt", log);
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(firstFrame.exitCode, 0) << firstFrame.errors;
    EXPECT_TRUE(has(firstFrame, "libSDL2-"));
    EXPECT_FALSE(has(firstFrame, "libSDL2_mixer"));
    EXPECT_FALSE(has(firstFrame, "libav"));
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_TRUE(has(second, "libSDL2_mixer"));
    EXPECT_TRUE(has(second, "libavcodec"));
    EXPECT_EQ(log.find("sound is off"), std::string::npos) << log;
}

TEST(ModulesTest, TheDesktopModuleIsFoundBesideTheBinaryWhereverItGoes) {
    fs::path built = fs::path(BREWHAVEN_BINARY).parent_path();
    if (!fs::exists(built / "brewhaven-desktop.so"))
        GTEST_SKIP() << "a build without the desktop backend";
    testsupport::TempDir dir;
    fs::path elsewhere = fs::path(dir.path()) / "bin";
    fs::create_directories(elsewhere);
    for (const char* file : {"brewhaven", "brewhaven-desktop.so", "brewhaven-audio.so"})
        fs::copy_file(built / file, elsewhere / file);
    std::string binary = (elsewhere / "brewhaven").string();
    std::string shot = "start\nwait 1\nscreenshot " + dir.path() + "/s.png\n";

    LoggedRun found = runLogged(binary, shot, dir);
    EXPECT_EQ(found.exitCode, 0) << found.errors;
    EXPECT_TRUE(fs::exists(dir.path() + "/s.png"));

    // Without it the run says what is missing and where it looked, and fails.
    fs::remove(elsewhere / "brewhaven-desktop.so");
    LoggedRun missing = runLogged(binary, shot, dir);
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.errors.find("brewhaven-desktop.so is not beside the program in " +
                                  elsewhere.string()),
              std::string::npos)
        << missing.errors;
    std::string window = binary + " --quit-after 0 --data-dir " + dir.path() + " --assets " +
                         BREWHAVEN_ASSET_DIR + " 2>/dev/null";
    EXPECT_NE(std::system(window.c_str()), 0) << "no window without the module";
}

}  // namespace
