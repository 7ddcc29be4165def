#pragma once
// The saved game in the browser: the SQLite store's file lives in a folder
// kept in the page's IndexedDB, copied there after every flush.
#include <memory>
#include <string>

#include "engine/Services.h"
#include "platform/common/SqliteSettings.h"

namespace web {

// The folder of the saved game inside the page's file system.
constexpr const char* kSavesFolder = "/brewhaven-saves";

// Mounts kSavesFolder from IndexedDB and starts reading what an earlier visit
// kept there; savesReady() turns true when that is done (also when the browser
// keeps nothing, after one log line: the saves then last as long as the page).
void mountSaves();
bool savesReady();
// Copies the folder to IndexedDB in the background; a copy asked for while one is
// running follows it, so the last state always lands. Failures log one line.
void storeSaves();
// Copies to IndexedDB finished so far (the page's tests wait on it).
int savesStored();

// The settings store of the page: SQLite in kSavesFolder, stored to IndexedDB
// after every flush.
class WebSettingsStore final : public eng::SettingsStore {
public:
    // Opens the database in kSavesFolder; call once savesReady() holds.
    WebSettingsStore();

    int getInt(const std::string& key) override { return store->getInt(key); }
    float getFloat(const std::string& key) override { return store->getFloat(key); }
    bool getBool(const std::string& key) override { return store->getBool(key); }
    void setInt(const std::string& key, int value) override { store->setInt(key, value); }
    void setFloat(const std::string& key, float value) override { store->setFloat(key, value); }
    void setBool(const std::string& key, bool value) override { store->setBool(key, value); }
    // The SQLite flush, then storeSaves() when it succeeded.
    bool flush() override;
    bool keepsWrites() const override { return store->keepsWrites(); }

private:
    std::unique_ptr<platform::SqliteSettingsStore> store;
};

}  // namespace web
