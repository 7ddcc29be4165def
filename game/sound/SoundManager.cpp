#include "sound/SoundManager.h"

#include <cstddef>
#include <iterator>
#include <utility>

#include "engine/Services.h"

namespace {

constexpr std::size_t kMusicCount = static_cast<std::size_t>(Music::Minigame) + 1;

// Where a sound's file sits in kFiles: the music first, then the effects.
constexpr std::size_t slot(Music music) { return static_cast<std::size_t>(music); }
constexpr std::size_t slot(Sfx effect) { return kMusicCount + static_cast<std::size_t>(effect); }

struct SoundFile {
    std::size_t slot;
    const char* file;
};

// The sound files of the game, as the asset folder names them.
constexpr SoundFile kFiles[] = {
    {slot(Music::Menu), "Title.mp3"},
    {slot(Music::Cafe), "Ingame.ogg"},
    {slot(Music::Minigame), "BH_Background.ogg"},
    {slot(Sfx::MenuButton), "click_button.mp3"},
    {slot(Sfx::Swoosh), "swoosh.mp3"},
    {slot(Sfx::Coffee), "coffee.mp3"},
    {slot(Sfx::MilkOrTea), "Soup_FX.mp3"},
    {slot(Sfx::Syrup), "Squeeze.mp3"},
    {slot(Sfx::Cream), "Whip_cream.mp3"},
    {slot(Sfx::Cake), "Pork_FX.mp3"},
    {slot(Sfx::Bin), "Garbage_bin.mp3"},
    {slot(Sfx::Order), "order.mp3"},
    {slot(Sfx::ThanksMale), "thanks_male.mp3"},
    {slot(Sfx::WooHoo), "woo_hoo.mp3"},
    {slot(Sfx::Yum), "yum.mp3"},
    {slot(Sfx::ThankYou), "Thank_you.mp3"},
    {slot(Sfx::CoolMale), "Cool_male.mp3"},
    {slot(Sfx::LevelUp), "Level_Up.mp3"},
    {slot(Sfx::GameOver), "Game_Over.mp3"},
    {slot(Sfx::GirlMoves), "BH_girl_change_position.mp3"},
    {slot(Sfx::CupcakeCaught), "BH_land_in_basket.mp3"},
    {slot(Sfx::CupcakeSplat), "BH_splat.m4a"},
    {slot(Sfx::WrongServe), "Wrong_serve.mp3"},
    {slot(Sfx::Refused), "Refused_tap.mp3"},
    {slot(Sfx::WalkOff), "Walk_off.mp3"},
};

// A sound's file is found by its slot alone, so every sound must have its row, in order.
constexpr bool everySoundInItsSlot() {
    for (std::size_t i = 0; i < std::size(kFiles); ++i)
        if (kFiles[i].slot != i) return false;
    return std::size(kFiles) == slot(Sfx::WalkOff) + 1;
}
static_assert(everySoundInItsSlot(), "kFiles needs one row per sound, in the order of the enums");

template <typename Sound>
const char* fileOf(Sound sound) {
    return kFiles[slot(sound)].file;
}

}  // namespace

SoundManager* SoundManager::m_sharedManager = nullptr;

SoundManager* SoundManager::sharedSoundManager() {
    if (!m_sharedManager) m_sharedManager = new SoundManager();
    return m_sharedManager;
}

void SoundManager::play(Music music) {
    const char* file = fileOf(music);
    bool keep = std::exchange(keepMusic, false);
    if (keep && currentMusicFile == file && eng::audio().isMusicPlaying()) return;
    currentMusicFile = file;
    eng::audio().playMusic(currentMusicFile, true);
}

// The handle is dropped on purpose: effects always play to their end.
void SoundManager::play(Sfx effect) {
    eng::audio().playEffect(fileOf(effect), false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::stopMusic() {
    if (!keepMusic) eng::audio().stopMusic(true);
}

void click() { SoundManager::sharedSoundManager()->play(Sfx::MenuButton); }
