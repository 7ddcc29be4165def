#include "ui/GameOverCard.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "sound/SoundManager.h"
#include "ui/Layout.h"

namespace {

constexpr float kPictureWidth = 0.7f;
constexpr int kPictureZ = 72;

}  // namespace

void addGameOverCard(eng::Scene* scene) {
    SoundManager::sharedSoundManager()->play(Sfx::GameOver);
    eng::Sprite* picture = eng::Sprite::create("bh_game_over.png");
    fitWidth(picture, kPictureWidth);
    picture->setPosition(visibleCentre());
    scene->addChild(picture, kPictureZ);
}
