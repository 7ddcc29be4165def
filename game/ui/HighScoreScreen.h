#pragma once
// The board of a game's top five on a chalkboard, headed by the game's title,
// with a back button. The screen is the same for both games; each game's board
// derives from it with its own row. The row a run that just ended took is marked.
#include <cstdint>

#include "engine/Scene.h"
#include "ui/HighScoreBoard.h"

namespace eng {
class Label;
}

// One game's board: its heading, where its scores are stored, where back leads.
struct HighScoreScreenRow {
    const char* title;   // the heading above the ranks
    HighScoreKeys keys;  // the game's five settings keys, best first
    void (*back)();      // the back button's destination, after its click
    // The game's note of the row its last lost run's score took (1 to 5, 0: none), which
    // the board marks until its back button is tapped; null for a board that marks none.
    int32_t* newRow = nullptr;
};

class HighScoreScreen : public eng::Scene {
public:
    // Reads the stored table, logs it as "_highScore1 = %d" to "_highScore5 = %d" and builds
    // the board; a rank whose score is 0 or less shows no score. False only if the scene
    // base fails.
    bool init() override;

protected:
    // The board ROW describes.
    explicit HighScoreScreen(const HighScoreScreenRow& row);

private:
    // Back button: clicks, forgets the marked row, then leads where the row says.
    void goBack(eng::Ref* sender);
    // Shows the rank and score labels of row INDEX (0 to 4) in the new score's colour,
    // with a word beside them.
    void markRow(int index, eng::Label* rank, eng::Label* score);

    HighScoreScreenRow row;
};
