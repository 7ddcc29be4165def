#pragma once
// The small ring beside a waiting customer that runs down with their patience:
// one segment lit for each patience step still to come, clockwise from the top,
// coloured by what a serve is worth now (green while fresh, then yellow, orange
// and red as the face changes).
#include "engine/Sprite.h"

class PatienceRing : public eng::Sprite {
public:
    // The ring's face with no segment lit.
    static PatienceRing* create() { return eng::create<PatienceRing>(); }
    using Sprite::init;
    // The face and its lit segments; never fails.
    bool init() override;
    // Lights the steps left after patience step STEP (1 to the last) in the colour of
    // POINTS (10, 7, 5 or 3; any other as the lowest).
    void show(int step, int points);

private:
    eng::Sprite* lit = nullptr;
};
