#pragma once
// The minigame level's own counters, in the style of the score and combo: the
// level's number after "LEVEL", and under it the cupcakes caught in this level
// over the level's goal ("caught / goal").
#include "engine/Node.h"

namespace eng {
class AtlasLabel;
}

class EGLevelCounters : public eng::Node {
public:
    // Digits cut in CELL_W x CELL_H cells of the counters' digit picture, at SCALE.
    static EGLevelCounters* create(int cellW, int cellH, float scale) {
        return eng::create<EGLevelCounters>(cellW, cellH, scale);
    }
    using Node::init;
    // The captions and the digits, laid out in the scene's space; never fails.
    bool init(int cellW, int cellH, float scale);
    // Shows level LEVEL with CAUGHT of GOAL cupcakes caught.
    void show(int level, int caught, int goal);

private:
    eng::AtlasLabel* levelDigits = nullptr;
    eng::AtlasLabel* caughtDigits = nullptr;
    eng::AtlasLabel* goalDigits = nullptr;
};
