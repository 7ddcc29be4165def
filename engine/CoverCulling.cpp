#include "engine/CoverCulling.h"

#include <algorithm>

#include "engine/Texture.h"

namespace eng {
namespace {

// Covers looked at for each quad: a frame has a backdrop or two, and a long list
// of small opaque quads would cost more to test than drawing them saves.
constexpr size_t kMostCovers = 8;

}  // namespace

bool hidesWhatIsUnder(const QuadCommand& quad) {
    if (quad.color.a != 255) return false;
    return !quad.texture || (quad.texture->valid() && quad.texture->opaque());
}

void CoverCulling::beginFrame(const View& view) {
    quads.clear();
    texts.clear();
    order.clear();
    hidden = 0;
    target.beginFrame(view);
}

void CoverCulling::drawQuad(const QuadCommand& quad) {
    order.push_back(static_cast<int>(quads.size()));
    quads.push_back(quad);
}

void CoverCulling::drawText(const TextCommand& text) {
    order.push_back(-1 - static_cast<int>(texts.size()));
    texts.push_back(text);
}

void CoverCulling::endFrame() {
    covered.assign(quads.size(), 0);
    covers.clear();
    // From the top down, so each quad meets every cover drawn after it.
    for (size_t i = quads.size(); i-- > 0;) {
        // What lies outside the shown part is transparent: neither hidden nor hiding.
        QuadCommand shown;
        shownQuad(quads[i], shown);
        const Vec2(&c)[4] = shown.corners;
        Box box{c[0].x, c[0].y, c[0].x, c[0].y};
        for (const Vec2& p : c) {
            box.x0 = std::min(box.x0, p.x);
            box.y0 = std::min(box.y0, p.y);
            box.x1 = std::max(box.x1, p.x);
            box.y1 = std::max(box.y1, p.y);
        }
        bool under = std::any_of(covers.begin(), covers.end(), [&](const Box& k) {
            return box.x0 >= k.x0 && box.x1 <= k.x1 && box.y0 >= k.y0 && box.y1 <= k.y1;
        });
        if (under) {
            covered[i] = 1;
            ++hidden;
            continue;
        }
        // Upright: every corner is a corner of the bounding box, so the quad fills it.
        bool upright = std::all_of(std::begin(c), std::end(c), [&](const Vec2& p) {
            return (p.x == box.x0 || p.x == box.x1) && (p.y == box.y0 || p.y == box.y1);
        });
        if (!upright || !hidesWhatIsUnder(quads[i]) || box.x0 == box.x1 || box.y0 == box.y1)
            continue;
        auto area = [](const Box& k) { return (k.x1 - k.x0) * (k.y1 - k.y0); };
        if (covers.size() < kMostCovers) {
            covers.push_back(box);
        } else {
            auto smallest = std::min_element(covers.begin(), covers.end(),
                                             [&](auto& a, auto& b) { return area(a) < area(b); });
            if (area(*smallest) < area(box)) *smallest = box;
        }
    }
    for (int at : order) {
        if (at < 0)
            target.drawText(texts[static_cast<size_t>(-1 - at)]);
        else if (!covered[static_cast<size_t>(at)])
            target.drawQuad(quads[static_cast<size_t>(at)]);
    }
    target.endFrame();
}

}  // namespace eng
