#include "ui/ErasePrompt.h"

#include <string>
#include <utility>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "ui/ChalkboardFrame.h"

namespace {

constexpr float kQuestionSize = 14.0f;
constexpr float kAnswerSize = 21.0f;
constexpr float kAnswerPadding = 13.0f;

}  // namespace

void erasePromptAddContent(eng::Scene* scene, const eng::Sprite* board, eng::MenuCallback yes,
                           eng::MenuCallback keep, eng::MenuCallback back) {
    eng::Label* question = chalkboardMessage(
        "Starting a new game will delete your save. Do you wish to start a new game?",
        kQuestionSize, board);
    question->setPosition(240, 242);
    scene->addChild(question, 10);

    const std::string& font = eng::Label::defaultFont();
    eng::MenuItemText* yesItem =
        eng::MenuItemText::create("Yes", font, kAnswerSize, std::move(yes));
    eng::MenuItemText* keepItem =
        eng::MenuItemText::create("No continue saved game", font, kAnswerSize, std::move(keep));
    eng::Menu* answers = eng::Menu::create({yesItem, keepItem});
    answers->alignItemsVertically(kAnswerPadding);
    answers->setPosition(240, 164);
    scene->addChild(answers, 2);

    eng::Menu* backMenu = eng::Menu::create({chalkboardBackButton(std::move(back))});
    backMenu->setPosition(240, 80);
    scene->addChild(backMenu, 2);
}
