#include "minigame/EGGameplayScene.h"

#include <string>

#include "ads/AdPlacements.h"
#include "app/Navigation.h"
#include "engine/Actions.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "minigame/EGBelts.h"
#include "minigame/EGLevelCounters.h"
#include "minigame/EGRunState.h"
#include "sound/SoundManager.h"
#include "ui/Layout.h"
#include "ui/PauseOverlay.h"

namespace {

using minigame::run;

constexpr const char* kSheet = "coffeegirl.plist";
constexpr const char* kFont = "MarkerFelt.ttf";
constexpr float kCaptionSize = 16;

// Digit cells in design units, by tier: the large sheet's are small, as its pixels are.
constexpr int kLargeCellW = 5, kLargeCellH = 7;
constexpr int kCellW = 10, kCellH = 11;

constexpr float kSpawnClockTick = 0.1f;

constexpr float kLivesTick = 0.1f;
// The splat shows this long before play goes on (or the run ends).
constexpr float kSplatSeconds = 2.0f;

constexpr float kFrameSeconds = 0.1f;  // belt and catch animations
// The board on the visible centre, the picture buttons stacked on (240, 143) of the
// overlay, both counted from the overlay's corner; the sound button beside the stack,
// halfway between it and the board's right edge.
PauseOverlayLook pauseLook() {
    return {.board = "pause_bg.png",
            .boardWidth = 0.41f,
            .buttonWidth = 0.16f,
            .buttonsAt = {240, 143},
            .buttonSpacing = 14,
            .buttonsZ = 73,
            .soundAt = {240 + 0.14f * visW(), 143}};
}
constexpr int kZoneZ = 7;
constexpr int kCupcakeZ = 8;

// How high a cupcake's box reaches below its centre, in picture heights.
constexpr double kCupcakeBoxDepth = 2.14;

const char* const kBeltFrames[] = {"belt_1.png", "belt_3.png", "belt_4.png", "belt_2.png"};
const char* const kCatchFrames[] = {"catch_1.png", "catch_2.png", "catch_3.png", "catch_4.png",
                                    "catch_5.png", "catch_6.png", "catch_7.png"};

const eng::Vec2 kLifeIconsAt[3] = {{451, 54}, {431, 54}, {410, 54}};
// Splats are added in this belt order.
constexpr int kSplatOrder[4] = {1, 3, 2, 4};

SoundManager* sound() { return SoundManager::sharedSoundManager(); }

bool isPaused() { return eng::Stage::instance().isPaused(); }

// R reduced into 0 .. N - 1, also for a generator that hands out negatives.
int reduce(int r, int n) {
    int m = r % n;
    return m < 0 ? m + n : m;
}

// A rectangle of the catch test; edges that only touch count as overlapping.
struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box& o) const {
        return !(x1 < o.x0 || o.x1 < x0 || y1 < o.y0 || o.y1 < y0);
    }
};

// Positions are picture centres and sizes the pictures' own, before scaling,
// rotation or mirroring: the basket's area is one picture below and left of the
// arm's centre on every belt.
Box catchArea(const eng::Node* arm) {
    eng::Vec2 p = arm->position();
    eng::Size s = arm->contentSize();
    return {double(p.x) - s.width, double(p.y) - s.height, p.x, p.y};
}

Box cupcakeBox(const eng::Node* cupcake) {
    eng::Vec2 p = cupcake->position();
    eng::Size s = cupcake->contentSize();
    return {double(p.x) - s.width, double(p.y) - kCupcakeBoxDepth * s.height, p.x, p.y};
}

std::string splatKey(int belt) { return "hideSplat" + std::to_string(belt); }

}  // namespace

EGGameplayScene* EGGameplayScene::createScene() { return eng::create<EGGameplayScene>(); }

eng::Size EGGameplayScene::digitCells(float contentScale) {
    bool large = std::string(eng::tierForScale(contentScale)) == "large";
    return large ? eng::Size{kLargeCellW, kLargeCellH} : eng::Size{kCellW, kCellH};
}

