#include "platform/common/TouchPoint.h"

#include <cmath>

namespace platform {
namespace {

// How many float steps either side of the view's answer are tried; the two
// roundings of the mapping there and back stay well within it.
constexpr int kSearchSteps = 16;

// The coordinate, among FROM and its neighbours, that MAPS back to WANT.
template <class Maps>
float nearestExact(float from, float want, Maps maps) {
    float below = from, above = from;
    for (int i = 0; i <= kSearchSteps; ++i) {
        if (maps(below) == want) return below;
        if (maps(above) == want) return above;
        below = std::nextafter(below, -INFINITY);
        above = std::nextafter(above, INFINITY);
    }
    return from;
}

}  // namespace

eng::Vec2 pixelForDesignPoint(const eng::View& view, eng::Vec2 design) {
    eng::Vec2 px = view.designToPixel(design);
    // The two axes map independently of each other.
    px.x = nearestExact(px.x, design.x, [&](float x) { return view.pixelToDesign({x, px.y}).x; });
    px.y = nearestExact(px.y, design.y, [&](float y) { return view.pixelToDesign({px.x, y}).y; });
    return px;
}

bool reachesExactly(const eng::View& view, eng::Vec2 design) {
    eng::Vec2 back = view.pixelToDesign(pixelForDesignPoint(view, design));
    return back.x == design.x && back.y == design.y;
}

}  // namespace platform
