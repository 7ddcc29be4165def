// Every picture is drawn from enough pixels: in each tier's largest frame
// (1920 x 1080, 960 x 640, 480 x 320) none the game shows is magnified more
// than 1.25 times (a picture, a frame of a sheet or a cell of a digit atlas),
// over the menus and levels the autoplay bot plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/ClassName.h"
#include "engine/Files.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/View.h"
#include "platform/headless/Autoplay.h"

namespace {

constexpr double kMostMagnified = 1.25;

struct Worst {
    double magnified = 0;
    std::string scene;
};

// Keeps the textured quads one node draws, as the window would be handed them.
class QuadsOf final : public eng::Renderer {
public:
    void beginFrame(const eng::View&) override {}
    void drawQuad(const eng::QuadCommand& q) override {
        if (q.texture && q.texture->valid()) quads.push_back(q);
    }
    void drawText(const eng::TextCommand&) override {}
    void endFrame() override {}
    std::vector<eng::QuadCommand> quads;
};

// Screen pixels per picture pixel of every quad drawn under NODE (a sprite's
// picture, an atlas label's digit cells), the largest of its two axes, kept per
// picture: a sprite's by its frame's name, anything else's by its texture's.
void measure(const eng::Node* node, float pixelsPerUnit, const std::string& scene,
             std::map<std::string, Worst>& worst) {
    if (!node->isVisible()) return;
    QuadsOf drawn;
    node->draw(drawn, node->nodeToWorld());
    auto* sprite = dynamic_cast<const eng::Sprite*>(node);
    for (const eng::QuadCommand& q : drawn.quads) {
        auto length = [](eng::Vec2 a, eng::Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); };
        double across = length(q.corners[0], q.corners[1]) * pixelsPerUnit / q.source.size.width;
        double down = length(q.corners[0], q.corners[3]) * pixelsPerUnit / q.source.size.height;
        Worst& seen = worst[sprite ? sprite->imageName() : q.texture->name()];
        if (std::max(across, down) > seen.magnified) seen = {std::max(across, down), scene};
    }
    for (const eng::Node* child : node->children()) measure(child, pixelsPerUnit, scene, worst);
}

TEST(PictureSharpness, NoPictureIsMagnifiedMuchInItsTiersLargestFrame) {
    eng::setAssetRoot(BREWHAVEN_ASSET_DIR);
    if (!std::filesystem::exists(eng::assetRoot() + "/large/coffeegirl.png"))
        GTEST_SKIP() << "no generated assets in " << BREWHAVEN_ASSET_DIR;
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{960, 640}, std::pair{480, 320}}) {
        std::map<std::string, Worst> worst;
        auto look = [&](const std::string&) {
            eng::Stage& stage = eng::Stage::instance();
            if (stage.runningScene() && stage.view())
                measure(stage.runningScene(), stage.view()->scaleX(),
                        eng::gameClassName(stage.runningScene()), worst);
        };
        for (const char* game : {"cafe", "minigame"}) {
            headless::AutoplayOptions o;
            o.game = game;
            o.hard = true;
            o.levels = 2;
            o.frameWidth = w;
            o.frameHeight = h;
            headless::AutoplayResult played = headless::autoplay(o, look, nullptr);
            ASSERT_EQ(played.exitCode, 0) << game << ": " << played.error;
        }
        EXPECT_GT(worst.size(), 40u) << "the bot saw too little of the game";
        EXPECT_TRUE(worst.contains("numbers9.png")) << "the level's digits were not measured";
        for (const auto& [picture, seen] : worst)
            EXPECT_LE(seen.magnified, kMostMagnified)
                << picture << " in " << seen.scene << " at " << w << " x " << h;
    }
}

}  // namespace
