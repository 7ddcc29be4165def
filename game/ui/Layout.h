#pragma once
// The game's one way to place and size nodes against the visible rectangle.
//
// The screens lay out in the visible rectangle as far as it lies inside the 480 x 320
// design area: from 3:2 to 16:9 that is the visible rectangle itself; a wider screen
// shows more at the sides and a squarer one more above and below, and what lies there
// is backdrop only, so every screen reads as it does at the nearest of those shapes.
// Where a notch reaches into that rectangle (eng::Stage::safeInsets), it ends short of it.
#include "engine/Node.h"

namespace eng {
class Sprite;
}

// The rectangle the screens lay out in (see above), read afresh on each call.
float visW();
float visH();
float orgX();
float orgY();
// (orgX + fx * visW, orgY + fy * visH).
eng::Vec2 visiblePoint(float fx, float fy);
// Centre of the visible rectangle.
eng::Vec2 visibleCentre();
// All of the screen in design units, the backdrop's margins included.
eng::Rect screenRect();

// "Fit to F": sets NODE's uniform scale to F x visW divided by the width of
// REFERENCE's bounding box (NODE's own when null) at this moment. Returns the scale.
float fitWidth(eng::Node* node, float fraction, const eng::Node* reference = nullptr);
// Scales NODE uniformly so its height is FRACTION x visH. Returns the scale.
float fitHeight(eng::Node* node, float fraction);
// Stretches NODE on both axes to fill the visible rectangle and centres it there.
void stretchToVisible(eng::Node* node);
// Scales NODE on each axis to FX x visW by FY x visH; an axis of no size keeps its scale.
void stretchToFraction(eng::Node* node, float fx, float fy);

// Grows SPRITE's crop of its picture (Sprite::crop), as placed and scaled now, over the
// margins its picture has beyond its core (Texture::corePixels) up to the screen's edges;
// the crop shown before stays where it was. A sprite turned, or of a picture without margins,
// stays as it is.
void revealMargins(eng::Sprite* sprite);
// A full-screen picture: its core laid over the design area (a stretch of no more than
// the tier's rounding of its pixels), showing what of it lies in the visible rectangle,
// scaled up uniformly further where even the whole picture would not reach the screen's
// edges. Reveal its margins once nothing more is sized from it.
void coverScreen(eng::Sprite* sprite);

// The window took the new FRAME (pixels) while SCENE runs, a screen that cannot be built
// again (a level in play, a screen that acts as it opens): the view takes the frame but
// goes on showing all of the rectangle the screen laid out in, so nothing is cut and its
// nodes keep their design points, and the backdrops and shades that covered the screen
// cover the new one: a backdrop reveals its margins out to each edge of the new screen
// that it reached of the old, and where even they fall short its picture's outermost part
// runs on mirrored (children of the sprite). The next frame size set (the next screen's)
// lays out afresh.
void keepLayoutOnNewFrame(eng::Node* scene, eng::Size frame);
