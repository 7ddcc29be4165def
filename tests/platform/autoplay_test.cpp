// The autoplay bot end to end through the binary: its serves and catches are
// the ones the game counts, its report repeats byte for byte, its reaction
// time shows in the report, it starts a saved run afresh, and the screen it
// reads never includes a hidden node.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "platform/common/SqliteSettings.h"
#include "platform/headless/Screen.h"
#include "support/StageFixture.h"
#include "support/TraceTools.h"

namespace {

using testsupport::JsonValue;

struct Played {
    testsupport::HeadlessRun run;
    std::string report;             // the report file as written
    std::vector<JsonValue> levels;  // its lines, parsed
};

// `brewhaven --headless --autoplay OPTIONS... --report <tmp>` with its trace.
Played autoplay(std::vector<std::string> options, const std::string& dataDir = "") {
    testsupport::TempDir tmp;
    std::string reportPath = tmp.path() + "/report.jsonl";
    options.insert(options.begin(), "--autoplay");
    options.insert(options.end(), {"--report", reportPath});
    Played p;
    p.run = testsupport::runHeadlessWith(options, dataDir);
    std::ifstream in(reportPath, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        p.report += line + "\n";
        p.levels.push_back(testsupport::parseJson(line));
    }
    return p;
}

int number(const JsonValue& level, const char* key) { return static_cast<int>(level[key].number); }

// Effects played in each stretch of the trace spent on the screen LEVEL_SCREEN, in order.
std::vector<std::vector<std::string>> effectsPerLevel(const std::vector<JsonValue>& events,
                                                      const std::string& levelScreen) {
    std::vector<std::vector<std::string>> out;
    bool inLevel = false;
    for (const JsonValue& e : events) {
        if (e["ev"].str == "scene") {
            inLevel = e["name"].str == levelScreen;
            if (inLevel) out.emplace_back();
        } else if (inLevel && e["ev"].str == "audio" && e["op"].str == "effect") {
            out.back().push_back(e["file"].str);
        }
    }
    return out;
}

long countOf(const std::vector<std::string>& files, const std::set<std::string>& wanted) {
    return std::count_if(files.begin(), files.end(),
                         [&](const std::string& f) { return wanted.count(f) > 0; });
}

TEST(Autoplay, CafeServesAreRightAndScoredByTheRules) {
    Played p = autoplay({"cafe", "--levels", "10", "--reaction", "0.25", "--seed", "1"});
    ASSERT_EQ(p.run.exitCode, 0) << p.run.stderrText;
    ASSERT_EQ(p.levels.size(), 10u);
    // The customers' thanks: the game's word that a serve was right.
    const std::set<std::string> thanks = {"thanks_male.mp3", "woo_hoo.mp3", "yum.mp3",
                                          "Thank_you.mp3", "Cool_male.mp3"};
    std::vector<std::vector<std::string>> effects = effectsPerLevel(p.run.events, "GameplayScene");
    ASSERT_EQ(effects.size(), 10u);
    int previousScore = 0;
    for (size_t i = 0; i < p.levels.size(); ++i) {
        const JsonValue& l = p.levels[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(number(l, "level"), static_cast<int>(i + 1));
        EXPECT_TRUE(l["won"].boolean);
        EXPECT_EQ(number(l, "wrong_serves"), 0);
        EXPECT_EQ(number(l, "trashed"), 0);
        EXPECT_EQ(number(l, "start_score"), previousScore);
        int serves = number(l, "serves");
        EXPECT_EQ(countOf(effects[i], thanks), serves);
        EXPECT_EQ(countOf(effects[i], {"Garbage_bin.mp3"}), 0);
        // Served that quickly every customer is still fresh (10 points), and the
        // k-th serve in a row counts k times, five at most.
        int expected = 0;
        for (int k = 1; k <= serves; ++k) expected += 10 * std::min(k, 5);
        EXPECT_EQ(number(l, "score") - number(l, "start_score"), expected);
        EXPECT_GE(number(l, "score"), number(l, "goal"));
        previousScore = number(l, "score");
    }
}

TEST(Autoplay, ReportIsTheSameOnEveryRunOfASeed) {
    for (const char* game : {"cafe", "minigame"}) {
        Played a = autoplay({game, "--levels", "3", "--seed", "1"});
        Played b = autoplay({game, "--levels", "3", "--seed", "1"});
        ASSERT_EQ(a.run.exitCode, 0) << a.run.stderrText;
        EXPECT_EQ(a.levels.size(), 3u) << game;
        EXPECT_EQ(a.report, b.report) << game;
        // One progress line a level on standard error.
        size_t progress = 0;
        for (size_t at = a.run.stderrText.find("autoplay: "); at != std::string::npos;
             at = a.run.stderrText.find("autoplay: ", at + 1))
            ++progress;
        EXPECT_EQ(progress, 3u) << a.run.stderrText;
    }
    EXPECT_NE(autoplay({"cafe", "--levels", "3", "--seed", "2"}).report,
              autoplay({"cafe", "--levels", "3", "--seed", "1"}).report);
}

TEST(Autoplay, ReactionTimeShowsInTheReport) {
    Played quick = autoplay({"cafe", "--levels", "1", "--reaction", "0.25"});
    Played slow = autoplay({"cafe", "--levels", "1", "--reaction", "3"});
    ASSERT_EQ(quick.levels.size(), 1u);
    ASSERT_EQ(slow.levels.size(), 1u);
    EXPECT_TRUE(quick.levels[0]["won"].boolean);
    // Level 1 asks for two serves in 180 s, which even a slow hand makes, only later.
    EXPECT_GT(slow.levels[0]["goal_time"].number, 1.5 * quick.levels[0]["goal_time"].number);

    // A hard level is won quickly and lost slowly; the slow bot then starts a new run.
    Played hardQuick = autoplay({"cafe", "--hard", "--levels", "1", "--reaction", "0.25"});
    Played hardSlow = autoplay({"cafe", "--hard", "--levels", "2", "--reaction", "3"});
    ASSERT_EQ(hardQuick.levels.size(), 1u);
    ASSERT_EQ(hardSlow.levels.size(), 2u);
    EXPECT_TRUE(hardQuick.levels[0]["won"].boolean);
    EXPECT_EQ(hardQuick.levels[0]["difficulty"].str, "hard");
    EXPECT_EQ(number(hardQuick.levels[0], "goal"), 250);
    for (const JsonValue& l : hardSlow.levels) {
        EXPECT_FALSE(l["won"].boolean);
        EXPECT_TRUE(l["goal_time"].isNull());
        EXPECT_EQ(number(l, "level"), 1);
    }
    EXPECT_EQ(number(hardSlow.levels[1], "run"), 2);
}

TEST(Autoplay, MinigameCatchesAndMissesAreTheGamesOwn) {
    struct Case {
        const char* reaction;
        int levels;
    };
    for (Case c : {Case{"0.4", 3}, Case{"1.2", 10}}) {
        SCOPED_TRACE(std::string("reaction ") + c.reaction);
        Played p =
            autoplay({"minigame", "--levels", std::to_string(c.levels), "--reaction", c.reaction});
        ASSERT_EQ(p.run.exitCode, 0) << p.run.stderrText;
        ASSERT_EQ(p.levels.size(), static_cast<size_t>(c.levels));
        std::vector<std::vector<std::string>> effects =
            effectsPerLevel(p.run.events, "EGGameplayScene");
        ASSERT_EQ(effects.size(), p.levels.size());
        int misses = 0;
        for (size_t i = 0; i < p.levels.size(); ++i) {
            const JsonValue& l = p.levels[i];
            EXPECT_EQ(countOf(effects[i], {"BH_land_in_basket.mp3"}), number(l, "catches"));
            EXPECT_EQ(countOf(effects[i], {"BH_splat.m4a"}), number(l, "missed"));
            EXPECT_LE(number(l, "catches_before_miss"), number(l, "catches"));
            if (l["won"].boolean) {
                EXPECT_EQ(number(l, "catches"), number(l, "goal"));
            }
            misses += number(l, "missed");
        }
        if (std::string(c.reaction) == "0.4") {
            // The first levels ask for 10, 15 and 20 catches, and a quick player misses none.
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(number(p.levels[i], "goal"), 10 + 5 * i);
                EXPECT_EQ(number(p.levels[i], "lives"), 3);
            }
            EXPECT_EQ(misses, 0);
        } else {
            EXPECT_GT(misses, 0) << "a slow hand misses cupcakes";
        }
    }
}

TEST(Autoplay, ASavedRunIsStartedAfresh) {
    struct Case {
        const char* game;
        const char* key;
        const char* prompt;
    };
    for (Case c : {Case{"cafe", "levelSave", "EraseSaveScreen"},
                   Case{"minigame", "egLevelSave", "EGEraseSaveScreen"}}) {
        SCOPED_TRACE(c.game);
        testsupport::TempDir data;
        {
            auto store = platform::SqliteSettingsStore::open(platform::settingsDbPath(data.path()));
            store->setInt(c.key, 5);
            store->flush();
        }
        Played p = autoplay({c.game, "--levels", "1"}, data.path());
        ASSERT_EQ(p.levels.size(), 1u) << p.run.stderrText;
        EXPECT_EQ(number(p.levels[0], "level"), 1);
        std::vector<std::string> scenes = testsupport::sceneNames(p.run.events);
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), c.prompt), scenes.end());
    }
}

