#include "ui/ChalkboardFrame.h"

#include <utility>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "ui/Layout.h"

namespace {

// The back button's height as a fraction of the visible height.
constexpr float kBackButtonHeight = 0.11f;
// Message boxes are wider than the board so long lines wrap late.
constexpr float kMessageBoxWidth = 1.6f;

}  // namespace

eng::MenuItemImage* chalkboardBackButton(eng::MenuCallback callback) {
    eng::MenuItemImage* back =
        eng::MenuItemImage::create("btn_back_up.png", "btn_back_down.png", std::move(callback));
    fitHeight(back, kBackButtonHeight);
    back->setBackKey(true);  // the desktop's Escape presses it
    return back;
}

eng::Label* chalkboardMessage(const std::string& text, float size, const eng::Sprite* board) {
    float boxWidth = kMessageBoxWidth * board->boundingBox().size.width;
    return eng::Label::create(text, kChalkboardFont, size, boxWidth, eng::HAlign::Center);
}
