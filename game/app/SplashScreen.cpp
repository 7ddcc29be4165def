/*
 * Shows a picture over a white layer, then picks the next screen from a stored setting. The layer
 * is added on init and the picture on entering, so the picture lies on top and its fade leaves
 * plain white.
 */
#include "app/SplashScreen.h"

#include "app/Navigation.h"
#include "engine/Actions.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "ui/Layout.h"

namespace {

constexpr float kFadeSeconds = 4.75f;
// White screen left after the picture has gone.
constexpr float kHoldSeconds = 0.7f;
// First-run key: 1 once the terms screen has been shown on this install.
constexpr const char* kInstalledKey = "app_installed";

}  // namespace

SplashScreen* SplashScreen::createScene() { return eng::create<SplashScreen>(); }

bool SplashScreen::init() {
    if (!eng::Scene::init()) return false;
    eng::Rect screen = screenRect();
    eng::ColorLayer* white =
        eng::ColorLayer::create({255, 255, 255, 255}, screen.size.width, screen.size.height);
    white->setPosition(screen.origin);
    addChild(white);
    return true;
}

void SplashScreen::onEnter() {
    eng::Scene::onEnter();
    animateQuorrinLogo();
}

void SplashScreen::animateQuorrinLogo() {
    eng::Sprite* logo = eng::Sprite::create("SplashScreenImage.png");
    logo->setPosition(visibleCentre());
    // The steps run one after another, so the gate comes 4.75 + 0.7 = 5.45 s after the fade
    // starts.
    logo->runAction(
        eng::Sequence::create({eng::fadeOut(kFadeSeconds), eng::Delay::create(kHoldSeconds),
                               eng::CallFunc::create([this] { showMainMenu(); })}));
    addChild(logo);
}

void SplashScreen::showMainMenu() {
    eng::SettingsStore& store = eng::settings();
    if (store.getInt(kInstalledKey) == 1) {
        nav::toMainMenu();
        return;
    }
    // Stored before the terms screen opens, so the mark does not wait for the player to finish
    // there.
    store.setInt(kInstalledKey, 1);
    nav::toTerms();
}
