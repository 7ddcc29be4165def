// New stations are introduced: the first time a run shows one, a bubble names it
// and points at it, once, and goes at the first tap; the settings store remembers
// which were shown, so no later level or launch shows them again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cafe/Ingredients.h"
#include "gameplay_fixture.h"
#include "support/GrowingScript.h"

namespace gameplaytest {
namespace {

namespace st = station;

// The words of the hint bubbles shown in ROOT, with the bubbles' world boxes' centres.
struct Shown {
    std::vector<std::string> words;
    std::vector<std::pair<double, double>> at;
};
Shown hints(const JsonValue& root) {
    std::vector<const JsonValue*> bubbles;
    testsupport::collectNodes(
        root,
        [](const JsonValue& n) { return n["class"].str == "HintBubble" && n["shown"].boolean; },
        bubbles);
    Shown out;
    for (const JsonValue* b : bubbles) {
        for (const JsonValue& part : (*b)["children"].array)
            if (part["type"].str == "label") out.words.push_back(part["text"].str);
        out.at.push_back(testsupport::boxCentre((*b)["children"][0]));
    }
    return out;
}

class StationHintsTest : public GameplayFixture {
protected:
    // Every hint the level shows, in order, each taken away by a tap on the counter's
    // empty middle, where no station stands.
    std::vector<std::string> hintsOfTheLevel() {
        std::vector<std::string> seen;
        wait(0.6);
        for (int i = 0; i < 12; ++i) {
            Shown now = hints(tree());
            if (now.words.empty()) break;
            EXPECT_EQ(now.words.size(), 1u) << "one at a time";
            seen.push_back(now.words[0]);
            tap(240, 60);
            wait(0.4);
        }
        return seen;
    }
};

TEST_F(StationHintsTest, EachStationIsIntroducedTheFirstTimeALevelShowsIt) {
    struct Case {
        const char* what;
        Level level;
        std::vector<const char*> seenBefore;  // settings keys already set
        std::vector<std::string> hints;
    };
    const std::vector<std::string> all = {"Cupcakes",   "Whipped cream", "Chocolate syrup",
                                          "Lemon bars", "Red tea",       "Strawberry syrup",
                                          "Green tea",  "Caramel syrup", "Donuts"};
    const Case cases[] = {
        {"the first level has only what every level has", {.number = 1}, {}, {}},
        {"the cupcakes come at level 2", {.number = 2}, {}, {"Cupcakes"}},
        {"a player who starts at level 4",
         {.number = 4},
         {},
         {"Cupcakes", "Whipped cream", "Chocolate syrup"}},
        {"what was shown before is not shown again",
         {.number = 4},
         {"cupcakeHintSave", "creamHintSave"},
         {"Chocolate syrup"}},
        {"a hard run shows every station at once, introduced one by one", {.hard = true}, {}, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const IngredientRow* row : hintedStations()) store->setBool(row->hint.key, false);
        for (const char* key : c.seenBefore) store->setBool(key, true);
        startLevel(c.level);
        EXPECT_EQ(hintsOfTheLevel(), c.hints);
        for (const IngredientRow* row : hintedStations())
            EXPECT_EQ(store->getBool(row->hint.key), opensBy(*row, c.level.number, c.level.hard))
                << row->hint.key;
        startLevel(c.level);
        EXPECT_TRUE(hintsOfTheLevel().empty()) << "the level again shows none";
    }
}

// The bubble points at its station from above, or from the right at a shelf; the tap that
// takes it away still does what it does.
TEST_F(StationHintsTest, TheHintPointsAtItsStationAndTheFirstTapStillCounts) {
    startLevel({.number = 3});
    wait(0.6);
    JsonValue root = tree();
    Shown first = hints(root);
    ASSERT_EQ(first.words, std::vector<std::string>{"Cupcakes"});
    std::vector<const JsonValue*> shelf = testsupport::shownNodes(root, "bh_shelf_cupcake.png");
    ASSERT_EQ(shelf.size(), 1u);
    EXPECT_GT(first.at[0].first, (*shelf[0])["box"][0].number + (*shelf[0])["box"][2].number);
    EXPECT_NEAR(first.at[0].second, testsupport::boxCentre(*shelf[0]).second, 3);

    clearTrace();
    tapShown(st::kCup);
    EXPECT_TRUE(hints(tree()).words.empty());
    EXPECT_EQ(tray(), (OrderRecord{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(effects(), std::vector<std::string>{"swoosh.mp3"});

    wait(0.4);
    root = tree();
    Shown next = hints(root);
    ASSERT_EQ(next.words, std::vector<std::string>{"Whipped cream"});
    std::vector<const JsonValue*> cream = testsupport::shownNodes(root, st::kCream);
    ASSERT_EQ(cream.size(), 1u);
    const JsonValue& box = (*cream[0])["box"];
    EXPECT_GT(next.at[0].second, box[1].number + box[3].number) << "over the station";
    EXPECT_LT(next.at[0].first, 480 - 20)
        << "kept inside the screen, though the bottle stands at its edge";
}

// Through the runner: a hint shown in one launch is not shown in the next, even when the
// player left the level before tapping it away.
TEST(StationHintsRunner, AHintShownOnceIsNeverShownAgain) {
    testsupport::TempDir data;
    const std::string hardLevel =
        "frame 960 640\n"
        "set int app_installed 1\n"
        "start\n"
        "wait 8.2\n"
        "tap 240 223.5\n"  // the main menu's start button
        "wait 0.5\n"
        "tap 240 180.9\n"  // the hard run's button
        "wait 1\n"
        "dump\n";
    testsupport::HeadlessRun first = testsupport::runHeadless(hardLevel, data.path());
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    EXPECT_EQ(hints(testsupport::lastTree(first.events)).words,
              std::vector<std::string>{"Cupcakes"});
    testsupport::HeadlessRun next = testsupport::runHeadless(hardLevel, data.path());
    ASSERT_EQ(next.exitCode, 0) << next.stderrText;
    EXPECT_EQ(hints(testsupport::lastTree(next.events)).words,
              std::vector<std::string>{"Whipped cream"});
}

}  // namespace
}  // namespace gameplaytest