TEST(Autoplay, ContinueResumesTheCafesSavedRunAndSaysSo) {
    struct Case {
        const char* game;
        int savedLevel;  // 0: nothing saved
        bool resumed;
        int firstLevel;
    };
    // The minigame has no way to resume its saved level, so its bot starts afresh.
    for (Case c :
         {Case{"cafe", 4, true, 4}, Case{"cafe", 0, false, 1}, Case{"minigame", 4, false, 1}}) {
        SCOPED_TRACE(std::string(c.game) + " saved at " + std::to_string(c.savedLevel));
        testsupport::TempDir data;
        if (c.savedLevel > 0) {
            // A run saved by the game itself as it won the level before.
            Played first =
                autoplay({c.game, "--levels", std::to_string(c.savedLevel - 1)}, data.path());
            ASSERT_EQ(first.run.exitCode, 0) << first.run.stderrText;
        }
        Played p = autoplay({c.game, "--levels", "2", "--continue"}, data.path());
        ASSERT_EQ(p.levels.size(), 2u) << p.run.stderrText;
        EXPECT_EQ(number(p.levels[0], "level"), c.firstLevel);
        for (const JsonValue& l : p.levels) EXPECT_EQ(l["continued"].boolean, c.resumed);
    }
    // Without --continue the line has no such field, as before.
    EXPECT_TRUE(autoplay({"cafe", "--levels", "1"}).levels[0]["continued"].isNull());
}

