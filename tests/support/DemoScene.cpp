/*
 * Builds a scene out of engine parts alone, and an application that shows it. Once the scene runs,
 * its sprites and timers work on their own, while the button waits for a tap; timers and button
 * each feed a counter that a test can read from outside. Registering the application makes neither
 * view nor scene: both wait for its launch callback.
 */
#include "support/DemoScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"

namespace testsupport {

bool DemoScene::init(int sprites, int timers) {
    if (!eng::Scene::init()) return false;
    addChild(eng::ColorLayer::create({40, 90, 160, 255}), -1);
    // Four frames cut from one picture, so every sprite also runs a frame animation.
    eng::Texture* sheet = eng::Stage::instance().textures().get("demo.png");
    float w = static_cast<float>(sheet->pixelWidth()), h = static_cast<float>(sheet->pixelHeight());
    std::vector<eng::SpriteFrame*> frames;
    for (int f = 0; f < 4; ++f)
        frames.push_back(eng::SpriteFrame::create(sheet, eng::Rect(0, 0, w, h), "demo.png"));
    // Rows lie 20 points apart from y 20 to y 280 and repeat after 14 sprites, while x steps by 7
    // and wraps at 480. Sprite 70, for one, starts at x 490 % 480 = 10 and y 20 + 0 = 20.
    for (int i = 0; i < sprites; ++i) {
        eng::Sprite* s = eng::Sprite::create("demo.png");
        s->runAction(eng::RepeatForever::create(eng::Animate::create(frames, 0.1f)));
        float y = 20.0f + static_cast<float>(i % 14) * 20;
        s->setPosition(static_cast<float>(i * 7 % 480), y);
        s->setTag(i);
        // Each sprite walks back and forth and spins, forever.
        s->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::MoveTo::create(1.0f + 0.01f * static_cast<float>(i), {460, y}),
             eng::RotateTo::create(0.25f, 180), eng::MoveTo::create(1.0f, {20, y}),
             eng::RotateTo::create(0.25f, 0)})));
        addChild(s, 1);
    }
    // Timer t has an interval of 0.1 * (t + 1) seconds, so ten timers range from 0.1 to 1.0 s,
    // each under a name of its own.
    for (int t = 0; t < timers; ++t)
        schedule(
            "tick" + std::to_string(t), [this](float) { ++tickCount; },
            0.1f * static_cast<float>(t + 1));
    eng::Label* label = eng::Label::create("demo", "DefaultMenuFont.ttf", 20);
    label->setPosition(240, 300);
    addChild(label, 2);
    eng::MenuItemText* button = eng::MenuItemText::create("Tap me", [this](eng::Ref*) {
        ++tapCount;
        eng::log("demo tapped %d", tapCount);
    });
    eng::Menu* menu = eng::Menu::create({button});
    menu->setPosition(240, 160);
    addChild(menu, 3);
    return true;
}

namespace {

class DemoApp : public eng::Application {
public:
    bool didFinishLaunching() override {
        eng::Stage& stage = eng::Stage::instance();
        // A view that is already set is kept; the design resolution below is applied to either
        // one.
        if (!stage.view()) {
            eng::Size f = stage.defaultFrameSize();
            stage.setView(std::make_unique<eng::View>("Demo", f.width, f.height));
        }
        stage.view()->setDesignResolution(480, 320, eng::ResolutionPolicy::NoBorder);
        stage.runWithScene(DemoScene::create(60, 10));
        return true;
    }
    void didEnterBackground() override { eng::Stage::instance().stopLoop(); }
    void willEnterForeground() override { eng::Stage::instance().startLoop(); }
};

}  // namespace

void demoEntry() { eng::setApplication(std::make_unique<DemoApp>()); }

}  // namespace testsupport
