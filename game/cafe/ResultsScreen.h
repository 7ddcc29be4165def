#pragma once
// Shown after a won cafe level: the level-up sound and the finished level's
// shop with a level-up banner; after 5 s the next level opens. No buttons.
#include "engine/Scene.h"

class ResultsScreen : public eng::Scene {
public:
    // Builds the screen and hands it back autoreleased; nullptr if the scene base fails.
    static ResultsScreen* createScene();
    // Sound, shop, 5 s timer. False only if the scene base fails.
    bool init() override;

private:
    // Runs once, 5 s in: asks the game engine for the next level.
    void goToNextLevel(float dt);
    // Callback of the decorative pieces: a tap on them does nothing.
    void ph(eng::Ref* sender);

    // Adds PICTURE as a do-nothing item alone in a menu at POS and z Z; returns the item.
    eng::Node* addPiece(const char* picture, eng::Vec2 pos, int z);
};
