#pragma once
// One level of the catch minigame: the girl with her basket between four
// conveyor belts, cupcakes riding down them and tipping off their ends, the
// score, combo and lives display, and the pause overlay. A level is won when
// enough cupcakes are caught and lost with the last life.
#include <array>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "minigame/EGLevelState.h"

namespace eng {
class AtlasLabel;
class Label;
class Sprite;
class SpriteFrame;
}  // namespace eng
namespace minigame {
struct Belt;
}
class EGLevelCounters;

class EGGameplayScene : public eng::Scene {
public:
    // Builds a level from the run state and hands it back autoreleased; nullptr if
    // the scene base fails.
    static EGGameplayScene* createScene();
    // The cells of the digit sheet in design units for the picture tier of CONTENT_SCALE:
    // each tier's sheet packs its ten digits into cells of its own size, so the cells
    // follow the sheet that is loaded, never the frame.
    static eng::Size digitCells(float contentScale);
    // Music, backgrounds, zones, display, belts, girl, timers and the banner.
    bool init() override;
    // Loads the girl's sprite sheet again, then enters.
    void onEnter() override;
    // Forgets the travelling cupcakes, then leaves without its nodes and with the texture
    // cache emptied.
    void onExit() override;
    // The catch test, every frame, between the spawn timers and the win test.
    void update(float dt) override;
    // A level: an interruption pauses it under its overlay, as the back key does.
    bool pausesOnInterruption() const override { return true; }

    // --- read-only views, for tests and tools ---
    // The level as it stands.
    const minigame::LevelState& status() const { return level; }
    // Cupcake sprites travelling in the scene.
    int travellingCupcakes() const { return static_cast<int>(cupcakesInPlay.size()); }

private:
    // --- build, in the order it runs ---
    void showbg();
    void loadSheet();
    // A frame of the girl's sheet, or a stand-in of placeholder size that adds no log line.
    eng::SpriteFrame* sheetFrame(const std::string& name) const;
    eng::Sprite* sheetSprite(const std::string& name) const;
    void addTouchZones();
    void addStatusDisplay();
    void addBelts();
    void playBeltAnims();
    void addGirl();
    void startTimers();
    void scheduleGameLoops();
    void scheduleEggTimer();

    // --- the girl (the touch zones) ---
    void moveToBelt(int number);

    // --- spawning ---
    void trySpawn();
    void eggTimer(float dt);
    void addEggToScene();
    void addEggOnBelt(int number);

    // --- catching ---
    void eggCaught();
    void updateEGScore();
    void updateEGCombo();
    // Shows the level's number and its catches against its goal.
    void updateLevelCounters();
    void playCatchAnim();
    void hideCatch(eng::Node* sender);

    // --- missing ---
    void removeEgg(eng::Node* node);
    void eggMissed();
    void fallUpdate(float dt);
    void hideSplat(int number);
    void restartTimers();
    void checkLives(float dt);

    // --- level end ---
    void winUpdate(float dt);
    void goToGameOver();
    void stopLevel();
    void takeOut(eng::Sprite* cupcake);

    // --- pause ---
    void pauseGame(eng::Ref* sender);
    void resumeGame(eng::Ref* sender);
    void quitGame(eng::Ref* sender);

    bool sheetLoaded = false;
    eng::Sprite* armSprite = nullptr;
    eng::Sprite* girlSprite = nullptr;
    // One belt in play: its fixed layout and the pictures drawn for it.
    struct BeltInPlay {
        const minigame::Belt* layout = nullptr;
        eng::Sprite* belt = nullptr;   // the animated conveyor
        eng::Sprite* splat = nullptr;  // hidden except after a miss
    };
    // Belt NUMBER (1 to 4; others fall back to 1).
    BeltInPlay& beltInPlay(int number);
    std::array<BeltInPlay, 4> belts{};
    eng::Sprite* catchEffect = nullptr;
    minigame::LevelState level;
    // Only cupcakes that are in the scene, in spawn order.
    std::vector<eng::Sprite*> cupcakesInPlay;
    eng::Label* cupcakesCaption = nullptr;
    eng::Label* comboCaption = nullptr;
    eng::AtlasLabel* scoreDigits = nullptr;
    eng::AtlasLabel* comboDigits = nullptr;
    EGLevelCounters* levelCounters = nullptr;
    std::array<eng::Sprite*, 3> lifeIcons{};
};
