#pragma once
// The game's one way to place and size nodes against the visible rectangle.
#include "engine/Node.h"

// Visible size and origin of the running view, read afresh on each call.
float visW();
float visH();
float orgX();
float orgY();
// (orgX + fx * visW, orgY + fy * visH).
eng::Vec2 visiblePoint(float fx, float fy);
// Centre of the visible rectangle.
eng::Vec2 visibleCentre();

// "Fit to F": sets NODE's uniform scale to F x visW divided by the width of
// REFERENCE's bounding box (NODE's own when null) at this moment. Returns the scale.
float fitWidth(eng::Node* node, float fraction, const eng::Node* reference = nullptr);
// Scales NODE uniformly so its height is FRACTION x visH. Returns the scale.
float fitHeight(eng::Node* node, float fraction);
// Stretches NODE on both axes to fill the visible rectangle and centres it there.
void stretchToVisible(eng::Node* node);
// Scales NODE on each axis to FX x visW by FY x visH; an axis of no size keeps its scale.
void stretchToFraction(eng::Node* node, float fx, float fy);
