// The scripted headless runner on the engine's own demo scene: script
// errors, taps through the view, background, and byte-for-byte determinism.
#include "platform/headless/Runner.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Json.h"
#include "platform/common/SqliteSettings.h"
#include "support/DemoScene.h"
#include "support/TraceTools.h"

extern "C" char** environ;

namespace {

headless::RunResult runDemo(const std::string& script) {
    eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
    headless::RunOptions options;
    options.entry = testsupport::demoEntry;
    return headless::runScript(script, options);
}

TEST(RunnerTest, ScriptErrorsNameTheLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    for (const Case& c :
         {Case{"start\nbogus 1\n", "line 2: unknown command bogus"},
          Case{"wait 1\n", "line 1: wait before start"},
          Case{"start\nframe 100 100\n", "line 2: frame must come before start"},
          Case{"# comment\nstart\ntap 1\n", "line 3: tap takes 2 argument(s)"},
          Case{"set int k x\n", "line 1: int value must be a whole number in the 32-bit range"},
          Case{"set int k 1e20\n", "line 1: int value must be a whole number in the 32-bit range"},
          Case{"set int k 2.9\n", "line 1: int value must be a whole number in the 32-bit range"},
          Case{"set int k 99999999999\n",
               "line 1: int value must be a whole number in the 32-bit range"},
          Case{"set float f 1e300\n",
               "line 1: float value must be a number in the 32-bit float range"},
          Case{"start\nframes 99999999999\n",
               "line 2: frames needs a count (0 to a day of frames)"},
          Case{"start\nwait 1e300\n", "line 2: wait needs seconds (0 to a day)"},
          // a command's own usage stands for a wrong count of arguments too
          Case{"seed\n", "line 1: seed needs an integer"},
          Case{"ad-loaded unit 2\n", "line 1: ad-loaded UNIT 0|1"},
          Case{"set int k\n", "line 1: set takes 3 argument(s)"},
          Case{"set str k v\n", "line 1: set int|float|bool KEY VALUE"},
          Case{"start\nstart\n", "line 2: start must come before start"},
          Case{"start\ndown 1 inf\n", "line 2: bad coordinates"},
          Case{"frame 100 9000\n", "line 1: frame size out of range"},
          // what the error echoes of the script is escaped as the trace escapes it
          Case{"start\n\x1b[2Jbogus\xff\n", "line 2: unknown command \\u001b[2Jbogus\\ufffd"}}) {
        headless::RunResult r = runDemo(c.script);
        EXPECT_EQ(r.exitCode, 1) << c.script;
        EXPECT_EQ(r.error, c.error);
    }
    // A NUL inside a line would cut its last word short ("tap 10\0junk 20" read as 10):
    // the line is refused.
    using namespace std::string_literals;
    for (const std::string& script : {"start\ntap 10\0junk 20\n"s, "start\nwait 1 # \0\n"s}) {
        headless::RunResult r = runDemo(script);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.error, "line 2: NUL byte in the line");
    }
}

