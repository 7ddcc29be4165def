// The more-games catalogue and its paged slider on an in-process stage: what
// the catalogue reads, where the entries stand, which touches tap and which
// swipe, and how the pages slide.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Label.h"
#include "engine/Plist.h"
#include "engine/Sprite.h"
#include "moregames/MoreGamesManager.h"
#include "moregames/MoreGamesNode.h"
#include "moregames/MoreGamesScreen.h"
#include "moregames/MoreGamesSlider.h"
#include "support/LogCapture.h"
#include "support/StageFixture.h"
#include "ui/Layout.h"

namespace {

using testsupport::JsonValue;

// --- the catalogue ---------------------------------------------------------

// One entry of a store dictionary as plist text; VALUE_XML replaces the title's <string>.
std::string entry(int number, const std::string& titleXml) {
    // The number goes into the key, the icon and the link, so an entry put together from parts of
    // two keys can be told by its number. TITLEXML is a whole element, which lets a case pass a
    // value of another type.
    std::string n = std::to_string(number);
    return "<key>MoreGames" + n + "</key><dict><key>GameName</key>" + titleXml +
           "<key>IconImage</key><string>icon" + n +
           "</string><key>Link</key>"
           "<string>https://games.example/" +
           n + "</string></dict>";
}
std::string entry(int number) {
    return entry(number, "<string>Game " + std::to_string(number) + "</string>");
}

std::string catalogue(const std::string& store, const std::string& entries) {
    return "<plist version=\"1.0\"><dict><key>" + store + "</key><dict>" + entries +
           "</dict></dict></plist>";
}

// Each case gives the titles and the exact log lines. In "1 and 3 only" the count is two, so the
// numbers 1 and 2 are looked up: 2 is a gap that logs nothing, and 3 is never reached. With a bad
// entry 2 between 1 and 3 the count is three, so 3 is still read and only 2 is skipped, with a log
// line. The "DEVICE" line is expected only where the store's dictionary was found.
TEST(MoreGamesCatalogue, ReadsNumberedEntriesInKeyOrderAndSkipsBadOnes) {
    struct Case {
        const char* name;
        std::string plist;
        std::vector<std::string> titles;
        std::vector<std::string> logs;
    };
    const std::string device = "DEVICE = GooglePlay";
    const std::vector<Case> cases = {
        {"seven, shuffled in the file",
         catalogue("GooglePlay",
                   entry(7) + entry(3) + entry(1) + entry(5) + entry(2) + entry(6) + entry(4)),
         {"Game 1", "Game 2", "Game 3", "Game 4", "Game 5", "Game 6", "Game 7"},
         {device}},
        {"1 and 3 only: 3 is above the count",
         catalogue("GooglePlay", entry(1) + entry(3)),
         {"Game 1"},
         {device}},
        {"only iOS",
         catalogue("iOS", entry(1) + entry(2)),
         {},
         {"MoreGames: MoreGames_data.plist has no \"GooglePlay\"; no games to show"}},
        {"the root a list",
         "<plist><array><string>GooglePlay</string></array></plist>",
         {},
         {"MoreGames: MoreGames_data.plist is not a dictionary, so no \"GooglePlay\"; no "
          "games to show"}},
        {"the store a string",
         "<plist><dict><key>GooglePlay</key><string>x</string></dict></plist>",
         {},
         {"MoreGames: MoreGames_data.plist holds something other than a dictionary of games "
          "under \"GooglePlay\"; no games to show"}},
        {"the store a dictionary without numbered games",
         catalogue("GooglePlay", "<key>Games</key><dict></dict>"),
         {},
         {device,
          "MoreGames: MoreGames_data.plist has no MoreGames1, MoreGames2... entries under "
          "\"GooglePlay\"; no games to show"}},
        {"a number as a title",
         catalogue("GooglePlay", entry(1) + entry(2, "<integer>2</integer>") + entry(3)),
         {"Game 1", "Game 3"},
         {device, "MoreGames: skipping MoreGames2 (\"GameName\" is missing or not a string)"}},
        {"no link",
         catalogue("GooglePlay",
                   "<key>MoreGames1</key><dict><key>GameName</key><string>A</string>"
                   "<key>IconImage</key><string>a</string></dict>" +
                       entry(2)),
         {"Game 2"},
         {device, "MoreGames: skipping MoreGames1 (\"Link\" is missing or not a string)"}},
    };
    for (const Case& c : cases) {
        eng::PlistValue root;
        std::string error;
        // Even the bad catalogues are well-formed plists, so a parse failure is a mistake in the
        // case itself and not the behaviour under test.
        ASSERT_TRUE(eng::parsePlist(c.plist, root, error)) << c.name << ": " << error;
        // Made after the parse, so that only the lines of readStore are compared, and anew for
        // each case, so that none carry over.
        testsupport::LogCapture logs;
        std::vector<MoreGamesEntry> read = MoreGamesManager::readStore(root, "GooglePlay");
        std::vector<std::string> titles;
        for (const MoreGamesEntry& e : read) titles.push_back(e.title);
        EXPECT_EQ(titles, c.titles) << c.name;
        EXPECT_EQ(logs.lines(), c.logs) << c.name;
        // An entry's icon and link are those of its own key.
        for (const MoreGamesEntry& e : read) {
            // Drops the five characters of "Game ", so "Game 7" gives "7". A case whose accepted
            // title is shorter than that would make substr throw.
            std::string n = e.title.substr(5);
            EXPECT_EQ(e.icon, "icon" + n) << c.name;
            EXPECT_EQ(e.url, "https://games.example/" + n) << c.name;
        }
    }
}

// --- the slider, with entries of a chosen size -------------------------------

class Slider : public testsupport::StageFixture {
protected:
    // A slider at the origin of a bare scene with COUNT entries whose icons are SIDE
    // units square; taps record the entry's tag.
    void build(int count, float side = 48) {
        eng::Scene* scene = eng::Scene::create();
        slider = MoreGamesSlider::createSlider();
        scene->addChild(slider.get());
        for (int i = 0; i < count; ++i) {
            eng::Sprite* icon = eng::Sprite::create();
            // The sprite has no picture, so its size has to be set by hand; the slider spaces the
            // entries by it.
            icon->setContentSize({side, side});
            MoreGamesNode* node = MoreGamesNode::createNode(
                icon, eng::Label::create("", "MarkerFelt.ttf", 9), target.get(),
                [this](eng::Ref* s) { tapped.push_back(static_cast<eng::Node*>(s)->tag()); });
            // The tag is the entry's index over all pages, not its place on a page: with five to a
            // page, a recorded 5 is the first entry of the second page.
            node->setTag(i);
            slider->addItemsToSlider(node);
        }
        // Called once, after the last entry is added and before the scene runs, so the pages are
        // laid out from the full list.
        slider->arrangeSlider();
        run(scene);
    }

