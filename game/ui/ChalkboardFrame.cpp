#include "ui/ChalkboardFrame.h"

#include <utility>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "ui/Layout.h"

namespace {

// The back button's height as a fraction of the visible height.
constexpr float kBackButtonHeight = 0.11f;
// Message boxes are wider than the board so long lines wrap late.
constexpr float kMessageBoxWidth = 1.6f;

}  // namespace

eng::Sprite* chalkboardShowTitle(eng::Scene* scene) {
    eng::Sprite* title = eng::Sprite::create("brewhaven_title.png");
    stretchToVisible(title);
    scene->addChild(title, 0);
    return title;
}

void chalkboardSchedule(eng::Scene* scene, std::function<void(float)> chalkboardBlank) {
    scene->scheduleOnce("chalkboard_blank", std::move(chalkboardBlank), kChalkboardDelay);
}

eng::Sprite* chalkboardAddBoard(eng::Scene* scene, int z) {
    eng::Sprite* board = eng::Sprite::create("rt_chalkboard_blank.png");
    stretchToVisible(board);
    scene->addChild(board, z);
    return board;
}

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
