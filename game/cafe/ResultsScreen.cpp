#include "cafe/ResultsScreen.h"

#include "cafe/GameEngine.h"
#include "cafe/Ingredients.h"
#include "cafe/RunState.h"
#include "cafe/Shop.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "sound/SoundManager.h"
#include "ui/Layout.h"

namespace {

// Seconds the screen stays before the next level opens.
constexpr float kNextLevelDelay = 5.0f;

// The banner by level type 1 to 8, over that type's shop.
const char* const kBanners[cafe::kLevelTypes] = {"bh_levelup_stripe.png", "bh_levelup_green.png",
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

    bool known = run.newLevel >= 1 && run.newLevel <= cafe::kLevelTypes;
    const char* shop = shopPicture(run.newLevel);
    const char* bannerPicture = known ? kBanners[run.newLevel - 1] : kUnknownBanner;

    eng::Sprite* background = eng::Sprite::create(shop);
    fitWidth(background, 1.11f);
    background->setPosition(visiblePoint(0.5f, 0.73f));
    revealMargins(background);
    addChild(background, 1);

    eng::Sprite* banner = eng::Sprite::create(bannerPicture);
    fitWidth(banner, 0.6f);
    banner->setPosition(visiblePoint(0.5f, 0.5f));
    addChild(banner, 50);

    addChild(counterSprite(), 2);

    // The shelves of the level just won; a hard run has every station from the start.
    for (const Shelf& shelf : shelvesFor(run.currentLevel, run.isHard))
        fitWidth(addPiece(shelf.picture, shelf.pos, kEquipmentZ), kShelfWidth);

    // The stations of the level just won. A bottle's scale sits on its menu, which pivots
    // about its own origin so the bottle stays centred on its spot; the pitchers and the
    // cup stack share one spot, later ones drawn over earlier ones.
    float machineScale = 1;
    for (const IngredientRow* row : resultsStations()) {
        if (!opensBy(*row, run.currentLevel, run.isHard)) continue;
        const ResultsSpot& at = row->onResults;
        if (at.bottle) {
            eng::Node* menu = addPiece(row->station, {at.x, at.y}, at.z)->parent();
            menu->setAnchor({0, 0});
            menu->setScale(at.size);
        } else if (at.size > 0) {
            float s = fitWidth(addPiece(row->station, visiblePoint(at.x, at.y), at.z), at.size);
            if (row->id == Ingredient::OneShot) machineScale = s;
        } else {
            addPiece(row->station, visiblePoint(at.x, at.y), at.z)->setScale(machineScale);
        }
    }
    fitWidth(addPiece("rt_trash.png", visiblePoint(0.12f, 0.12f), kEquipmentZ), 0.25f);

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
