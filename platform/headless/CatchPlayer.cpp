#include "platform/headless/CatchPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/headless/Screen.h"

namespace headless {
namespace {

// Life icons sit in a row below the floor the cupcakes fall to (design units).
constexpr float kLifeRowTop = 70;
// The furthest a followed cupcake moves between two looks, in design units;
// anything further is a new one.
constexpr float kMostTravel = 30;
// The middle of the design area, between the left and right belts.
constexpr float kMiddleX = 240;

constexpr std::string_view kCupcakes[] = {"cake_straw.png", "cake_blue.png", "cake_choco.png"};

bool isCupcakePicture(std::string_view what) {
    return std::find(std::begin(kCupcakes), std::end(kCupcakes), what) != std::end(kCupcakes);
}

int toInt(std::string_view text, int fallback) {
    std::string s(text);
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    return end == s.c_str() ? fallback : static_cast<int>(v);
}

}  // namespace

bool CatchPlayer::playing(const Screen& screen) const {
    return screen.shows("button_pause_egg.png");
}

void CatchPlayer::readDisplay(const Screen& screen) {
    // The two numbers left to right: cupcakes caught in the run, then the combo.
    std::vector<const Seen*> digits;
    int icons = 0;
    bool splat = false;
    for (const Seen& s : screen.all()) {
        if (s.kind == Seen::Kind::Digits) digits.push_back(&s);
        if (s.what == "cake_straw.png" && s.centre().y < kLifeRowTop) ++icons;
        if (s.what.substr(0, 13) == "cupcakeSplat_") splat = true;
    }
    std::stable_sort(digits.begin(), digits.end(),
                     [](const Seen* a, const Seen* b) { return a->centre().x < b->centre().x; });
    if (digits.size() >= 2) {
        score = toInt(digits[0]->what, score);
        combo = toInt(digits[1]->what, combo);
    }
    lives = icons;
    if (splat && !splatShown) {
        ++misses;
        if (!catchesBeforeMiss) catchesBeforeMiss = score - startScore;
    }
    splatShown = splat;
}

std::vector<CatchPlayer::BeltSeen> CatchPlayer::readBelts(const Screen& screen) const {
    std::vector<BeltSeen> belts;
    for (const Seen& s : screen.all())
        if (s.what.substr(0, 5) == "belt_") belts.push_back({0, s.box});
    // Numbered as the how-to shows them: top left, top right, bottom left, bottom right.
    for (BeltSeen& b : belts) {
        bool left = b.box.origin.x + b.box.size.width / 2 < kMiddleX;
        bool top = std::none_of(belts.begin(), belts.end(), [&](const BeltSeen& o) {
            bool oLeft = o.box.origin.x + o.box.size.width / 2 < kMiddleX;
            return oLeft == left && o.box.maxY() > b.box.maxY();
        });
        b.number = (top ? 1 : 3) + (left ? 0 : 1);
    }
    return belts;
}

int CatchPlayer::girlBelt(const Screen& screen) const {
    for (const Seen& s : screen.all()) {
        bool stands = s.what == "girl_stand.png";
        if (!stands && s.what != "girl_sit.png") continue;
        return (stands ? 1 : 3) + (s.centre().x < kMiddleX ? 0 : 1);
    }
    return 0;
}

void CatchPlayer::follow(const Screen& screen, const std::vector<BeltSeen>& belts, long frame) {
    for (Cupcake& c : cupcakes) c.now = false;
    for (const Seen& s : screen.all()) {
        if (!isCupcakePicture(s.what) || s.centre().y < kLifeRowTop) continue;
        eng::Vec2 at = s.centre();
        auto known = std::find_if(cupcakes.begin(), cupcakes.end(), [&](const Cupcake& c) {
            return !c.now && c.id == s.id && std::hypot(c.at.x - at.x, c.at.y - at.y) < kMostTravel;
        });
        if (known == cupcakes.end()) {
            // A new cupcake comes out at the top of its belt, on the belt's side.
            Cupcake c{s.id, at, 0, frame, false};
            float nearest = 1e9f;
            for (const BeltSeen& b : belts) {
                bool sameSide =
                    (b.box.origin.x + b.box.size.width / 2 < kMiddleX) == (at.x < kMiddleX);
                float d = std::fabs(b.box.maxY() - at.y);
                if (sameSide && d < nearest) {
                    nearest = d;
                    c.belt = b.number;
                }
            }
            cupcakes.push_back(c);
            known = cupcakes.end() - 1;
        }
        known->at = at;
        known->now = true;
    }
    std::erase_if(cupcakes, [](const Cupcake& c) { return !c.now; });
}

void CatchPlayer::begin(const Screen& screen, long frame) {
    level = lastWon ? level + 1 : 1;
    cupcakes.clear();
    misses = 0;
    catchesBeforeMiss.reset();
    splatShown = false;
    readDisplay(screen);
    startScore = score;
    comboPeak = combo;
    startFrame = frame;
}

Gesture CatchPlayer::look(const Screen& screen, long frame, bool mayAct) {
    readDisplay(screen);
    comboPeak = std::max(comboPeak, combo);
    std::vector<BeltSeen> belts = readBelts(screen);
    follow(screen, belts, frame);
    if (!mayAct || cupcakes.empty()) return {};
    // All cupcakes travel alike, so the one that came out first lands first.
    const Cupcake& first =
        *std::min_element(cupcakes.begin(), cupcakes.end(),
                          [](const Cupcake& a, const Cupcake& b) { return a.since < b.since; });
    if (first.belt == 0 || first.belt == girlBelt(screen)) return {};
    for (const BeltSeen& b : belts)
        if (b.number == first.belt)
            return tapAt(
                {b.box.origin.x + b.box.size.width / 2, b.box.origin.y + b.box.size.height / 2});
    return {};
}

LevelReport CatchPlayer::end(bool won, long frame) {
    LevelReport r;
    int caught = score - startScore;
    if (won) learnGoal(level, caught);
    r.level = level;
    r.goal = knownGoal(level);
    r.startScore = startScore;
    r.score = score;
    r.won = won;
    if (won) r.goalTime = static_cast<double>(frame - startFrame) / 60.0;
    r.lives = won ? lives : 0;
    r.counts = {{"catches", caught},
                {"missed", misses},
                {"catches_before_miss", catchesBeforeMiss.value_or(caught)},
                {"combo_peak", comboPeak}};
    lastWon = won;
    return r;
}

std::optional<int> CatchPlayer::knownGoal(int level) const {
    if (level < 1 || level > learnt) return std::nullopt;
    return std::prev(goalChanges.upper_bound(level))->second;
}

void CatchPlayer::learnGoal(int level, int caught) {
    // A level beyond the next one would leave levels unknown in between.
    if (level < 1 || level > learnt + 1) return;
    std::optional<int> next = knownGoal(level + 1);
    // What the level reads as now: its own goal, or for the next level the goal it
    // would carry on from the one before.
    auto carried = goalChanges.upper_bound(level);
    bool same = carried != goalChanges.begin() && std::prev(carried)->second == caught;
    learnt = std::max(learnt, level);
    if (same) return;
    goalChanges[level] = caught;
    // The levels after it keep what they had.
    if (next) goalChanges.try_emplace(level + 1, *next);
}

}  // namespace headless
