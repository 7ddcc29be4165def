#include "cafe/GameplayScene.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdPlacements.h"
#include "app/Navigation.h"
#include "cafe/CustomerPlace.h"
#include "cafe/GameEngine.h"
#include "cafe/Ingredients.h"
#include "cafe/PatienceRing.h"
#include "cafe/RunState.h"
#include "cafe/Shop.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "sound/SoundManager.h"
#include "ui/CountUp.h"
#include "ui/FloatingText.h"
#include "ui/HintBubble.h"
#include "ui/Layout.h"
#include "ui/PauseOverlay.h"
#include "ui/Shake.h"

namespace {

const eng::Vec2 kTrayPoint{281, 115};
const eng::Vec2 kTrayCakePoint{206, 95};
// The cake rides 75 left of and 20 below the cup while the tray is dragged.
const eng::Vec2 kCakeOffset{-75, -20};
constexpr float kPopupY = 210;
constexpr int kPopupTag = 20;
constexpr float kClockTick = 0.1f;
constexpr float kPopupSeconds = 1.0f;
constexpr const char* kFont = "MarkerFelt.ttf";
// A refused tray's shake each way, and a refused station's, in design units.
constexpr float kTrayShake = 4;
constexpr float kStationShake = 3;
// How long a refused customer frowns, and the face they frown with.
constexpr float kFrownSeconds = 0.9f;
constexpr const char* kFrownMood = "mad";
// The lost bonus falls from just under the badge and fades; the badge is red meanwhile.
const FloatingTextLook kLostBonus{.font = kFont,
                                  .size = 14,
                                  .colour = {216, 70, 59},
                                  .outline = {255, 255, 255},
                                  .outlineWidth = 1.5f,
                                  .drift = {0, -24},
                                  .seconds = 0.8f};
constexpr float kLostBonusBelow = 22;
constexpr eng::Color3 kBadgeLost{216, 70, 59};
// Floating words go over the customers, bubbles and stations, under the pause overlay.
constexpr int kFloatingTextZ = 12;
// A serve's points rise beside the multiplier popup, from where the customer's bubble
// was, and stay under the top strip; the strip's score counts up to its new value.
const FloatingTextLook kPointsLook{.font = kFont,
                                   .size = 18,
                                   .colour = {255, 217, 107},
                                   .outline = {59, 36, 23},
                                   .outlineWidth = 2,
                                   .drift = {0, 20},
                                   .seconds = 1.0f};
const eng::Vec2 kPointsFromCustomer{-45, 4};
constexpr float kScoreCountSeconds = 0.4f;
// The patience ring sits in the bubble between the cup and the bubble's tail, a share of
// the visible width across, just over the bubble's middle.
constexpr float kRingWidth = 0.036f;
constexpr float kRingGap = 1;
constexpr float kRingAbove = 2;
constexpr int kRingZ = 10;
// A level's first hint comes a moment after it opens, each next one a moment after the
// last has gone; hints stand over everything but the pause overlay.
constexpr float kFirstHintDelay = 0.6f;
constexpr float kNextHintDelay = 0.4f;
constexpr int kHintZ = 65;
// The pause overlay's sound button stands this far below the centre of its text buttons.
constexpr float kSoundBelowButtons = 80;

cafe::RunState& run() { return cafe::run(); }

GameEngine* engine() { return GameEngine::sharedEngine(); }

SoundManager* sound() { return SoundManager::sharedSoundManager(); }

bool isPaused() { return eng::Stage::instance().isPaused(); }

// The pause overlay's two text buttons, 15 apart on the visible centre as counted
// from the overlay's corner: twice the visible origin plus half the visible size;
// the sound button under them.
PauseOverlayLook pauseLook() {
    return {.buttonsAt = visibleCentre(),
            .buttonSpacing = 15,
            .buttonsZ = 71,
            .soundAt = visibleCentre() - eng::Vec2{0, kSoundBelowButtons}};
}

std::string formatted(const char* fmt, int value) {
    char text[32];
    std::snprintf(text, sizeof text, fmt, value);
    return text;
}

std::string clockText(float seconds) {
    // The last tick lands a hair below zero; the player sees 0.0, never -0.0.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds < 0 ? 0.0f : seconds);
    return text;
}

// Fits every node in NODES to FRACTION against REFERENCE's width as it stands
// now, so that layers drawn over one another keep one size.
void fitAll(const std::vector<eng::Node*>& nodes, float fraction, const eng::Node* reference) {
    float width = reference->boundingBox().size.width;
    if (width <= 0) return;
    float s = fraction * visW() / width;
    for (eng::Node* node : nodes) node->setScale(s);
}

using P = OrderPart;

// The picture of ITEM's order part in a bubble or on the tray.
const char* frameOf(Ingredient item) { return ingredient(item).frame; }

// Where the tray's PICTURE rests: the cake beside the cup, the rest on it.
eng::Vec2 restPoint(const GameplayScene::Tray& tray, const eng::Sprite* picture) {
    return picture == tray.pictures[P::Cake] ? kTrayCakePoint : kTrayPoint;
}

}  // namespace

