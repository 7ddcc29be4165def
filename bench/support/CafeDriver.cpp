/*
 * Plays cafe levels by reading the engine's live scene tree and answering with script operations.
 * Every tap, drag and wait goes through the writer, whose callback runs the line in the headless
 * session at once and then adds it to the script, so the next look at the tree sees its effect.
 * Lookups find sprites by image name and labels by text, and serving builds on them to match
 * orders to stations. Right serves are counted from the session's trace, in a counter that all
 * drivers share. The free functions at the end each play one scenario on a new driver and return
 * its script.
 */
#include "support/CafeDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "cafe/Ingredients.h"
#include "engine/ClassName.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"

namespace benchsupport {
namespace {

// Voices a customer thanks a right serve with.
const char* const kThanks[] = {"thanks_male.mp3", "woo_hoo.mp3", "yum.mp3", "Thank_you.mp3",
                               "Cool_male.mp3"};
// Where the tray waits to be dragged.
constexpr float kTrayX = 281, kTrayY = 115;

// Never reset, and shared by every driver in the process, so a caller has to compare two readings,
// as serve() does.
int thanksHeard = 0;

// The build's assets, and a trace that only counts the thanks as they stream by.
headless::RunOptions options() {
    eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
    headless::RunOptions o;
    o.onLine = [](const std::string& line) {
        if (line.find("\"op\":\"effect\"") == std::string::npos) return;
        for (const char* voice : kThanks)
            if (line.find(voice) != std::string::npos) ++thanksHeard;
    };
    return o;
}

eng::Rect worldBox(const eng::Node* n) {
    return eng::transformRect(eng::Rect(0, 0, n->contentSize().width, n->contentSize().height),
                              n->nodeToWorld());
}

eng::Vec2 centre(const eng::Rect& r) {
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

// Every sprite of the running scene, shown or not, in tree order.
void sprites(const eng::Node* node, std::vector<const eng::Sprite*>& out) {
    if (auto* s = dynamic_cast<const eng::Sprite*>(node)) out.push_back(s);
    for (const eng::Node* child : node->children()) sprites(child, out);
}

// The pointers are borrowed from the live tree, and playing a line can change that tree, so gather
// them again after any tap, touch or wait.
std::vector<const eng::Sprite*> sceneSprites() {
    std::vector<const eng::Sprite*> out;
    if (const eng::Scene* scene = eng::Stage::instance().runningScene()) sprites(scene, out);
    return out;
}

// The length is compared first because the unsigned s.size() - n would wrap for a name shorter
// than the tail.
bool endsWith(const std::string& s, const char* tail) {
    size_t n = std::char_traits<char>::length(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

// The callback uses text and frames, which are declared after writer; the opening lines are
// therefore played from the constructor's body, when every member is initialised.
CafeDriver::CafeDriver(eng::Size frame)
    : session(options()), writer([this](std::string_view line, long lineFrames) {
          std::string error;
          // Run before it is appended, so the script holds only lines the session accepted. The
          // line brings its own line end, which the message drops.
          if (!session.runLine(std::string(line), error)) {
              std::fprintf(stderr, "bench script: %.*s: %s\n", int(line.size()) - 1, line.data(),
                           error.c_str());
              std::abort();
          }
          text.append(line);
          frames += lineFrames;
      }) {
    writer.frameSize(frame);
    writer.setInt("app_installed", 1);
    writer.seed(7);
    writer.start();
}

bool CafeDriver::waitForScene(const std::string& name, double seconds) {
    // The scene is checked before each frame and once more after the last, so 2 seconds means up
    // to 120 frames, and none are played if the scene is already there.
    for (long i = 0; i < std::lround(seconds * 60); ++i) {
        if (scene() == name) return true;
        writer.frames(1);
    }
    return scene() == name;
}

bool CafeDriver::centreOf(const std::string& image, eng::Vec2& out) const {
    for (const eng::Sprite* s : sceneSprites())
        if (s->isShown() && s->imageName() == image) {
            out = centre(worldBox(s));
            return true;
        }
    return false;
}

// When no such sprite is shown, nothing is played and the script stays as it was, so callers can
// probe for a button freely.
bool CafeDriver::tap(const std::string& image) {
    eng::Vec2 p;
    if (!centreOf(image, p)) return false;
    writer.tap(p);
    return true;
}

bool CafeDriver::tapText(const std::string& text) {
    std::vector<const eng::Node*> all{eng::Stage::instance().runningScene()};
    // Walks the tree breadth first, by index because the vector grows inside the loop. With no
    // running scene the only entry is null and is skipped.
    for (size_t i = 0; i < all.size(); ++i) {
        if (!all[i]) continue;
        auto* label = dynamic_cast<const eng::Label*>(all[i]);
        if (label && label->isShown() && label->string() == text) {
            writer.tap(centre(worldBox(label)));
            return true;
        }
        for (const eng::Node* child : all[i]->children()) all.push_back(child);
    }
    return false;
}

std::string CafeDriver::scene() const {
    return eng::gameClassName(eng::Stage::instance().runningScene());
}

bool CafeDriver::enterLevel(bool hard) {
    if (!waitForScene("MainMenuScreen", 15)) return false;
    writer.wait(2.8);  // the menu's buttons slide in
    if (!tap("bh_menu_start.png") || !waitForScene("DifficultySelect", 2)) return false;
    writer.wait(0.5);
    if (!tap(hard ? "bh_menu_suhard.png" : "bh_menu_normal.png")) return false;
    return waitForScene("GameplayScene", 2);
}

bool CafeDriver::backToMenu() {
    for (int i = 0; i < 40; ++i) {
        if (scene() == "MainMenuScreen") return true;
        writer.wait(tap("btn_back_up.png") ? 1 : 0.5);
    }
    return false;
}

int CafeDriver::serve(double seconds) {
    int before = thanksHeard;
    // Checked only between rounds, so the last serve may run past the end.
    double end = this->seconds() + seconds;
    size_t next = 0;
    while (this->seconds() < end) {
        std::vector<const eng::Sprite*> all = sceneSprites();
        std::vector<const eng::Sprite*> bubbles;
        for (const eng::Sprite* s : all)
            if (s->imageName() == "bh_bubble.png") bubbles.push_back(s);
        // Left to right gives each bubble a steady index, hidden ones included, for the rotation
        // below to work with.
        std::sort(bubbles.begin(), bubbles.end(), [](const eng::Sprite* a, const eng::Sprite* b) {
            return a->position().x < b->position().x;
        });
        const eng::Sprite* bubble = nullptr;
        // Takes turns, starting after the bubble served last. With 3 bubbles, next = 2 and bubble
        // 2 hidden, k = 1 picks bubble 0 and next becomes 1.
        for (size_t k = 0; k < bubbles.size() && !bubble; ++k) {
            const eng::Sprite* b = bubbles[(next + k) % bubbles.size()];
            if (b->isShown()) {
                bubble = b;
                next = (next + k + 1) % bubbles.size();
            }
        }
        if (scene() != "GameplayScene" || !bubble) {
            // Waiting moves the virtual clock on; without it this loop would never reach its end
            // time.
            writer.wait(0.25);
            continue;
        }
        // The box and the asked names are copies, taken before the first tap, so they hold while
        // the taps below change the scene.
        eng::Rect box = worldBox(bubble);
        std::vector<std::string> asked;
        for (const eng::Sprite* s : all)
            if (s != bubble && s->isShown() && box.contains(centre(worldBox(s))))
                asked.push_back(s->imageName());
        // Part by part, in the order the tray accepts them; a level shows one of an
        // item's stations (a cake's shelf depends on the level).
        for (size_t part = 0; part < kOrderParts; ++part)
            for (const IngredientRow& row : ingredients()) {
                if (static_cast<size_t>(row.part) != part ||
                    std::find(asked.begin(), asked.end(), row.frame) == asked.end())
                    continue;
                std::vector<const char*> stations{row.station};
                // A row without a single station lists shelves instead; tap() fails on one that
                // isn't shown, so the first shown shelf is used.
                if (!row.station) stations.assign(row.shelves.begin(), row.shelves.end());
                for (const char* station : stations)
                    if (station && tap(station)) break;
            }
        // The customer standing behind the bubble, whatever the mood.
        const eng::Sprite* customer = nullptr;
        // The nearest customer by horizontal distance alone, since the bubble and its customer
        // differ in height.
        float bubbleX = centre(box).x, best = 1e9f;
        for (const eng::Sprite* s : sceneSprites()) {
            const std::string& n = s->imageName();
            if (!s->isShown() || n.rfind("rt_", 0) != 0) continue;
            if (!endsWith(n, "_tired.png") && !endsWith(n, "_wait.png") && !endsWith(n, "_mad.png"))
                continue;
            float d = std::fabs(centre(worldBox(s)).x - bubbleX);
            if (d < best) best = d, customer = s;
        }
        if (customer) {
            eng::Vec2 to = centre(worldBox(customer));
            writer.touch(eng::TouchPhase::Began, {kTrayX, kTrayY});
            // A halfway point makes the drag move in two steps: for a customer at (101, 215) it is
            // (191, 165).
            writer.touch(eng::TouchPhase::Moved, {(kTrayX + to.x) / 2, (kTrayY + to.y) / 2});
            writer.touch(eng::TouchPhase::Moved, to);
            writer.touch(eng::TouchPhase::Ended, to);
        }
        // Also played when no customer was found, so each round moves the clock on.
        writer.wait(2);
    }
    return thanksHeard - before;
}

std::string idleLevelScript(double seconds) {
    CafeDriver d;
    if (!d.enterLevel(false)) std::abort();
    d.play().wait(seconds);
    return d.script();
}

std::string levelOpeningScript(bool hard) {
    CafeDriver d;
    if (!d.enterLevel(hard)) std::abort();
    return d.script();
}

std::string busyLevelScript(double seconds, int* served) {
    CafeDriver d;
    if (!d.enterLevel(true)) std::abort();
    int right = d.serve(seconds);
    if (served) *served = right;
    return d.script();
}

std::string manyLevelsScript(int levels) {
    CafeDriver d;
    for (int i = 0; i < levels; ++i) {
        if (!d.enterLevel(false)) std::abort();
        d.play().wait(90);
        d.play().dump();  // a tree in every level, as test scripts write them
        // With the 90 s before the dump this makes 181 s, just past a level's 180 s, so the
        // game-over screen is due within the short wait below.
        d.play().wait(91);
        // The next enterLevel() starts from the main menu, so each round has to end there.
        if (!d.waitForScene("GameOver", 2) || !d.backToMenu()) std::abort();
    }
    return d.script();
}

}  // namespace benchsupport
