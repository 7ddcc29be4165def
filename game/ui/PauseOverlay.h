#pragma once
// The overlay a level lays over itself while paused: the visible rectangle
// dimmed, the level's resume and quit buttons on it (on a board in the
// minigame) with the sound button. Taps still reach the level underneath; its
// handlers check the pause.
#include <functional>
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class MenuItem;
class Scene;
}  // namespace eng

// What differs between the games' overlays. Positions are in the overlay's own
// space, whose origin is its lower-left corner at the visible origin.
struct PauseOverlayLook {
    const char* board = nullptr;  // picture behind the buttons, at z 72; none when null
    float boardWidth = 0;         // the board's width as a fraction of visW
    // When above 0, every button takes the scale that makes the first this fraction of visW.
    float buttonWidth = 0;
    eng::Vec2 buttonsAt;      // centre of the button stack
    float buttonSpacing = 0;  // design units between the buttons
    int buttonsZ = 0;         // the stack's z in the overlay
    eng::Vec2 soundAt;        // centre of the sound button, at the stack's z
};

// Pauses the stage and adds to SCENE, at z 70, the overlay with BUTTONS stacked top
// first and the sound button; the caller checks first that the stage is not paused yet.
void openPauseOverlay(eng::Scene* scene, const std::vector<eng::MenuItem*>& buttons,
                      const PauseOverlayLook& look);
// Removes SCENE's overlay with its buttons and resumes the stage; nothing when not paused.
void closePauseOverlay(eng::Scene* scene);
// Makes the platform's back key on SCENE do what the level's buttons do: PAUSE while the
// level plays, RESUME while it is paused.
void pauseOnBackKey(eng::Scene* scene, std::function<void()> pause, std::function<void()> resume);