std::array<eng::Sprite*, 7> GameplayScene::Place::bubbleSprites() const {
    const PartArray<eng::Sprite*>& q = pictures;
    return {orderBubble, q[P::Cup], q[P::Drink], q[P::Milk], q[P::Cream], q[P::Syrup], q[P::Cake]};
}

std::array<eng::Sprite*, 7> GameplayScene::Tray::all() const {
    const PartArray<eng::Sprite*>& q = pictures;
    return {q[P::Cup], q[P::Drink], doubleShot, q[P::Milk], q[P::Cream], q[P::Syrup], q[P::Cake]};
}

GameplayScene* GameplayScene::createScene() { return eng::create<GameplayScene>(); }

GameplayScene::GameplayScene() {
    eng::SpriteFrameCache& frames = eng::Stage::instance().spriteFrames();
    frames.addSheet("Characters.plist");
    frames.addSheet("Coffee.plist");
}

bool GameplayScene::init() {
    if (!eng::Scene::init()) return false;
    setLeave(Leave::Children);
    gameplayBannerPlacement();
    eng::log("isHard---GP------- = %s\n", run().isHard ? "true" : "false");
    addPauseButton();
    addTopStrip();
    addShopPictures();
    addShelves();
    addStations();
    addTray();
    emptyTray();

    // Early levels of a normal run let in one, then two customers at a time.
    if (run().currentLevel <= 2 && !run().isHard)
        schedule(
            "sceneLoop1", [this](float) { sceneLoop1(); }, run().spawnRate);
    else if (run().currentLevel == 3 && !run().isHard)
        schedule(
            "sceneLoop2", [this](float) { sceneLoop2(); }, run().spawnRate);
    else
        schedule(
            "sceneLoop", [this](float) { sceneLoop(); }, run().spawnRate);

    level.start(run());
    updateMultiplier();
    hideCustomers();
    sound()->play(Music::Cafe);
    setCharacter();

    scaleAndAddPlaces();

    // The goal check goes first, so a goal reached on the clock's last tick still wins.
    schedule(
        "winLoop", [this](float) { winLoop(); }, kClockTick);
    schedule(
        "timerLoop", [this](float) { timerLoop(); }, kClockTick);

    eng::TouchHandlers touch;
    touch.began = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touch.moved = [this](const eng::Touch& t) { onTouchMoved(t); };
    touch.ended = [this](const eng::Touch& t) { onTouchEnded(t); };
    setTouchHandlers(std::move(touch));
    queueStationHints();
    return true;
}

