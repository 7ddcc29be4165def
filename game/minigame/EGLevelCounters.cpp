#include "minigame/EGLevelCounters.h"

#include <string>

#include "engine/Label.h"

namespace {

constexpr const char* kFont = "MarkerFelt.ttf";
constexpr float kCaptionSize = 16;
// The score and combo stand on this row, their captions' centres a little above it, and
// the level after them, clear of a combo of two digits and of the belt that crosses the
// strip's right end. The goal goes under it, smaller: the strip is no taller than the
// two rows on any screen shape from 4:3 to 16:9.
constexpr float kRowY = 270, kCaptionAbove = 8;
constexpr float kLevelX = 365;
constexpr float kGoalShare = 0.62f;
constexpr float kGoalRowY = 258;
constexpr float kGoalX = 365;
constexpr float kGap = 4;

eng::Label* caption(eng::Node* parent, const char* text, eng::Vec2 at, float size) {
    eng::Label* label = eng::Label::create(text, kFont, size);
    label->setColor({0, 0, 0});
    label->setPosition(at);
    parent->addChild(label, 1);
    return label;
}

eng::AtlasLabel* digits(eng::Node* parent, int cellW, int cellH, float scale, eng::Vec2 corner,
                        eng::Vec2 anchor) {
    eng::AtlasLabel* d = eng::AtlasLabel::create("0", "numbers9.png", cellW, cellH, '0');
    d->setScale(scale);
    d->setAnchor(anchor);
    d->setPosition(corner);
    parent->addChild(d);
    return d;
}

}  // namespace

bool EGLevelCounters::init(int cellW, int cellH, float scale) {
    eng::Label* level = caption(this, "LEVEL", {kLevelX, kRowY + kCaptionAbove}, kCaptionSize);
    float levelRight = kLevelX + level->contentSize().width / 2;
    levelDigits = digits(this, cellW, cellH, scale, {levelRight + kGap, kRowY}, {0, 0});
    float small = scale * kGoalShare;
    eng::Label* slash = caption(this, "/", {kGoalX, kGoalRowY + kCaptionAbove * kGoalShare},
                                kCaptionSize * kGoalShare);
    float half = slash->contentSize().width / 2 + kGap * kGoalShare;
    caughtDigits = digits(this, cellW, cellH, small, {kGoalX - half, kGoalRowY}, {1, 0});
    goalDigits = digits(this, cellW, cellH, small, {kGoalX + half, kGoalRowY}, {0, 0});
    return true;
}

void EGLevelCounters::show(int level, int caught, int goal) {
    levelDigits->setString(std::to_string(level));
    caughtDigits->setString(std::to_string(caught));
    goalDigits->setString(std::to_string(goal));
}
