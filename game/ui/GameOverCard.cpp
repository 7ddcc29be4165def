#include "ui/GameOverCard.h"

#include <string>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "sound/SoundManager.h"
#include "ui/Layout.h"

namespace {

constexpr float kPictureWidth = 0.7f;
constexpr int kPictureZ = 72;
// Behind the card, the cafe with its lights down: the screen reads as the end of the
// day, not as a window left black.
constexpr const char* kBackdrop = "bh_menu_bg.png";
constexpr eng::Color3 kDimmed{70, 52, 78};

// The two lines stand in the picture's free band under the sign, between the cupcake
// and the spilt cup, in the picture's own units (320 x 180, y down from its top), in the
// sign's letters: butter yellow with a dark rim.
constexpr float kPictureW = 320, kPictureH = 180;
constexpr float kLinesX = 134;
constexpr float kLineY[2] = {144, 165};
constexpr float kLineSize = 16;
constexpr float kRim = 2.2f;
constexpr const char* kFont = "MarkerFelt.ttf";

}  // namespace

void addGameOverCard(eng::Scene* scene, const RunEnd& run) {
    SoundManager::sharedSoundManager()->play(Sfx::GameOver);
    eng::Sprite* backdrop = eng::Sprite::create(kBackdrop);
    coverScreen(backdrop);
    revealMargins(backdrop);
    backdrop->setColor(kDimmed);
    scene->addChild(backdrop, kPictureZ - 1);

    eng::Sprite* picture = eng::Sprite::create("bh_game_over.png");
    float k = fitWidth(picture, kPictureWidth);
    picture->setPosition(visibleCentre());
    scene->addChild(picture, kPictureZ);

    // Scaled with the picture, whatever the picture's own pixels are.
    eng::Size size = picture->contentSize();
    float sx = size.width > 0 ? k * size.width / kPictureW : k;
    float sy = size.height > 0 ? k * size.height / kPictureH : k;
    const std::string lines[2] = {"SCORE " + std::to_string(run.score),
                                  "LEVEL " + std::to_string(run.level)};
    eng::Vec2 centre = visibleCentre();
    for (int i = 0; i < 2; ++i) {
        eng::Label* line = eng::Label::create(lines[i], kFont, kLineSize * sy);
        line->setColor({255, 217, 107});
        line->setOutline({59, 36, 23}, kRim * sy);
        line->setPosition(centre.x + (kLinesX - kPictureW / 2) * sx,
                          centre.y + (kPictureH / 2 - kLineY[i]) * sy);
        scene->addChild(line, kPictureZ + 1);
    }
}