void GameplayScene::addPauseButton() {
    auto* item = eng::MenuItemImage::create("button_pause.png", "button_pause.png",
                                            [this](eng::Ref*) { pause(); });
    eng::Menu* menu = eng::Menu::create({item});
    menu->setContentSize(eng::Stage::instance().winSize());
    menu->setPosition(visiblePoint(0.75f, 1.25f));
    menu->setScale(1.5f);
    item->setPosition(0, 0);
    addChild(menu, 4);
    pauseOnBackKey(
        this, [this] { pause(); }, [this] { resumeGame(); });
}

void GameplayScene::addTopStrip() {
    eng::Sprite* strip = eng::Sprite::create("rt_score.png");
    fitWidth(strip, 1.0f);
    strip->setPosition(visiblePoint(0.5f, 0.95f));
    revealMargins(strip);
    addChild(strip, 3);

    struct Number {
        eng::Label* GameplayScene::*label;
        std::string text;
        float x;
    };
    const Number numbers[] = {
        {&GameplayScene::goalLabel, formatted("%i", run().goalScore), 0.1f},
        {&GameplayScene::scoreLabel, formatted("%i", run().score), 0.28f},
        {&GameplayScene::multiplierLabel, formatted("%ix", run().multiplier), 0.68f},
        {&GameplayScene::levelLabel, formatted("%i", run().currentLevel), 0.78f},
        {&GameplayScene::timerLabel, clockText(run().timeLeft), 0.92f},
    };
    for (const Number& n : numbers) {
        eng::Label* label = eng::Label::create(n.text, kFont, 12);
        label->setColor({0, 0, 0});
        label->setPosition(visiblePoint(n.x, 0.95f));
        addChild(label, 4);
        this->*n.label = label;
    }
}

void GameplayScene::addShopPictures() {
    eng::Sprite* background = eng::Sprite::create(shopPicture(run().newLevel));
    fitWidth(background, 1.0f);
    background->setPosition(visiblePoint(0.5f, 0.78f));
    revealMargins(background);
    addChild(background, 1);

    addChild(counterSprite(), 2);

    for (int i = 0; i < 3; ++i) {
        places[i].spot = &customerPlace(i);
        places[i].customerSprite = eng::Sprite::create();
        addChild(places[i].customerSprite, 1);
    }
    // Bubbles and their pictures join the scene once they have sizes (scaleAndAddPlaces);
    // until then the frame's release pool keeps them.
    for (Place& p : places) {
        p.orderBubble = eng::Sprite::create("bh_bubble.png");
        stretchToFraction(p.orderBubble, 0.24f, 0.2f);
        p.orderBubble->setPosition(p.spot->bubblePoint);
        for (eng::Sprite*& picture : p.pictures) {
            picture = eng::Sprite::create();
            picture->setPosition(p.spot->picturePoint);
        }
        p.pictures[P::Cake]->setPosition(p.spot->cakePoint);
    }
}

eng::MenuItemImage* GameplayScene::addButton(const char* picture, std::function<void()> tap,
                                             eng::Vec2 pos, int z) {
    auto* item =
        eng::MenuItemImage::create(picture, picture, [tap = std::move(tap)](eng::Ref*) { tap(); });
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(pos);
    addChild(menu, z);
    return item;
}

void GameplayScene::addShelves() {
    stationButtons.assign(ingredients().size(), nullptr);
    for (const Shelf& shelf : shelvesFor(run().currentLevel, run().isHard)) {
        Ingredient cake = shelf.cake->id;
        eng::MenuItemImage* button = addButton(
            shelf.picture, [this, cake] { addToTray(cake); }, shelf.pos, 3);
        fitWidth(button, kShelfWidth);
        stationButtons[static_cast<size_t>(cake)] = button;
    }
}

