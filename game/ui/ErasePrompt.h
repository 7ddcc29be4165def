#pragma once
// The question both games ask on the chalkboard before a new run overwrites a
// saved one. The screen is the same for both; each game's screen derives from it
// and answers in its own way.
#include <functional>

#include "ui/ChalkboardScreen.h"

// What a game does with each answer; each runs after the button's click.
struct ErasePromptAnswers {
    std::function<void()> startAnew;  // "Yes"
    std::function<void()> keepSaved;  // "No continue saved game"
    std::function<void()> back;       // the back button, which the back key presses
};

class ErasePrompt : public ChalkboardScreen {
protected:
    // A prompt that answers with ANSWERS.
    explicit ErasePrompt(ErasePromptAnswers answers);

private:
    // The question, then "Yes" above "No continue saved game".
    void fillBoard(eng::Sprite* board) override;

    ErasePromptAnswers answers;
};
