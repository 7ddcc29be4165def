// The more-games screen through the real program in headless mode: the way
// there and back, and catalogues that hold bad links or nothing at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Plist.h"
#include "moregames/MoreGamesManager.h"
#include "support/LogCapture.h"
#include "support/TraceTools.h"

namespace {

namespace fs = std::filesystem;
using testsupport::HeadlessRun;
using testsupport::JsonValue;
using testsupport::runHeadless;

// Launch to the main menu, then its more-games button; the chalkboard is up.
const char* const kToMoreGames = R"(frame 960 640
set int app_installed 1
start
wait 7.5
tap 240 130
wait 0.4
)";

// Gathers the text under KEY from each EV event, in trace order, so a test can compare the whole
// list and catch extra or missing events at once.
std::vector<std::string> field(const std::vector<JsonValue>& events, const char* ev,
                               const char* key) {
    std::vector<std::string> out;
    for (const JsonValue* e : testsupport::eventsOf(events, ev)) out.push_back((*e)[key].str);
    return out;
}

// Whole lines must match; a line that merely contains the text does not count.
size_t count(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

// The build's assets with CATALOGUE as "MoreGames_data.plist" (none when empty).
class AssetsWithCatalogue {
public:
    // Links every other asset into a temporary directory, so the program runs with its real
    // pictures and only the catalogue differs.
    explicit AssetsWithCatalogue(const std::string& catalogue) {
        for (const fs::directory_entry& e : fs::directory_iterator(BREWHAVEN_ASSET_DIR))
            if (e.path().filename() != "MoreGames_data.plist")
                fs::create_symlink(e.path(), fs::path(tmp.path()) / e.path().filename());
        // An empty string leaves the file out altogether, which is not the same as a file with
        // nothing in it.
        if (!catalogue.empty()) std::ofstream(tmp.path() + "/MoreGames_data.plist") << catalogue;
    }
    const std::string& path() const { return tmp.path(); }

private:
    // The directory belongs to this object, so keep the object in scope for as long as a run uses
    // path().
    testsupport::TempDir tmp;
};

// Builds a catalogue with one store section and numbers its entries from 1, so two links become
// MoreGames1 and MoreGames2. Links go in without XML escaping, so they must not hold "&" or "<".
std::string catalogue(const std::string& store, const std::vector<std::string>& links) {
    std::string entries;
    for (size_t i = 0; i < links.size(); ++i) {
        std::string n = std::to_string(i + 1);
        entries += "<key>MoreGames" + n + "</key><dict><key>GameName</key><string>Game " + n +
                   "</string><key>IconImage</key><string>mg_icon_teapot.png</string>"
                   "<key>Link</key><string>" +
                   links[i] + "</string></dict>";
    }
    return "<plist version=\"1.0\"><dict><key>" + store + "</key><dict>" + entries +
           "</dict></dict></plist>";
}

// "tap X Y" lines at the icon centres of the entries on the first page.
std::string tapsOnEntries(const std::string& assets) {
    // A run of its own that only dumps the screen, so the taps follow the real layout instead of
    // fixed numbers. The later run must use the same assets, or the taps miss.
    HeadlessRun run = runHeadless(std::string(kToMoreGames) + "dump\n", "", assets);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<const JsonValue*> icons;
    testsupport::collectNodes(
        testsupport::lastTree(run.events),
        [](const JsonValue& n) { return n["class"].str == "MoreGamesNode"; }, icons);
    std::string out;
    for (const JsonValue* e : icons) {
        // The first child of an entry is its icon.
        auto [x, y] = testsupport::boxCentre((*e)["children"][0]);
        // The screen is 480 wide, so a centre beyond that belongs to a later page and cannot be
        // tapped yet.
        if (x > 480) continue;
        char line[64];
        std::snprintf(line, sizeof line, "tap %.3f %.3f\n", x, y);
        out += line;
    }
    return out;
}

TEST(MoreGamesFlow, MainMenuToPageTwoAndAStorePageAndBack) {
    eng::PlistValue shipped;
    std::string error;
    // The expected link is read from the shipped catalogue, so changing an address there does not
    // break the test. Changing the number of games does.
    ASSERT_TRUE(eng::loadPlistFile(BREWHAVEN_ASSET_DIR "/MoreGames_data.plist", shipped, error));
    testsupport::LogCapture quiet;  // the read's own "DEVICE" line is not the program's
    std::vector<MoreGamesEntry> games = MoreGamesManager::readStore(shipped, "GooglePlay");
    // Guards games[5] below. The sixth game can open page 2 only while a page holds five.
    ASSERT_EQ(games.size(), 7u);

    // A finger moving right brings page 2; its first entry is the sixth game.
    HeadlessRun run = runHeadless(std::string(kToMoreGames) + R"(down 100 150
up 400 150
wait 1
tap 63 200
wait 0.1
tap 240 70
wait 0.1
)");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The second MainMenuScreen comes from the last tap, on the back button.
    EXPECT_EQ(testsupport::sceneNames(run.events),
              (std::vector<std::string>{"SplashScreen", "MainMenuScreen", "MoreGamesScreen",
                                        "MainMenuScreen"}));
    EXPECT_EQ(field(run.events, "url", "url"), std::vector<std::string>{games[5].url});
    std::vector<std::string> logs = field(run.events, "log", "text");
    // One line each: the catalogue is read once, the drag turns one page, and the tap opens one
    // link.
    EXPECT_EQ(count(logs, "DEVICE = GooglePlay"), 1u);
    EXPECT_EQ(count(logs, "DIFF x < 10.0"), 1u);
    EXPECT_EQ(count(logs, "OPEN URL : " + games[5].url), 1u);
}

TEST(MoreGamesFlow, OnlyPlainWebAddressesOpen) {
    // Placed last in the catalogue, so its opening shows that the refusals before it did not stop
    // the screen from answering.
    const std::string fine = "https://games.example/fine";
    // In order: a script, a local file, a line break that would fake a log line of its own, and an
    // address over 10,000 characters long.
    AssetsWithCatalogue assets(
        catalogue("GooglePlay", {"javascript:alert(1)", "file:///etc/passwd",
                                 "https://games.example/a\nOPEN URL : https://evil.example",
                                 "https://games.example/" + std::string(10000, 'a'), fine}));
    std::string taps = tapsOnEntries(assets.path());
    HeadlessRun run = runHeadless(std::string(kToMoreGames) + taps, "", assets.path());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The whole list is compared, so any refused link that opened after all would show up here.
    EXPECT_EQ(field(run.events, "url", "url"), std::vector<std::string>{fine});

    std::vector<std::string> refused, opened;
    for (const std::string& line : field(run.events, "log", "text")) {
        if (line.rfind("MoreGames: link ", 0) == 0) refused.push_back(line);
        if (line.rfind("OPEN URL", 0) == 0) opened.push_back(line);
        // The line break in the third link must not come through into the log.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // The log must cut the overlong link short instead of repeating it in full.
        EXPECT_LT(line.size(), 400u);
    }
    // The loop below indexes four lines, so a missing one has to stop the test here.
    ASSERT_EQ(refused.size(), 4u);
    // The log counts entries from 0 while the catalogue's keys start at 1, so MoreGames1 is
    // reported as link 0.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(refused[k].rfind("MoreGames: link " + std::to_string(k) + " is not opened", 0),
                  0u)
            << refused[k];
    EXPECT_EQ(opened, std::vector<std::string>{"OPEN URL : " + fine});
}