void GameplayScene::addStations() {
    float machineScale = 1;
    for (const IngredientRow* row : levelStations()) {
        if (!opensBy(*row, run().currentLevel, run().isHard)) continue;
        const LevelSpot& at = row->onLevel;
        Ingredient item = row->id;
        eng::MenuItemImage* button = addButton(
            row->station, [this, item] { addToTray(item); }, visiblePoint(at.fx, at.fy), at.z);
        stationButtons[static_cast<size_t>(item)] = button;
        if (at.fit > 0) {
            float s = fitWidth(button, at.fit);
            if (item == Ingredient::OneShot) machineScale = s;
        } else {
            button->setScale(machineScale);
        }
    }
    // The bin stands in the foreground, its foot below the screen's edge; a screen taller
    // than the design shows more floor below it, and there the bin rises to stand whole.
    eng::Vec2 binAt = visiblePoint(0.1f, 0.03f);
    binAt.y += std::max(0.0f, -screenRect().minY());
    fitWidth(addButton(
                 "rt_trash.png", [this] { throwAway(); }, binAt, 3),
             0.24f);
}

void GameplayScene::addTray() {
    Tray& t = trayPictures;
    // In Tray::all's order: each picture with its first frame and its z.
    struct Layer {
        eng::Sprite*& sprite;
        const char* frame;
        int z;
    };
    using I = Ingredient;
    const Layer layers[] = {{t.pictures[P::Cup], frameOf(I::Cup), 45},
                            {t.pictures[P::Drink], frameOf(I::OneShot), 40},
                            {t.doubleShot, frameOf(I::TwoShots), 40},
                            {t.pictures[P::Milk], frameOf(I::Milk), 40},
                            {t.pictures[P::Cream], frameOf(I::Cream), 60},
                            {t.pictures[P::Syrup], frameOf(I::ChocolateSyrup), 60},
                            {t.pictures[P::Cake], frameOf(I::Cupcake), 40}};
    for (const Layer& layer : layers) layer.sprite = eng::Sprite::createWithFrameName(layer.frame);
    std::array<eng::Sprite*, 7> all = t.all();
    fitAll({all.begin(), all.end()}, 0.16f, t.pictures[P::Cup]);
    for (const Layer& layer : layers) {
        layer.sprite->setPosition(restPoint(t, layer.sprite));
        layer.sprite->setVisible(false);
        addChild(layer.sprite, layer.z);
    }
}

void GameplayScene::queueStationHints() {
    for (const IngredientRow* row : hintedStations())
        if (opensBy(*row, run().currentLevel, run().isHard) &&
            stationButtons[static_cast<size_t>(row->id)] && !eng::settings().getBool(row->hint.key))
            hintsToShow.push_back(row);
    if (hintsToShow.empty()) return;
    scheduleOnce(
        "nextHint", [this](float) { showNextHint(); }, kFirstHintDelay);
}

void GameplayScene::showNextHint() {
    if (hintsToShow.empty()) return;
    const IngredientRow* row = hintsToShow.front();
    hintsToShow.erase(hintsToShow.begin());
    // Shown is shown: a hint the player quits the level on does not come back.
    eng::settings().setBool(row->hint.key, true);
    // A shelf stands at the counter's left end: its hint goes beside it, not over the
    // customers above.
    HintSide side = row->part == P::Cake ? HintSide::Right : HintSide::Above;
    addChild(HintBubble::create(row->hint.name, stationButtons[static_cast<size_t>(row->id)], side,
                                [this] {
                                    scheduleOnce(
                                        "nextHint", [this](float) { showNextHint(); },
                                        kNextHintDelay);
                                }),
             kHintZ);
}

void GameplayScene::setCharacter() {
    // In the order the frames were first set, so that a missing frame logs in that order.
    using I = Ingredient;
    constexpr Ingredient placeholders[] = {I::Cup,   I::TwoShots, I::Milk,
                                           I::Donut, I::Cream,    I::CaramelSyrup};
    for (Place& p : places) {
        p.customerSprite->setFrame("rt_lin_tired.png");
        for (Ingredient item : placeholders)
            p.pictures[ingredient(item).part]->setFrame(frameOf(item));
    }
}

