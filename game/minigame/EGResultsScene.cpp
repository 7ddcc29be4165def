#include "minigame/EGResultsScene.h"

#include "app/Navigation.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "minigame/EGBelts.h"
#include "minigame/EGRunState.h"
#include "sound/SoundManager.h"
#include "ui/Layout.h"

namespace {

// Seconds the banner shows before the run moves up a level.
constexpr float kLevelUpDelay = 2.0f;
// Seconds from the level up to the next level.
constexpr float kNextLevelDelay = 5.0f;

constexpr float kBackgroundWidth = 1.11f;
constexpr float kBackgroundHeightAt = 0.73f;
constexpr float kBannerWidth = 0.6f;
constexpr int kBannerZ = 50;

}  // namespace

EGResultsScene* EGResultsScene::createScene() { return eng::create<EGResultsScene>(); }

bool EGResultsScene::init() {
    if (!eng::Scene::init()) return false;
    SoundManager::sharedSoundManager()->play(Sfx::LevelUp);

    eng::Sprite* background = eng::Sprite::create("cakecatch_bg.png");
    fitWidth(background, kBackgroundWidth);
    background->setPosition(visiblePoint(0.5f, kBackgroundHeightAt));
    revealMargins(background);
    addChild(background, 1);

    // The banners take turns from level to level.
    int32_t won = minigame::run().eggLevel;
    bool striped = won % 2 == 0 && won != 0;
    eng::Sprite* banner =
        eng::Sprite::create(striped ? "bh_levelup_stripe.png" : "bh_levelup_green.png");
    fitWidth(banner, kBannerWidth);
    banner->setPosition(visibleCentre());
    addChild(banner, kBannerZ);

    // The win is kept before the player sees it, so a game closed on this screen
    // still knows the run reached the next level.
    minigame::RunState& run = minigame::run();
    run.levelUp();
    // Every run the game starts is at level 2 or more here; a run still at level 0 when
    // its level was won (never started) is not saved.
    if (run.eggLevel >= 2) {
        run.save(eng::settings());
        eng::settings().flush();
    }
    scheduleOnce(
        "nextEggLevel", [this](float dt) { nextEggLevel(dt); }, kLevelUpDelay + kNextLevelDelay);
    return true;
}

void EGResultsScene::nextEggLevel(float) { nav::toEGLevel(); }
