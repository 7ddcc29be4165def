#pragma once
// A short bubble that points at something new on screen and names it. It bobs
// gently to catch the eye and goes at the player's first tap anywhere, which
// still does what it does (the bubble takes no touch); it leaves its parent then.
#include <functional>
#include <string>

#include "engine/Node.h"

// Where the bubble stands against what it points at.
enum class HintSide {
    Above,  // over it, pointing down
    Right,  // beside it on the right, pointing left
};

class HintBubble : public eng::Node {
public:
    // TEXT in a bubble pointing at TARGET (a node on the stage) from SIDE, kept inside
    // the visible rectangle; GONE runs once when the first tap has taken it away.
    static HintBubble* create(const std::string& text, const eng::Node* target, HintSide side,
                              std::function<void()> gone) {
        return eng::create<HintBubble>(text, target, side, std::move(gone));
    }
    using Node::init;
    // Lays the bubble out; never fails.
    bool init(const std::string& text, const eng::Node* target, HintSide side,
              std::function<void()> gone);

private:
    // The first tap while the level is not paused: gone.
    bool touched();

    std::function<void()> whenGone;
};
