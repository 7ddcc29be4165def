#pragma once
// One cafe level: the counter with its stations, up to three customers with
// their order bubbles, the tray the player builds and drags, the score strip,
// the level clock and the pause overlay.
#include "engine/Scene.h"

namespace eng {
class Label;
class Sprite;
class MenuItem;
}  // namespace eng

class GameplayScene : public eng::Scene {
public:
    // What a station puts on the tray; one row each in the station table.
    enum class Station {
        Cup,
        OneShot,
        TwoShot,
        GreenTea,
        RedTea,
        Milk,
        Cream,
        ChocoSyrup,
        StrawSyrup,
        CaraSyrup,
        Cupcake,
        Lemon,
        Donut
    };

    // Builds the level from the run globals and hands it back autoreleased;
    // nullptr if the scene base fails.
    static GameplayScene* createScene();
    // Loads the customer and coffee sprite sheets into the frame cache.
    GameplayScene();
    // Lays out the shop and starts the loops and the touch listener; false only if
    // the scene base fails.
    bool init() override;
    // Removes every child and zeroes the order data of the game engine, then leaves.
    void onExit() override;

    // Writes the run score into the strip.
    virtual void updateScore();
    // Shows the popup of the multiplier just applied over PLACE (1 to 3) for 1 s,
    // if it was 2 or more.
    virtual void showMultiplier(int place);
    // Removes the multiplier popup; runs once, 1 s after it was shown.
    virtual void removeMultiplier(float dt);
    // Writes the seconds left, one decimal, into the strip.
    virtual void updateTimer();
    // Pause button: freezes the level under the overlay; a second tap only clicks.
    virtual void pause(eng::Ref* sender);
    // Cupcake shelf.
    virtual void addCupcakeToOrder(eng::Ref* sender);
    // Lemon bar shelf.
    virtual void addLemonToOrder(eng::Ref* sender);
    // Cream bottle.
    virtual void addCreamToOrder(eng::Ref* sender);
    // Empties the tray: hides its pictures, clears its flags and the tray order.
    virtual void hideOrder();
    // Hides the three customers, their bubbles and every bubble picture.
    virtual void hideCustomers();
    // Goal reached: stops every timer of the level and opens the results screen.
    virtual void endScene();
    // Spawn loop of levels 1 and 2 of a normal run: one customer at a time.
    virtual void sceneLoop1(float dt);
    // Spawns a customer for place 1 unless it is busy.
    virtual void addCustomer1();
    // The customer at place 1 has walked in and orders.
    virtual void cus1PlaceOrder(eng::Node* sender);
    // Spawns a customer for place 2 unless it is busy.
    virtual void addCustomer2();
    // Spawns a customer for place 3 unless it is busy.
    virtual void addCustomer3();
    // The customer at place 2 has walked in and orders.
    virtual void cus2PlaceOrder(eng::Node* sender);
    // The customer at place 3 has walked in and orders.
    virtual void cus3PlaceOrder(eng::Node* sender);
    // Spawn loop of level 4 and above and of hard runs: no limit on customers.
    virtual void sceneLoop(float dt);
    // Spawn loop of level 3 of a normal run: two customers at a time.
    virtual void sceneLoop2(float dt);
    // Writes the multiplier into the strip as "Nx" (6 shows as 5).
    virtual void updateMultiplier();
    // Cup stack.
    virtual void addCupToOrder(eng::Ref* sender);
    // Left coffee machine: one shot.
    virtual void addOneDropToOrder(eng::Ref* sender);
    // Right coffee machine: two shots.
    virtual void addTwoDropToOrder(eng::Ref* sender);
    // Milk can.
    virtual void addMilkToOrder(eng::Ref* sender);
    // Trash: empties the tray and resets the multiplier to 1.
    virtual void throwAway(eng::Ref* sender);
    // The customer at place 1 leaves, hopping when HAPPY, else walking off.
    virtual void removeCustomer1(bool happy);
    // Patience check of place 1.
    virtual void hideCus1Order(float dt);
    // Patience step of place 1.
    virtual void showCus1Order(float dt);
    // The customer of place 1 has walked off: the place is free.
    virtual void removeCus1Order(eng::Node* sender);
    // Puts the tray pictures back at the tray point, contents kept.
    virtual void returnOrderToStartPosition();
    // The customer at place 2 leaves.
    virtual void removeCustomer2(bool happy);
    // The customer of place 2 has walked off.
    virtual void removeCus2Order(eng::Node* sender);
    // Patience check of place 2.
    virtual void hideCus2Order(float dt);
    // Patience step of place 2.
    virtual void showCus2Order(float dt);
    // The customer at place 3 leaves.
    virtual void removeCustomer3(bool happy);
    // The customer of place 3 has walked off.
    virtual void removeCus3Order(eng::Node* sender);
    // Patience check of place 3.
    virtual void hideCus3Order(float dt);
    // Patience step of place 3.
    virtual void showCus3Order(float dt);
    // Chocolate bottle.
    virtual void addChocoSyrupToOrder(eng::Ref* sender);
    // "RESUME": removes the overlay and unfreezes; only clicks when not paused.
    virtual void resumeGame(eng::Ref* sender);
    // "SAVE & QUIT": tears the level down and opens the main menu.
    virtual void toMenu(eng::Ref* sender);
    // Red tea pitcher.
    virtual void addRedTeaToOrder(eng::Ref* sender);
    // Green tea pitcher.
    virtual void addGreenTeaToOrder(eng::Ref* sender);
    // Strawberry bottle.
    virtual void addStrawSyrupToOrder(eng::Ref* sender);
    // Caramel bottle.
    virtual void addCaraSyrupToOrder(eng::Ref* sender);
    // Donut shelf.
    virtual void addDonutToOrder(eng::Ref* sender);
    // A touch on the tray starts a drag (with a swoosh); any other touch is not taken.
    virtual bool onTouchBegan(const eng::Touch& touch);
    // The tray follows the finger while it is over the cup.
    virtual void onTouchMoved(const eng::Touch& touch);
    // A drop on a customer who has ordered is judged; any other drop returns the tray.
    virtual void onTouchEnded(const eng::Touch& touch);

