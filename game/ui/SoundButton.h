#pragma once
// The sound button of the main menu and both pause boards: its picture shows
// whether all sound is on or off, a tap turns the sound switch as the desktop's M
// key does (kept in the settings store, so the next launch starts the same), and
// the picture follows the switch however it was turned.
#include "engine/Geometry.h"
#include "engine/Menu.h"

// The picture the button shows while sound is on, and while it is off.
inline constexpr const char* kSoundOnPicture = "btn_sound_on.png";
inline constexpr const char* kSoundOffPicture = "btn_sound_off.png";

class SoundButton : public eng::MenuItemImage {
public:
    // The button showing the switch as it stands; held, its picture darkens.
    static SoundButton* create() { return eng::create<SoundButton>(); }
    using MenuItemImage::init;
    // Both looks from the switch; never fails.
    bool init() override;
    // Shows the switch again and follows it while on the stage, also on a pause board,
    // where no timer runs.
    void onEnter() override;
    // Stops following the switch.
    void onExit() override;

private:
    // Clicks, then turns the switch.
    void tapped();
    // Both looks show MUTED's picture.
    void show(bool muted);

    int listener = 0;
};

// Adds the button, alone in a menu centred at POS in PARENT's space, at z Z.
void addSoundButton(eng::Node* parent, eng::Vec2 pos, int z);