void GameplayScene::hideCustomers() {
    for (Place& p : places) {
        p.customerSprite->setVisible(false);
        for (eng::Sprite* s : p.bubbleSprites()) s->setVisible(false);
        if (p.patienceRing) p.patienceRing->setVisible(false);
    }
}

void GameplayScene::scaleAndAddPlaces() {
    std::vector<eng::Node*> customers, cupLayers;
    for (Place& p : places) {
        customers.push_back(p.customerSprite);
        cupLayers.insert(cupLayers.end(),
                         {p.pictures[P::Cup], p.pictures[P::Drink], p.pictures[P::Milk]});
    }
    fitAll(customers, 0.14f, places[0].customerSprite);
    fitAll(cupLayers, 0.06f, places[0].pictures[P::Cup]);
    // The cup is added last so it is drawn over the drink and the milk.
    for (Place& p : places)
        for (eng::Sprite* s :
             {p.orderBubble, p.pictures[P::Drink], p.pictures[P::Milk], p.pictures[P::Cup]})
            addChild(s, 2);
    // The cakes, then the creams and syrups over the cup; each part at one size.
    struct Topping {
        OrderPart part;
        float fraction;
        int z;
    };
    for (Topping t : {Topping{P::Cake, 0.09f, 2}, {P::Cream, 0.06f, 10}, {P::Syrup, 0.06f, 10}}) {
        std::vector<eng::Node*> all;
        for (Place& p : places) all.push_back(p.pictures[t.part]);
        fitAll(all, t.fraction, places[1].pictures[t.part]);
        for (eng::Node* n : all) addChild(n, t.z);
    }
    for (Place& p : places) {
        p.patienceRing = PatienceRing::create();
        fitWidth(p.patienceRing, kRingWidth);
        float cupRight = p.pictures[P::Cup]->boundingBox().maxX();
        float half = p.patienceRing->boundingBox().size.width / 2;
        p.patienceRing->setPosition(cupRight + kRingGap + half, p.spot->bubblePoint.y + kRingAbove);
        p.patienceRing->setVisible(false);
        addChild(p.patienceRing, kRingZ);
    }
}

// --- customers: one place's rules ---------------------------------------------

void GameplayScene::sceneLoop1() {
    if (level.customersPresent() <= 0) spawnAttempt();
}

void GameplayScene::sceneLoop2() {
    if (level.customersPresent() <= 1) spawnAttempt();
}

void GameplayScene::sceneLoop() { spawnAttempt(); }

void GameplayScene::spawnAttempt() { addCustomer(eng::randomInt() % 6 % 3); }

void GameplayScene::addCustomer1() { addCustomer(0); }
void GameplayScene::addCustomer2() { addCustomer(1); }
void GameplayScene::addCustomer3() { addCustomer(2); }

void GameplayScene::addCustomer(int i) {
    std::optional<cafe::Arrival> arrival = level.arrive(i, run());
    if (!arrival) return;
    Place& p = places[i];
    const cafe::PlaceState& state = level.place(i);

    eng::Sprite* customer = p.customerSprite;
    p.mood = "tired";
    customer->setFrame(characterFrame(state.character, p.mood));
    // The pictures face left; one entering from the left is mirrored to face right.
    customer->setFlipX(!arrival->fromRight);
    customer->setPosition(arrival->fromRight ? kEntryRightX : kEntryLeftX, kEntryY);
    customer->setVisible(true);

    for (OrderPart part : {P::Drink, P::Cake, P::Milk, P::Syrup})
        if (const IngredientRow* item = ingredientWithCode(state.wanted[part]))
            p.pictures[part]->setFrame(item->frame);

    customer->runAction(eng::Sequence::create(
        {eng::MoveTo::create(run().movementSpeed, p.spot->standPoint),
         eng::CallFuncN::create([this, i](eng::Node*) { customerOrders(i); })}));
}