bool EGGameplayScene::init() {
    if (!eng::Scene::init()) return false;
    setLeave(Leave::ChildrenAndTextures);
    sound()->play(Music::Minigame);
    showbg();
    loadSheet();
    level.newLevel(run());

    for (size_t i = 0; i < belts.size(); ++i) belts[i].layout = &minigame::belts()[i];
    addTouchZones();
    addStatusDisplay();
    schedule(
        "checkLives", [this](float dt) { checkLives(dt); }, kLivesTick);

    addBelts();
    playBeltAnims();
    addGirl();
    startTimers();
    gameplayBannerPlacement();
    return true;
}

void EGGameplayScene::showbg() {
    for (auto [picture, z] : {std::pair{"rt_chalkboard_blank.png", 1}, {"cakecatch_bg.png", 2}}) {
        eng::Sprite* bg = eng::Sprite::create(picture);
        fitWidth(bg, 1.1f);
        bg->setPosition(visibleCentre());
        revealMargins(bg);
        addChild(bg, z);
    }
}

void EGGameplayScene::loadSheet() {
    sheetLoaded = eng::Stage::instance().spriteFrames().addSheet(kSheet);
}

eng::SpriteFrame* EGGameplayScene::sheetFrame(const std::string& name) const {
    if (sheetLoaded)
        if (eng::SpriteFrame* f = eng::Stage::instance().spriteFrames().get(name)) return f;
    // A stand-in of placeholder size; the sheet's or the frame's own log line has
    // already said what is wrong, so it adds none.
    eng::Texture* t = eng::Texture::placeholder(name);
    return eng::SpriteFrame::create(
        t, eng::Rect(0, 0, float(t->pixelWidth()), float(t->pixelHeight())), name);
}

eng::Sprite* EGGameplayScene::sheetSprite(const std::string& name) const {
    eng::Sprite* s = eng::Sprite::create();
    s->setFrame(sheetFrame(name));
    return s;
}

// Each zone is a see-through menu turned about its centre, so the tappable strip
// lies along its belt; opacity does not pass to children, so every part is cleared.
void EGGameplayScene::addTouchZones() {
    for (const BeltInPlay& b : belts) {
        int number = b.layout->number;
        auto* item = eng::MenuItemImage::create("box.png", "box.png",
                                                [this, number](eng::Ref*) { moveToBelt(number); });
        stretchToFraction(item, 0.85f, 0.29f);
        item->setPosition(0, 0);
        eng::Menu* zone = eng::Menu::create({item});
        zone->setPosition(b.layout->zoneOrigin);
        zone->setRotation(b.layout->zoneRotation);
        for (eng::Node* part : {static_cast<eng::Node*>(zone), static_cast<eng::Node*>(item),
                                item->normalNode(), item->pressedNode()})
            if (part) part->setOpacity(0);
        addChild(zone, kZoneZ);
    }
    auto* pause = eng::MenuItemImage::create("button_pause_egg.png", "button_pause_egg.png",
                                             [this](eng::Ref* sender) { pauseGame(sender); });
    pause->setScale(2.9f);
    pause->setPosition(0, 0);
    eng::Menu* menu = eng::Menu::create({pause});
    menu->setPosition(433, 87);
    addChild(menu, 4);
    pauseOnBackKey(
        this, [this] { pauseGame(nullptr); }, [this] { resumeGame(nullptr); });
}

void EGGameplayScene::addStatusDisplay() {
    cupcakesCaption = eng::Label::create("CUPCAKES:", kFont, kCaptionSize);
    comboCaption = eng::Label::create("COMBO:", kFont, kCaptionSize);
    cupcakesCaption->setPosition(112, 278);
    comboCaption->setPosition(260, 278);
    for (eng::Label* caption : {cupcakesCaption, comboCaption}) {
        caption->setColor({0, 0, 0});
        addChild(caption, 4);
    }

    eng::Size cell = digitCells(eng::Stage::instance().contentScaleFactor());
    int cellW = static_cast<int>(cell.width), cellH = static_cast<int>(cell.height);
    scoreDigits = eng::AtlasLabel::create("0123456789", "numbers9.png", cellW, cellH, '0');
    comboDigits = eng::AtlasLabel::create("0123456789", "numbers9.png", cellW, cellH, '0');
    // One scale for both, from the score label showing all ten digits.
    float allDigits = scoreDigits->contentSize().width;
    float scale = allDigits > 0 ? 0.39f * visW() / allDigits : 1.0f;
    scoreDigits->setPosition(150, 270);
    comboDigits->setPosition(290, 270);
    for (eng::AtlasLabel* digits : {scoreDigits, comboDigits}) {
        digits->setScale(scale);
        digits->setAnchor({0, 0});
        addChild(digits, 3);
    }
    updateEGScore();
    updateEGCombo();
    levelCounters = EGLevelCounters::create(cellW, cellH, scale);
    addChild(levelCounters, 3);
    updateLevelCounters();

    for (size_t i = 0; i < lifeIcons.size(); ++i) {
        lifeIcons[i] = eng::Sprite::create("cake_straw.png");
        lifeIcons[i]->setScale(1.5f);
        lifeIcons[i]->setPosition(kLifeIconsAt[i]);
        lifeIcons[i]->setVisible(false);
        addChild(lifeIcons[i], 3);
    }
}

