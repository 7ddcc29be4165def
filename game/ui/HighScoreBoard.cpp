#include "ui/HighScoreBoard.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Services.h"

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

int rowOfScore(const HighScoreTable& table, int32_t score) {
    if (score <= 0) return 0;
    for (int i = 0; i < kHighScoreRanks; ++i)
        if (table[i] == score) return i + 1;
    return 0;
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
