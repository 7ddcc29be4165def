#include "screens/HighScores.h"

#include <cstdio>

#include "app/Navigation.h"
#include "cafe/RunState.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "sound/SoundManager.h"
#include "ui/ChalkboardFrame.h"
#include "ui/Layout.h"

namespace {

const char* const kFont = "MarkerFelt.ttf";
constexpr float kTitleSize = 20.0f;
constexpr float kTextSize = 14.0f;
constexpr int kBoardZ = 50;
constexpr int kTextZ = 51;
constexpr float kRankX = 130.0f;
constexpr float kScoreX = 300.0f;
constexpr float kRowY[HighScores::kRanks] = {190, 160, 130, 100, 70};

static_assert(HighScores::kRanks == cafe::keys::kHighScores.size());
const char* const kRankNames[HighScores::kRanks] = {"1st", "2nd", "3rd", "4th", "5th"};

}  // namespace

HighScores* HighScores::createScene() { return eng::create<HighScores>(); }

bool HighScores::init() {
    if (!eng::Scene::init()) return false;
    setupScene();
    return true;
}

void HighScores::onExit() {
    removeAllChildren(true);
    eng::Scene::onExit();
}

void HighScores::setupScene() {
    int scores[kRanks];
    for (int i = 0; i < kRanks; ++i) scores[i] = eng::settings().getInt(cafe::keys::kHighScores[i]);
    eng::log("_highScore1 = %d", scores[0]);
    eng::log("_highScore2 = %d", scores[1]);
    eng::log("_highScore3 = %d", scores[2]);
    eng::log("_highScore4 = %d", scores[3]);
    eng::log("_highScore5 = %d", scores[4]);

    eng::Sprite* board = eng::Sprite::create("rt_chalkboard_blank.png");
    fitWidth(board, 0.8f);
    board->setPosition(visibleCentre());
    addChild(board, kBoardZ);

    auto text = [this](const char* s, float size, float x, float y) {
        eng::Label* label = eng::Label::create(s, kFont, size);
        label->setPosition(x, y);
        addChild(label, kTextZ);
        return label;
    };
    title = text("High Scores", kTitleSize, 240, 260);

    eng::Menu* back =
        eng::Menu::create({chalkboardBackButton([this](eng::Ref* s) { goBackToAbout(s); })});
    back->setPosition(87, 260);
    addChild(back, kTextZ);

    rankHead = text("Rank", kTextSize, kRankX, 220);
    scoreHead = text("Score", kTextSize, kScoreX, 220);
    for (int i = 0; i < kRanks; ++i)
        rankLabels[i] = text(kRankNames[i], kTextSize, kRankX, kRowY[i]);
    for (int i = 0; i < kRanks; ++i)
        scoreLabels[i] = text(scoreTexts[i], kTextSize, kScoreX, kRowY[i]);

    // An empty place in the table is stored as 0; it shows as a blank, not as "0".
    for (int i = 0; i < kRanks; ++i)
        if (scores[i] <= 0) scoreLabels[i]->setVisible(false);
    for (int i = 0; i < kRanks; ++i) {
        std::snprintf(scoreTexts[i], kScoreTextBytes, "%i", scores[i]);
        scoreLabels[i]->setString(scoreTexts[i]);
    }
}

void HighScores::goBackToAbout(eng::Ref*) {
    SoundManager::sharedSoundManager()->playSfxMenuButton();
    nav::toAbout();
}
