/*
 * Turns fractions of the stage's visible rectangle into positions and scales. The rectangle is
 * read from the Stage on each call, so earlier results do not follow a later change.
 */
#include "ui/Layout.h"

#include "engine/Stage.h"

float visW() { return eng::Stage::instance().visibleSize().width; }
float visH() { return eng::Stage::instance().visibleSize().height; }
float orgX() { return eng::Stage::instance().visibleOrigin().x; }
float orgY() { return eng::Stage::instance().visibleOrigin().y; }

eng::Vec2 visiblePoint(float fx, float fy) { return {orgX() + fx * visW(), orgY() + fy * visH()}; }

eng::Vec2 visibleCentre() { return visiblePoint(0.5f, 0.5f); }

float fitWidth(eng::Node* node, float fraction, const eng::Node* reference) {
    const eng::Node* ref = reference ? reference : node;
    float width = ref->boundingBox().size.width;
    if (width <= 0) return node->scale();
    // For a fraction of 0.5, a visible width of 480 and a measured width of 300, the scale is 240
    // / 300 = 0.8.
    float s = fraction * visW() / width;
    node->setScale(s);
    return s;
}

float fitHeight(eng::Node* node, float fraction) {
    float height = node->contentSize().height;
    if (height <= 0) return node->scale();
    float s = fraction * visH() / height;
    node->setScale(s);
    return s;
}

void stretchToFraction(eng::Node* node, float fx, float fy) {
    eng::Size s = node->contentSize();
    // The axes are scaled apart, so the proportions can change; an axis of size 0 keeps its scale.
    if (s.width > 0) node->setScaleX(fx * visW() / s.width);
    if (s.height > 0) node->setScaleY(fy * visH() / s.height);
}

void stretchToVisible(eng::Node* node) {
    stretchToFraction(node, 1.0f, 1.0f);
    node->setPosition(visibleCentre());
}
