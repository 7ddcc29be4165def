#pragma once
// The autoplay bot in a cafe level: it reads the orders in the bubbles, the
// customers' faces and the tray, builds the order of the most impatient
// customer by tapping the stations and drags the tray onto them.
#include <array>
#include <optional>
#include <vector>

#include "platform/headless/Player.h"

namespace headless {

struct Seen;

class CafePlayer : public Player {
public:
    // The parts of an order: cup, drink, milk, cream, syrup, cake.
    static constexpr size_t kParts = 6;

    bool playing(const Screen& screen) const override;
    void begin(const Screen& screen, long frame) override;
    Gesture look(const Screen& screen, long frame, bool mayAct) override;
    void made() override;
    LevelReport end(bool won, long frame) override;

private:
    // The picture each part of an order shows, as an index into the ingredient table's
    // pictures; -1 for none.
    using Order = std::array<int, kParts>;

    // A customer who has ordered, as the bot saw them.
    struct Waiting {
        const void* bubble = nullptr;  // identity of the bubble picture
        Order order{};
        int mood = 0;      // 1 tired, 2 waiting, 3 mad; 0 while the face is not seen
        eng::Vec2 at;      // where the customer stands: the drop point
        long since = 0;    // frame the bubble came up
        bool now = false;  // seen on this look
    };

    // The top strip: goal, score, multiplier and level, left to right.
    void readStrip(const Screen& screen);
    void readCounter(const Screen& screen, long frame);
    // The customer who is served next: the most impatient one whose order the tray
    // can still become; nullptr when none is.
    const Waiting* choose() const;
    // The next touch for CUSTOMER: a station's tap, or the drag of a finished
    // tray (DROP set).
    Gesture nextStep(const Screen& screen, const Waiting& customer, bool& drop) const;
    static bool fits(const Order& tray, const Order& wanted);

    // The strip, as last read.
    int goal = 0, score = 0, multiplier = 1, level = 0;
    std::vector<Waiting> waiting;
    Order tray{};
    std::optional<eng::Vec2> trayAt;  // the tray's cup, when one is on it
    const void* target = nullptr;     // the bubble being served
    const void* droppedOn = nullptr;  // the bubble the tray is dragged to
    bool dropMade = false;            // and the drag has been made

    // The level's figures.
    int startScore = 0, multiplierPeak = 0, serves = 0, lost = 0, wrongServes = 0, trashed = 0;
    long startFrame = 0;
    std::optional<long> goalFrame;
};

}  // namespace headless