    // Gives customers and bubble pictures placeholder frames so they can be sized.
    void setCharacter();
    // Level clock, every 0.1 s: counts down and ends the run at 0.
    void timerLoop(float dt);
    // Goal check, every 0.1 s: ends the level once the score reaches the goal.
    void winLoop(float dt);
    // Judges the tray for place 1.
    void checkCustomer1Order();
    // Judges the tray for place 2.
    void checkCustomer2Order();
    // Judges the tray for place 3.
    void checkCustomer3Order();

    // --- top strip: goal, run score, multiplier, level number, seconds left ---
    eng::Label* goalLabel = nullptr;
    eng::Label* scoreLabel = nullptr;
    eng::Label* multiplierLabel = nullptr;
    eng::Label* levelLabel = nullptr;
    eng::Label* timerLabel = nullptr;

    // --- the three counter places, index 0 for place 1 ---
    // The customer standing at, walking to or leaving the place.
    eng::Sprite* customerSprites[3] = {};
    // The speech bubble and the pictures of the wanted order inside it.
    eng::Sprite* orderBubbles[3] = {};
    eng::Sprite* bubbleCups[3] = {};
    eng::Sprite* bubbleDrinks[3] = {};
    eng::Sprite* bubbleMilks[3] = {};
    eng::Sprite* bubbleCreams[3] = {};
    eng::Sprite* bubbleSyrups[3] = {};
    eng::Sprite* bubbleCakes[3] = {};
    // Character 1 to 10 last spawned at the place; it stays after the customer has gone.
    int placeCharacter[3] = {};
    // Customers in the shop, counted until they have walked off.
    int customersPresent = 0;
    // Patience step 1 to 9 of the waiting customer.
    int patienceStep[3] = {};
    // Points a serve at the place is worth now: 10, 7, 5, 3, or 0 once gone.
    int patiencePoints[3] = {};
    // The order has a tea (so never milk) / a cake.
    bool orderIsTea[3] = {};
    bool orderHasCake[3] = {};
    // The customer has ordered and takes a served tray.
    bool placeReady[3] = {};

    // --- the tray: one picture per layer; trayDrink shows a one-shot coffee or a tea ---
    eng::Sprite* trayCup = nullptr;
    eng::Sprite* trayDrink = nullptr;
    eng::Sprite* trayDoubleShot = nullptr;
    eng::Sprite* trayMilk = nullptr;
    eng::Sprite* trayCream = nullptr;
    eng::Sprite* traySyrup = nullptr;
    eng::Sprite* trayCake = nullptr;
    // A touch that began on the tray is being followed.
    bool dragging = false;
    // What the tray holds; trayHasCoffee also marks a one- or two-shot drink.
    bool trayHasCup = false;
    bool trayHasDrink = false;
    bool trayHasMilk = false;
    bool trayHasCream = false;
    bool trayHasSyrup = false;
    bool trayHasCake = false;
    bool trayHasCoffee = false;

private:
    void addPauseButton();
    void addTopStrip();
    void addShopPictures();
    void addShelves();
    void addStations();
    void addTray();
    void scaleAndAddPlaces();
    // An image station alone in a menu at POS, z Z; returns its item for sizing.
    eng::MenuItem* addStation(const char* picture, void (GameplayScene::*callback)(eng::Ref*),
                              eng::Vec2 pos, int z);

    void spawnAttempt();
    void addCustomer(int index);
    void placeOrder(int index);
    void patienceCheck(int index);
    void patienceStepUp(int index);
    void removeCustomer(int index, bool happy);
    void removeCusOrder(int index);
    void checkOrder(int index);
    void addToTray(Station station);
};
