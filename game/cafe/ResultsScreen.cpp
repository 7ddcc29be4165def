#include "cafe/ResultsScreen.h"

#include "cafe/GameEngine.h"
#include "cafe/RunState.h"
#include "cafe/Shop.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "sound/SoundManager.h"
#include "ui/Layout.h"

namespace {

// Seconds the screen stays before the next level opens.
constexpr float kNextLevelDelay = 5.0f;

// Last level type of the cycle; the next level starts it again at type 1.
constexpr int kLastLevelType = 8;
// The banner by level type 1 to 8, over that type's shop.
const char* const kBanners[kLastLevelType] = {"bh_levelup_stripe.png", "bh_levelup_green.png",
                                              "bh_levelup_stripe.png", "bh_levelup_green.png",
                                              "bh_levelup_stripe.png", "bh_levelup_green.png",
                                              "bh_levelup_stripe.png", "bh_levelup_green.png"};
// The type counter never leaves 1..8; should it, the last shop still shows, with a plain banner.
const char* const kUnknownBanner = "bh_levelup_stripe.png";

// Equipment z: above the counter.
constexpr int kEquipmentZ = 3;

}  // namespace

ResultsScreen* ResultsScreen::createScene() { return eng::create<ResultsScreen>(); }

bool ResultsScreen::init() {
    if (!eng::Scene::init()) return false;
    setLeave(Leave::Children);
    SoundManager::sharedSoundManager()->play(Sfx::LevelUp);
    cafe::RunState& run = cafe::run();

    bool known = run.newLevel >= 1 && run.newLevel <= kLastLevelType;
    const char* shop = shopPicture(run.newLevel);
    const char* bannerPicture = known ? kBanners[run.newLevel - 1] : kUnknownBanner;
    if (run.newLevel == kLastLevelType) run.newLevel = 0;

    eng::Sprite* background = eng::Sprite::create(shop);
    fitWidth(background, 1.11f);
    background->setPosition(visiblePoint(0.5f, 0.73f));
    addChild(background, 1);

    eng::Sprite* banner = eng::Sprite::create(bannerPicture);
    fitWidth(banner, 0.6f);
    banner->setPosition(visiblePoint(0.5f, 0.5f));
    addChild(banner, 50);

    addChild(counterSprite(), 2);

    // The shelves of the level just won; a hard run has every station from the start.
    for (const Shelf& shelf : shelvesFor(run.currentLevel, run.isHard))
        fitWidth(addPiece(shelf.picture, shelf.pos, kEquipmentZ), kShelfWidth);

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
