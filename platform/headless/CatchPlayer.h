#pragma once
// The autoplay bot in a minigame level: it follows every cupcake from the end
// of the belt it comes out on and moves the girl to the belt of the one that
// lands first.
#include <map>
#include <optional>
#include <vector>

#include "platform/headless/Player.h"

namespace headless {

class CatchPlayer : public Player {
public:
    bool playing(const Screen& screen) const override;
    void begin(const Screen& screen, long frame) override;
    Gesture look(const Screen& screen, long frame, bool mayAct) override;
    LevelReport end(bool won, long frame) override;

private:
    // A cupcake on its way, as the bot follows it.
    struct Cupcake {
        const void* id = nullptr;
        eng::Vec2 at;
        int belt = 0;    // 1 top left, 2 top right, 3 bottom left, 4 bottom right
        long since = 0;  // frame it was first seen
        bool now = false;
    };
    // A belt on screen: its number and where a tap moves the girl there.
    struct BeltSeen {
        int number = 0;
        eng::Rect box;
    };

    void readDisplay(const Screen& screen);
    std::vector<BeltSeen> readBelts(const Screen& screen) const;
    void follow(const Screen& screen, const std::vector<BeltSeen>& belts, long frame);
    int girlBelt(const Screen& screen) const;

    std::vector<Cupcake> cupcakes;
    // The catches level LEVEL asks for, when a won level has shown it.
    std::optional<int> knownGoal(int level) const;
    // A won level showed that it asked for CAUGHT catches.
    void learnGoal(int level, int caught);
    // Catches each level asks for, learnt from the levels won so far. Every run starts
    // at level 1, so the levels known are 1 to `learnt`; only the levels where the goal
    // changes are kept, so a run of thousands of levels, whose goal soon stops
    // changing, does not grow the bot's memory.
    std::map<int, int> goalChanges;
    int learnt = 0;
    int level = 0;
    bool lastWon = false;
    int score = 0, combo = 0, lives = 0;
    bool splatShown = false;

    // The level's figures.
    int startScore = 0, comboPeak = 0, misses = 0;
    std::optional<int> catchesBeforeMiss;
    long startFrame = 0;
};

}  // namespace headless