EGGameplayScene::BeltInPlay& EGGameplayScene::beltInPlay(int number) {
    return belts[number >= 1 && number <= 4 ? number - 1 : 0];
}

void EGGameplayScene::addBelts() {
    for (BeltInPlay& b : belts) {
        b.belt = sheetSprite(kBeltFrames[0]);
        fitWidth(b.belt, 0.47f);
        b.belt->setPosition(b.layout->beltAt);
        b.belt->setRotation(b.layout->beltRotation);
        b.belt->setFlipX(b.layout->beltMirrored);
        addChild(b.belt, 2);
    }
}

void EGGameplayScene::playBeltAnims() {
    std::vector<eng::SpriteFrame*> frames;
    for (const char* name : kBeltFrames) frames.push_back(sheetFrame(name));
    // Started in one go, so the four belts run in step.
    for (BeltInPlay& b : belts)
        b.belt->runAction(eng::RepeatForever::create(eng::Animate::create(frames, kFrameSeconds)));
}

void EGGameplayScene::addGirl() {
    const minigame::GirlPlace& start = beltInPlay(1).layout->place;
    girlSprite = sheetSprite(start.bodyFrame);
    girlSprite->setPosition(start.body);
    fitWidth(girlSprite, 0.27f);
    addChild(girlSprite, 4);
    armSprite = sheetSprite("girl_arm.png");
    armSprite->setPosition(start.arm);
    fitWidth(armSprite, 0.2f);
    addChild(armSprite, 4);

    float splatScale = 1;
    for (int number : kSplatOrder) {
        eng::Sprite* splat = sheetSprite(minigame::flavour(1).splatFrame);
        if (number == kSplatOrder[0])
            splatScale = fitWidth(splat, 0.13f);
        else
            splat->setScale(splatScale);
        BeltInPlay& b = beltInPlay(number);
        splat->setPosition(b.layout->splatAt);
        splat->setVisible(false);
        addChild(splat, 3);
        b.splat = splat;
    }

    catchEffect = sheetSprite(kCatchFrames[0]);
    catchEffect->setPosition(190, 125);
    fitWidth(catchEffect, 0.12f);
    catchEffect->setVisible(false);
    addChild(catchEffect, kCupcakeZ);
}

// The scene's timers fire in this order each frame, so the catch test runs
// before the win test and before the clearing after a miss.
void EGGameplayScene::startTimers() {
    scheduleGameLoops();
    scheduleUpdate();
    schedule(
        "winUpdate", [this](float dt) { winUpdate(dt); }, 0);
    scheduleEggTimer();
    schedule(
        "fallUpdate", [this](float dt) { fallUpdate(dt); }, 0);
}

// Two spawn chances on periods of their own (the second 1.35 x the first), under the
// game's two timer keys; either spawns only when the level allows it.
void EGGameplayScene::scheduleGameLoops() {
    schedule(
        "gameLoop", [this](float /*dt*/) { trySpawn(); }, run().eggSpawnSpeed);
    schedule(
        "gameLoop2", [this](float /*dt*/) { trySpawn(); }, run().secondSpawnPeriod());
}

void EGGameplayScene::scheduleEggTimer() {
    schedule(
        "eggTimer", [this](float dt) { eggTimer(dt); }, kSpawnClockTick);
}

