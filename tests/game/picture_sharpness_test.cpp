// Every picture is drawn from enough pixels: in each tier's largest frame
// (1920 x 1080, 960 x 640, 480 x 320) none the game shows is magnified more
// than 1.25 times, over the menus and levels the autoplay bot plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "engine/ClassName.h"
#include "engine/Files.h"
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

// Screen pixels per picture pixel of every drawn sprite under NODE, the largest
// of its two axes, kept per picture.
void measure(const eng::Node* node, float pixelsPerUnit, const std::string& scene,
             std::map<std::string, Worst>& worst) {
    if (!node->isVisible()) return;
    auto* sprite = dynamic_cast<const eng::Sprite*>(node);
    if (sprite && sprite->opacity() > 0 && sprite->texture() && sprite->texture()->valid()) {
        eng::Affine w = sprite->nodeToWorld();
        eng::Size units = sprite->contentSize();
        eng::Rect pixels = sprite->frame() ? sprite->frame()->pixelRect()
                                           : eng::Rect(0, 0, float(sprite->texture()->pixelWidth()),
                                                       float(sprite->texture()->pixelHeight()));
        double across = units.width * std::hypot(w.a, w.b) * pixelsPerUnit / pixels.size.width;
        double down = units.height * std::hypot(w.c, w.d) * pixelsPerUnit / pixels.size.height;
        Worst& seen = worst[sprite->imageName()];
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
        for (const auto& [picture, seen] : worst)
            EXPECT_LE(seen.magnified, kMostMagnified)
                << picture << " in " << seen.scene << " at " << w << " x " << h;
    }
}

}  // namespace
