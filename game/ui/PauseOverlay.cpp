#include "ui/PauseOverlay.h"

#include <utility>

#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "ui/Layout.h"
#include "ui/SoundButton.h"

namespace {

// Found again by this tag among the scene's children; the scene keeps no member for it.
constexpr int kOverlayTag = 23;
constexpr int kOverlayZ = 70;
// Counts among the overlay's children, so it is weighed against buttonsZ and not against
// kOverlayZ.
constexpr int kBoardZ = 72;
// Black at 100 of 255: the level stays visible underneath.
constexpr int kOverlayOpacity = 100;

}  // namespace

void openPauseOverlay(eng::Scene* scene, const std::vector<eng::MenuItem*>& buttons,
                      const PauseOverlayLook& look) {
    eng::Stage::instance().pause();

    // The shade covers the whole screen; what stands on it is placed as counted from
    // the corner of the rectangle the screens lay out in.
    eng::Rect screen = screenRect();
    eng::ColorLayer* overlay =
        eng::ColorLayer::create({0, 0, 0, 255}, screen.size.width, screen.size.height);
    overlay->setPosition(screen.origin);
    overlay->setOpacity(kOverlayOpacity);
    scene->addChild(overlay, kOverlayZ, kOverlayTag);
    eng::Vec2 corner{orgX() - screen.origin.x, orgY() - screen.origin.y};

    if (look.board) {
        eng::Sprite* board = eng::Sprite::create(look.board);
        fitWidth(board, look.boardWidth);
        board->setPosition(visibleCentre() + corner);
        overlay->addChild(board, kBoardZ);
    }

    if (look.buttonWidth > 0 && !buttons.empty()) {
        float width = buttons.front()->contentSize().width;
        float scale = width > 0 ? look.buttonWidth * visW() / width : 1.0f;
        for (eng::MenuItem* button : buttons) button->setScale(scale);
    }
    eng::Menu* menu = eng::Menu::create(buttons);
    menu->alignItemsVertically(look.buttonSpacing);
    menu->setPosition(look.buttonsAt + corner);
    overlay->addChild(menu, look.buttonsZ);
    addSoundButton(overlay, look.soundAt, look.buttonsZ);
}

void closePauseOverlay(eng::Scene* scene) {
    eng::Stage& stage = eng::Stage::instance();
    if (!stage.isPaused()) return;
    scene->removeChildByTag(kOverlayTag, true);
    stage.resume();
}

void pauseOnBackKey(eng::Scene* scene, std::function<void()> pause, std::function<void()> resume) {
    scene->setBackHandler([pause = std::move(pause), resume = std::move(resume)] {
        if (eng::Stage::instance().isPaused())
            resume();
        else
            pause();
    });
}