// Links that are no UTF-8, or hide what they open behind characters a player does
// not see, are refused, and nothing of them reaches the trace raw.
TEST(MoreGamesFlow, LinksHidingWhatTheyOpenAreRefusedAndNeverTracedRaw) {
    const std::string fine = "https://games.example/fine";
    const std::vector<std::string> hidden = {"\xc0\xaf", "\xe2\x80\xae", "\xe2\x80\xa8",
                                             "\xc2\x85"};
    std::vector<std::string> links;
    // The trailing x keeps the odd bytes inside the link, so trimming its end would not remove
    // them.
    for (const std::string& h : hidden) links.push_back("https://games.example/" + h + "x");
    links.push_back(fine);
    // Four bad links and a good one make five, which all fit on the first page, the only one
    // tapped.
    AssetsWithCatalogue assets(catalogue("GooglePlay", links));
    HeadlessRun run =
        runHeadless(std::string(kToMoreGames) + tapsOnEntries(assets.path()), "", assets.path());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(field(run.events, "url", "url"), std::vector<std::string>{fine});
    size_t refused = 0, opened = 0;
    for (const std::string& line : field(run.events, "log", "text")) {
        // Each comparison adds 0 or 1.
        refused += line.rfind("MoreGames: link ", 0) == 0;
        opened += line.rfind("OPEN URL", 0) == 0;
    }
    EXPECT_EQ(refused, hidden.size());
    EXPECT_EQ(opened, 1u);
    // Searches the trace as it was written, not the parsed events, because parsing would turn an
    // escaped character back into its raw bytes.
    for (const std::string& line : run.lines)
        for (const std::string& h : hidden) EXPECT_EQ(line.find(h), std::string::npos) << line;
}

// Covers a catalogue that has entries only for another store and one that is not there at all.
// Both must give the same bare screen.
TEST(MoreGamesFlow, AnEmptyCatalogueShowsTheHeadingAndTheWayBack) {
    struct Case {
        const char* name;
        std::string catalogue;
    };
    for (const Case& c :
         {Case{"only iOS", catalogue("iOS", {"https://games.example/1"})}, Case{"no file", ""}}) {
        AssetsWithCatalogue assets(c.catalogue);
        // The dump comes before any input and shows the screen at rest. Then come a drag that
        // would turn the page, a tap where an entry would be, and a tap on the back button.
        HeadlessRun run = runHeadless(std::string(kToMoreGames) + R"(dump
down 100 200
up 400 200
wait 1
tap 63 200
tap 240 70
wait 0.1
)",
                                      "", assets.path());
        ASSERT_EQ(run.exitCode, 0) << c.name << run.stderrText;
        const JsonValue& screen = testsupport::lastTree(run.events);
        EXPECT_EQ(testsupport::shownNodes(screen, "More Games").size(), 1u) << c.name;
        EXPECT_EQ(testsupport::shownNodes(screen, "btn_back_up.png").size(), 1u) << c.name;
        std::vector<const JsonValue*> entries;
        testsupport::collectNodes(
            screen, [](const JsonValue& n) { return n["class"].str == "MoreGamesNode"; }, entries);
        EXPECT_TRUE(entries.empty()) << c.name;

        std::vector<std::string> logs = field(run.events, "log", "text");
        // With no entries the drag must not count as a page turn.
        EXPECT_EQ(count(logs, "DIFF x < 10.0"), 0u) << c.name;
        EXPECT_TRUE(field(run.events, "url", "url").empty()) << c.name;
        // Only the last scene matters here: the back button must still work after the drag and tap
        // that hit nothing.
        EXPECT_EQ(testsupport::sceneNames(run.events).back(), "MainMenuScreen") << c.name;
    }
}

}  // namespace
