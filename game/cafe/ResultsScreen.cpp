#include "cafe/ResultsScreen.h"

#include "cafe/GameEngine.h"
#include "cafe/RunState.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "sound/SoundManager.h"
#include "ui/Layout.h"

namespace {

// Seconds the screen stays before the next level opens.
constexpr float kNextLevelDelay = 5.0f;

struct LevelLook {
    const char* background;
    const char* banner;
};

// Shop picture and banner by level type 1 to 8.
constexpr LevelLook kLooks[8] = {
    {"bh_bg_shop1.png", "bh_levelup_stripe.png"}, {"bg_beach_iphone.png", "bh_levelup_green.png"},
    {"bh_bg_shop2.png", "bh_levelup_stripe.png"}, {"bg_jgarden_iphone.png", "bh_levelup_green.png"},
    {"bh_bg_shop3.png", "bh_levelup_stripe.png"}, {"bg_sing_iphone.png", "bh_levelup_green.png"},
    {"bh_bg_shop4.png", "bh_levelup_stripe.png"}, {"bh_bg_shop5.png", "bh_levelup_green.png"},
};
// The type counter never leaves 1..8; should it, the last shop still shows, with a plain banner.
constexpr LevelLook kUnknownLook{"bh_bg_shop5.png", "bh_levelup_stripe.png"};
// Last level type of the cycle; the next level starts it again at type 1.
constexpr int kLastLevelType = 8;

// Equipment z: above the counter.
constexpr int kEquipmentZ = 3;

}  // namespace

ResultsScreen* ResultsScreen::createScene() { return eng::create<ResultsScreen>(); }

bool ResultsScreen::init() {
    if (!eng::Scene::init()) return false;
    SoundManager::sharedSoundManager()->playSfxLevel_Up();
    cafe::RunState& run = cafe::run();

    bool known = run.newLevel >= 1 && run.newLevel <= kLastLevelType;
    const LevelLook& look = known ? kLooks[run.newLevel - 1] : kUnknownLook;
    if (run.newLevel == kLastLevelType) run.newLevel = 0;

    eng::Sprite* background = eng::Sprite::create(look.background);
    fitWidth(background, 1.11f);
    background->setPosition(visiblePoint(0.5f, 0.73f));
    addChild(background, 1);

    eng::Sprite* banner = eng::Sprite::create(look.banner);
    fitWidth(banner, 0.6f);
    banner->setPosition(visiblePoint(0.5f, 0.5f));
    addChild(banner, 50);

    eng::Sprite* counter = eng::Sprite::create("rt_counter.png");
    eng::Size own = counter->contentSize();
    if (own.width > 0) counter->setScaleX(1.11f * visW() / own.width);
    if (own.height > 0) counter->setScaleY(0.57f * visH() / own.height);
    counter->setPosition(visiblePoint(0.5f, 0.28f));
    addChild(counter, 2);

    // Shelves: more of them as the run goes on; a hard run has every station from the start.
    auto shelf = [this](const char* picture, eng::Vec2 pos) {
        fitWidth(addPiece(picture, pos, kEquipmentZ), 0.22f);
    };
    if (run.isHard || run.currentLevel >= 11) {
        shelf("bh_shelf_top.png", {44.9f, 177});
        shelf("bh_shelf_mid.png", {44.11f, 134});
        shelf("bh_shelf_bot.png", {44.11f, 94});
    } else if (run.currentLevel >= 5) {
        shelf("bh_shelf_top.png", {44.18f, 173});
        shelf("bh_shelf_lemon.png", {44.13f, 108});
    } else if (run.currentLevel >= 2) {
        shelf("bh_shelf_cupcake.png", {44.11f, 140});
    }

    // Bottles: the 0.75 scale sits on the menu, which pivots about its own origin
    // so the bottle stays centred on its spot.
    auto bottle = [this, &run](const char* picture, eng::Vec2 pos, int z, float scale,
                               int fromLevel) {
        if (!run.isHard && run.currentLevel < fromLevel) return;
        eng::Node* menu = addPiece(picture, pos, z)->parent();
        menu->setAnchor({0, 0});
        menu->setScale(scale);
    };
    bottle("whip_bottle.png", {460, 83}, 4, 1.0f, 3);
    bottle("bottle_chocolate.png", {90, 138}, kEquipmentZ, 0.75f, 4);
    bottle("bottle_berry.png", {145, 138}, kEquipmentZ, 0.75f, 8);
    bottle("bottle_caramel.png", {200, 138}, kEquipmentZ, 0.75f, 10);

    auto piece = [this](const char* picture, float fx, float fy) {
        return addPiece(picture, visiblePoint(fx, fy), kEquipmentZ);
    };
    float machineScale = fitWidth(piece("machine_left.png", 0.71f, 0.381f), 0.1f);
    piece("machine_right.png", 0.81f, 0.379f)->setScale(machineScale);
    fitWidth(piece("milkcan.png", 0.7f, 0.19f), 0.09f);
    // The pitchers and the cup stack share one spot; later ones are drawn over earlier ones.
    if (run.isHard || run.currentLevel >= 9)
        fitWidth(piece("pitcher_green.png", 0.9f, 0.35f), 0.08f);
    if (run.isHard || run.currentLevel >= 7) fitWidth(piece("pitcher_red.png", 0.9f, 0.35f), 0.08f);
    fitWidth(piece("cups_stack.png", 0.9f, 0.35f), 0.08f);
    fitWidth(piece("rt_trash.png", 0.12f, 0.12f), 0.25f);

    scheduleOnce(
        "goToNextLevel", [this](float dt) { goToNextLevel(dt); }, kNextLevelDelay);
    return true;
}

void ResultsScreen::onExit() {
    removeAllChildren(true);
    eng::Scene::onExit();
}

void ResultsScreen::goToNextLevel(float) { GameEngine::sharedEngine()->nextLevel(); }

void ResultsScreen::ph(eng::Ref*) {}

eng::Node* ResultsScreen::addPiece(const char* picture, eng::Vec2 pos, int z) {
    eng::MenuItemImage* item =
        eng::MenuItemImage::create(picture, picture, [this](eng::Ref* s) { ph(s); });
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(pos);
    addChild(menu, z);
    return item;
}
