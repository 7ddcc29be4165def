/*
 * Puts two text links on the chalkboard; each plays the click and then moves to its own screen.
 */
#include "screens/About.h"

#include "app/Navigation.h"
#include "engine/Menu.h"
#include "sound/SoundManager.h"

namespace {

constexpr float kLinkSpacing = 25.0f;

}  // namespace

About* About::createScene() { return eng::create<About>(); }

// The music and the way back are handed to the base class as options, so only the links are built
// here.
About::About() : ChalkboardScreen({.menuMusic = true, .back = nav::toMainMenu}) {}

void About::fillBoard(eng::Sprite* /*board*/) {
    eng::Menu* links = eng::Menu::create({
        eng::MenuItemText::create("HighScore", [this](eng::Ref* s) { goToHighScore(s); }),
        eng::MenuItemText::create("HowToPlay", [this](eng::Ref* s) { goToHowToPlay(s); }),
    });
    links->alignItemsVertically(kLinkSpacing);
    links->setPosition(240, 200);
    addChild(links, 2);
}

void About::goToHighScore(eng::Ref*) {
    click();
    nav::toCafeHighScores();
}

void About::goToHowToPlay(eng::Ref*) {
    click();
    nav::toHowToPlay();
}
