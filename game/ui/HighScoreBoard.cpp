#include "ui/HighScoreBoard.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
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

HighScoreTable readHighScores(const HighScoreKeys& keys) {
    HighScoreTable table{};
    for (int i = 0; i < kHighScoreRanks; ++i) table[i] = eng::settings().getInt(keys[i]);
    return table;
}

void mergeHighScore(HighScoreTable& table, int32_t score) {
    table[kHighScoreRanks] = score;
    std::sort(table.begin(), table.end(), std::greater<>());
    // A score already on the board takes no second row. Written out rather than
    // std::unique so the entries past the last distinct value are exactly what the
    // sort left there.
    size_t last = 0;
    for (size_t i = 1; i < table.size(); ++i)
        if (table[i] != table[last]) table[++last] = table[i];
}

void saveHighScores(const HighScoreKeys& keys, const HighScoreTable& table) {
    for (int i = 0; i < kHighScoreRanks; ++i) eng::settings().setInt(keys[i], table[i]);
    // Another copy of the game may have stored scores since TABLE was read: each of
    // TABLE's is merged into what is stored now, so neither copy's scores are lost.
    // Merging a table into one it came from changes nothing.
    eng::settings().flushMerging(std::vector<std::string>(keys.begin(), keys.end()),
                                 [table](const std::vector<int>& stored) {
                                     HighScoreTable merged{};
                                     std::copy_n(stored.begin(), kHighScoreRanks, merged.begin());
                                     for (int i = 0; i < kHighScoreRanks; ++i)
                                         mergeHighScore(merged, table[i]);
                                     return std::vector<int>(merged.begin(),
                                                             merged.begin() + kHighScoreRanks);
                                 });
}

void highScoreBoardAdd(eng::Scene* scene, const char* title, const HighScoreKeys& keys,
                       eng::MenuCallback back) {
    HighScoreTable scores = readHighScores(keys);
    for (int i = 0; i < kHighScoreRanks; ++i) eng::log("_highScore%d = %d", i + 1, scores[i]);

    eng::Sprite* board = eng::Sprite::create("rt_chalkboard_blank.png");
    fitWidth(board, kBoardWidth);
    board->setPosition(visibleCentre());
    scene->addChild(board, kBoardZ);

    auto text = [scene](const char* s, float size, float x, float y) {
        eng::Label* label = eng::Label::create(s, kChalkboardFont, size);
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

    for (int i = 0; i < kHighScoreRanks; ++i) {
        char score[kScoreTextBytes];
        std::snprintf(score, sizeof score, "%i", scores[i]);
        scoreLabels[i]->setString(score);
        // An empty place in the table is stored as 0; it shows as a blank, not as "0".
        if (scores[i] <= 0) scoreLabels[i]->setVisible(false);
    }
}
