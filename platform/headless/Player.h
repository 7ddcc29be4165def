#pragma once
// One game as the autoplay bot plays it: what it watches while a level runs,
// what it touches next and what it reports when the level ends. A player
// knows the game only as its screens show it (see Screen.h).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Stage.h"

namespace headless {

class Screen;

// One touch phase, delivered on a frame of its own, at a design point.
struct TouchStep {
    eng::TouchPhase phase = eng::TouchPhase::Began;
    eng::Vec2 at;
};
// What the finger does in one go: a tap, or a drag with moves in between.
using Gesture = std::vector<TouchStep>;

// A tap at P: down on one frame, up on the next.
Gesture tapAt(eng::Vec2 p);
// A drag from FROM to TO: down, moves at most STEP design units apart, up.
Gesture dragAlong(eng::Vec2 from, eng::Vec2 to, float step);

// One level as the bot saw it.
struct LevelReport {
    int level = 0;
    std::optional<int> goal;  // what the level asked for, when the bot could tell
    int startScore = 0;       // the run's score when the level came on screen
    int score = 0;            // the run's score when it left
    bool won = false;
    std::optional<double> goalTime;  // seconds from the level's start to its goal
    std::optional<int> lives;        // lives left, for a game that has them
    // The game's own counts (serves, catches, ...), in the order they are reported.
    std::vector<std::pair<std::string, int>> counts;
};

class Player {
public:
    virtual ~Player() = default;
    // True while SCREEN shows a level of this game in play.
    virtual bool playing(const Screen& screen) const = 0;
    // A level came on screen; FRAME counts the bot's frames.
    virtual void begin(const Screen& screen, long frame) = 0;
    // Every look while the level plays. Returns the gesture to make once the
    // reaction time has passed, or nothing; unless MAY_ACT (the last gesture is
    // still to be made, or its outcome to be seen) it only watches and anything it
    // returns is dropped.
    virtual Gesture look(const Screen& screen, long frame, bool mayAct) = 0;
    // The gesture it returned last has just been made.
    virtual void made() {}
    // The level left the screen at FRAME, won or lost as the next screen told.
    virtual LevelReport end(bool won, long frame) = 0;
};

}  // namespace headless
