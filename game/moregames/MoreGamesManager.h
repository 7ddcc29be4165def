#pragma once
// The catalogue of the studio's other games for the more-games screen: one list
// of entries (title, icon frame, store link) read once per process from
// "MoreGames_data.plist".
#include <string>
#include <vector>

namespace eng {
struct PlistValue;
}

// One game of the catalogue.
struct MoreGamesEntry {
    std::string title;
    std::string icon;  // sprite frame name
    std::string url;   // store link
    bool operator==(const MoreGamesEntry&) const = default;
};

class MoreGamesManager {
public:
    // Fills the catalogue with STORE's entries from "MoreGames_data.plist", unless it
    // already holds entries; a missing file or store leaves it empty (with a log line).
    static void loadCatalogue(const std::string& store);
    // STORE's entries of a parsed catalogue ROOT, in key order "MoreGames1" .. "MoreGamesN";
    // an entry without three strings is left out with one log line naming its key.
    static std::vector<MoreGamesEntry> readStore(const eng::PlistValue& root,
                                                 const std::string& store);

    // The entries, in catalogue order.
    static const std::vector<MoreGamesEntry>& entries() { return MORE_GAMES; }

private:
    static std::vector<MoreGamesEntry> MORE_GAMES;
};
