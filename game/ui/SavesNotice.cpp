#include "ui/SavesNotice.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "ui/ChalkboardFrame.h"
#include "ui/Layout.h"

namespace {

// What the player reads, in the board's order.
constexpr const char* kOtherCopy =
    "Brewhaven is already open in another tab or window. Play on there: nothing you do here "
    "will be saved.";
constexpr const char* kNotKept =
    "Your progress can't be saved here (a private window, or a full or locked disk?). It will "
    "be gone when you close the game.";
constexpr const char* kSetAside =
    "Your saved game was damaged, so it has been put aside and a new game begins.";

// The picture's board fills the middle 270 of its 320 units (a 16:9 screen's height);
// the wall it hangs on runs above and below, which the notice leaves out.
constexpr float kBoardShare = 270.0f / 320.0f;
// The board hangs left of the menu's buttons, clear of them on every screen shape.
constexpr float kBoardWidth = 0.3f;  // of the visible width
constexpr float kBoardX = 0.185f, kBoardY = 0.6f;
constexpr int kBoardZ = 2;
// The writing: chalk white, inside the board's frame; a board grows taller for more.
constexpr float kTextSize = 10.0f;
constexpr float kTextWidth = 0.76f;   // of the board's width
constexpr float kTextHeight = 0.64f;  // of the board's height, at most
constexpr eng::Color3 kChalk{255, 255, 255};
// How often the board looks at the store again (seconds).
constexpr float kCheckSeconds = 0.5f;

// Stretches BOARD upwards and downwards until WRITING fits inside its frame.
void fitBoardTo(eng::Sprite* board, const eng::Label* writing) {
    float high = writing->contentSize().height / kTextHeight;
    float own = board->contentSize().height;
    if (own <= 0) return;
    board->setScaleY(std::max(board->scaleX(), high / own));
}

}  // namespace

std::string savesNotice(const eng::SettingsStore& store) {
    std::string text;
    auto add = [&text](const char* notice) {
        if (!text.empty()) text += "\n\n";
        text += notice;
    };
    // A second copy keeps nothing either; it is told why.
    if (store.keptElsewhere())
        add(kOtherCopy);
    else if (!store.keepsWrites())
        add(kNotKept);
    if (store.setAsideDamaged()) add(kSetAside);
    return text;
}

void showSavesNotice(eng::Scene* scene) {
    std::string text = savesNotice(eng::settings());
    if (text.empty()) return;
    eng::Sprite* board = eng::Sprite::create("rt_chalkboard_blank.png");
    eng::Rect core = board->crop();
    float wall = core.size.height * (1 - kBoardShare) / 2;
    board->setCrop(
        eng::Rect(core.minX(), core.minY() + wall, core.size.width, core.size.height - 2 * wall));
    fitWidth(board, kBoardWidth);
    board->setPosition(visiblePoint(kBoardX, kBoardY));
    scene->addChild(board, kBoardZ);

    float width = kTextWidth * board->boundingBox().size.width;
    eng::Label* writing =
        eng::Label::create(text, kChalkboardFont, kTextSize, width, eng::HAlign::Center);
    writing->setColor(kChalk);
    writing->setPosition(board->position());
    scene->addChild(writing, kBoardZ + 1);
    fitBoardTo(board, writing);

    // The scene owns the board, its writing and the timer, which go with it.
    scene->schedule(
        "checkSavesNotice",
        [board, writing](float) {
            std::string now = savesNotice(eng::settings());
            if (!now.empty() && now != writing->string()) {
                writing->setString(now);
                fitBoardTo(board, writing);
            }
            board->setVisible(!now.empty());
            writing->setVisible(!now.empty());
        },
        kCheckSeconds);
}