void EGGameplayScene::onEnter() {
    loadSheet();
    eng::Scene::onEnter();
}

void EGGameplayScene::onExit() {
    cupcakesInPlay.clear();
    eng::Scene::onExit();
}

// --- the girl ------------------------------------------------------------------

// Instant, and done in full also at the belt she already stands at.
void EGGameplayScene::moveToBelt(int number) {
    if (isPaused()) return;
    sound()->play(Sfx::GirlMoves);
    level.girlBelt = number;
    const minigame::GirlPlace& place = beltInPlay(number).layout->place;
    for (eng::Sprite* s : {armSprite, girlSprite}) s->setFlipX(place.mirrored);
    armSprite->setPosition(place.arm);
    girlSprite->setPosition(place.body);
    girlSprite->setFrame(sheetFrame(place.bodyFrame));
}

// --- spawning ------------------------------------------------------------------

void EGGameplayScene::trySpawn() {
    if (level.maySpawn(run())) addEggToScene();
}

void EGGameplayScene::eggTimer(float) { level.tickSpawnClock(); }

void EGGameplayScene::addEggToScene() {
    // One draw is spent before the belt is picked; seeded sessions rely on the sequence.
    (void)eng::randomInt();
    int number = 0;
    do {
        number = reduce(eng::randomInt(), 4) + 1;
    } while (number == level.lastSpawnBelt);
    level.spawned(number);
    addEggOnBelt(number);
}

void EGGameplayScene::addEggOnBelt(int number) {
    const minigame::Belt& b = *beltInPlay(number).layout;
    int flavour = reduce(eng::randomInt(), 3) + 1;
    int tag = minigame::cupcakeTag(number, flavour);
    eng::Sprite* cupcake = eng::Sprite::create(minigame::flavour(flavour).picture);
    fitWidth(cupcake, 0.12f);
    cupcake->setPosition(b.start);
    addChild(cupcake, kCupcakeZ, tag);
    cupcakesInPlay.push_back(cupcake);
    // A caught cupcake leaves the scene with its actions, so only a miss gets to the end.
    cupcake->runAction(
        eng::Sequence::create({eng::MoveTo::create(minigame::kRideSeconds, b.end),
                               eng::RotateTo::create(minigame::kTipSeconds, b.tipAngle),
                               eng::Delay::create(minigame::kRestSeconds),
                               eng::MoveTo::create(minigame::kFallSeconds, b.floor),
                               eng::CallFuncN::create([this](eng::Node* n) { removeEgg(n); })}));
}

// --- catching ------------------------------------------------------------------

// Every cupcake is tested every frame, also the ones after a caught one.
void EGGameplayScene::update(float) {
    Box area = catchArea(armSprite);
    for (size_t i = 0; i < cupcakesInPlay.size();) {
        eng::Sprite* cupcake = cupcakesInPlay[i];
        if (cupcakeBox(cupcake).overlaps(area)) {
            eggCaught();
            takeOut(cupcake);
        } else {
            ++i;
        }
    }
}

void EGGameplayScene::eggCaught() {
    sound()->play(Sfx::CupcakeCaught);
    level.caught(run());
    updateEGScore();
    updateEGCombo();
    updateLevelCounters();
    playCatchAnim();
}

void EGGameplayScene::updateEGScore() { scoreDigits->setString(std::to_string(run().eggPoints)); }

void EGGameplayScene::updateEGCombo() { comboDigits->setString(std::to_string(run().eggCombo)); }

void EGGameplayScene::updateLevelCounters() {
    levelCounters->show(run().eggLevel, level.caughtThisLevel, run().eggGoal);
}

// A sparkle that is still playing is not stopped: the new one plays over it.
void EGGameplayScene::playCatchAnim() {
    catchEffect->setPosition(beltInPlay(level.girlBelt).layout->place.catchEffect);
    catchEffect->setVisible(true);
    std::vector<eng::SpriteFrame*> frames;
    for (const char* name : kCatchFrames) frames.push_back(sheetFrame(name));
    catchEffect->runAction(
        eng::Sequence::create({eng::Animate::create(frames, kFrameSeconds),
                               eng::CallFuncN::create([this](eng::Node* n) { hideCatch(n); })}));
}

