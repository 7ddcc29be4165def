/*
 * Turns three answers into buttons on the chalkboard. The base screen gets the back answer through
 * its look and calls fillBoard once the board is up; fillBoard adds the question and wraps the
 * other two answers with the click sound.
 */
#include "ui/ErasePrompt.h"

#include <string>
#include <utility>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "sound/SoundManager.h"
#include "ui/ChalkboardFrame.h"

namespace {

constexpr float kQuestionSize = 14.0f;
constexpr float kAnswerSize = 21.0f;
constexpr float kAnswerPadding = 13.0f;

// A button's callback: the click, then THEN.
eng::MenuCallback answer(std::function<void()> then) {
    return [then = std::move(then)](eng::Ref*) {
        click();
        then();
    };
}

}  // namespace

// The base is initialised before the member, so answers.back is copied out before the parameter is
// moved from. It goes in unwrapped because backButton() plays the click itself.
ErasePrompt::ErasePrompt(ErasePromptAnswers answers)
    : ChalkboardScreen({.back = answers.back}), answers(std::move(answers)) {}

void ErasePrompt::fillBoard(eng::Sprite* board) {
    eng::Label* question = chalkboardMessage(
        "Starting a new game will delete your save. Do you wish to start a new game?",
        kQuestionSize, board);
    question->setPosition(240, 242);
    addChild(question, 10);

    const std::string& font = eng::Label::defaultFont();
    eng::MenuItemText* yesItem =
        eng::MenuItemText::create("Yes", font, kAnswerSize, answer(answers.startAnew));
    eng::MenuItemText* keepItem = eng::MenuItemText::create("No continue saved game", font,
                                                            kAnswerSize, answer(answers.keepSaved));
    eng::Menu* choices = eng::Menu::create({yesItem, keepItem});
    choices->alignItemsVertically(kAnswerPadding);
    choices->setPosition(240, 164);
    addChild(choices, 2);
}
