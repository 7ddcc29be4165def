// The desktop's recording of a session: a runner script of the launch and of
// every frame's touch, in a file as it grows and in memory for the crash copy,
// whose touches reach the game at the very design points they were played at.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/View.h"
#include "platform/common/SqliteSettings.h"
#include "platform/common/TouchPoint.h"
#include "platform/desktop/SessionRecorder.h"
#include "platform/headless/Runner.h"
#include "support/DemoScene.h"
#include "support/LogCapture.h"
#include "support/TraceTools.h"

namespace {

using desktop::SessionRecorder;
using eng::TouchPhase;

// Reads the whole file in binary, so line ends come back untouched. A path that cannot be opened
// gives an empty string rather than an error, and a comparison with the expected script then
// fails.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a crash would leave of RECORDER.
std::string memoryCopy(const SessionRecorder& recorder) {
    testsupport::TempDir dir;
    std::string path = dir.path() + "/copy.txt";
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // EXPECT and not ASSERT: a fatal check returns without a value, which does not compile in a
    // function that returns a string.
    EXPECT_TRUE(recorder.writeMemoryCopy(fd));
    ::close(fd);
    return readFile(path);
}

// Runs a script through the headless runner on the demo scene and hands back its exit code, error
// and trace. With a data folder given, the caller can open the settings the replay left there.
headless::RunResult replayOnDemo(const std::string& script, const std::string& dataDir = "") {
    eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
    headless::RunOptions options;
    options.entry = testsupport::demoEntry;
    options.dataDir = dataDir;
    return headless::runScript(script, options);
}

// Drives one recorder through the kinds of call a session makes and compares the file after each
// stage, so a line written late shows up at the stage it belongs to. The finished script is then
// compared with the memory copy and played.
TEST(SessionRecorder, WritesTheSessionAsARunnerScriptAsItGoes) {
    testsupport::TempDir dir;
    // The player's store sits in its own folder, apart from the replay's data folder, so the
    // values checked at the end can come from nowhere but the script's set lines.
    std::unique_ptr<platform::SqliteSettingsStore> store =
        platform::SqliteSettingsStore::open(dir.path() + "/before/settings.db");
    store->setBool("aBool", true);
    store->setInt("bad key", 1);  // no script line can name it
    store->setFloat("float", 0.1f);
    store->setFloat("hugeFloat", INFINITY);  // nor set it
    store->setInt("int", -7);

    std::string file = dir.path() + "/session.txt";
    SessionRecorder recorder(file);
    // The launch is a window of 1366 x 768, the seed 4242, the ad zone status 2 and the stored
    // settings; each comes back as its own line of the header.
    recorder.begin({{1366, 768}, 4242, 2, &store->contents()});
    // Five values were stored: three become set lines and the other two are counted in the closing
    // comment. 0.1f is written with nine significant digits, 0.100000001, which is what lets the
    // replay get the identical float.
    const std::string header =
        "# A Brewhaven session; replay it with: brewhaven --headless --script FILE\n"
        "frame 1366 768\n"
        "seed 4242\n"
        "ad-zone-status * 2\n"
        "set bool aBool true\n"
        "set float float 0.100000001\n"
        "set int int -7\n"
        "# 2 stored values left out: no script can set them\n"
        "start\n";
    EXPECT_EQ(readFile(file), header) << "the launch is there before the first frame";

    for (int i = 0; i < 3; ++i) recorder.frame();
    // Three quiet frames share one line. The count in the file has to be right after each call,
    // not just when a touch ends the run.
    EXPECT_EQ(readFile(file), header + "frames 3\n") << "each frame is in the file as it runs";
    recorder.touchFrame(TouchPhase::Began, {240, 160});
    recorder.frame();
    recorder.frame();
    recorder.touchFrame(TouchPhase::Moved, {250.5f, 170.25f});
    recorder.touchFrame(TouchPhase::Ended, {250.5f, 170.25f});
    recorder.background();
    recorder.foreground();
    recorder.touchFrame(TouchPhase::Cancelled, {1.0f / 3, 319.999f});
    recorder.backFrame();
    for (int i = 0; i < 12; ++i) recorder.frame();
    const std::string script = header +
                               "frames 3\n"
                               "down 240 160\n"
                               "frames 2\n"
                               "move 250.5 170.25\n"
                               "up 250.5 170.25\n"
                               "background\n"
                               "foreground\n"
                               "cancel 0.333333343 319.998993\n"
                               "back\n"
                               "frames 12\n";
    EXPECT_EQ(readFile(file), script);
    EXPECT_EQ(memoryCopy(recorder), script) << "memory keeps the same script";
    // Each touch and the back press is a frame of its own, while background and foreground are
    // none: 3 + 1 + 2 + 1 + 1 + 1 + 1 + 12 = 22.
    EXPECT_EQ(recorder.frames(), 22);

    // The runner plays it, and its store holds what the player's held.
    testsupport::TempDir replayData;
    headless::RunResult r = replayOnDemo(script, replayData.path());
    ASSERT_EQ(r.exitCode, 0) << r.error;
    // Opened after the run has returned, so what is checked is what the replay put on disk. The
    // float is compared exactly.
    std::unique_ptr<platform::SqliteSettingsStore> replayed =
        platform::SqliteSettingsStore::open(platform::settingsDbPath(replayData.path()));
    EXPECT_EQ(replayed->getFloat("float"), 0.1f);
    EXPECT_EQ(replayed->getInt("int"), -7);
    EXPECT_TRUE(replayed->getBool("aBool"));
}

TEST(SessionRecorder, RecordedTouchesReachTheGameWhereTheyWerePlayed) {
    // The demo's button takes a touch that begins and ends on it; a cancelled one
    // does nothing.
    SessionRecorder recorder;
    recorder.begin({{960, 640}, 1, 0, nullptr});
    for (int i = 0; i < 30; ++i) recorder.frame();
    recorder.touchFrame(TouchPhase::Began, {240, 160});
    recorder.touchFrame(TouchPhase::Cancelled, {240, 160});
    recorder.touchFrame(TouchPhase::Began, {240, 160});
    recorder.frame();
    // The touch ends one unit away from where it began, still on the button, so a tap does not
    // depend on both points being equal.
    recorder.touchFrame(TouchPhase::Ended, {241, 161});
    headless::RunResult r = replayOnDemo(memoryCopy(recorder));
    ASSERT_EQ(r.exitCode, 0) << r.error;
    // Frames count from 1 in the trace: 30 quiet ones, then down, cancel, down and a quiet one
    // make 34, so the tap lands on frame 35. It is tap number 1 because the cancelled touch did
    // not count.
    EXPECT_TRUE(
        testsupport::anyLineHas(r.trace, "\"frame\":35,\"ev\":\"log\",\"text\":\"demo tapped 1\""));
    EXPECT_FALSE(testsupport::anyLineHas(r.trace, "demo tapped 2"));
}

TEST(SessionRecorder, EveryDesignPointAWindowCanGiveReplaysExactly) {
    // Any pixel of any window, integer (a mouse) or not (a finger), read as a
    // design point, written and read back as the script does, and turned into a
    // pixel by the runner, reaches the stage as the same design point.
    for (auto [w, h] : {std::pair{960, 640},
                        {500, 333},
                        {1366, 768},
                        {777, 555},
                        {333, 500},
                        {1920, 1080},
                        {17, 16}}) {
        // 960 x 640 is exactly twice the design size on both axes. The other windows scale width
        // and height by different factors, and 17 x 16 is far smaller than the design, so its
        // neighbouring pixels lie many design units apart.
        eng::View view("test", float(w), float(h));
        view.setDesignResolution(480, 320, eng::ResolutionPolicy::NoBorder);
        // Misses are counted and checked once per window. The largest one alone tries 1920 x 1080
        // x 2 = 4147200 points, and a check on each could bury the log.
        long missed = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (float part : {0.0f, 0.37f}) {
                    eng::Vec2 design = view.pixelToDesign({x + part, y + part});
                    if (!platform::reachesExactly(view, design)) ++missed;
                }
        EXPECT_EQ(missed, 0) << w << " x " << h;
    }

    // The script's nine digits read back as the same float.
    SessionRecorder recorder;
    recorder.begin({{960, 640}, 1, 0, nullptr});
    // A fixed seed gives the same points on each run. The range goes past the 480 x 320 design
    // area on both sides, so negative and outlying coordinates are covered as well.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> anywhere(-100.0f, 600.0f);
    std::vector<eng::Vec2> played;
    for (int i = 0; i < 5000; ++i) {
        played.push_back({anywhere(random), anywhere(random)});
        recorder.touchFrame(TouchPhase::Moved, played.back());
    }
    std::istringstream lines(memoryCopy(recorder));
    std::string line;
    size_t i = 0;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 can match just at the start of the line, so this is
        // a prefix test that skips the header lines.
        if (line.rfind("move ", 0) != 0) continue;
        char* end = nullptr;
        // The 5 skips "move ". The first call leaves end on the space before y, which the second
        // call skips as leading blanks.
        float x = static_cast<float>(std::strtod(line.c_str() + 5, &end));
        float y = static_cast<float>(std::strtod(end, nullptr));
        // Keeps the index in range if the script holds more moves than were played; the count
        // after the loop catches too few. Pairing by index also needs the memory copy to hold all
        // 5000 frames, with none dropped from the front.
        ASSERT_LT(i, played.size());
        EXPECT_EQ(x, played[i].x) << line;
        EXPECT_EQ(y, played[i].y) << line;
        ++i;
    }
    EXPECT_EQ(i, played.size());
}