void GameplayScene::customerOrders(int i) {
    Place& p = places[i];
    level.ordered(i);
    p.customerSprite->setFlipX(false);
    sound()->play(Sfx::Order);
    p.orderBubble->setVisible(true);
    // The cup and the drink are in every order; the rest only when wanted.
    for (OrderPart part : {P::Cup, P::Drink, P::Cake, P::Milk, P::Cream, P::Syrup})
        if (level.place(i).wanted[part] >= 1) p.pictures[part]->setVisible(true);
    showPatience(i);
    p.patienceRing->setVisible(true);
    schedulePatienceCheck(i);
}

void GameplayScene::schedulePatienceCheck(int i) {
    scheduleOnce(
        places[i].spot->checkKey, [this, i](float) { patienceCheck(i); }, run().patience);
}

void GameplayScene::patienceCheck(int i) {
    Place& p = places[i];
    cafe::PatienceCheck check = level.checkPatience(i);
    if (check.leaves) {
        sound()->play(Sfx::WalkOff);
        sendCustomerOff(i, false);
        return;
    }
    if (check.mood) {
        p.mood = check.mood;
        p.customerSprite->setFrame(characterFrame(level.place(i).character, p.mood));
    }
    showPatience(i);
    scheduleOnce(
        p.spot->stepKey, [this, i](float) { stepPatience(i); }, run().patience * 0.5f);
}

void GameplayScene::stepPatience(int i) {
    level.stepPatience(i);
    showPatience(i);
    schedulePatienceCheck(i);
}

void GameplayScene::showPatience(int i) {
    const cafe::PlaceState& state = level.place(i);
    places[i].patienceRing->show(state.patienceStep, state.patiencePoints);
}

void GameplayScene::sendCustomerOff(int i, bool happy) {
    Place& p = places[i];
    unschedule(p.spot->checkKey);
    unschedule(p.spot->stepKey);
    unschedule(p.spot->frownKey);
    for (eng::Sprite* s : p.bubbleSprites()) s->setVisible(false);
    p.patienceRing->setVisible(false);
    level.leaves(i);

    bool odd = eng::randomInt() % 2 == 1;
    std::vector<eng::Action*> walk;
    if (happy) {
        const HopWalk& hop = odd ? p.spot->hopRight : p.spot->hopLeft;
        for (eng::Vec2 point : hop.points)
            walk.push_back(eng::MoveTo::create(hop.legSeconds(run().movementSpeed), point));
    } else {
        walk.push_back(
            eng::MoveTo::create(run().movementSpeed, {odd ? kEntryRightX : kEntryLeftX, kEntryY}));
    }
    walk.push_back(eng::CallFuncN::create([this, i](eng::Node*) { customerWalkedOut(i); }));
    p.customerSprite->setFlipX(odd);
    p.customerSprite->runAction(eng::Sequence::create(walk));
}

void GameplayScene::customerWalkedOut(int i) {
    level.walkedOff(i);
    places[i].customerSprite->setVisible(false);
}

void GameplayScene::serve(int i) {
    cafe::Serve outcome = level.serve(i, run());
    if (!outcome.paid) {
        refuseTray(i);
        return;
    }
    Place& p = places[i];
    int who = level.place(i).character;
    sound()->play(character(who).voice);
    p.customerSprite->setFrame(characterFrame(who, "happy"));
    emptyTray();
    sendCustomerOff(i, true);
    countUp(scoreLabel, run().score, kScoreCountSeconds);
    floatText(this, formatted("+%i", outcome.points), p.spot->standPoint + kPointsFromCustomer,
              kFloatingTextZ, kPointsLook);
    showMultiplier(i + 1);
    updateMultiplier();
}

void GameplayScene::refuseTray(int i) {
    sound()->play(Sfx::WrongServe);
    updateMultiplier();
    returnTray();
    for (eng::Sprite* s : trayPictures.all()) shake(s, restPoint(trayPictures, s), kTrayShake);
    frown(i);
}

