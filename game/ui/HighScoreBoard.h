#pragma once
// The top five both games keep: the table behind it, stored under five settings
// keys with a finished run's score merged in. HighScoreScreen shows it.
#include <array>
#include <cstdint>

// Places on a board.
constexpr int kHighScoreRanks = 5;
// A game's five settings keys, best first.
using HighScoreKeys = std::array<const char*, kHighScoreRanks>;
// The five stored scores, best first, and in the last place a run's score while merging.
using HighScoreTable = std::array<int32_t, kHighScoreRanks + 1>;

// The five scores stored under KEYS (a key never written reads 0); the last place is 0.
HighScoreTable readHighScores(const HighScoreKeys& keys);
// Puts SCORE in TABLE's last place, sorts the six descending and keeps only the first
// of equal neighbours (later distinct values move up; the tail keeps what it held
// after sorting).
void mergeHighScore(HighScoreTable& table, int32_t score);
// The board's row (1 to 5) where SCORE stands in TABLE after a merge; 0 when it stands in
// none, or is 0 or less, which no row shows.
int rowOfScore(const HighScoreTable& table, int32_t score);
// Writes TABLE's first five under KEYS and flushes the store, merging them into the
// scores stored there now (another copy of the game may have written some).
void saveHighScores(const HighScoreKeys& keys, const HighScoreTable& table);
