#pragma once
// The question both games ask on the chalkboard before a new run overwrites a
// saved one. The screen is the same for both; each game's screen derives from it
// and answers in its own way.
#include <functional>

#include "engine/Scene.h"

// What a game does with each answer; each runs after the button's click.
struct ErasePromptAnswers {
    std::function<void()> startAnew;  // "Yes"
    std::function<void()> keepSaved;  // "No continue saved game"
    std::function<void()> back;       // the back button, which the back key presses
};

class ErasePrompt : public eng::Scene {
public:
    // Shows the title picture and schedules the chalkboard. False only if the scene base fails.
    bool init() override;

protected:
    // A prompt that answers with ANSWERS.
    explicit ErasePrompt(ErasePromptAnswers answers);

private:
    // Adds the title picture stretched over the visible rectangle.
    void showbg();
    // Runs once, 0.3 s in: adds the chalkboard, the question, "Yes" above "No continue
    // saved game", and the back button.
    void chalkboard_blank(float dt);

    ErasePromptAnswers answers;
};
