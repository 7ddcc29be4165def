/*
 * Runs the start in a fixed order: the entry function first, as the application object is looked
 * up after it, then the launch, and last a fallback view, which waits because the launch may have
 * set one.
 */
#include "platform/common/Launch.h"

#include <memory>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/View.h"

namespace platform {

bool launchGame() {
    gameEntry();
    eng::Application* app = eng::application();
    if (!app) {
        eng::log("launch: the game made no application object");
        return false;
    }
    if (!app->didFinishLaunching()) {
        eng::log("launch: the game did not start");
        return false;
    }
    eng::Stage& stage = eng::Stage::instance();
    if (!stage.view())
        stage.setView(std::make_unique<eng::View>("Brewhaven", stage.defaultFrameSize().width,
                                                  stage.defaultFrameSize().height));
    return true;
}

}  // namespace platform