TEST(Autoplay, OptionsThatMakeNoSenseAreRefused) {
    for (std::vector<std::string> options : {std::vector<std::string>{"--autoplay", "chess"},
                                             {"--autoplay", "minigame", "--hard"},
                                             {"--autoplay", "cafe", "--levels", "0"},
                                             {"--autoplay", "cafe", "--reaction", "-1"},
                                             {"--autoplay", "cafe", "--reaction", "nan"},
                                             {"--autoplay", "cafe", "--script", "x.txt"},
                                             {"--headless", "--script", "x.txt", "--continue"}}) {
        testsupport::HeadlessRun r = testsupport::runHeadlessWith(options);
        EXPECT_EQ(r.exitCode, 2) << options[1];
        EXPECT_NE(r.stderrText.find("brewhaven: --"), std::string::npos) << r.stderrText;
    }
}

// A sprite that counts how often it is asked what it is.
struct Spy : eng::Sprite {
    mutable int reads = 0;
    const char* typeName() const override {
        ++reads;
        return "sprite";
    }
};

class ScreenTest : public testsupport::StageFixture {};

TEST_F(ScreenTest, HiddenNodesAreNeverRead) {
    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* shown = eng::Sprite::create("bh_bubble.png");
    shown->setPosition(100, 100);
    scene->addChild(shown);
    eng::Sprite* hidden = eng::Sprite::create("cup_milk.png");
    hidden->setVisible(false);
    scene->addChild(hidden);
    // Visible itself, but under a hidden parent: not on screen either.
    eng::Node* hiddenParent = eng::Node::create();
    hiddenParent->setVisible(false);
    Spy* underHidden = eng::create<Spy>();
    underHidden->setPicture("cup_whip.png");
    hiddenParent->addChild(underHidden);
    scene->addChild(hiddenParent);
    Spy* hiddenSpy = eng::create<Spy>();
    hiddenSpy->setPicture("donut.png");
    hiddenSpy->setVisible(false);
    shown->addChild(hiddenSpy);
    eng::Label* text = eng::Label::create("Yes", "MarkerFelt.ttf", 14);
    scene->addChild(text);
    run(scene);

    headless::Screen screen;
    screen.look(scene);
    std::vector<std::string> seen;
    for (const headless::Seen& s : screen.all()) seen.emplace_back(s.what);
    EXPECT_EQ(seen, (std::vector<std::string>{"bh_bubble.png", "Yes"}));
    EXPECT_EQ(screen.nodesRead(), 3u);  // the scene, the bubble and the label
    EXPECT_EQ(underHidden->reads, 0);
    EXPECT_EQ(hiddenSpy->reads, 0);
    const headless::Seen* bubble = screen.find("bh_bubble.png");
    ASSERT_NE(bubble, nullptr);
    EXPECT_NEAR(bubble->centre().x, 100, 0.01);
    EXPECT_EQ(screen.find("Yes")->kind, headless::Seen::Kind::Text);

    // Shown again, the spy is read and seen.
    hiddenSpy->setVisible(true);
    screen.look(scene);
    EXPECT_GT(hiddenSpy->reads, 0);
    EXPECT_TRUE(screen.shows("donut.png"));
    EXPECT_FALSE(screen.shows("cup_milk.png"));
}

}  // namespace
