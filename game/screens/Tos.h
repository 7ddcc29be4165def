#pragma once
// The first-run terms screen: one full-screen picture with three invisible
// touch areas over it, for the terms page, the privacy page and accepting.
#include "engine/Scene.h"

class Tos : public eng::Scene {
public:
    // Builds the screen and hands it back autoreleased; nullptr if the scene base fails.
    static Tos* createScene();
    // Runs initUI; false only if the scene base fails.
    bool init() override;

private:
    // Adds the terms picture and the menu of touch areas.
    void initUI();
    // Opens the terms-of-service page in the browser; the screen stays.
    void openUrl_tos(eng::Ref* sender);
    // Opens the privacy-policy page in the browser; the screen stays.
    void openUrl_pp(eng::Ref* sender);
    // Accepts the terms and opens the main menu.
    void tos(eng::Ref* sender);
};