void GameplayScene::frown(int i) {
    const Place& p = places[i];
    p.customerSprite->setFrame(characterFrame(level.place(i).character, kFrownMood));
    // Counted afresh at every refusal.
    unschedule(p.spot->frownKey);
    scheduleOnce(
        p.spot->frownKey,
        [this, i](float) {
            places[i].customerSprite->setFrame(
                characterFrame(level.place(i).character, places[i].mood));
        },
        kFrownSeconds);
}

// --- the tray ----------------------------------------------------------------

void GameplayScene::addToTray(Ingredient item) {
    if (isPaused()) return;
    if (!level.add(item)) {
        refuseStation(item);
        return;
    }
    const IngredientRow& row = ingredient(item);
    sound()->play(row.sound);
    eng::Sprite* sprite =
        row.onDoubleShot ? trayPictures.doubleShot : trayPictures.pictures[row.part];
    sprite->setFrame(row.frame);
    sprite->setPosition(restPoint(trayPictures, sprite));
    sprite->setVisible(true);
}

void GameplayScene::refuseStation(Ingredient item) {
    sound()->play(Sfx::Refused);
    // The station's pictures shake inside the button, which stays where it is taken.
    eng::MenuItemImage* button = stationButtons[static_cast<size_t>(item)];
    if (!button || button->scale() <= 0) return;
    for (eng::Node* look : {button->normalNode(), button->pressedNode()})
        shake(look, {0, 0}, kStationShake / button->scale());
}

void GameplayScene::throwAway() {
    if (isPaused()) return;
    sound()->play(Sfx::Bin);
    emptyTray();
    level.throwAway(run());
    updateMultiplier();
}

void GameplayScene::emptyTray() {
    for (eng::Sprite* s : trayPictures.all()) s->setVisible(false);
    level.clearTray();
}

void GameplayScene::returnTray() {
    for (eng::Sprite* s : trayPictures.all()) s->setPosition(restPoint(trayPictures, s));
}

bool GameplayScene::onTouchBegan(const eng::Touch& touch) {
    eng::Sprite* cup = trayPictures.pictures[P::Cup];
    if (isPaused() || !cup->boundingBox().contains(toNodeSpace(touch.location))) {
        dragging = false;
        return false;
    }
    // A tray still shaking from a refusal is taken up from its place.
    if (cup->numberOfRunningActions() > 0) {
        for (eng::Sprite* s : trayPictures.all()) s->stopAllActions();
        returnTray();
    }
    dragging = true;
    sound()->play(Sfx::Swoosh);
    return true;
}

void GameplayScene::onTouchMoved(const eng::Touch& touch) {
    // A pause ends the drag: the cup stays on the tray until the next touch.
    if (!dragging) return;
    const Tray& t = trayPictures;
    eng::Vec2 p = toNodeSpace(touch.location);
    if (!t.pictures[P::Cup]->boundingBox().contains(p)) return;
    t.pictures[P::Cup]->setPosition(p);
    if (level.trayHasCoffee() || level.trayHas(P::Drink)) {
        t.pictures[P::Drink]->setPosition(p);
        t.doubleShot->setPosition(p);
    }
    for (OrderPart part : {P::Milk, P::Cream, P::Syrup}) t.pictures[part]->setPosition(p);
    t.pictures[P::Cake]->setPosition(p + kCakeOffset);
}

void GameplayScene::onTouchEnded(const eng::Touch& touch) {
    eng::Vec2 p = toNodeSpace(touch.location);
    if (level.trayHas(P::Cup) && dragging && !isPaused()) {
        // Every ready customer under the drop is judged, place 1 first; a match empties
        // the tray, so a later place only sees an empty one.
        bool judgedLast = false;
        for (int i = 0; i < 3; ++i) {
            if (!level.place(i).ready || !places[i].customerSprite->boundingBox().contains(p))
                continue;
            serve(i);
            judgedLast = i == 2;
        }
        if (!judgedLast) returnTray();
    } else {
        returnTray();
    }
    dragging = false;
}

