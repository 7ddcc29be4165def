#pragma once
// One cafe level: the counter with its stations, up to three customers with
// their order bubbles, the tray the player builds and drags, the score strip,
// the level clock and the pause overlay.
#include <array>
#include <functional>
#include <vector>

#include "cafe/CafeLevelState.h"
#include "cafe/OrderRecord.h"
#include "engine/Scene.h"

namespace eng {
class Label;
class Sprite;
class MenuItemImage;
}  // namespace eng

struct CustomerPlace;
enum class Ingredient;
class PatienceRing;
struct IngredientRow;

class GameplayScene : public eng::Scene {
public:
    // The pictures of one counter place: who stands at, walks to or leaves it, and the
    // order bubble with the pictures of the wanted order.
    struct Place {
        const CustomerPlace* spot = nullptr;  // fixed points, timer keys and hop walks
        eng::Sprite* customerSprite = nullptr;
        const char* mood = "tired";  // the face patience has come to, which a frown returns to
        eng::Sprite* orderBubble = nullptr;
        // The bubble's pictures of the wanted order, one per part.
        PartArray<eng::Sprite*> pictures{};
        // Beside the order in the bubble: the patience left.
        PatienceRing* patienceRing = nullptr;

        // The bubble and its six pictures.
        std::array<eng::Sprite*, 7> bubbleSprites() const;
    };

    // The tray's pictures: one per order part, the drink's showing a one-shot coffee
    // or a tea, and a double shot's own picture that shows in the drink's place.
    struct Tray {
        PartArray<eng::Sprite*> pictures{};
        eng::Sprite* doubleShot = nullptr;

        // Every picture, in layering order: cup, drink, double shot, milk, cream, syrup, cake.
        std::array<eng::Sprite*, 7> all() const;
    };

    // Builds the level from the run state and hands it back autoreleased;
    // nullptr if the scene base fails.
    static GameplayScene* createScene();
    // Loads the customer and coffee sprite sheets into the frame cache.
    GameplayScene();
    // Lays out the shop and starts the loops and the touch listener; false only if
    // the scene base fails.
    bool init() override;
    // A level: an interruption pauses it under its overlay, as the back key does.
    bool pausesOnInterruption() const override { return true; }

    // One attempt of the spawn loop of levels 1 and 2 of a normal run: one customer at a time.
    void sceneLoop1();
    // One attempt of the spawn loop of level 3 of a normal run: two customers at a time.
    void sceneLoop2();
    // One attempt of the spawn loop of level 4 on and of hard runs: no limit.
    void sceneLoop();
    // Spawns a customer for place 1, 2 or 3 unless it is busy.
    void addCustomer1();
    void addCustomer2();
    void addCustomer3();

    // --- read-only views, for tests and tools ---
    // The pictures of counter place N (1 to 3).
    const Place& place(int n) const { return places.at(n - 1); }
    // The rules' state of counter place N (1 to 3): order, patience, character.
    const cafe::PlaceState& placeState(int n) const { return level.place(n - 1); }
    // The level in play: places, tray and customers.
    const cafe::LevelState& levelState() const { return level; }
    // The tray's pictures, shown or not.
    const Tray& tray() const { return trayPictures; }
    // Customers in the shop, counted until they have walked off.
    int customersPresent() const { return level.customersPresent(); }
    // A touch that began on the tray is being followed.
    bool isDragging() const { return dragging; }

private:
    // --- building the level ---
    void addPauseButton();
    void addTopStrip();
    void addShopPictures();
    // An image item alone in a menu at POS, z Z, calling TAP; returns the item for sizing.
    eng::MenuItemImage* addButton(const char* picture, std::function<void()> tap, eng::Vec2 pos,
                                  int z);
    void addShelves();
    void addStations();
    void addTray();
    // Queues a hint for each station this level shows that no run has introduced yet.
    void queueStationHints();
    // Shows the next queued hint, and notes in the settings store that it was shown.
    void showNextHint();
    // Gives customers and bubble pictures placeholder frames so they can be sized.
    void setCharacter();
    // Hides the three customers, their bubbles, every bubble picture and patience ring.
    void hideCustomers();
    void scaleAndAddPlaces();

