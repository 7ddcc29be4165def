/*
 * Lays see-through menu items over links drawn into a picture. init hands over to initUI once the
 * scene base is ready, and each item's lambda forwards its tap to a handler, which opens the
 * browser or navigates away.
 */
#include "screens/Tos.h"

#include <utility>

#include "app/Navigation.h"
#include "engine/Menu.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "screens/TermsLinks.h"
#include "ui/Layout.h"

namespace {

// A touch area is an 80 x 80 see-through square stretched over the link drawn in the picture.
constexpr float kAreaSide = 80.0f;
// 80 x 1.3 makes the area 104 wide, and 80 x 2.9 makes it 232 high.
constexpr float kAreaScaleX = 1.3f;
constexpr float kAreaScaleY = 2.9f;

eng::MenuItemSprite* touchArea(float fx, float fy, eng::MenuCallback callback) {
    eng::MenuItemSprite* area = eng::MenuItemSprite::create(
        eng::ColorLayer::create({0, 0, 0, 0}, kAreaSide, kAreaSide),
        eng::ColorLayer::create({0, 0, 0, 0}, kAreaSide, kAreaSide), std::move(callback));
    // Anchored at its lower left corner, the area grows right and up from the point given.
    area->setAnchor({0, 0});
    area->setScaleX(kAreaScaleX);
    area->setScaleY(kAreaScaleY);
    area->setPosition(visiblePoint(fx, fy));
    return area;
}

}  // namespace

Tos* Tos::createScene() { return eng::create<Tos>(); }

bool Tos::init() {
    if (!eng::Scene::init()) return false;
    initUI();
    return true;
}

void Tos::initUI() {
    eng::Sprite* terms = eng::Sprite::create("tos_c.png");
    coverScreen(terms);
    revealMargins(terms);
    addChild(terms);

    // The areas overlap; the first in the menu wins, so privacy beats accept beats terms.
    eng::Menu* areas = eng::Menu::create({
        touchArea(0.74f, 0.54f, [this](eng::Ref* s) { openUrl_pp(s); }),
        touchArea(0.85f, 0.33f, [this](eng::Ref* s) { tos(s); }),
        touchArea(0.74f, 0.13f, [this](eng::Ref* s) { openUrl_tos(s); }),
    });
    // The areas' positions come from visiblePoint, so the menu stands at the origin to add no
    // offset of its own.
    areas->setPosition(0, 0);
    addChild(areas, 2);
}

void Tos::openUrl_tos(eng::Ref*) { eng::browser().open(termsOfServiceUrl()); }

void Tos::openUrl_pp(eng::Ref*) { eng::browser().open(privacyPolicyUrl()); }

void Tos::tos(eng::Ref*) { nav::toMainMenu(); }