// Records more than memory keeps, then adds up the copy line by line to show that the launch, a
// note of what was dropped and exactly kKeptFrames frames remain.
TEST(SessionRecorder, MemoryKeepsTheLastTenMinutes) {
    SessionRecorder recorder;
    recorder.begin({{960, 640}, 1, 0, nullptr});
    // Twelve minutes: each second a tap, then 58 quiet frames.
    const long seconds = 12 * 60;
    for (long s = 0; s < seconds; ++s) {
        recorder.touchFrame(TouchPhase::Began, {240, 160});
        recorder.touchFrame(TouchPhase::Ended, {240, 160});
        // Two touch frames and 58 quiet ones make 60 a second, so the session is 720 x 60 = 43200
        // frames long.
        for (int f = 0; f < 58; ++f) recorder.frame();
    }
    std::string copy = memoryCopy(recorder);
    const std::string header =
        "# A Brewhaven session; replay it with: brewhaven --headless --script FILE\n"
        "frame 960 640\nseed 1\nstart\n";
    ASSERT_EQ(copy.compare(0, header.size(), header), 0) << "the launch is always kept";
    long kept = 0;
    int comments = 0;
    std::istringstream lines(copy.substr(header.size()));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("# the session's first ", 0) == 0) {
            ++comments;
            // The text before the number is 22 characters long. Dropped and kept frames together
            // must give the whole 43200.
            long dropped = std::atol(line.c_str() + 22);
            EXPECT_EQ(dropped + SessionRecorder::kKeptFrames, seconds * 60) << line;
        } else if (line.rfind("frames ", 0) == 0) {
            kept += std::atol(line.c_str() + 7);
        } else {
            // A down or up line stands for one frame, whereas a frames line stands for as many as
            // it says.
            kept += 1;
        }
    }
    EXPECT_EQ(comments, 1);
    EXPECT_EQ(kept, SessionRecorder::kKeptFrames);
    // The shortened copy must still be a script the runner accepts, not just add up to the right
    // count.
    headless::RunResult r = replayOnDemo(copy);
    EXPECT_EQ(r.exitCode, 0) << r.error;
}

TEST(SessionRecorder, AFileThatCannotBeWrittenLeavesTheMemoryCopy) {
    testsupport::LogCapture log;
    SessionRecorder recorder("/nonexistent-folder/session.txt");
    // The failure is logged by the constructor, before the session begins. ASSERT stops the test
    // here if there is no line to index.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("record: cannot write /nonexistent-folder/session.txt", 0), 0u)
        << log.lines()[0];
    recorder.begin({{960, 640}, 1, 0, nullptr});
    recorder.frame();
    // The frame directly follows the launch, so recording went on in memory as if the file were
    // there.
    EXPECT_NE(memoryCopy(recorder).find("start\nframes 1\n"), std::string::npos);
}

}  // namespace