// --- score strip ---------------------------------------------------------------

void GameplayScene::updateScore() { showCount(scoreLabel, run().score); }

void GameplayScene::updateMultiplier() {
    int shown = cafe::LevelState::shownMultiplier(run().multiplier);
    if (shown < multiplierShown) dropBonus(multiplierShown);
    multiplierShown = shown;
    multiplierLabel->setString(formatted("%ix", shown));
}

void GameplayScene::dropBonus(int from) {
    // Under the strip, where it reads as falling out of the badge and is no number of it.
    eng::Vec2 badge = multiplierLabel->position();
    floatText(this, formatted("%ix", from), {badge.x, badge.y - kLostBonusBelow}, kFloatingTextZ,
              kLostBonus);
    eng::Label* label = multiplierLabel;
    label->setColor(kBadgeLost);
    label->stopAllActions();
    label->runAction(eng::Sequence::create(
        {eng::Delay::create(kLostBonus.seconds), eng::CallFunc::create([label] {
             label->setColor({0, 0, 0});
         })}));
}

void GameplayScene::showMultiplier(int place) {
    if (run().multiplier < 3) return;
    eng::Sprite* popup = eng::Sprite::create(formatted("bt_x%i.png", run().multiplier - 1));
    popup->setScale(2.0f);
    popup->setPosition(popupX(place), kPopupY);
    addChild(popup, 2, kPopupTag);
    // A fresh second for every popup; a still pending timer would only take the new
    // callback and keep counting, leaving this popup standing too short.
    unschedule("removeMultiplier");
    scheduleOnce(
        "removeMultiplier", [this](float) { removeMultiplier(); }, kPopupSeconds);
}

void GameplayScene::removeMultiplier() {
    while (getChildByTag(kPopupTag)) removeChildByTag(kPopupTag, true);
}

// --- clock, level end, pause and quit ----------------------------------------

void GameplayScene::updateTimer() { timerLabel->setString(clockText(run().gameTimer)); }

void GameplayScene::timerLoop() {
    // Each tick rounds back to float, so 180 s run out on tick 1800.
    bool runOut = cafe::LevelState::tick(run());
    updateTimer();
    if (runOut) {
        sound()->stopMusic();
        bannerRemoval();
        engine()->gameOver();
    }
}

void GameplayScene::winLoop() {
    if (cafe::LevelState::goalReached(run())) endScene();
}

void GameplayScene::endScene() {
    // The score the level is won with shows in full as it ends.
    updateScore();
    // Customers already walking finish their walk; nothing timed runs any more.
    unscheduleAll();
    cafeLevelWonAdPlacement();
    engine()->showResultsScreen();
}

void GameplayScene::pause() {
    click();
    if (isPaused()) return;
    // A cup held as the level pauses goes back on the tray; its release serves nothing.
    if (dragging) {
        dragging = false;
        returnTray();
    }
    auto* resume = eng::MenuItemText::create("RESUME", [this](eng::Ref*) { resumeGame(); });
    auto* quit = eng::MenuItemText::create("SAVE & QUIT", [this](eng::Ref*) { toMenu(); });
    openPauseOverlay(this, {resume, quit}, pauseLook());
}

void GameplayScene::resumeGame() {
    click();
    closePauseOverlay(this);
}

void GameplayScene::toMenu() {
    click();
    eng::Stage& stage = eng::Stage::instance();
    stage.resume();
    removeAllChildren(true);
    // The level's nodes are gone: no timer or touch of the level may run before the
    // menu replaces it at the start of the next frame.
    unscheduleAll();
    clearTouchHandlers();
    stage.textures().removeAll();
    stage.spriteFrames().removeUnused();
    sound()->stopMusic();
    bannerRemoval();
    nav::toMainMenu();
}
