#include "cafe/GameplayScene.h"

#include <cstdio>
#include <string>
#include <vector>

#include "ads/AdPlacements.h"
#include "app/Navigation.h"
#include "cafe/CustomerPlace.h"
#include "cafe/GameEngine.h"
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
#include "ui/Layout.h"
#include "ui/PauseOverlay.h"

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

// The face a waiting customer turns to at a patience step, and what a serve is then worth.
struct Mood {
    int step, points;
    const char* mood;
};
constexpr Mood kMoods[] = {{3, 7, "tired"}, {5, 5, "wait"}, {7, 3, "mad"}};
// After this step the customer walks off unserved.
constexpr int kLastPatienceStep = 9;

cafe::RunState& run() { return cafe::run(); }

GameEngine* engine() { return GameEngine::sharedEngine(); }

// What the tray holds: the one record of it, kept by the game engine.
const OrderRecord& trayOrder() { return engine()->trayOrder; }

SoundManager* sound() { return SoundManager::sharedSoundManager(); }

bool isPaused() { return eng::Stage::instance().isPaused(); }

// The pause overlay's two text buttons, 15 apart on the visible centre as counted
// from the overlay's corner: twice the visible origin plus half the visible size.
PauseOverlayLook pauseLook() {
    return {.buttonsAt = visibleCentre(), .buttonSpacing = 15, .buttonsZ = 71};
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

// What a station needs on the tray, and what its tap puts there; in the order of
// GameplayScene::Station. Every station but the cup stack needs a cup; each refuses
// a second item of its part.
struct StationRule {
    bool needsCup, needsDrink, needsCoffee, needsCream;
    OrderPart part;
    int code;
    Sfx sound;
    bool doubleShot;    // shown with the double shot's picture, not the part's
    const char* frame;  // null: the picture keeps its frame
};

using P = OrderPart;
const StationRule kStationRules[] = {
    {false, false, false, false, P::Cup, 1, Sfx::Swoosh, false, nullptr},
    {true, false, false, false, P::Drink, 2, Sfx::Coffee, false, "cup_coffee_1.png"},
    {true, false, false, false, P::Drink, 3, Sfx::Coffee, true, nullptr},
    {true, false, false, false, P::Drink, 4, Sfx::MilkOrTea, false, "cup_greentea.png"},
    {true, false, false, false, P::Drink, 6, Sfx::MilkOrTea, false, "cup_strawberry.png"},
    {true, false, true, false, P::Milk, 5, Sfx::MilkOrTea, false, nullptr},
    {true, true, false, false, P::Cream, 7, Sfx::Cream, false, nullptr},
    {true, true, false, true, P::Syrup, 9, Sfx::Syrup, false, "cup_top_choco.png"},
    {true, true, false, true, P::Syrup, 10, Sfx::Syrup, false, "cup_top_berry.png"},
    {true, true, false, true, P::Syrup, 8, Sfx::Syrup, false, "cup_top_caramel.png"},
    {true, false, false, false, P::Cake, 13, Sfx::Cake, false, "cupcake.png"},
    {true, false, false, false, P::Cake, 12, Sfx::Cake, false, "lemonbar1.png"},
    {true, false, false, false, P::Cake, 11, Sfx::Cake, false, "donut.png"},
};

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
    hideOrder();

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

    run().multiplier = 1;
    updateMultiplier();
    run().gameTimer = run().timeLeft;
    customerCount = 0;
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

eng::MenuItem* GameplayScene::addButton(const char* picture, std::function<void()> tap,
                                        eng::Vec2 pos, int z) {
    auto* item =
        eng::MenuItemImage::create(picture, picture, [tap = std::move(tap)](eng::Ref*) { tap(); });
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(pos);
    addChild(menu, z);
    return item;
}

void GameplayScene::addShelves() {
    // Shelf i holds cake i, in the order the stations list the cakes.
    constexpr Station kCakes[] = {Station::Cupcake, Station::Lemon, Station::Donut};
    std::vector<Shelf> shelves = shelvesFor(run().currentLevel, run().isHard);
    for (size_t i = 0; i < shelves.size(); ++i) {
        Station cake = kCakes[i];
        fitWidth(addButton(
                     shelves[i].picture, [this, cake] { addToTray(cake); }, shelves[i].pos, 3),
                 kShelfWidth);
    }
}

void GameplayScene::addStations() {
    struct Row {
        const char* picture;
        Station station;
        int fromLevel;  // shown from this level on, and always in a hard run
        float fit;      // 0: the scale of the one-shot machine
        float fx, fy;
        int z;
    };
    const Row rows[] = {
        {"whip_bottle.png", Station::Cream, 3, 0.08f, 0.96f, 0.32f, 10},
        {"bottle_chocolate.png", Station::ChocoSyrup, 4, 0.05f, 0.28f, 0.45f, 10},
        {"bottle_berry.png", Station::StrawSyrup, 8, 0.05f, 0.34f, 0.45f, 10},
        {"bottle_caramel.png", Station::CaraSyrup, 10, 0.05f, 0.4f, 0.45f, 10},
        {"pitcher_green.png", Station::GreenTea, 9, 0.08f, 0.79f, 0.16f, 11},
        {"pitcher_red.png", Station::RedTea, 7, 0.08f, 0.87f, 0.16f, 11},
        {"machine_left.png", Station::OneShot, 1, 0.1f, 0.71f, 0.381f, 3},
        {"machine_right.png", Station::TwoShot, 1, 0.0f, 0.81f, 0.379f, 3},
        {"milkcan.png", Station::Milk, 1, 0.09f, 0.7f, 0.19f, 10},
        {"cups_stack.png", Station::Cup, 1, 0.08f, 0.88f, 0.35f, 3},
    };
    float machineScale = 1;
    for (const Row& r : rows) {
        if (run().currentLevel < r.fromLevel && !run().isHard) continue;
        Station station = r.station;
        eng::MenuItem* item = addButton(
            r.picture, [this, station] { addToTray(station); }, visiblePoint(r.fx, r.fy), r.z);
        if (r.fit > 0) {
            float s = fitWidth(item, r.fit);
            if (station == Station::OneShot) machineScale = s;
        } else {
            item->setScale(machineScale);
        }
    }
    fitWidth(addButton(
                 "rt_trash.png", [this] { throwAway(); }, visiblePoint(0.1f, 0.03f), 3),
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
    const Layer layers[] = {
        {t.pictures[P::Cup], "cup_empty.png", 45},  {t.pictures[P::Drink], "cup_coffee_1.png", 40},
        {t.doubleShot, "cup_coffee_2.png", 40},     {t.pictures[P::Milk], "cup_milk.png", 40},
        {t.pictures[P::Cream], "cup_whip.png", 60}, {t.pictures[P::Syrup], "cup_top_choco.png", 60},
        {t.pictures[P::Cake], "cupcake.png", 40}};
    for (const Layer& layer : layers) layer.sprite = eng::Sprite::createWithFrameName(layer.frame);
    std::array<eng::Sprite*, 7> all = t.all();
    fitAll({all.begin(), all.end()}, 0.16f, t.pictures[P::Cup]);
    for (const Layer& layer : layers) {
        layer.sprite->setPosition(restPoint(t, layer.sprite));
        layer.sprite->setVisible(false);
        addChild(layer.sprite, layer.z);
    }
}

void GameplayScene::setCharacter() {
    // In the order the frames were first set, so that a missing frame logs in that order.
    const std::pair<OrderPart, const char*> placeholders[] = {
        {P::Cup, "cup_empty.png"},  {P::Drink, "cup_coffee_2.png"},
        {P::Milk, "cup_milk.png"},  {P::Cake, "donut.png"},
        {P::Cream, "cup_whip.png"}, {P::Syrup, "cup_top_caramel.png"}};
    for (Place& p : places) {
        p.customerSprite->setFrame("rt_lin_tired.png");
        for (const auto& [part, frame] : placeholders) p.pictures[part]->setFrame(frame);
    }
}

void GameplayScene::hideCustomers() {
    for (Place& p : places) {
        p.customerSprite->setVisible(false);
        for (eng::Sprite* s : p.bubbleSprites()) s->setVisible(false);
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
}

void GameplayScene::onExit() {
    engine()->setupEngine();
    eng::Scene::onExit();
}

// --- customers: one place's rules ---------------------------------------------

void GameplayScene::sceneLoop1() {
    if (customerCount <= 0) spawnAttempt();
}

void GameplayScene::sceneLoop2() {
    if (customerCount <= 1) spawnAttempt();
}

void GameplayScene::sceneLoop() { spawnAttempt(); }

void GameplayScene::spawnAttempt() { addCustomer(eng::randomInt() % 6 % 3); }

void GameplayScene::addCustomer1() { addCustomer(0); }
void GameplayScene::addCustomer2() { addCustomer(1); }
void GameplayScene::addCustomer3() { addCustomer(2); }

void GameplayScene::addCustomer(int i) {
    GameEngine::PlaceOrder& order = engine()->placeOrders[i];
    if (order.busy) return;
    Place& p = places[i];
    customerCount += 1;
    p.patienceStep = 1;

    // Two places may show the same character, never all three.
    int other1 = places[(i + 1) % 3].character, other2 = places[(i + 2) % 3].character;
    int c = eng::randomInt() % 10 + 1;
    while (c == other1 && c == other2) c = eng::randomInt() % 10 + 1;
    p.character = c;

    eng::Sprite* customer = p.customerSprite;
    customer->setFrame(characterFrame(c, "tired"));
    // The pictures face left; one entering from the left is mirrored to face right.
    bool fromRight = eng::randomInt() % 2 == 1;
    customer->setFlipX(!fromRight);
    customer->setPosition(fromRight ? kEntryRightX : kEntryLeftX, kEntryY);
    customer->setVisible(true);

    WantedOrder wanted = drawWantedOrder(run().currentLevel, run().isHard);
    order.wanted = wanted.order;
    p.orderIsTea = wanted.isTea;
    p.pictures[P::Drink]->setFrame(wanted.drinkFrame);
    if (wanted.hasCake) {
        p.orderHasCake = true;
        p.pictures[P::Cake]->setFrame(wanted.cakeFrame);
    }
    if (wanted.order[P::Milk] != 0) p.pictures[P::Milk]->setFrame("cup_milk.png");
    if (wanted.syrupFrame) p.pictures[P::Syrup]->setFrame(wanted.syrupFrame);
    order.busy = true;

    customer->runAction(
        eng::Sequence::create({eng::MoveTo::create(run().movementSpeed, p.spot->standPoint),
                               eng::CallFuncN::create([this, i](eng::Node*) { placeOrder(i); })}));
}

void GameplayScene::placeOrder(int i) {
    Place& p = places[i];
    p.patiencePoints = 10;
    p.ready = true;
    p.customerSprite->setFlipX(false);
    sound()->play(Sfx::Order);
    const OrderRecord& wanted = engine()->placeOrders[i].wanted;
    for (eng::Sprite* s : {p.orderBubble, p.pictures[P::Cup], p.pictures[P::Drink]})
        s->setVisible(true);
    if (p.orderHasCake) p.pictures[P::Cake]->setVisible(true);
    for (OrderPart part : {P::Milk, P::Cream, P::Syrup})
        if (wanted[part] >= 1) p.pictures[part]->setVisible(true);
    schedulePatienceCheck(i);
}

void GameplayScene::schedulePatienceCheck(int i) {
    scheduleOnce(
        places[i].spot->checkKey, [this, i](float) { patienceCheck(i); }, run().patience);
}

void GameplayScene::patienceCheck(int i) {
    Place& p = places[i];
    if (p.patienceStep == kLastPatienceStep) {
        p.patiencePoints = 0;
        removeCustomer(i, false);
        return;
    }
    for (const Mood& m : kMoods) {
        if (p.patienceStep != m.step) continue;
        p.patiencePoints = m.points;
        p.customerSprite->setFrame(characterFrame(p.character, m.mood));
    }
    scheduleOnce(
        p.spot->stepKey, [this, i](float) { patienceStepUp(i); }, run().patience * 0.5f);
}

void GameplayScene::patienceStepUp(int i) {
    places[i].patienceStep += 1;
    schedulePatienceCheck(i);
}

void GameplayScene::removeCustomer(int i, bool happy) {
    Place& p = places[i];
    unschedule(p.spot->checkKey);
    unschedule(p.spot->stepKey);
    for (eng::Sprite* s : p.bubbleSprites()) s->setVisible(false);
    p.orderHasCake = false;
    p.ready = false;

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
    walk.push_back(eng::CallFuncN::create([this, i](eng::Node*) { removeCusOrder(i); }));
    p.customerSprite->setFlipX(odd);
    p.customerSprite->runAction(eng::Sequence::create(walk));
}

void GameplayScene::removeCusOrder(int i) {
    customerCount -= 1;
    engine()->placeOrders[i] = {};
    places[i].customerSprite->setVisible(false);
}

void GameplayScene::checkOrder(int i) {
    if (trayOrder() != engine()->placeOrders[i].wanted) {
        run().multiplier = 1;
        updateMultiplier();
        returnOrderToStartPosition();
        return;
    }
    Place& p = places[i];
    sound()->play(character(p.character).voice);
    p.customerSprite->setFrame(characterFrame(p.character, "happy"));
    hideOrder();
    // Five serves in a row earn the top multiplier; the sixth keeps it.
    int applied = run().multiplier == 6 ? 5 : run().multiplier;
    run().score += p.patiencePoints * applied;
    removeCustomer(i, true);
    updateScore();
    if (run().multiplier <= 5) run().multiplier += 1;
    showMultiplier(i + 1);
    updateMultiplier();
}

// --- the tray ----------------------------------------------------------------

bool GameplayScene::trayHas(OrderPart part) const { return trayOrder()[part] != 0; }

bool GameplayScene::trayHasCoffee() const {
    int drink = trayOrder()[P::Drink];
    return drink == 2 || drink == 3;
}

void GameplayScene::addToTray(Station station) {
    if (isPaused()) return;
    const StationRule& rule = kStationRules[static_cast<int>(station)];
    if (trayHas(rule.part)) return;
    if ((rule.needsCup && !trayHas(P::Cup)) || (rule.needsDrink && !trayHas(P::Drink)) ||
        (rule.needsCoffee && !trayHasCoffee()) || (rule.needsCream && !trayHas(P::Cream)))
        return;
    sound()->play(rule.sound);
    eng::Sprite* sprite =
        rule.doubleShot ? trayPictures.doubleShot : trayPictures.pictures[rule.part];
    if (rule.frame) sprite->setFrame(rule.frame);
    sprite->setPosition(restPoint(trayPictures, sprite));
    sprite->setVisible(true);
    engine()->trayOrder[rule.part] = rule.code;
}

void GameplayScene::throwAway() {
    if (isPaused()) return;
    sound()->play(Sfx::Bin);
    hideOrder();
    run().multiplier = 1;
    updateMultiplier();
}

void GameplayScene::hideOrder() {
    for (eng::Sprite* s : trayPictures.all()) s->setVisible(false);
    engine()->trayOrder = OrderRecord{};
}

void GameplayScene::returnOrderToStartPosition() {
    for (eng::Sprite* s : trayPictures.all()) s->setPosition(restPoint(trayPictures, s));
}

bool GameplayScene::onTouchBegan(const eng::Touch& touch) {
    eng::Sprite* cup = trayPictures.pictures[P::Cup];
    if (isPaused() || !cup->boundingBox().contains(toNodeSpace(touch.location))) {
        dragging = false;
        return false;
    }
    dragging = true;
    sound()->play(Sfx::Swoosh);
    return true;
}

void GameplayScene::onTouchMoved(const eng::Touch& touch) {
    const Tray& t = trayPictures;
    eng::Vec2 p = toNodeSpace(touch.location);
    if (!t.pictures[P::Cup]->boundingBox().contains(p)) return;
    t.pictures[P::Cup]->setPosition(p);
    if (trayHasCoffee() || trayHas(P::Drink)) {
        t.pictures[P::Drink]->setPosition(p);
        t.doubleShot->setPosition(p);
    }
    for (OrderPart part : {P::Milk, P::Cream, P::Syrup}) t.pictures[part]->setPosition(p);
    t.pictures[P::Cake]->setPosition(p + kCakeOffset);
}

void GameplayScene::onTouchEnded(const eng::Touch& touch) {
    eng::Vec2 p = toNodeSpace(touch.location);
    if (trayOrder()[P::Cup] >= 1 && dragging) {
        // Every ready customer under the drop is judged, place 1 first; a match empties
        // the tray, so a later place only sees an empty one.
        bool judgedLast = false;
        for (int i = 0; i < 3; ++i) {
            const Place& at = places[i];
            if (!at.ready || !at.customerSprite->boundingBox().contains(p)) continue;
            checkOrder(i);
            judgedLast = i == 2;
        }
        if (!judgedLast) returnOrderToStartPosition();
    } else {
        returnOrderToStartPosition();
    }
    dragging = false;
}

// --- score strip ---------------------------------------------------------------

void GameplayScene::updateScore() { scoreLabel->setString(formatted("%i", run().score)); }

void GameplayScene::updateMultiplier() {
    int m = run().multiplier;
    multiplierLabel->setString(formatted("%ix", m == 6 ? 5 : m));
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
    // Each tick subtracts in double and rounds back to float, so 180 s run out on tick 1800.
    run().gameTimer = static_cast<float>(static_cast<double>(run().gameTimer) - 0.1);
    updateTimer();
    if (run().gameTimer <= 0) {
        sound()->stopMusic();
        bannerRemoval();
        engine()->gameOver();
    }
}

void GameplayScene::winLoop() {
    if (run().score >= run().goalScore) endScene();
}

void GameplayScene::endScene() {
    // Customers already walking finish their walk; nothing timed runs any more.
    unscheduleAll();
    cafeLevelWonAdPlacement();
    engine()->showResultsScreen();
}

void GameplayScene::pause() {
    click();
    if (isPaused()) return;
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
