#include "cafe/CafeLevelState.h"

#include "cafe/CustomerPlace.h"
#include "cafe/Ingredients.h"
#include "cafe/RunState.h"
#include "engine/Services.h"

namespace cafe {
namespace {

// The face a waiting customer turns to at a patience step, and what a serve is then worth.
struct Mood {
    int step, points;
    const char* mood;
};
constexpr Mood kMoods[] = {{3, 7, "tired"}, {5, 5, "wait"}, {7, 3, "mad"}};

constexpr double kClockStep = 0.1;

// What must be on the tray before an item of the part goes on, by part: every part but
// the cup needs a cup; milk goes only on a coffee, cream on a drink, syrup on cream.
struct Needs {
    bool cup, drink, coffee, cream;
};
constexpr PartArray<Needs> kNeeds{{{
    {false, false, false, false},  // cup
    {true, false, false, false},   // drink
    {true, false, true, false},    // milk
    {true, true, false, false},    // cream
    {true, true, false, true},     // syrup
    {true, false, false, false},   // cake
}}};

}  // namespace

void LevelState::start(RunState& run) {
    run.multiplier = 1;
    run.gameTimer = run.timeLeft;
    customers = 0;
}

std::optional<Arrival> LevelState::arrive(int i, const RunState& run) {
    PlaceState& p = places[i];
    if (p.busy) return std::nullopt;
    customers += 1;
    p.patienceStep = 1;

    // Two places may show the same character, never all three.
    int other1 = places[(i + 1) % 3].character, other2 = places[(i + 2) % 3].character;
    int c = eng::randomInt() % 10 + 1;
    while (c == other1 && c == other2) c = eng::randomInt() % 10 + 1;
    p.character = c;

    Arrival arrival{.fromRight = eng::randomInt() % 2 == 1};
    p.wanted = drawWantedOrder(run.currentLevel, run.isHard);
    p.busy = true;
    return arrival;
}

void LevelState::ordered(int i) {
    places[i].patiencePoints = kFreshPoints;
    places[i].ready = true;
}

PatienceCheck LevelState::checkPatience(int i) {
    PlaceState& p = places[i];
    if (p.patienceStep == kLastPatienceStep) {
        p.patiencePoints = 0;
        return {.leaves = true};
    }
    PatienceCheck check;
    for (const Mood& m : kMoods) {
        if (p.patienceStep != m.step) continue;
        p.patiencePoints = m.points;
        check.mood = m.mood;
    }
    return check;
}

void LevelState::stepPatience(int i) { places[i].patienceStep += 1; }

void LevelState::leaves(int i) { places[i].ready = false; }

void LevelState::walkedOff(int i) {
    customers -= 1;
    places[i].busy = false;
    places[i].wanted = {};
}

bool LevelState::add(Ingredient item) {
    const IngredientRow& row = ingredient(item);
    if (trayHas(row.part)) return false;
    const Needs& needs = kNeeds[row.part];
    if ((needs.cup && !trayHas(OrderPart::Cup)) || (needs.drink && !trayHas(OrderPart::Drink)) ||
        (needs.coffee && !trayHasCoffee()) || (needs.cream && !trayHas(OrderPart::Cream)))
        return false;
    trayOrder[row.part] = codeOf(item);
    return true;
}

bool LevelState::trayHas(OrderPart part) const { return trayOrder[part] != 0; }

bool LevelState::trayHasCoffee() const {
    const IngredientRow* drink = ingredientWithCode(trayOrder[OrderPart::Drink]);
    return drink && !drink->tea;
}

void LevelState::clearTray() { trayOrder = {}; }

void LevelState::throwAway(RunState& run) {
    clearTray();
    run.multiplier = 1;
}

Serve LevelState::serve(int i, RunState& run) {
    if (trayOrder != places[i].wanted) {
        run.multiplier = 1;
        return {};
    }
    clearTray();
    // Five serves in a row earn the top multiplier; the sixth keeps it.
    int applied = run.multiplier == kTopMultiplier + 1 ? kTopMultiplier : run.multiplier;
    Serve serve{.paid = true, .points = places[i].patiencePoints * applied};
    run.score += serve.points;
    if (run.multiplier <= kTopMultiplier) run.multiplier += 1;
    return serve;
}

bool LevelState::tick(RunState& run) {
    run.gameTimer = static_cast<float>(static_cast<double>(run.gameTimer) - kClockStep);
    return run.gameTimer <= 0;
}

bool LevelState::goalReached(const RunState& run) { return run.score >= run.goalScore; }

int LevelState::shownMultiplier(int multiplier) {
    return multiplier == kTopMultiplier + 1 ? kTopMultiplier : multiplier;
}

}  // namespace cafe
