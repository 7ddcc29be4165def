#include "platform/headless/CafePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/headless/ExportedIngredients.h"
#include "platform/headless/Screen.h"

namespace headless {

namespace {

// Where a customer stands, from their bubble's right end and middle, in design units.
constexpr float kStandRight = 15, kStandBelow = 17;
// How far from that point a face still belongs to the bubble, in design units.
constexpr float kStandReach = 40;
// Longest move of the finger from one frame to the next while dragging the tray.
constexpr float kDragStep = 20;

// Every picture an order or the tray can show, with its part (an index into the
// table's parts, which go on the tray in that order) and the stations that add it: its
// own, or the shelves that can hold a cake.
struct OrderPicture {
    std::string picture;
    int part;
    std::vector<std::string> stations;
};

struct Pictures {
    std::vector<OrderPicture> all;
    int cupPart = -1;
};

const Pictures& pictures() {
    static const Pictures table = [] {
        const ExportedIngredients& exported = exportedIngredients();
        const std::vector<std::string>& parts = exported.parts;
        if (parts.size() != CafePlayer::kParts)
            throw std::logic_error("the ingredient table's parts changed");
        auto partIndex = [&parts](const std::string& name) {
            for (size_t i = 0; i < parts.size(); ++i)
                if (parts[i] == name) return static_cast<int>(i);
            throw std::logic_error("no order part " + name);
        };
        Pictures t;
        t.cupPart = partIndex("cup");
        for (const ExportedIngredient& row : exported.rows)
            t.all.push_back({row.frame, partIndex(row.part), row.stations});
        return t;
    }();
    return table;
}

// Faces by how long the customer has waited.
struct Face {
    std::string_view suffix;
    int mood;
};
constexpr Face kFaces[] = {{"_tired.png", 1}, {"_wait.png", 2}, {"_mad.png", 3}, {"_happy.png", 0}};

int pictureIndex(std::string_view what) {
    const std::vector<OrderPicture>& all = pictures().all;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].picture == what) return static_cast<int>(i);
    return -1;
}

// The face of a customer picture ("rt_bry_mad.png"), or nullptr for other pictures.
const Face* faceOf(std::string_view what) {
    if (what.substr(0, 3) != "rt_") return nullptr;
    for (const Face& f : kFaces)
        if (what.size() > f.suffix.size() && what.substr(what.size() - f.suffix.size()) == f.suffix)
            return &f;
    return nullptr;
}

bool inside(const eng::Rect& box, eng::Vec2 p) { return box.contains(p); }

int leadingInt(std::string_view text, int fallback) {
    std::string s(text);
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    return end == s.c_str() ? fallback : static_cast<int>(v);
}

