#include "ui/HighScoreScreen.h"

#include <cstdio>

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "sound/SoundManager.h"
#include "ui/ChalkboardFrame.h"
#include "ui/Layout.h"

namespace {

constexpr float kBoardWidth = 0.8f;
constexpr float kTitleSize = 20.0f;
constexpr float kTextSize = 14.0f;
constexpr int kBoardZ = 50;
constexpr int kTextZ = 51;
constexpr float kRankX = 130.0f;
constexpr float kScoreX = 300.0f;
constexpr float kRowY[kHighScoreRanks] = {190, 160, 130, 100, 70};
const char* const kRankNames[kHighScoreRanks] = {"1st", "2nd", "3rd", "4th", "5th"};
// Room for any 32-bit score in decimal, sign and terminator included.
constexpr int kScoreTextBytes = 15;

}  // namespace

HighScoreScreen::HighScoreScreen(const HighScoreScreenRow& row) : row(row) {}

bool HighScoreScreen::init() {
    if (!eng::Scene::init()) return false;
    setLeave(Leave::Children);

    HighScoreTable scores = readHighScores(row.keys);
    for (int i = 0; i < kHighScoreRanks; ++i) eng::log("_highScore%d = %d", i + 1, scores[i]);

    eng::Sprite* board = eng::Sprite::create("rt_chalkboard_blank.png");
    fitWidth(board, kBoardWidth);
    board->setPosition(visibleCentre());
    addChild(board, kBoardZ);

    auto text = [this](const char* s, float size, float x, float y) {
        eng::Label* label = eng::Label::create(s, kChalkboardFont, size);
        label->setPosition(x, y);
        addChild(label, kTextZ);
        return label;
    };
    text(row.title, kTitleSize, 240, 260);

    eng::Menu* backMenu =
        eng::Menu::create({chalkboardBackButton([this](eng::Ref* s) { goBack(s); })});
    backMenu->setPosition(87, 260);
    addChild(backMenu, kTextZ);

    text("Rank", kTextSize, kRankX, 220);
    text("Score", kTextSize, kScoreX, 220);
    for (int i = 0; i < kHighScoreRanks; ++i) text(kRankNames[i], kTextSize, kRankX, kRowY[i]);
    eng::Label* scoreLabels[kHighScoreRanks];
    for (int i = 0; i < kHighScoreRanks; ++i)
        scoreLabels[i] = text("", kTextSize, kScoreX, kRowY[i]);

    for (int i = 0; i < kHighScoreRanks; ++i) {
        char score[kScoreTextBytes];
        std::snprintf(score, sizeof score, "%i", scores[i]);
        scoreLabels[i]->setString(score);
        // An empty place in the table is stored as 0; it shows as a blank, not as "0".
        if (scores[i] <= 0) scoreLabels[i]->setVisible(false);
    }
    return true;
}

void HighScoreScreen::goBack(eng::Ref*) {
    click();
    row.back();
}
