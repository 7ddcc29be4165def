#include "ui/SoundButton.h"

#include "engine/SoundSwitch.h"
#include "engine/Sprite.h"
#include "sound/SoundManager.h"
#include "ui/Layout.h"

namespace {

// The button's height as a fraction of the visible height, but no wider than a share
// of the visible width, so that on a squarer screen it keeps to the pause board.
constexpr float kHeight = 0.12f;
constexpr float kMostWidth = 0.065f;

const char* pictureFor(bool muted) { return muted ? kSoundOffPicture : kSoundOnPicture; }

}  // namespace

bool SoundButton::init() {
    return MenuItemImage::init(pictureFor(eng::soundMuted()), "", [this](eng::Ref*) { tapped(); });
}

void SoundButton::onEnter() {
    MenuItemImage::onEnter();
    show(eng::soundMuted());
    listener = eng::addSoundSwitchListener([this](bool muted) { show(muted); });
}

void SoundButton::onExit() {
    eng::removeSoundSwitchListener(listener);
    MenuItemImage::onExit();
}

void SoundButton::tapped() {
    click();
    eng::setSoundMuted(!eng::soundMuted());
}

void SoundButton::show(bool muted) {
    for (eng::Node* look : {normalNode(), pressedNode()})
        static_cast<eng::Sprite*>(look)->setPicture(pictureFor(muted));
}

void addSoundButton(eng::Node* parent, eng::Vec2 pos, int z) {
    SoundButton* button = SoundButton::create();
    fitHeight(button, kHeight);
    if (button->boundingBox().size.width > kMostWidth * visW()) fitWidth(button, kMostWidth);
    eng::Menu* menu = eng::Menu::create({button});
    menu->setPosition(pos);
    parent->addChild(menu, z);
}
