#pragma once
// What must hold at every step of any play, by the monkey or the autoplay
// bot: the game is on one of its screens, writes only its own settings keys
// and never reaches for an asset that is not there.
#include <sys/stat.h>

#include <set>
#include <string>

#include "cafe/Ingredients.h"
#include "cafe/RunState.h"
#include "engine/SoundSwitch.h"
#include "minigame/EGRunState.h"
#include "support/TraceTools.h"

namespace testsupport {

// Every screen a player can reach; a new screen joins this list.
inline const std::set<std::string>& knownScreens() {
    static const std::set<std::string> screens = {
        // the shell and the cafe
        "SplashScreen", "Tos", "MainMenuScreen", "DifficultySelect", "EraseSaveScreen",
        "NoSaveScreen", "GameplayScene", "ResultsScreen", "GameOver", "HighScores", "About",
        "HowToPlay",
        // the minigame
        "EGMainMenu", "EGHowTo", "EGEraseSaveScreen", "EGGameplayScene", "EGResultsScene",
        "EGGameOver", "EGHighScores",
        // more games
        "MoreGamesScreen"};
    return screens;
}

// Every settings key the game writes.
inline const std::set<std::string>& knownKeys() {
    static const std::set<std::string> keys = [] {
        std::set<std::string> k = {"app_installed",        cafe::keys::kLevel,
                                   cafe::keys::kLevelType, cafe::keys::kScore,
                                   cafe::keys::kGoal,      cafe::keys::kIncrease,
                                   cafe::keys::kPatience,  cafe::keys::kMovement,
                                   cafe::keys::kSpawn,     cafe::keys::kDifficulty};
        k.insert(cafe::keys::kHighScores.begin(), cafe::keys::kHighScores.end());
        for (const char* key :
             {minigame::keys::kLevel, minigame::keys::kScore, minigame::keys::kCombo,
              minigame::keys::kLives, minigame::keys::kSpawn, minigame::keys::kMax,
              minigame::keys::kGoal, minigame::keys::kIncrease})
            k.insert(key);
        k.insert(minigame::keys::kHighScores.begin(), minigame::keys::kHighScores.end());
        // The new stations' hints, remembered once shown, and the sound switch.
        for (const IngredientRow* row : hintedStations()) k.insert(row->hint.key);
        k.insert(eng::kSoundOffKey);
        return k;
    }();
    return keys;
}

// What is wrong with one trace event ("" when nothing is): an unknown screen, an
// unknown settings key, a log line about a missing picture, frame, font or sheet,
// or a sound whose file is not among the assets.
inline std::string faultIn(const JsonValue& e) {
    const std::string& ev = e["ev"].str;
    if (ev == "scene" && !knownScreens().count(e["name"].str))
        return "unknown screen " + e["name"].str;
    if (ev == "set" && !knownKeys().count(e["key"].str))
        return "unknown settings key " + e["key"].str;
    if (ev == "log") {
        const std::string& text = e["text"].str;
        if (text.rfind("missing ", 0) == 0 || text.find("sprite sheet") != std::string::npos)
            return text;
    }
    if (ev == "audio" && e.has("file")) {
        struct stat st;
        std::string path = std::string(BREWHAVEN_ASSET_DIR) + "/" + e["file"].str;
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return "missing sound " + e["file"].str;
    }
    return "";
}

}  // namespace testsupport