void EGGameplayScene::hideCatch(eng::Node*) { catchEffect->setVisible(false); }

// --- missing -------------------------------------------------------------------

// The end of an uncaught cupcake's trip.
void EGGameplayScene::removeEgg(eng::Node* node) {
    for (const char* key : {"eggTimer", "gameLoop", "gameLoop2"}) unschedule(key);
    int tag = node->tag();
    int number = minigame::beltOfTag(tag);
    if (number < 1 || number > 4) number = 1;
    eng::Sprite* splat = beltInPlay(number).splat;
    splat->setFrame(sheetFrame(minigame::flavour(minigame::flavourOfTag(tag)).splatFrame));
    splat->setVisible(true);
    scheduleOnce(
        splatKey(number), [this, number](float) { hideSplat(number); }, kSplatSeconds);
    sound()->play(Sfx::CupcakeSplat);
    eggMissed();
    takeOut(static_cast<eng::Sprite*>(node));
}

void EGGameplayScene::eggMissed() {
    level.missed(run());
    int32_t lives = run().eggLives;
    if (lives >= 0 && lives < static_cast<int32_t>(lifeIcons.size()))
        lifeIcons[lives]->setVisible(false);
    updateEGCombo();
}

// The cleared cupcakes count neither as caught nor as missed.
void EGGameplayScene::fallUpdate(float) {
    if (!level.clearPending) return;
    std::vector<eng::Sprite*> cleared;
    cleared.swap(cupcakesInPlay);
    for (eng::Sprite* cupcake : cleared) {
        cupcake->stopAllActions();
        cupcake->removeFromParent(true);
    }
    level.cleared();
}

void EGGameplayScene::hideSplat(int number) {
    if (run().eggLives > 0)
        restartTimers();
    else
        goToGameOver();
    beltInPlay(number).splat->setVisible(false);
}

// The spawn timers join the end of the firing order again.
void EGGameplayScene::restartTimers() {
    level.restart();
    scheduleEggTimer();
    scheduleGameLoops();
}

void EGGameplayScene::checkLives(float) {
    for (size_t i = 0; i < lifeIcons.size(); ++i)
        lifeIcons[i]->setVisible(run().eggLives >= static_cast<int32_t>(i) + 1);
}

// --- level end -----------------------------------------------------------------

// Won in the frame the catches reach the goal; the sparkle is not waited for.
void EGGameplayScene::winUpdate(float) {
    if (level.caughtThisLevel < run().eggGoal) return;
    sound()->stopMusic();
    bannerRemoval();
    minigameLevelEndInterstitialPlacement();
    stopLevel();
    nav::toEGResults();
}

void EGGameplayScene::goToGameOver() {
    bannerRemoval();
    sound()->stopMusic();
    stopLevel();
    nav::toEGGameOver();
}

// Nothing of the level may act between leaving it and the next scene taking over
// at the start of the next frame: no cupcake may fall, no timer fire.
void EGGameplayScene::stopLevel() { cleanup(); }

void EGGameplayScene::takeOut(eng::Sprite* cupcake) {
    std::erase(cupcakesInPlay, cupcake);
    cupcake->removeFromParent(true);
}

// --- pause ---------------------------------------------------------------------

void EGGameplayScene::pauseGame(eng::Ref*) {
    click();
    if (isPaused()) return;
    auto* resume = eng::MenuItemImage::create("button_resume.png", "button_resume.png",
                                              [this](eng::Ref* sender) { resumeGame(sender); });
    auto* quit = eng::MenuItemImage::create("button_quit.png", "button_quit.png",
                                            [this](eng::Ref* sender) { quitGame(sender); });
    openPauseOverlay(this, {resume, quit}, pauseLook());
}

void EGGameplayScene::resumeGame(eng::Ref*) {
    click();
    closePauseOverlay(this);
}

// Leaves the run as it stands: nothing is written, so a saved level stays saved.
void EGGameplayScene::quitGame(eng::Ref*) {
    click();
    eng::Stage::instance().resume();
    sound()->stopMusic();
    bannerRemoval();
    stopLevel();
    nav::toEGMainMenu();
}
