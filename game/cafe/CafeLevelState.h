#pragma once
// One cafe level in play as a value: the three counter places with their
// customers' orders and patience, the tray, and the customers in the shop, with
// the steps of the level's rules on it and on the run (a customer arrives and
// orders, patience runs out step by step, a station adds to the tray, a serve
// is judged and paid, the trash empties the tray, the clock ticks).
#include <array>
#include <optional>

#include "cafe/OrderRecord.h"

enum class Ingredient;

namespace cafe {

struct RunState;

// Patience steps a waiting customer goes through; after the last one they walk off.
inline constexpr int kLastPatienceStep = 9;
// What a serve is worth before the patience runs down.
inline constexpr int kFreshPoints = 10;
// The multiplier grows by one a serve in a row up to this; the step past it is kept but
// pays as this.
inline constexpr int kTopMultiplier = 5;

// One counter place, all zero while nobody has come yet.
struct PlaceState {
    bool busy = false;       // a customer is here, from arrival to walk-off
    OrderRecord wanted{};    // what the customer wants; all zero for a free place
    int character = 0;       // 1 to 10, last spawned here; it stays after the customer has gone
    int patienceStep = 0;    // 1 to 9 while the customer waits
    int patiencePoints = 0;  // what a serve here is worth now: 10, 7, 5, 3, or 0 once gone
    bool ready = false;      // has ordered and takes a served tray

    bool operator==(const PlaceState&) const = default;
};

// How a customer comes in: which side they enter from.
struct Arrival {
    bool fromRight = false;
};

// What a patience check does to the waiting customer.
struct PatienceCheck {
    bool leaves = false;         // the last step is over: they walk off unserved
    const char* mood = nullptr;  // the face they turn to ("tired", "wait", "mad"), or none
};

// What a serve came to.
struct Serve {
    bool paid = false;  // the tray matched: paid, thanked and emptied; else refused
    int points = 0;     // what the run's score gained
};

// A fresh level: every place free, an empty tray, nobody in the shop.
class LevelState {
public:
    // The start of a level of RUN: the multiplier at 1 and the clock full.
    void start(RunState& run);
    // A customer for place INDEX (0 to 2) draws their character, the side they come from
    // and their order from eng::randomInt(), in that order; nothing when the place is busy.
    std::optional<Arrival> arrive(int index, const RunState& run);
    // The customer at INDEX has walked to the counter and orders: a serve is worth 10.
    void ordered(int index);
    // A patience check at INDEX: past the last step the customer leaves, worth 0; at the
    // steps that turn the face, the serve is worth less.
    PatienceCheck checkPatience(int index);
    // Half a check later the customer at INDEX is one patience step further.
    void stepPatience(int index);
    // The customer at INDEX leaves the counter, served or not, and takes no tray any more.
    void leaves(int index);
    // The customer at INDEX has walked out: the place is free (their character stays).
    void walkedOff(int index);

    // A station's tap: ITEM goes on the tray unless its part is there already or what it
    // needs is not (a cup first; milk on a coffee; cream on a drink; syrup on cream).
    bool add(Ingredient item);
    // Whether the tray holds PART.
    bool trayHas(OrderPart part) const;
    // Whether the tray's drink is a coffee, of one or two shots.
    bool trayHasCoffee() const;
    // The tray is emptied (shown again at its point, or thrown away).
    void clearTray();
    // The trash: the tray emptied and the multiplier back to 1.
    void throwAway(RunState& run);
    // The tray dropped on the customer at INDEX: a match pays the place's points times the
    // multiplier (6 pays as 5) into RUN's score, empties the tray and raises the
    // multiplier; anything else is refused and the multiplier goes back to 1.
    Serve serve(int index, RunState& run);

    // One tick of RUN's clock: 0.1 s less, subtracted in double precision and rounded
    // back; true once it has run out.
    static bool tick(RunState& run);
    // Whether RUN's score has reached the level's goal.
    static bool goalReached(const RunState& run);
    // The multiplier as the strip shows it: 6 shows as 5.
    static int shownMultiplier(int multiplier);

    // --- read-only views ---
    // Place INDEX (0 to 2).
    const PlaceState& place(int index) const { return places.at(index); }
    // What the tray holds.
    const OrderRecord& tray() const { return trayOrder; }
    // Customers in the shop, counted from arrival until they have walked off.
    int customersPresent() const { return customers; }

    bool operator==(const LevelState&) const = default;

private:
    std::array<PlaceState, 3> places{};
    OrderRecord trayOrder{};
    int customers = 0;
};

}  // namespace cafe