TEST(RunnerTest, StartChecksTheFallbackFontOpens) {
    // An asset folder whose menu font is missing: the start says so once, and the
    // labels draw with the built-in font.
    testsupport::TempDir dir;
    for (const auto& entry : std::filesystem::directory_iterator(BREWHAVEN_ASSET_DIR))
        if (entry.path().filename() != "DefaultMenuFont.ttf")
            std::filesystem::create_symlink(entry.path(),
                                            dir.path() + "/" + entry.path().filename().string());
    eng::setAssetRoot(dir.path());
    headless::RunOptions options;
    options.entry = testsupport::demoEntry;
    headless::RunResult r = headless::runScript("start\nwait 1\n", options);
    eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
    ASSERT_EQ(r.exitCode, 0) << r.error;
    int said = 0;
    for (const std::string& l : r.trace)
        said += l.find("missing font: DefaultMenuFont.ttf (using the built-in font)") !=
                std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST(RunnerTest, TheStoresOpeningAndClosingWordsReachTheTrace) {
    // A data folder whose settings.db cannot be a database: the store says so once
    // when it opens, before the trace exists, and counts what is lost at exit.
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/settings.db");
    eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
    headless::RunOptions options;
    options.entry = testsupport::demoEntry;
    options.dataDir = dir.path();
    headless::RunResult r =
        headless::runScript("set int a 1\nset int b 2\nstart\nwait 1\n", options);
    ASSERT_EQ(r.exitCode, 0) << r.error;
    int opened = 0, lost = 0, other = 0;
    for (const std::string& l : r.trace) {
        if (l.find("\"ev\":\"log\"") == std::string::npos) continue;
        if (l.find("keeping settings in memory only") != std::string::npos) {
            ++opened;
        } else if (l.find("2 changes kept in memory only are lost at exit") != std::string::npos) {
            ++lost;
        } else if (l.find("settings:") != std::string::npos) {
            ++other;
        }
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(other, 0) << "one line per save";
}

// Files this process holds open now, by where they lead, outside the asset folder
// (fonts stay open while their faces live).
std::set<std::string> openFilesOutsideAssets() {
    std::set<std::string> open;
    const std::string assets = std::filesystem::canonical(BREWHAVEN_ASSET_DIR).string();
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
        if (!ec && target.rfind('/', 0) == 0 && target.rfind(assets, 0) != 0 &&
            std::filesystem::is_regular_file(target, ec))
            open.insert(target);
    }
    return open;
}

std::set<std::string> runFoldersInTmp() {
    std::set<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/tmp", ec))
        if (entry.path().filename().string().rfind("brewhaven-run-", 0) == 0)
            found.insert(entry.path().string());
    return found;
}

TEST(RunnerTest, ARunWithoutADataFolderMakesNoFile) {
    // Its saves live in memory: while it plays, the store holds no file open, and
    // no scratch folder is left behind or made on the way.
    eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
    const std::set<std::string> filesBefore = openFilesOutsideAssets();
    const std::set<std::string> foldersBefore = runFoldersInTmp();
    {
        headless::RunOptions options;
        options.entry = testsupport::demoEntry;
        headless::ScriptSession session(options);
        std::string error;
        for (const char* line : {"set int a 1", "set bool b 1", "start", "wait 0.5"})
            ASSERT_TRUE(session.runLine(line, error)) << line << ": " << error;
        std::set<std::string> during = openFilesOutsideAssets();
        for (const std::string& f : filesBefore) during.erase(f);
        EXPECT_TRUE(during.empty()) << "opened " << *during.begin();
    }
    std::set<std::string> made = runFoldersInTmp();
    for (const std::string& f : foldersBefore) made.erase(f);
    EXPECT_TRUE(made.empty()) << "made " << *made.begin();
}

TEST(RunnerTest, TapsReachTheMenuThroughTheViewAtAnyFrameSize) {
    for (const char* frame : {"frame 960 640", "frame 1920 1080", "frame 480 320"}) {
        headless::RunResult r =
            runDemo(std::string(frame) + "\nstart\nwait 0.5\ntap 240 160\ntap 10 10\n");
        ASSERT_EQ(r.exitCode, 0) << r.error;
        EXPECT_TRUE(testsupport::anyLineHas(r.trace, "\"demo tapped 1\"")) << frame;
        EXPECT_FALSE(testsupport::anyLineHas(r.trace, "\"demo tapped 2\"")) << frame;
    }
}

TEST(RunnerTest, SceneEventAndTreeDumpDescribeTheDemo) {
    headless::RunResult r = runDemo("start\nwait 1\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.error;
    std::vector<testsupport::JsonValue> events;
    for (const std::string& l : r.trace) events.push_back(testsupport::parseJson(l));
    EXPECT_EQ(testsupport::sceneNames(events), std::vector<std::string>{"testsupport::DemoScene"});
    const testsupport::JsonValue& root = testsupport::lastTree(events);
    EXPECT_EQ(root["type"].str, "scene");
    EXPECT_EQ(testsupport::nodesWithImage(root, "demo.png").size(), 60u);
    EXPECT_EQ(testsupport::nodesWithText(root, "Tap me").size(), 1u);
    EXPECT_EQ(events.back()["frame"].number, 60);
}

TEST(RunnerTest, BackgroundStopsTheClockOfTheGame) {
    headless::RunResult r =
        runDemo("start\nwait 1\nbackground\nwait 1.3\nforeground\nwait 1\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.error;
    std::vector<testsupport::JsonValue> events;
    for (const std::string& l : r.trace) events.push_back(testsupport::parseJson(l));
    // The first sprite walks 0 -> 460 in 1 s, turns for 0.25 s and walks back to 20 in 1 s:
    // after 2 s of running time it is 0.75 s into the walk back. Had the 1.3 s in the
    // background counted, it would be walking out again.
    const testsupport::JsonValue* first = nullptr;
    std::vector<const testsupport::JsonValue*> sprites =
        testsupport::nodesWithImage(testsupport::lastTree(events), "demo.png");
    for (const auto* s : sprites)
        if ((*s)["tag"].number == 0) first = s;
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR((*first)["pos"][0].number, 130, 1.0);
}

TEST(RunnerTest, SameScriptGivesTheSameTraceByteForByte) {
    const char* script =
        "seed 7\nstart\nwait 2\ntap 240 160\ndown 100 100\nmove 120 100\nup 120 100\ndump\n";
    headless::RunResult a = runDemo(script);
    headless::RunResult b = runDemo(script);
    ASSERT_EQ(a.exitCode, 0) << a.error;
    EXPECT_EQ(a.trace, b.trace);
}

TEST(RunnerTest, AStreamedTraceKeepsLinesOnlyWhenAsked) {
    const char* script = "seed 7\nstart\nwait 2\ntap 240 160\ndump\n";
    headless::RunResult kept = runDemo(script);
    ASSERT_EQ(kept.exitCode, 0) << kept.error;
    ASSERT_FALSE(kept.trace.empty());

    std::vector<std::string> streamed;
    headless::RunOptions options;
    options.entry = testsupport::demoEntry;
    options.onLine = [&](const std::string& line) { streamed.push_back(line); };
    headless::RunResult onlyStreamed = headless::runScript(script, options);
    EXPECT_EQ(streamed, kept.trace);
    EXPECT_TRUE(onlyStreamed.trace.empty());

    streamed.clear();
    options.keepLines = true;
    headless::RunResult both = headless::runScript(script, options);
    EXPECT_EQ(streamed, kept.trace);
    EXPECT_EQ(both.trace, kept.trace);
}

TEST(RunnerTest, TraceStaysValidJsonWhateverALogLineCarries) {
    // Broken UTF-8 and control bytes in a text become escapes.
    std::string q =
        eng::Json::quote(std::string("a\xff\x01"
                                     "b\xc3\xa9\xe2\x82"));
    EXPECT_EQ(q,
              "\"a\\ufffd\\u0001"
              "b\xc3\xa9\\ufffd\\ufffd\"");
    EXPECT_NO_THROW(testsupport::parseJson(q));
    // Only well-formed sequences pass: each byte of any other form is one U+FFFD.
    struct Case {
        const char* name;
        std::string text, quoted;
    };
    const Case forms[] = {
        {"overlong slash", "\xc0\xaf", "\\ufffd\\ufffd"},
        {"overlong three bytes", "\xe0\x80\xaf", "\\ufffd\\ufffd\\ufffd"},
        {"overlong four bytes", "\xf0\x8f\xbf\xbf", "\\ufffd\\ufffd\\ufffd\\ufffd"},
        {"a surrogate", "\xed\xa0\x80", "\\ufffd\\ufffd\\ufffd"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd"},
        {"no lead byte is F5", "\xf5\x80\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd"},
        {"a lone continuation",
         "a\x80"
         "b",
         "a\\ufffdb"},
        {"the last code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
        {"the last before the surrogates", "\xed\x9f\xbf", "\xed\x9f\xbf"},
        {"the least of three bytes", "\xe0\xa0\x80", "\xe0\xa0\x80"},
        {"a four-byte emoji", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    };
    for (const Case& c : forms)
        EXPECT_EQ(eng::Json::quote(c.text), "\"" + c.quoted + "\"") << c.name;
    // Late in a long run the clock still tells frames apart.
    EXPECT_EQ(eng::Json::fixed(10000.0 + 1.0 / 60, 5), "10000.01667");
    EXPECT_EQ(eng::Json::fixed(2.0, 5), "2");
}

TEST(RunnerTest, ATraceThatCannotBeWrittenFailsTheRun) {
    testsupport::TempDir dir;
    std::string script = dir.path() + "/s.txt";
    std::ofstream(script) << "start\nwait 1\n";
    std::string cmd = std::string(BREWHAVEN_BINARY) + " --headless --script " + script +
                      " --trace /dev/full 2>/dev/null";
    int status = std::system(cmd.c_str());
    EXPECT_NE(status, 0);
    cmd = std::string(BREWHAVEN_BINARY) + " --headless --script " + dir.path() + " 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0) << "a folder is no script";
}

}  // namespace
