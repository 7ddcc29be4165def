#pragma once
// The catalogue of the studio's other games for the more-games screen: three
// parallel lists (title, icon frame, store link) read once per process from
// "MoreGames_data.plist".
#include <string>
#include <vector>

namespace eng {
struct PlistValue;
}

// One store's entries as three parallel lists; index k of each is entry k.
struct MoreGamesEntries {
    std::vector<std::string> titles;
    std::vector<std::string> icons;
    std::vector<std::string> urls;
};

class MoreGamesManager {
public:
    // Fills the catalogue with STORE's entries from "MoreGames_data.plist", unless it
    // already holds entries; a missing file or store leaves it empty (with a log line).
    static void loadCatalogue(const std::string& store);
    // STORE's entries of a parsed catalogue ROOT, in key order "MoreGames1" .. "MoreGamesN";
    // an entry without three strings is left out with one log line naming its key.
    static MoreGamesEntries readStore(const eng::PlistValue& root, const std::string& store);

    // Entry titles, icon frame names and store links, in catalogue order; always equally long.
    static const std::vector<std::string>& titles() { return MORE_GAMES_TITLES; }
    static const std::vector<std::string>& icons() { return MORE_GAMES_ICONS; }
    static const std::vector<std::string>& urls() { return MORE_GAMES_URL; }

private:
    static std::vector<std::string> MORE_GAMES_TITLES;
    static std::vector<std::string> MORE_GAMES_ICONS;
    static std::vector<std::string> MORE_GAMES_URL;
};
