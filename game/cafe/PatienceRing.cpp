/*
 * Draws patience as a child sprite over the ring's face, its picture giving the segment count and
 * its tint the serve's worth; init must create it before show runs.
 */
#include "cafe/PatienceRing.h"

#include <algorithm>
#include <string>

#include "cafe/CafeLevelState.h"

namespace {

// What a serve is worth, from the fresh customer's down, and the ring's colour for it.
struct Worth {
    int points;
    eng::Color3 colour;
};
constexpr Worth kWorths[] = {{cafe::kFreshPoints, {94, 182, 90}},
                             {7, {243, 182, 63}},
                             {5, {244, 140, 52}},
                             {3, {224, 74, 58}}};

}  // namespace

bool PatienceRing::init() {
    if (!Sprite::init("patience_ring.png")) return false;
    lit = eng::Sprite::create("patience_" + std::to_string(cafe::kLastPatienceStep) + ".png");
    lit->setPosition(contentSize().width / 2, contentSize().height / 2);
    addChild(lit);
    return true;
}

void PatienceRing::show(int step, int points) {
    // Step 1 lights the full count and the last step one segment; the clamp holds other steps to
    // that range.
    int left = std::clamp(cafe::kLastPatienceStep + 1 - step, 1, cafe::kLastPatienceStep);
    lit->setPicture("patience_" + std::to_string(left) + ".png");
    eng::Color3 colour = std::end(kWorths)[-1].colour;
    // Rows run from most points down, so the first match wins: 6 misses the 7 row and takes the 5
    // row's colour.
    for (const Worth& w : kWorths)
        if (points >= w.points) {
            colour = w.colour;
            break;
        }
    lit->setColor(colour);
}
