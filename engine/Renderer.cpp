#include "engine/Renderer.h"

namespace eng {

void shownQuad(const QuadCommand& quad, QuadCommand& out) {
    out = quad;
    const Rect& p = quad.shownPart;
    if (p.minX() == 0 && p.minY() == 0 && p.maxX() == 1 && p.maxY() == 1) return;
    const Rect& s = quad.source;
    out.source = Rect(s.minX() + p.minX() * s.size.width, s.minY() + p.minY() * s.size.height,
                      p.size.width * s.size.width, p.size.height * s.size.height);
    out.shownPart = Rect(0, 0, 1, 1);
    // Across the quad from its left and up from its bottom; picture rows run down, and a
    // mirrored quad shows the picture's right on its left.
    float left = quad.flipX ? 1 - p.maxX() : p.minX();
    float right = quad.flipX ? 1 - p.minX() : p.maxX();
    float bottom = 1 - p.maxY(), top = 1 - p.minY();
    const Vec2(&c)[4] = quad.corners;
    Vec2 across = c[1] - c[0], up = c[3] - c[0];
    auto at = [&](float x, float y) { return c[0] + across * x + up * y; };
    out.corners[0] = at(left, bottom);
    out.corners[1] = at(right, bottom);
    out.corners[2] = at(right, top);
    out.corners[3] = at(left, top);
}

}  // namespace eng