float distance(eng::Vec2 a, eng::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

bool CafePlayer::playing(const Screen& screen) const {
    return screen.shows("rt_score.png") && screen.shows("button_pause.png");
}

void CafePlayer::begin(const Screen& screen, long frame) {
    waiting.clear();
    tray.fill(-1);
    trayAt.reset();
    target = droppedOn = nullptr;
    dropMade = false;
    multiplier = 1;
    readStrip(screen);
    startScore = score;
    multiplierPeak = multiplier;
    serves = lost = wrongServes = trashed = 0;
    startFrame = frame;
    goalFrame.reset();
}

void CafePlayer::readStrip(const Screen& screen) {
    const Seen* strip = screen.find("rt_score.png");
    if (!strip) return;
    std::vector<const Seen*> labels;
    for (const Seen& s : screen.all())
        if (s.kind == Seen::Kind::Text && inside(strip->box, s.centre())) labels.push_back(&s);
    if (labels.size() < 4) return;
    std::stable_sort(labels.begin(), labels.end(),
                     [](const Seen* a, const Seen* b) { return a->centre().x < b->centre().x; });
    goal = leadingInt(labels[0]->what, goal);
    score = leadingInt(labels[1]->what, score);
    multiplier = leadingInt(labels[2]->what, multiplier);
    level = leadingInt(labels[3]->what, level);
}

void CafePlayer::readCounter(const Screen& screen, long frame) {
    std::vector<const Seen*> bubbles;
    for (const Seen& s : screen.all())
        if (s.what == "bh_bubble.png") bubbles.push_back(&s);

    tray.fill(-1);
    trayAt.reset();
    for (Waiting& w : waiting) w.now = false;
    std::vector<Order> orders(bubbles.size());
    for (Order& o : orders) o.fill(-1);
    for (const Seen& s : screen.all()) {
        int index = pictureIndex(s.what);
        if (index < 0) continue;
        int part = pictures().all[index].part;
        auto bubble = std::find_if(bubbles.begin(), bubbles.end(),
                                   [&](const Seen* b) { return inside(b->box, s.centre()); });
        if (bubble != bubbles.end()) {
            orders[bubble - bubbles.begin()][part] = index;
        } else {
            tray[part] = index;
            if (part == pictures().cupPart) trayAt = s.centre();
        }
    }

    for (size_t i = 0; i < bubbles.size(); ++i) {
        const Seen& b = *bubbles[i];
        auto known = std::find_if(waiting.begin(), waiting.end(),
                                  [&](const Waiting& w) { return w.bubble == b.id; });
        if (known == waiting.end()) {
            waiting.push_back({b.id, orders[i], 0, {}, frame, false});
            known = waiting.end() - 1;
        }
        Waiting& w = *known;
        w.now = true;
        w.order = orders[i];
        // The face under the bubble's tail; walkers passing by are further off.
        eng::Vec2 stand{b.box.maxX() + kStandRight, b.centre().y - kStandBelow};
        float best = kStandReach;
        w.mood = 0;
        for (const Seen& s : screen.all()) {
            const Face* face = faceOf(s.what);
            if (!face || face->mood == 0) continue;
            float d = distance(s.centre(), stand);
            if (d <= best) {
                best = d;
                w.mood = face->mood;
                w.at = s.centre();
            }
        }
    }

    // A bubble that went away without being served is a customer who walked off;
    // the one the tray was just dropped on is judged below.
    for (const Waiting& w : waiting) {
        if (w.now) continue;
        if (w.bubble != droppedOn || !dropMade) {
            ++lost;
            if (w.bubble == droppedOn) droppedOn = nullptr;
        }
    }
    std::erase_if(waiting, [](const Waiting& w) { return !w.now; });
    if (std::none_of(waiting.begin(), waiting.end(),
                     [this](const Waiting& w) { return w.bubble == target; }))
        target = nullptr;
}

bool CafePlayer::fits(const Order& trayNow, const Order& wanted) {
    for (size_t p = 0; p < kParts; ++p)
        if (trayNow[p] >= 0 && trayNow[p] != wanted[p]) return false;
    return true;
}

const CafePlayer::Waiting* CafePlayer::choose() const {
    const Waiting* best = nullptr;
    for (const Waiting& w : waiting) {
        if (w.mood == 0 || !fits(tray, w.order)) continue;
        if (!best || w.mood > best->mood || (w.mood == best->mood && w.since < best->since))
            best = &w;
    }
    return best;
}

Gesture CafePlayer::nextStep(const Screen& screen, const Waiting& customer, bool& drop) const {
    drop = false;
    for (size_t p = 0; p < kParts; ++p) {
        if (tray[p] == customer.order[p]) continue;
        // The tray lacks this part (fits() ruled out a wrong one): tap its station.
        for (const std::string& station : pictures().all[customer.order[p]].stations)
            if (const Seen* s = screen.find(station)) return tapAt(s->centre());
        return {};
    }
    if (!trayAt) return {};
    drop = true;
    return dragAlong(*trayAt, customer.at, kDragStep);
}

void CafePlayer::made() {
    if (droppedOn) dropMade = true;
}

Gesture CafePlayer::look(const Screen& screen, long frame, bool mayAct) {
    readStrip(screen);
    multiplierPeak = std::max(multiplierPeak, multiplier);
    if (!goalFrame && score >= goal) goalFrame = frame;
    readCounter(screen, frame);

    if (dropMade) {
        // The drop has been made: an emptied tray was paid for; a tray sent back
        // by a customer still waiting was judged wrong.
        dropMade = false;
        bool stillWaiting = std::any_of(waiting.begin(), waiting.end(),
                                        [this](const Waiting& w) { return w.bubble == droppedOn; });
        if (!trayAt && droppedOn)
            ++serves;
        else if (trayAt && stillWaiting)
            ++wrongServes;
        else if (trayAt && droppedOn)
            ++lost;  // they walked off as the tray came
        droppedOn = nullptr;
    }
    if (!mayAct) return {};

    auto find = [this](const void* bubble) -> const Waiting* {
        for (const Waiting& w : waiting)
            if (w.bubble == bubble) return &w;
        return nullptr;
    };
    const Waiting* customer = find(target);
    if (customer && (customer->mood == 0 || !fits(tray, customer->order))) customer = nullptr;
    // With an empty tray the next order is chosen afresh; once begun, it is kept.
    if (!customer || !trayAt) customer = choose();
    target = customer ? customer->bubble : nullptr;
    if (!customer) {
        // What is on the tray fits nobody waiting: throw it away.
        bool somethingOnTray = std::any_of(tray.begin(), tray.end(), [](int i) { return i >= 0; });
        const Seen* trash = screen.find("rt_trash.png");
        if (!somethingOnTray || waiting.empty() || !trash) return {};
        ++trashed;
        return tapAt(trash->centre());
    }
    bool drop = false;
    Gesture g = nextStep(screen, *customer, drop);
    droppedOn = drop ? customer->bubble : nullptr;
    return g;
}

LevelReport CafePlayer::end(bool won, long frame) {
    LevelReport r;
    r.level = level;
    r.goal = goal;
    r.startScore = startScore;
    r.score = score;
    r.won = won;
    if (won) r.goalTime = static_cast<double>(goalFrame.value_or(frame) - startFrame) / 60.0;
    r.counts = {{"serves", serves},
                {"lost", lost},
                {"wrong_serves", wrongServes},
                {"trashed", trashed},
                {"multiplier_peak", multiplierPeak}};
    return r;
}

}  // namespace headless
