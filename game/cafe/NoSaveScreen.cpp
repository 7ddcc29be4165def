/*
 * Supplies only what differs from the shared chalkboard screen: the music and back-button options
 * passed to its constructor, and one message put on the board.
 */
#include "cafe/NoSaveScreen.h"

#include "app/Navigation.h"
#include "engine/Label.h"
#include "ui/ChalkboardFrame.h"

namespace {

constexpr float kMessageSize = 22.0f;

}  // namespace

NoSaveScreen* NoSaveScreen::createScene() { return eng::create<NoSaveScreen>(); }

NoSaveScreen::NoSaveScreen() : ChalkboardScreen({.menuMusic = true, .back = nav::toMainMenu}) {}

void NoSaveScreen::fillBoard(eng::Sprite* board) {
    eng::Label* message = chalkboardMessage("There is no game saved.", kMessageSize, board);
    message->setPosition(240, 200);
    addChild(message, 10);
}
