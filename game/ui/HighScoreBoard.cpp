#include "ui/HighScoreBoard.h"

#include <cstdio>
#include <utility>

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "ui/ChalkboardFrame.h"
#include "ui/Layout.h"

namespace {

const char* const kFont = "MarkerFelt.ttf";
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

void highScoreBoardAdd(eng::Scene* scene, const char* title,
                       const std::array<const char*, kHighScoreRanks>& keys,
                       eng::MenuCallback back) {
    int scores[kHighScoreRanks];
    for (int i = 0; i < kHighScoreRanks; ++i) scores[i] = eng::settings().getInt(keys[i]);
    eng::log("_highScore1 = %d", scores[0]);
    eng::log("_highScore2 = %d", scores[1]);
    eng::log("_highScore3 = %d", scores[2]);
    eng::log("_highScore4 = %d", scores[3]);
    eng::log("_highScore5 = %d", scores[4]);

    eng::Sprite* board = eng::Sprite::create("rt_chalkboard_blank.png");
    fitWidth(board, kBoardWidth);
    board->setPosition(visibleCentre());
    scene->addChild(board, kBoardZ);

    auto text = [scene](const char* s, float size, float x, float y) {
        eng::Label* label = eng::Label::create(s, kFont, size);
        label->setPosition(x, y);
        scene->addChild(label, kTextZ);
        return label;
    };
    text(title, kTitleSize, 240, 260);

    eng::Menu* backMenu = eng::Menu::create({chalkboardBackButton(std::move(back))});
    backMenu->setPosition(87, 260);
    scene->addChild(backMenu, kTextZ);

    text("Rank", kTextSize, kRankX, 220);
    text("Score", kTextSize, kScoreX, 220);
    for (int i = 0; i < kHighScoreRanks; ++i) text(kRankNames[i], kTextSize, kRankX, kRowY[i]);
    eng::Label* scoreLabels[kHighScoreRanks];
    for (int i = 0; i < kHighScoreRanks; ++i)
        scoreLabels[i] = text("", kTextSize, kScoreX, kRowY[i]);

    // An empty place in the table is stored as 0; it shows as a blank, not as "0".
    for (int i = 0; i < kHighScoreRanks; ++i)
        if (scores[i] <= 0) scoreLabels[i]->setVisible(false);
    for (int i = 0; i < kHighScoreRanks; ++i) {
        char score[kScoreTextBytes];
        std::snprintf(score, sizeof score, "%i", scores[i]);
        scoreLabels[i]->setString(score);
    }
}
