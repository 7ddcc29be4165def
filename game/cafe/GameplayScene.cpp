#include "cafe/GameplayScene.h"

#include <cstdio>
#include <string>
#include <vector>

#include "ads/AdPlacements.h"
#include "app/Navigation.h"
#include "cafe/CustomerPlace.h"
#include "cafe/GameEngine.h"
#include "cafe/RunState.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "sound/SoundManager.h"
#include "ui/Layout.h"

namespace {

using Sound = void (SoundManager::*)();
using TapFn = void (GameplayScene::*)(eng::Ref*);
using NodeFn = void (GameplayScene::*)(eng::Node*);
using TimerMember = void (GameplayScene::*)(float);

const eng::Vec2 kTrayPoint{281, 115};
const eng::Vec2 kTrayCakePoint{206, 95};
// The cake rides 75 left of and 20 below the cup while the tray is dragged.
const eng::Vec2 kCakeOffset{-75, -20};
constexpr float kPopupY = 210;
constexpr int kPopupTag = 20;
constexpr int kOverlayTag = 23;
constexpr float kClockTick = 0.1f;
constexpr const char* kFont = "MarkerFelt.ttf";

// The per-place entry points, so timers and actions go through the named members.
struct PlaceEntries {
    void (GameplayScene::*spawn)();
    NodeFn arrive;
    TimerMember check;
    TimerMember step;
    void (GameplayScene::*leave)(bool);
    NodeFn removed;
    void (GameplayScene::*judge)();
};
const PlaceEntries kEntries[3] = {
    {&GameplayScene::addCustomer1, &GameplayScene::cus1PlaceOrder, &GameplayScene::hideCus1Order,
     &GameplayScene::showCus1Order, &GameplayScene::removeCustomer1,
     &GameplayScene::removeCus1Order, &GameplayScene::checkCustomer1Order},
    {&GameplayScene::addCustomer2, &GameplayScene::cus2PlaceOrder, &GameplayScene::hideCus2Order,
     &GameplayScene::showCus2Order, &GameplayScene::removeCustomer2,
     &GameplayScene::removeCus2Order, &GameplayScene::checkCustomer2Order},
    {&GameplayScene::addCustomer3, &GameplayScene::cus3PlaceOrder, &GameplayScene::hideCus3Order,
     &GameplayScene::showCus3Order, &GameplayScene::removeCustomer3,
     &GameplayScene::removeCus3Order, &GameplayScene::checkCustomer3Order},
};

// What a station needs on the tray, and what its tap puts there. Every station
// but the cup stack needs a cup; each refuses a second item of its own kind.
struct StationRow {
    bool needsCup, needsDrink, needsCoffee, needsCream;
    int OrderRecord::*field;
    int code;
    Sound sound;
    bool GameplayScene::*flag;
    bool coffee;
    eng::Sprite* GameplayScene::*sprite;
    const char* frame;  // null: the sprite keeps its frame
};
using S = GameplayScene;
using SM = SoundManager;
const StationRow kStations[] = {
    {false, false, false, false, &OrderRecord::cup, 1, &SM::playSfxswoosh, &S::trayHasCup, false,
     &S::trayCup, nullptr},
    {true, false, false, false, &OrderRecord::drink, 2, &SM::playSfxcoffee, &S::trayHasDrink, true,
     &S::trayDrink, "cup_coffee_1.png"},
    {true, false, false, false, &OrderRecord::drink, 3, &SM::playSfxcoffee, &S::trayHasDrink, true,
     &S::trayDoubleShot, nullptr},
    {true, false, false, false, &OrderRecord::drink, 4, &SM::playSfxSoup, &S::trayHasDrink, false,
     &S::trayDrink, "cup_greentea.png"},
    {true, false, false, false, &OrderRecord::drink, 6, &SM::playSfxSoup, &S::trayHasDrink, false,
     &S::trayDrink, "cup_strawberry.png"},
    {true, false, true, false, &OrderRecord::milk, 5, &SM::playSfxSoup, &S::trayHasMilk, false,
     &S::trayMilk, nullptr},
    {true, true, false, false, &OrderRecord::cream, 7, &SM::playSfxWhip_cream, &S::trayHasCream,
     false, &S::trayCream, nullptr},
    {true, true, false, true, &OrderRecord::syrup, 9, &SM::playSfxSqueeze, &S::trayHasSyrup, false,
     &S::traySyrup, "cup_top_choco.png"},
    {true, true, false, true, &OrderRecord::syrup, 10, &SM::playSfxSqueeze, &S::trayHasSyrup, false,
     &S::traySyrup, "cup_top_berry.png"},
    {true, true, false, true, &OrderRecord::syrup, 8, &SM::playSfxSqueeze, &S::trayHasSyrup, false,
     &S::traySyrup, "cup_top_caramel.png"},
    {true, false, false, false, &OrderRecord::cake, 13, &SM::playSfxPork, &S::trayHasCake, false,
     &S::trayCake, "cupcake.png"},
    {true, false, false, false, &OrderRecord::cake, 12, &SM::playSfxPork, &S::trayHasCake, false,
     &S::trayCake, "lemonbar1.png"},
    {true, false, false, false, &OrderRecord::cake, 11, &SM::playSfxPork, &S::trayHasCake, false,
     &S::trayCake, "donut.png"},
};

SoundManager* sound() { return SoundManager::sharedSoundManager(); }

GameEngine* engine() { return GameEngine::sharedEngine(); }

bool isPaused() { return eng::Stage::instance().isPaused(); }

std::string formatted(const char* fmt, int value) {
    char text[32];
    std::snprintf(text, sizeof text, fmt, value);
    return text;
}

std::string clockText(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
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

const char* backgroundFor(int levelType) {
    static const char* const kShops[7] = {
        "bh_bg_shop1.png", "bg_beach_iphone.png", "bh_bg_shop2.png", "bg_jgarden_iphone.png",
        "bh_bg_shop3.png", "bg_sing_iphone.png",  "bh_bg_shop4.png"};
    return levelType >= 1 && levelType <= 7 ? kShops[levelType - 1] : "bh_bg_shop5.png";
}

}  // namespace

GameplayScene* GameplayScene::createScene() { return eng::create<GameplayScene>(); }

GameplayScene::GameplayScene() {
    eng::SpriteFrameCache& frames = eng::Stage::instance().spriteFrames();
    frames.addSheet("Characters.plist");
    frames.addSheet("Coffee.plist");
}

bool GameplayScene::init() {
    if (!eng::Scene::init()) return false;
    gameplayBannerPlacement();
    eng::log("isHard---GP------- = %s\n", cafe::run().isHard ? "true" : "false");
    for (int i = 0; i < 3; ++i) {
        orderHasCake[i] = false;
        orderIsTea[i] = false;
    }
    addPauseButton();
    addTopStrip();
    addShopPictures();
    addShelves();
    addStations();
    addTray();
    hideOrder();

    const char* loop = "sceneLoop";
    TimerMember loopFn = &GameplayScene::sceneLoop;
    if (cafe::run().currentLevel <= 2 && !cafe::run().isHard) {
        loop = "sceneLoop1";
        loopFn = &GameplayScene::sceneLoop1;
    } else if (cafe::run().currentLevel == 3 && !cafe::run().isHard) {
        loop = "sceneLoop2";
        loopFn = &GameplayScene::sceneLoop2;
    }
    schedule(
        loop, [this, loopFn](float dt) { (this->*loopFn)(dt); }, cafe::run().spawnRate);

    cafe::run().multiplier = 1;
    updateMultiplier();
    cafe::run().gameTimer = cafe::run().timeLeft;
    customersPresent = 0;
    hideCustomers();
    sound()->playSfxGame_Ingame();
    setCharacter();

    scaleAndAddPlaces();

    // The goal check goes first, so a goal reached on the clock's last tick still wins.
    schedule(
        "winLoop", [this](float dt) { winLoop(dt); }, kClockTick);
    schedule(
        "timerLoop", [this](float dt) { timerLoop(dt); }, kClockTick);

    eng::TouchHandlers touch;
    touch.began = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touch.moved = [this](const eng::Touch& t) { onTouchMoved(t); };
    touch.ended = [this](const eng::Touch& t) { onTouchEnded(t); };
    setTouchHandlers(std::move(touch));
    return true;
}

void GameplayScene::addPauseButton() {
    auto* item = eng::MenuItemImage::create("button_pause.png", "button_pause.png",
                                            [this](eng::Ref* sender) { pause(sender); });
    eng::Menu* menu = eng::Menu::create({item});
    menu->setContentSize(eng::Stage::instance().winSize());
    menu->setPosition(visiblePoint(0.75f, 1.25f));
    menu->setScale(1.5f);
    item->setPosition(0, 0);
    addChild(menu, 4);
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
        {&GameplayScene::goalLabel, formatted("%i", cafe::run().goalScore), 0.1f},
        {&GameplayScene::scoreLabel, formatted("%i", cafe::run().score), 0.28f},
        {&GameplayScene::multiplierLabel, formatted("%ix", cafe::run().multiplier), 0.68f},
        {&GameplayScene::levelLabel, formatted("%i", cafe::run().currentLevel), 0.78f},
        {&GameplayScene::timerLabel, clockText(cafe::run().timeLeft), 0.92f},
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
    eng::Sprite* background = eng::Sprite::create(backgroundFor(cafe::run().newLevel));
    fitWidth(background, 1.0f);
    background->setPosition(visiblePoint(0.5f, 0.78f));
    addChild(background, 1);

    eng::Sprite* counter = eng::Sprite::create("rt_counter.png");
    eng::Size c = counter->contentSize();
    if (c.width > 0 && c.height > 0) {
        counter->setScaleX(1.11f * visW() / c.width);
        counter->setScaleY(0.57f * visH() / c.height);
    }
    counter->setPosition(visiblePoint(0.5f, 0.28f));
    addChild(counter, 2);

    for (int i = 0; i < 3; ++i) {
        customerSprites[i] = eng::Sprite::create();
        addChild(customerSprites[i], 1);
    }
    // Bubbles and their pictures join the scene once they have sizes (scaleAndAddPlaces);
    // until then the frame's release pool keeps them.
    for (int i = 0; i < 3; ++i) {
        const CustomerPlace& place = customerPlace(i);
        eng::Sprite* bubble = eng::Sprite::create("bh_bubble.png");
        eng::Size b = bubble->contentSize();
        if (b.width > 0 && b.height > 0) {
            bubble->setScaleX(0.24f * visW() / b.width);
            bubble->setScaleY(0.2f * visH() / b.height);
        }
        bubble->setPosition(place.bubblePoint);
        orderBubbles[i] = bubble;
        for (eng::Sprite** picture : {&bubbleCups[i], &bubbleDrinks[i], &bubbleMilks[i],
                                      &bubbleCreams[i], &bubbleSyrups[i], &bubbleCakes[i]}) {
            *picture = eng::Sprite::create();
            (*picture)->setPosition(place.picturePoint);
        }
        bubbleCakes[i]->setPosition(place.cakePoint);
    }
}

eng::MenuItem* GameplayScene::addStation(const char* picture, TapFn callback, eng::Vec2 pos,
                                         int z) {
    auto* item = eng::MenuItemImage::create(
        picture, picture, [this, callback](eng::Ref* sender) { (this->*callback)(sender); });
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(pos);
    addChild(menu, z);
    return item;
}

void GameplayScene::addShelves() {
    struct Shelf {
        const char* picture;
        TapFn callback;
        eng::Vec2 pos;
    };
    std::vector<Shelf> shelves;
    if (cafe::run().currentLevel >= 11 || cafe::run().isHard) {
        shelves = {{"bh_shelf_top.png", &GameplayScene::addCupcakeToOrder, {44.9f, 177}},
                   {"bh_shelf_mid.png", &GameplayScene::addLemonToOrder, {44.11f, 134}},
                   {"bh_shelf_bot.png", &GameplayScene::addDonutToOrder, {44.11f, 94}}};
    } else if (cafe::run().currentLevel >= 5) {
        shelves = {{"bh_shelf_top.png", &GameplayScene::addCupcakeToOrder, {44.18f, 173}},
                   {"bh_shelf_lemon.png", &GameplayScene::addLemonToOrder, {44.13f, 108}}};
    } else if (cafe::run().currentLevel >= 2) {
        shelves = {{"bh_shelf_cupcake.png", &GameplayScene::addCupcakeToOrder, {44.11f, 140}}};
    }
    for (const Shelf& s : shelves) fitWidth(addStation(s.picture, s.callback, s.pos, 3), 0.22f);
}

void GameplayScene::addStations() {
    struct Row {
        const char* picture;
        TapFn callback;
        int fromLevel;  // shown from this level on, and always in a hard run
        float fit;      // 0: the scale of the left machine
        float fx, fy;
        int z;
    };
    const Row rows[] = {
        {"whip_bottle.png", &GameplayScene::addCreamToOrder, 3, 0.08f, 0.96f, 0.32f, 10},
        {"bottle_chocolate.png", &GameplayScene::addChocoSyrupToOrder, 4, 0.05f, 0.28f, 0.45f, 10},
        {"bottle_berry.png", &GameplayScene::addStrawSyrupToOrder, 8, 0.05f, 0.34f, 0.45f, 10},
        {"bottle_caramel.png", &GameplayScene::addCaraSyrupToOrder, 10, 0.05f, 0.4f, 0.45f, 10},
        {"pitcher_green.png", &GameplayScene::addGreenTeaToOrder, 9, 0.08f, 0.79f, 0.16f, 11},
        {"pitcher_red.png", &GameplayScene::addRedTeaToOrder, 7, 0.08f, 0.87f, 0.16f, 11},
        {"machine_left.png", &GameplayScene::addOneDropToOrder, 1, 0.1f, 0.71f, 0.381f, 3},
        {"machine_right.png", &GameplayScene::addTwoDropToOrder, 1, 0.0f, 0.81f, 0.379f, 3},
        {"milkcan.png", &GameplayScene::addMilkToOrder, 1, 0.09f, 0.7f, 0.19f, 10},
        {"cups_stack.png", &GameplayScene::addCupToOrder, 1, 0.08f, 0.88f, 0.35f, 3},
        {"rt_trash.png", &GameplayScene::throwAway, 1, 0.24f, 0.1f, 0.03f, 3},
    };
    float machineScale = 1;
    for (const Row& r : rows) {
        if (cafe::run().currentLevel < r.fromLevel && !cafe::run().isHard) continue;
        eng::MenuItem* item = addStation(r.picture, r.callback, visiblePoint(r.fx, r.fy), r.z);
        if (r.fit > 0) {
            float s = fitWidth(item, r.fit);
            if (r.callback == &GameplayScene::addOneDropToOrder) machineScale = s;
        } else {
            item->setScale(machineScale);
        }
    }
}

void GameplayScene::addTray() {
    trayCup = eng::Sprite::createWithFrameName("cup_empty.png");
    trayDrink = eng::Sprite::createWithFrameName("cup_coffee_1.png");
    trayDoubleShot = eng::Sprite::createWithFrameName("cup_coffee_2.png");
    trayMilk = eng::Sprite::createWithFrameName("cup_milk.png");
    trayCream = eng::Sprite::createWithFrameName("cup_whip.png");
    traySyrup = eng::Sprite::createWithFrameName("cup_top_choco.png");
    trayCake = eng::Sprite::createWithFrameName("cupcake.png");
    const std::pair<eng::Sprite*, int> layers[] = {
        {trayCup, 45},   {trayDrink, 40}, {trayDoubleShot, 40}, {trayMilk, 40},
        {trayCream, 60}, {traySyrup, 60}, {trayCake, 40}};
    std::vector<eng::Node*> nodes;
    for (const auto& layer : layers) nodes.push_back(layer.first);
    fitAll(nodes, 0.16f, trayCup);
    for (const auto& [sprite, z] : layers) {
        sprite->setPosition(sprite == trayCake ? kTrayCakePoint : kTrayPoint);
        sprite->setVisible(false);
        addChild(sprite, z);
    }
}

void GameplayScene::scaleAndAddPlaces() {
    std::vector<eng::Node*> customers, cupLayers, cakes, creams, syrups;
    for (int i = 0; i < 3; ++i) {
        customers.push_back(customerSprites[i]);
        cupLayers.insert(cupLayers.end(), {bubbleCups[i], bubbleDrinks[i], bubbleMilks[i]});
        cakes.push_back(bubbleCakes[i]);
        creams.push_back(bubbleCreams[i]);
        syrups.push_back(bubbleSyrups[i]);
    }
    fitAll(customers, 0.14f, customerSprites[0]);
    fitAll(cupLayers, 0.06f, bubbleCups[0]);
    // The cup is added last so it is drawn over the drink and the milk.
    for (int i = 0; i < 3; ++i)
        for (eng::Sprite* s : {orderBubbles[i], bubbleDrinks[i], bubbleMilks[i], bubbleCups[i]})
            addChild(s, 2);
    fitAll(cakes, 0.09f, bubbleCakes[1]);
    for (eng::Node* n : cakes) addChild(n, 2);
    fitAll(creams, 0.06f, bubbleCreams[1]);
    for (eng::Node* n : creams) addChild(n, 10);
    fitAll(syrups, 0.06f, bubbleSyrups[1]);
    for (eng::Node* n : syrups) addChild(n, 10);
}

void GameplayScene::setCharacter() {
    for (int i = 0; i < 3; ++i) {
        customerSprites[i]->setFrame("rt_lin_tired.png");
        bubbleCups[i]->setFrame("cup_empty.png");
        bubbleDrinks[i]->setFrame("cup_coffee_2.png");
        bubbleMilks[i]->setFrame("cup_milk.png");
        bubbleCakes[i]->setFrame("donut.png");
        bubbleCreams[i]->setFrame("cup_whip.png");
        bubbleSyrups[i]->setFrame("cup_top_caramel.png");
    }
}

void GameplayScene::hideCustomers() {
    for (int i = 0; i < 3; ++i)
        for (eng::Sprite* s : {customerSprites[i], orderBubbles[i], bubbleCups[i], bubbleDrinks[i],
                               bubbleMilks[i], bubbleCreams[i], bubbleSyrups[i], bubbleCakes[i]})
            s->setVisible(false);
}

void GameplayScene::onExit() {
    removeAllChildren(true);
    engine()->setupEngine();
    eng::Scene::onExit();
}

// --- customers ---------------------------------------------------------------

void GameplayScene::sceneLoop1(float) {
    if (customersPresent <= 0) spawnAttempt();
}

void GameplayScene::sceneLoop2(float) {
    if (customersPresent <= 1) spawnAttempt();
}

void GameplayScene::sceneLoop(float) { spawnAttempt(); }

void GameplayScene::spawnAttempt() {
    auto spawn = kEntries[eng::randomInt() % 6 % 3].spawn;
    (this->*spawn)();
}

void GameplayScene::addCustomer1() { addCustomer(0); }
void GameplayScene::addCustomer2() { addCustomer(1); }
void GameplayScene::addCustomer3() { addCustomer(2); }

void GameplayScene::addCustomer(int i) {
    GameEngine* e = engine();
    if (e->placeBusy[i] != 0) return;
    customersPresent += 1;
    patienceStep[i] = 1;

    // Two places may show the same character, never all three.
    int other1 = placeCharacter[(i + 1) % 3], other2 = placeCharacter[(i + 2) % 3];
    int c = eng::randomInt() % 10 + 1;
    while (c == other1 && c == other2) c = eng::randomInt() % 10 + 1;
    placeCharacter[i] = c;

    eng::Sprite* customer = customerSprites[i];
    customer->setFrame(characterFrame(c, "tired"));
    // The pictures face left; one entering from the left is mirrored to face right.
    bool fromRight = eng::randomInt() % 2 == 1;
    customer->setFlipX(!fromRight);
    customer->setPosition(fromRight ? kEntryRightX : kEntryLeftX, kEntryY);
    customer->setVisible(true);

    WantedOrder wanted = drawWantedOrder(cafe::run().currentLevel, cafe::run().isHard);
    e->wantedOrders[i] = wanted.order;
    orderIsTea[i] = wanted.isTea;
    bubbleDrinks[i]->setFrame(wanted.drinkFrame);
    if (wanted.hasCake) {
        orderHasCake[i] = true;
        bubbleCakes[i]->setFrame(wanted.cakeFrame);
    }
    if (wanted.order.milk != 0) bubbleMilks[i]->setFrame("cup_milk.png");
    if (wanted.syrupFrame) bubbleSyrups[i]->setFrame(wanted.syrupFrame);
    e->placeBusy[i] = 1;

    NodeFn arrive = kEntries[i].arrive;
    customer->runAction(eng::Sequence::create(
        {eng::MoveTo::create(cafe::run().movementSpeed, customerPlace(i).standPoint),
         eng::CallFuncN::create([this, arrive](eng::Node* n) { (this->*arrive)(n); })}));
}

void GameplayScene::cus1PlaceOrder(eng::Node*) { placeOrder(0); }
void GameplayScene::cus2PlaceOrder(eng::Node*) { placeOrder(1); }
void GameplayScene::cus3PlaceOrder(eng::Node*) { placeOrder(2); }

void GameplayScene::placeOrder(int i) {
    patiencePoints[i] = 10;
    placeReady[i] = true;
    customerSprites[i]->setFlipX(false);
    sound()->playSfxOrder();
    const OrderRecord& wanted = engine()->wantedOrders[i];
    orderBubbles[i]->setVisible(true);
    bubbleCups[i]->setVisible(true);
    bubbleDrinks[i]->setVisible(true);
    if (orderHasCake[i]) bubbleCakes[i]->setVisible(true);
    if (wanted.milk >= 1) bubbleMilks[i]->setVisible(true);
    if (wanted.cream >= 1) bubbleCreams[i]->setVisible(true);
    if (wanted.syrup >= 1) bubbleSyrups[i]->setVisible(true);
    TimerMember check = kEntries[i].check;
    schedule(
        customerPlace(i).checkKey, [this, check](float dt) { (this->*check)(dt); },
        cafe::run().patience);
}

void GameplayScene::hideCus1Order(float) { patienceCheck(0); }
void GameplayScene::hideCus2Order(float) { patienceCheck(1); }
void GameplayScene::hideCus3Order(float) { patienceCheck(2); }
void GameplayScene::showCus1Order(float) { patienceStepUp(0); }
void GameplayScene::showCus2Order(float) { patienceStepUp(1); }
void GameplayScene::showCus3Order(float) { patienceStepUp(2); }

void GameplayScene::patienceCheck(int i) {
    unschedule(customerPlace(i).checkKey);
    struct Mood {
        int step, points;
        const char* mood;
    };
    static const Mood kMoods[] = {{3, 7, "tired"}, {5, 5, "wait"}, {7, 3, "mad"}};
    if (patienceStep[i] == 9) {
        patiencePoints[i] = 0;
        auto leave = kEntries[i].leave;
        (this->*leave)(false);
        return;
    }
    for (const Mood& m : kMoods) {
        if (patienceStep[i] != m.step) continue;
        patiencePoints[i] = m.points;
        customerSprites[i]->setFrame(characterFrame(placeCharacter[i], m.mood));
    }
    TimerMember step = kEntries[i].step;
    schedule(
        customerPlace(i).stepKey, [this, step](float dt) { (this->*step)(dt); },
        cafe::run().patience * 0.5f);
}

void GameplayScene::patienceStepUp(int i) {
    unschedule(customerPlace(i).stepKey);
    patienceStep[i] += 1;
    TimerMember check = kEntries[i].check;
    schedule(
        customerPlace(i).checkKey, [this, check](float dt) { (this->*check)(dt); },
        cafe::run().patience);
}

void GameplayScene::removeCustomer1(bool happy) { removeCustomer(0, happy); }
void GameplayScene::removeCustomer2(bool happy) { removeCustomer(1, happy); }
void GameplayScene::removeCustomer3(bool happy) { removeCustomer(2, happy); }

void GameplayScene::removeCustomer(int i, bool happy) {
    const CustomerPlace& place = customerPlace(i);
    unschedule(place.checkKey);
    unschedule(place.stepKey);
    for (eng::Sprite* s : {orderBubbles[i], bubbleCups[i], bubbleDrinks[i], bubbleMilks[i],
                           bubbleCreams[i], bubbleSyrups[i], bubbleCakes[i]})
        s->setVisible(false);
    orderHasCake[i] = false;
    placeReady[i] = false;

    bool odd = eng::randomInt() % 2 == 1;
    std::vector<eng::Action*> walk;
    if (happy) {
        const HopWalk& hop = odd ? place.hopRight : place.hopLeft;
        for (eng::Vec2 p : hop.points)
            walk.push_back(eng::MoveTo::create(hop.legSeconds(cafe::run().movementSpeed), p));
    } else {
        walk.push_back(eng::MoveTo::create(cafe::run().movementSpeed,
                                           {odd ? kEntryRightX : kEntryLeftX, kEntryY}));
    }
    NodeFn removed = kEntries[i].removed;
    walk.push_back(eng::CallFuncN::create([this, removed](eng::Node* n) { (this->*removed)(n); }));
    eng::Sprite* customer = customerSprites[i];
    customer->setFlipX(odd);
    customer->runAction(eng::Sequence::create(walk));
}

void GameplayScene::removeCus1Order(eng::Node*) { removeCusOrder(0); }
void GameplayScene::removeCus2Order(eng::Node*) { removeCusOrder(1); }
void GameplayScene::removeCus3Order(eng::Node*) { removeCusOrder(2); }

void GameplayScene::removeCusOrder(int i) {
    customersPresent -= 1;
    engine()->wantedOrders[i] = OrderRecord{};
    engine()->placeBusy[i] = 0;
    customerSprites[i]->setVisible(false);
}

// --- the tray ----------------------------------------------------------------

void GameplayScene::addCupToOrder(eng::Ref*) { addToTray(Station::Cup); }
void GameplayScene::addOneDropToOrder(eng::Ref*) { addToTray(Station::OneShot); }
void GameplayScene::addTwoDropToOrder(eng::Ref*) { addToTray(Station::TwoShot); }
void GameplayScene::addGreenTeaToOrder(eng::Ref*) { addToTray(Station::GreenTea); }
void GameplayScene::addRedTeaToOrder(eng::Ref*) { addToTray(Station::RedTea); }
void GameplayScene::addMilkToOrder(eng::Ref*) { addToTray(Station::Milk); }
void GameplayScene::addCreamToOrder(eng::Ref*) { addToTray(Station::Cream); }
void GameplayScene::addChocoSyrupToOrder(eng::Ref*) { addToTray(Station::ChocoSyrup); }
void GameplayScene::addStrawSyrupToOrder(eng::Ref*) { addToTray(Station::StrawSyrup); }
void GameplayScene::addCaraSyrupToOrder(eng::Ref*) { addToTray(Station::CaraSyrup); }
void GameplayScene::addCupcakeToOrder(eng::Ref*) { addToTray(Station::Cupcake); }
void GameplayScene::addLemonToOrder(eng::Ref*) { addToTray(Station::Lemon); }
void GameplayScene::addDonutToOrder(eng::Ref*) { addToTray(Station::Donut); }

void GameplayScene::addToTray(Station station) {
    if (isPaused()) return;
    const StationRow& row = kStations[static_cast<int>(station)];
    OrderRecord& tray = engine()->trayOrder;
    bool coffee = tray.drink == 2 || tray.drink == 3;
    if (tray.*row.field != 0) return;
    if ((row.needsCup && tray.cup == 0) || (row.needsDrink && tray.drink == 0) ||
        (row.needsCoffee && !coffee) || (row.needsCream && tray.cream == 0))
        return;
    (sound()->*row.sound)();
    this->*row.flag = true;
    if (row.coffee) trayHasCoffee = true;
    eng::Sprite* sprite = this->*row.sprite;
    if (row.frame) sprite->setFrame(row.frame);
    sprite->setPosition(sprite == trayCake ? kTrayCakePoint : kTrayPoint);
    sprite->setVisible(true);
    tray.*row.field = row.code;
}

void GameplayScene::throwAway(eng::Ref*) {
    if (isPaused()) return;
    sound()->playSfxGarbage_bin();
    hideOrder();
    cafe::run().multiplier = 1;
    updateMultiplier();
}

void GameplayScene::hideOrder() {
    for (eng::Sprite* s :
         {trayCup, trayDrink, trayDoubleShot, trayMilk, trayCream, traySyrup, trayCake})
        s->setVisible(false);
    trayHasCup = trayHasDrink = trayHasMilk = trayHasCream = false;
    trayHasSyrup = trayHasCake = trayHasCoffee = false;
    engine()->trayOrder = OrderRecord{};
}

void GameplayScene::returnOrderToStartPosition() {
    for (eng::Sprite* s : {trayDrink, trayDoubleShot, trayCup, trayMilk, traySyrup, trayCream})
        s->setPosition(kTrayPoint);
    trayCake->setPosition(kTrayCakePoint);
}

bool GameplayScene::onTouchBegan(const eng::Touch& touch) {
    if (isPaused() || !trayCup->boundingBox().contains(toNodeSpace(touch.location))) {
        dragging = false;
        return false;
    }
    dragging = true;
    sound()->playSfxswoosh();
    return true;
}

void GameplayScene::onTouchMoved(const eng::Touch& touch) {
    eng::Vec2 p = toNodeSpace(touch.location);
    if (!trayCup->boundingBox().contains(p)) return;
    trayCup->setPosition(p);
    if (trayHasCoffee || trayHasDrink) {
        trayDrink->setPosition(p);
        trayDoubleShot->setPosition(p);
    }
    trayMilk->setPosition(p);
    trayCream->setPosition(p);
    traySyrup->setPosition(p);
    trayCake->setPosition(p + kCakeOffset);
}

void GameplayScene::onTouchEnded(const eng::Touch& touch) {
    eng::Vec2 p = toNodeSpace(touch.location);
    if (engine()->trayOrder.cup >= 1 && dragging) {
        bool servedLast = false;
        for (int i = 0; i < 3; ++i) {
            if (!placeReady[i] || !customerSprites[i]->boundingBox().contains(p)) continue;
            auto judge = kEntries[i].judge;
            (this->*judge)();
            servedLast = i == 2;
        }
        if (!servedLast) returnOrderToStartPosition();
    } else {
        returnOrderToStartPosition();
    }
    dragging = false;
}

// --- judging and scoring -----------------------------------------------------

void GameplayScene::checkCustomer1Order() { checkOrder(0); }
void GameplayScene::checkCustomer2Order() { checkOrder(1); }
void GameplayScene::checkCustomer3Order() { checkOrder(2); }

void GameplayScene::checkOrder(int i) {
    GameEngine* e = engine();
    if (!(e->trayOrder == e->wantedOrders[i])) {
        cafe::run().multiplier = 1;
        updateMultiplier();
        returnOrderToStartPosition();
        return;
    }
    const Character& who = character(placeCharacter[i]);
    (sound()->*who.voice)();
    customerSprites[i]->setFrame(characterFrame(placeCharacter[i], "happy"));
    hideOrder();
    // Five serves in a row earn the top multiplier; the sixth keeps it.
    int applied = cafe::run().multiplier == 6 ? 5 : cafe::run().multiplier;
    cafe::run().score += patiencePoints[i] * applied;
    auto leave = kEntries[i].leave;
    (this->*leave)(true);
    updateScore();
    if (cafe::run().multiplier <= 5) cafe::run().multiplier += 1;
    showMultiplier(i + 1);
    updateMultiplier();
}

void GameplayScene::updateScore() { scoreLabel->setString(formatted("%i", cafe::run().score)); }

void GameplayScene::updateMultiplier() {
    multiplierLabel->setString(
        formatted("%ix", cafe::run().multiplier == 6 ? 5 : cafe::run().multiplier));
}

void GameplayScene::showMultiplier(int place) {
    if (cafe::run().multiplier < 3) return;
    eng::Sprite* popup = eng::Sprite::create(formatted("bt_x%i.png", cafe::run().multiplier - 1));
    popup->setScale(2.0f);
    popup->setPosition(popupX(place), kPopupY);
    addChild(popup, 2, kPopupTag);
    // A fresh second for every popup; a still running timer would only take the new
    // interval and leave this popup standing.
    unschedule("removeMultiplier");
    schedule(
        "removeMultiplier", [this](float dt) { removeMultiplier(dt); }, 1.0f);
}

void GameplayScene::removeMultiplier(float) {
    unschedule("removeMultiplier");
    while (getChildByTag(kPopupTag)) removeChildByTag(kPopupTag, true);
}

// --- clock, level end, pause and quit ----------------------------------------

void GameplayScene::updateTimer() { timerLabel->setString(clockText(cafe::run().gameTimer)); }

void GameplayScene::timerLoop(float) {
    // Each tick subtracts in double and rounds back to float, so 180 s run out on tick 1800.
    cafe::run().gameTimer = static_cast<float>(static_cast<double>(cafe::run().gameTimer) - 0.1);
    updateTimer();
    if (cafe::run().gameTimer <= 0) {
        sound()->stopBgm();
        bannerRemoval();
        engine()->gameOver();
    }
}

void GameplayScene::winLoop(float) {
    if (cafe::run().score >= cafe::run().goalScore) endScene();
}

void GameplayScene::endScene() {
    // Customers already walking finish their walk; nothing timed runs any more.
    unscheduleAll();
    cafeLevelWonAdPlacement();
    engine()->showResultsScreen();
}

void GameplayScene::pause(eng::Ref*) {
    sound()->playSfxMenuButton();
    eng::Stage& stage = eng::Stage::instance();
    if (stage.isPaused()) return;
    stage.pause();

    eng::ColorLayer* overlay = eng::ColorLayer::create({0, 0, 0, 255}, visW(), visH());
    overlay->setPosition(orgX(), orgY());
    overlay->setOpacity(100);
    addChild(overlay, 70, kOverlayTag);

    auto* resume =
        eng::MenuItemText::create("RESUME", [this](eng::Ref* sender) { resumeGame(sender); });
    auto* quit =
        eng::MenuItemText::create("SAVE & QUIT", [this](eng::Ref* sender) { toMenu(sender); });
    eng::Menu* menu = eng::Menu::create({resume, quit});
    menu->alignItemsVertically(15);
    menu->setPosition(orgX() + 0.5f * visW(), orgY() + 0.5f * visH());
    overlay->addChild(menu, 71);
}

void GameplayScene::resumeGame(eng::Ref*) {
    sound()->playSfxMenuButton();
    eng::Stage& stage = eng::Stage::instance();
    if (!stage.isPaused()) return;
    removeChildByTag(kOverlayTag, true);
    stage.resume();
}

void GameplayScene::toMenu(eng::Ref*) {
    sound()->playSfxMenuButton();
    eng::Stage& stage = eng::Stage::instance();
    stage.resume();
    removeAllChildren(true);
    // The level's nodes are gone: no timer or touch of the level may run before the
    // menu replaces it at the start of the next frame.
    unscheduleAll();
    clearTouchHandlers();
    stage.textures().removeAll();
    stage.spriteFrames().removeUnused();
    sound()->stopBgm();
    bannerRemoval();
    nav::toMainMenu();
}