    // --- one place's rules, INDEX 0 to 2 ---
    // A spawn attempt at a place drawn at random.
    void spawnAttempt();
    // A customer comes in at the place unless it is busy, and walks to the counter.
    void addCustomer(int index);
    // The customer has walked in and orders.
    void customerOrders(int index);
    // Patience check, PATIENCE s after the order or the last step: turns the face, or
    // sends the customer off after the last step.
    void patienceCheck(int index);
    // Patience step, half a PATIENCE after a check.
    void stepPatience(int index);
    // The place's ring shows the customer's patience step and worth.
    void showPatience(int index);
    // The next patience check, PATIENCE s from now.
    void schedulePatienceCheck(int index);
    // The customer leaves, hopping when HAPPY, else walking off.
    void sendCustomerOff(int index, bool happy);
    // The customer has walked off: the place is free.
    void customerWalkedOut(int index);
    // Judges the tray for the place: paid and thanked, or refused.
    void serve(int index);
    // The customer will not take the tray: a "no", the tray shaken back to its place and
    // the customer's face at its worst for a moment.
    void refuseTray(int index);
    // The customer shows the mad face for a moment, then the face patience has come to.
    void frown(int index);

    // --- the tray ---
    // A station's tap: ITEM goes on the tray if the rules let it; else its station says no.
    void addToTray(Ingredient item);
    // The station of ITEM could not add it: a soft knock and a small shake of the station.
    void refuseStation(Ingredient item);
    // Trash: empties the tray and resets the multiplier to 1.
    void throwAway();
    // Empties the tray: hides its pictures and clears the tray order.
    void emptyTray();
    // Puts the tray pictures back at the tray point, contents kept.
    void returnTray();
    // A touch on the tray starts a drag (with a swoosh); any other touch is not taken.
    bool onTouchBegan(const eng::Touch& touch);
    // The tray follows the finger while it is over the cup, until a pause ends the drag.
    void onTouchMoved(const eng::Touch& touch);
    // A drop on a customer who has ordered is judged; any other drop, or one while
    // paused, returns the tray.
    void onTouchEnded(const eng::Touch& touch);

    // --- score strip ---
    // Shows the run's score at once, ending any count up to it.
    void updateScore();
    // Writes the multiplier as "Nx", as the rules show it; a fall back to 1x shows.
    void updateMultiplier();
    // The bonus of FROM times is lost: it drops out of the badge, which flashes.
    void dropBonus(int from);
    // Shows the popup of the multiplier just applied over PLACE (1 to 3) for 1 s, if it
    // was 2 or more.
    void showMultiplier(int place);
    void removeMultiplier();

    // --- clock, level end, pause and quit ---
    // Writes the seconds left, one decimal.
    void updateTimer();
    // Level clock, every 0.1 s: counts down and ends the run at 0.
    void timerLoop();
    // Goal check, every 0.1 s: ends the level once the score reaches the goal.
    void winLoop();
    // Goal reached: stops every timer of the level and opens the results screen.
    void endScene();
    // Pause button: freezes the level under the overlay, a cup being dragged back on the
    // tray; a second tap only clicks.
    void pause();
    // "RESUME": removes the overlay and unfreezes; only clicks when not paused.
    void resumeGame();
    // "SAVE & QUIT": tears the level down and opens the main menu.
    void toMenu();

    // Top strip: goal, run score, multiplier, level number, seconds left.
    eng::Label* goalLabel = nullptr;
    eng::Label* scoreLabel = nullptr;
    eng::Label* multiplierLabel = nullptr;
    eng::Label* levelLabel = nullptr;
    eng::Label* timerLabel = nullptr;

    cafe::LevelState level;
    std::array<Place, 3> places;
    // The button of each item's station or shelf, by Ingredient; null for one not shown.
    std::vector<eng::MenuItemImage*> stationButtons;
    // The multiplier the strip shows.
    int multiplierShown = 1;
    // Stations still to be introduced in this level, the next first.
    std::vector<const IngredientRow*> hintsToShow;

    Tray trayPictures;
    bool dragging = false;
};
