/*
 * Builds the touch sequences that players return, each opening with Began and closing with Ended.
 */
#include "platform/headless/Player.h"

#include <algorithm>
#include <cmath>

namespace headless {

Gesture tapAt(eng::Vec2 p) { return {{eng::TouchPhase::Began, p}, {eng::TouchPhase::Ended, p}}; }

Gesture dragAlong(eng::Vec2 from, eng::Vec2 to, float step) {
    Gesture g{{eng::TouchPhase::Began, from}};
    float dx = to.x - from.x, dy = to.y - from.y;
    // Rounding up keeps moves within STEP: 50 units at step 20 take 3 moves of about 16.7. The
    // minimum of 1 avoids dividing by zero when FROM equals TO.
    int moves = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / step)));
    for (int i = 1; i <= moves; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(moves);
        g.push_back({eng::TouchPhase::Moved, {from.x + dx * f, from.y + dy * f}});
    }
    g.push_back({eng::TouchPhase::Ended, to});
    return g;
}

}  // namespace headless
