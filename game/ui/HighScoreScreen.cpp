/*
 * Builds a game's high-score screen from the row its derived class hands over. init reads the
 * stored scores once, then lays down wall, board and text, and last lets markRow highlight the
 * place a new score took. goBack clears that mark through the shared newRow pointer before it
 * leaves, so the next visit shows the board unmarked.
 */
#include "ui/HighScoreScreen.h"

#include <cstdio>

#include "engine/Actions.h"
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
// The board hangs on the cafe's wall, which covers the screen round it.
constexpr const char* kWall = "bh_menu_bg.png";
// Wall, board and text stack in this order; a board at or below 49 could vanish behind the wall.
constexpr int kWallZ = 49;
constexpr int kBoardZ = 50;
constexpr int kTextZ = 51;
constexpr float kRankX = 130.0f;
constexpr float kScoreX = 300.0f;
constexpr float kRowY[kHighScoreRanks] = {190, 160, 130, 100, 70};
const char* const kRankNames[kHighScoreRanks] = {"1st", "2nd", "3rd", "4th", "5th"};
// The new score's row: in yellow chalk, with a word beside it that glows and fades.
constexpr eng::Color3 kNewColour{255, 217, 107};
constexpr const char* kNewWord = "NEW!";
constexpr float kNewX = 385.0f;
constexpr float kGlowSeconds = 0.6f;
constexpr uint8_t kGlowLow = 110;
// Room for any 32-bit score in decimal, sign and terminator included.
constexpr int kScoreTextBytes = 15;

}  // namespace

// The row is copied, but its title and newRow stay pointers: title must last until init has run,
// and newRow until goBack has.
HighScoreScreen::HighScoreScreen(const HighScoreScreenRow& row) : row(row) {}

bool HighScoreScreen::init() {
    if (!eng::Scene::init()) return false;
    setLeave(Leave::Children);

    HighScoreTable scores = readHighScores(row.keys);
    for (int i = 0; i < kHighScoreRanks; ++i) eng::log("_highScore%d = %d", i + 1, scores[i]);

    eng::Sprite* wall = eng::Sprite::create(kWall);
    // coverScreen has to come first, because revealMargins works out the gaps to the screen's
    // edges from the scale and position it sets.
    coverScreen(wall);
    revealMargins(wall);
    addChild(wall, kWallZ);

    eng::Sprite* board = eng::Sprite::create("rt_chalkboard_blank.png");
    fitWidth(board, kBoardWidth);
    board->setPosition(visibleCentre());
    addChild(board, kBoardZ);

    // Returns the label so that the score and colour can be set on it later.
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
    eng::Label* rankLabels[kHighScoreRanks];
    for (int i = 0; i < kHighScoreRanks; ++i)
        rankLabels[i] = text(kRankNames[i], kTextSize, kRankX, kRowY[i]);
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
    // The note counts from 1 while the arrays count from 0: 3 marks index 2, at height 100. A note
    // out of range, or one for a blank score, marks nothing.
    int marked = row.newRow ? *row.newRow : 0;
    if (marked >= 1 && marked <= kHighScoreRanks && scores[marked - 1] > 0)
        markRow(marked - 1, rankLabels[marked - 1], scoreLabels[marked - 1]);
    return true;
}

void HighScoreScreen::markRow(int i, eng::Label* rank, eng::Label* score) {
    for (eng::Label* label : {rank, score}) label->setColor(kNewColour);
    eng::Label* word = eng::Label::create(kNewWord, kChalkboardFont, kTextSize);
    word->setColor(kNewColour);
    word->setPosition(kNewX, kRowY[i]);
    addChild(word, kTextZ);
    // One cycle takes 1.2 seconds, 0.6 down to opacity 110 and 0.6 back to full; the rank and
    // score beside it stay steady.
    word->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::FadeTo::create(kGlowSeconds, kGlowLow), eng::fadeIn(kGlowSeconds)})));
}

void HighScoreScreen::goBack(eng::Ref*) {
    click();
    if (row.newRow) *row.newRow = 0;
    row.back();
}