    // Pages of the slider: each page's x and its entries' x, from the tree dump.
    std::vector<std::pair<double, std::vector<double>>> pages() {
        // The found pointers lead into this local tree, so the numbers are copied out before it
        // goes. An entry's x is relative to its page, which is why entries on different pages can
        // have equal values. The result is empty when the tree has no slider, so callers that
        // index it rely on build having run.
        JsonValue root = tree();
        std::vector<const JsonValue*> found;
        testsupport::collectNodes(
            root, [](const JsonValue& n) { return n["class"].str == "MoreGamesSlider"; }, found);
        std::vector<std::pair<double, std::vector<double>>> out;
        if (found.empty()) return out;
        for (const JsonValue& page : (*found[0])["children"].array) {
            std::vector<double> xs;
            for (const JsonValue& e : page["children"].array) xs.push_back(e["pos"][0].number);
            out.push_back({page["pos"][0].number, xs});
        }
        return out;
    }

    // The default height of 100 is below the entries, whose lower edge is at 0.54 x 320 = 172.8,
    // so a swipe can never end on one.
    void swipe(float fromX, float toX, float y = 100) {
        down(fromX, y);
        up(toX, y);
    }

    eng::RefPtr<MoreGamesSlider> slider;
    eng::RefPtr<eng::Node> target = eng::Node::create();
    std::vector<int> tapped;
};

TEST_F(Slider, EntriesStandInRowsOfFiveWithEqualWholeGaps) {
    struct Case {
        float side;
        std::vector<double> lefts;
    };
    // Five icons of 48 leave 480 - 240 = 240 units, or 40 for each of the six gaps, so the entries
    // step by 88. Icons of 40 leave 280, and 280 / 6 = 46.67 is cut to 46, giving steps of 86. The
    // units lost by the cut stay at the right edge: the last icon ends at 430, 50 short of 480.
    for (const Case& c : {Case{48, {40, 128, 216, 304, 392}}, Case{40, {46, 132, 218, 304, 390}}}) {
        build(7, c.side);
        auto p = pages();
        ASSERT_EQ(p.size(), 2u) << c.side;
        EXPECT_EQ(p[0].first, 0);
        EXPECT_EQ(p[1].first, visW());
        EXPECT_EQ(p[0].second, c.lefts) << c.side;
        // The second page's two entries take the first page's first two places.
        EXPECT_EQ(p[1].second, std::vector<double>(c.lefts.begin(), c.lefts.begin() + 2)) << c.side;
    }
}

// Entries of 48 units: entry j of a page stands at x 40 + 88 j, lower edge at
// 0.54 x 320, and takes taps from 0.35 x 48 above that, 48 x 86.4 large.
TEST_F(Slider, ShortSidewaysMovesTapAndLongOnesTurnThePage) {
    build(7);
    // The middle of an icon, 172.8 + 24 = 196.8. The tap area runs from 172.8 + 16.8 = 189.6 up to
    // 276, so this height is inside it.
    const float iconY = 0.54f * 320 + 24;
    struct Step {
        const char* name;
        float fromX, fromY, toX, toY;
        int page;
        std::vector<int> tapped;
    };
    // The steps share one slider, so each starts on the page the one before left, and their order
    // matters. Both limits are strict: 10 units sideways is no longer a tap, and a page turns only
    // beyond 0.4 x 480 = 192 units, so 100 to 292 stays and 100 to 293 turns. Only sideways travel
    // counts: the touch from (73, 60) to (64, 196.8) moves 9 across and is a tap on entry 0, where
    // it ends.
    const std::vector<Step> steps = {
        {"tap on entry 1", 150, iconY, 150, iconY, 0, {1}},
        {"9 sideways, far up: a tap where it ends", 73, 60, 64, iconY, 0, {0}},
        {"tap between entries", 108, iconY, 108, iconY, 0, {}},
        {"10 sideways is no tap", 150, iconY, 160, iconY, 0, {}},
        {"left on the first page stays", 400, 100, 100, 100, 0, {}},
        {"right by 0.4 of the width exactly", 100, 100, 292, 100, 0, {}},
        {"right by more turns to the next page", 100, 100, 293, 100, 1, {}},
        {"tap on the second page's first entry", 64, iconY, 64, iconY, 1, {5}},
        {"right on the last page stays", 50, 100, 450, 100, 1, {}},
        {"left by more turns back", 400, 100, 200, 100, 0, {}},
    };
    for (const Step& s : steps) {
        tapped.clear();
        clearTrace();
        down(s.fromX, s.fromY);
        up(s.toX, s.toY);
        // Gives a turned page its full slide. Touches are ignored until it is over, so without
        // this wait the next step would be lost.
        wait(0.9);
        EXPECT_EQ(slider->currentPage(), s.page) << s.name;
        EXPECT_EQ(tapped, s.tapped) << s.name;
        auto p = pages();
        EXPECT_EQ(p[s.page].first, 0) << s.name;
        // The same rule restated for both directions. The log line depends on the distance alone,
        // so it is expected for the tap between entries too, though that hits nothing.
        bool tap = s.fromX - s.toX < 10 && s.toX - s.fromX < 10;
        int diffLines = 0;
        for (const JsonValue& e : events())
            diffLines += e["ev"].str == "log" && e["text"].str == "DIFF x < 10.0";
        EXPECT_EQ(diffLines, tap ? 1 : 0) << s.name;
    }
}

TEST_F(Slider, OnePageNeverMoves) {
    build(3);
    // Both moves are 300 units, well beyond the 192 that turn a page, so only the lack of a second
    // page holds them back. No time passes before the checks: a slide that had started would show
    // as refused touches.
    for (auto [from, to] : {std::pair{100.f, 400.f}, std::pair{400.f, 100.f}}) {
        swipe(from, to);
        EXPECT_EQ(slider->currentPage(), 0);
        EXPECT_TRUE(slider->acceptsTouches());
        EXPECT_EQ(pages()[0].first, 0);
    }
}

TEST_F(Slider, PagesSlideForNineTenthsOfASecondAndIgnoreTouchesMeanwhile) {
    // Twelve entries make pages of 5, 5 and 2. The third page is needed so that a second swipe
    // wrongly let through would change the page number.
    build(12);
    swipe(100, 400);
    // The page number changes as soon as the finger lifts; only the positions take time.
    ASSERT_EQ(slider->currentPage(), 1);
    runFrames(12);
    auto mid = pages();
    EXPECT_LT(mid[1].first, visW());
    EXPECT_GT(mid[1].first, 0);
    EXPECT_FALSE(slider->acceptsTouches());
    // Neither a tap nor a second swipe does anything while the pages move (4 frames).
    tap(float(mid[1].first + 64), 0.54f * 320 + 24);
    swipe(100, 400);
    EXPECT_TRUE(tapped.empty());
    EXPECT_EQ(slider->currentPage(), 1);

    // 54 frames after the swipe the slide is over, not one frame sooner.
    runFrames(54 - 16 - 1);
    EXPECT_FALSE(slider->acceptsTouches());
    EXPECT_NE(pages()[1].first, 0);
    runFrames(1);
    EXPECT_EQ(pages()[1].first, 0);
    EXPECT_TRUE(slider->acceptsTouches());
    auto rest = pages();
    EXPECT_EQ(rest[0].first, -visW());
    EXPECT_EQ(rest[2].first, visW());
    swipe(100, 400);
    wait(0.9);
    EXPECT_EQ(slider->currentPage(), 2);
    EXPECT_EQ(pages()[2].first, 0);
}

// --- the screen with the shipped catalogue ----------------------------------

class MoreGames : public testsupport::StageFixture {
protected:
    void open() {
        run(MoreGamesScreen::createScene());
        wait(0.3);
    }
    // The pointers lead into ROOT, so the caller has to keep that tree in a variable for as long
    // as it uses them.
    std::vector<const JsonValue*> entries(const JsonValue& root) {
        std::vector<const JsonValue*> out;
        testsupport::collectNodes(
            root, [](const JsonValue& n) { return n["class"].str == "MoreGamesNode"; }, out);
        return out;
    }
    std::vector<std::string> urls() {
        std::vector<std::string> out;
        for (const JsonValue& e : events())
            if (e["ev"].str == "url") out.push_back(e["url"].str);
        return out;
    }
};

TEST_F(MoreGames, ShowsTheCatalogueOnceHoweverOftenItOpens) {
    // The second visit is the point: if opening the screen added to the list instead of reusing
    // it, there would be 14 titles.
    for (int visit = 0; visit < 2; ++visit) {
        open();
        JsonValue root = tree();
        std::vector<std::string> titles;
        for (const JsonValue* e : entries(root)) titles.push_back((*e)["children"][1]["text"].str);
        std::vector<std::string> catalogue;
        for (const MoreGamesEntry& e : MoreGamesManager::entries()) catalogue.push_back(e.title);
        EXPECT_EQ(titles, catalogue) << "visit " << visit;
        EXPECT_EQ(titles.size(), 7u) << "visit " << visit;
    }
}

// The tap rectangle of an entry drawn at BOX (world) with icons ICON_H high is
// BOX raised by 0.35 x ICON_H. The points just inside its top right corner miss
// it when the touch and the rectangle are compared in different spaces, since
// the visible origin is (0, 25) at 1920 x 1080 and (26.7, 0) at 1024 x 768.
TEST_F(MoreGames, ATapOpensTheEntryDrawnUnderItOnEveryScreenShape) {
    for (auto [w, h] :
         {std::pair{960.f, 640.f}, std::pair{1920.f, 1080.f}, std::pair{1024.f, 768.f}}) {
        SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
        // Set before the screen opens, so that its layout is made for this shape.
        setFrame(w, h);
        open();
        JsonValue root = tree();
        auto shown = entries(root);
        ASSERT_EQ(shown.size(), 7u);
        // The first five entries are the page on show; the other two are off to the right and
        // cannot be tapped.
        for (size_t k = 0; k < 5; ++k) {
            const JsonValue& box = (*shown[k])["box"];
            double iconH = (*shown[k])["children"][0]["box"][3].number;
            // A box is x, y, width and height, so the right and top edges are sums. With an icon
            // 48 high the tap area ends 16.8 above the box, and the point tapped is 1 unit inside
            // that corner.
            double right = box[0].number + box[2].number, top = box[1].number + box[3].number;
            clearTrace();
            tap(float(right - 1), float(top + 0.35 * iconH - 1));
            EXPECT_EQ(urls(), std::vector<std::string>{MoreGamesManager::entries()[k].url}) << k;
            EXPECT_TRUE(testsupport::sceneNames(events()).empty());
        }
        // Between two entries: nothing.
        const JsonValue& first = (*shown[0])["box"];
        clearTrace();
        tap(float(first[0].number + first[2].number + 5),
            float(first[1].number + first[3].number / 2));
        EXPECT_TRUE(urls().empty());
    }
}

TEST_F(MoreGames, TheBackButtonWorksWhileThePagesSlide) {
    open();
    down(100, 100);
    up(400, 100);
    // A third of a second into the 0.9 second slide, when the slider itself takes no touches. The
    // button must not depend on that.
    wait(0.3);
    // Leaves only what the button causes in the trace, so the effect and the scene can be compared
    // as whole lists.
    clearTrace();
    tapShown("btn_back_up.png");
    runFrames(1);
    EXPECT_EQ(effects(), std::vector<std::string>{"click_button.mp3"});
    EXPECT_EQ(testsupport::sceneNames(events()), std::vector<std::string>{"MainMenuScreen"});
}

}  // namespace
