/*
 * Turns the platform's life-cycle calls into work on the one stage. Launch prepares the view,
 * frame interval, texture scale and ads, and only then opens the splash scene. The looking-away
 * flag links the calls that set and clear it with the scene-enter listener, which reads it as a
 * scene comes on.
 */
#include "app/BrewhavenApp.h"

#include <algorithm>
#include <memory>

#include "ads/AdPlacements.h"
#include "app/Navigation.h"
#include "engine/Stage.h"

const eng::Size designResolutionSize{480, 320};
const eng::Size smallResolutionSize{480, 320};
const eng::Size mediumResolutionSize{1024, 768};
const eng::Size largeResolutionSize{2048, 1536};

float contentScaleForFrameHeight(float frameHeight) {
    const eng::Size* tier = &smallResolutionSize;
    if (frameHeight > mediumResolutionSize.height)
        tier = &largeResolutionSize;
    else if (frameHeight > smallResolutionSize.height)
        tier = &mediumResolutionSize;
    // The smaller of the tier's two ratios wins: the medium tier gives 768 / 320 = 2.4 by height
    // and 1024 / 480 = 2.133 by width, so 2.133. A frame exactly 768 high still takes the medium
    // tier.
    return std::min(tier->height / designResolutionSize.height,
                    tier->width / designResolutionSize.width);
}

bool BrewhavenApp::didFinishLaunching() {
    eng::Stage& stage = eng::Stage::instance();
    if (!stage.view()) {
        eng::Size frame = stage.defaultFrameSize();
        stage.setView(std::make_unique<eng::View>("Brewhaven", frame.width, frame.height));
    }
    stage.setFrameInterval(1.0f / 60);
    eng::View* view = stage.view();
    view->setDesignResolution(designResolutionSize.width, designResolutionSize.height,
                              eng::ResolutionPolicy::NoBorder);
    stage.setContentScaleFactor(contentScaleForFrameHeight(view->frameSize().height));
    startupAdPlacement();
    // 0 means no listener yet, so a repeated launch call adds no second one.
    if (!enterListener)
        enterListener = stage.addSceneEnterListener([this](eng::Scene*) {
            if (lookingAway) eng::Stage::instance().interrupt();
        });
    nav::startWithSplash();
    return true;
}

BrewhavenApp::~BrewhavenApp() {
    // The listener captures this object, so it must not outlive it.
    if (enterListener) eng::Stage::instance().removeSceneEnterListener(enterListener);
}

void BrewhavenApp::didEnterBackground() {
    eng::Stage& stage = eng::Stage::instance();
    stage.interrupt();
    stage.stopLoop();
}

void BrewhavenApp::willEnterForeground() { eng::Stage::instance().startLoop(); }

void BrewhavenApp::playerLooksAway() {
    lookingAway = true;
    eng::Stage::instance().interrupt();
}

void BrewhavenApp::playerLooksBack() { lookingAway = false; }

void BrewhavenApp::frameSizeChanged(eng::Size frame) { nav::relayout(frame); }

void gameEntry() { eng::setApplication(std::make_unique<BrewhavenApp>()); }
