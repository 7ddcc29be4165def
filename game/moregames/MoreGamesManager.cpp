#include "moregames/MoreGamesManager.h"

#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Plist.h"

namespace {

constexpr const char* kCatalogueFile = "MoreGames_data.plist";
// Every entry needs all three, as strings.
constexpr const char* kEntryFields[] = {"GameName", "IconImage", "Link"};

// The first of the entry's fields that is missing or not a string, or nullptr.
const char* badField(const eng::PlistValue& entry) {
    for (const char* field : kEntryFields) {
        const eng::PlistValue* value = entry.find(field);
        if (!value || value->type != eng::PlistValue::Type::String) return field;
    }
    return nullptr;
}

}  // namespace

std::vector<MoreGamesEntry> MoreGamesManager::MORE_GAMES;

void MoreGamesManager::loadCatalogue(const std::string& store) {
    // Every later visit shows the entries of the first load, each once.
    if (!MORE_GAMES.empty()) return;
    std::string path = eng::assetPath(kCatalogueFile);
    eng::PlistValue root;
    std::string error;
    if (path.empty() || !eng::loadPlistFile(path, root, error)) {
        eng::log("MoreGames: cannot read %s (%s); no games to show", kCatalogueFile,
                 path.empty() ? "not found" : error.c_str());
        return;
    }
    MORE_GAMES = readStore(root, store);
}

std::vector<MoreGamesEntry> MoreGamesManager::readStore(const eng::PlistValue& root,
                                                        const std::string& store) {
    std::vector<MoreGamesEntry> out;
    // A catalogue of the wrong shape shows an empty page; the log says why, once.
    auto wrongShape = [&](const char* what) {
        eng::log("MoreGames: %s %s \"%s\"; no games to show", kCatalogueFile, what, store.c_str());
        return out;
    };
    if (root.type != eng::PlistValue::Type::Dict) return wrongShape("is not a dictionary, so no");
    const eng::PlistValue* games = root.find(store);
    if (!games) return wrongShape("has no");
    if (games->type != eng::PlistValue::Type::Dict)
        return wrongShape("holds something other than a dictionary of games under");
    eng::log("DEVICE = %s", store.c_str());
    // Looked up by number, so an entry numbered above the count is never read.
    int count = static_cast<int>(games->dict.size());
    bool numbered = false;
    for (int i = 1; i <= count; ++i) {
        std::string key = "MoreGames" + std::to_string(i);
        const eng::PlistValue* entry = games->find(key);
        if (!entry) continue;
        numbered = true;
        if (const char* field = badField(*entry)) {
            eng::log("MoreGames: skipping %s (\"%s\" is missing or not a string)", key.c_str(),
                     field);
            continue;
        }
        out.push_back({entry->find("GameName")->str, entry->find("IconImage")->str,
                       entry->find("Link")->str});
    }
    if (!numbered) return wrongShape("has no MoreGames1, MoreGames2... entries under");
    return out;
}
