#pragma once
// The saved game in the browser: the SQLite store's file lives in a folder
// kept in the page's IndexedDB, copied there after every flush, a moment after
// every write, and when the page is hidden, frozen or left.
#include <memory>
#include <string>

#include "engine/Services.h"
#include "platform/common/SqliteSettings.h"

namespace web {

// The folder of the saved game inside the page's file system.
constexpr const char* kSavesFolder = "/brewhaven-saves";

// Makes kSavesFolder and starts reading into it what an earlier visit kept in
// IndexedDB; savesReady() turns true when that is done (also when the browser
// keeps nothing, after one log line: the saves then last as long as the page).
// A stored record that is no file is kept under another name (one log line) and
// the game starts without it. A second tab of the same address reads the saves
// but never stores them (one log line): its changes last as long as it is open.
void mountSaves();
bool savesReady();
// Copies the folder to IndexedDB in the background; a copy asked for while one is
// running follows it, so the last state always lands. A failed copy (a full quota,
// a browser error) logs one line, and the next write tries again.
void storeSaves();
// Copies to IndexedDB finished so far (the page's tests wait on it).
int savesStored();

// The settings store of the page: SQLite in kSavesFolder, flushed and stored to
// IndexedDB shortly after every write, and stored after every flush.
class WebSettingsStore final : public eng::SettingsStore {
public:
    // Opens the database in kSavesFolder, its integrity check left for
    // checkIntegrity(); call once savesReady() holds.
    WebSettingsStore();
    ~WebSettingsStore() override;
    WebSettingsStore(const WebSettingsStore&) = delete;
    WebSettingsStore& operator=(const WebSettingsStore&) = delete;

    int getInt(const std::string& key) override { return store->getInt(key); }
    float getFloat(const std::string& key) override { return store->getFloat(key); }
    bool getBool(const std::string& key) override { return store->getBool(key); }
    // Each write is flushed and stored once the game has written nothing for a moment.
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void setBool(const std::string& key, bool value) override;
    // The SQLite flush, then storeSaves() when it succeeded.
    bool flush() override;
    // The SQLite merge and flush, then storeSaves() when it succeeded.
    bool flushMerging(const std::vector<std::string>& keys, const IntMerge& merge) override;
    // False also while the browser keeps nothing the page stores (no storage, another
    // tab holds the saves, or the last store failed).
    bool keepsWrites() const override;
    // True in a second tab of the address (see mountSaves).
    bool keptElsewhere() const override;
    // True when the SQLite file, or a stored record, could not be read and was set aside.
    bool setAsideDamaged() const override;
    // The integrity check the open left out (see SqliteSettingsStore::checkIntegrity),
    // for the page to run once its first frame is on the screen.
    void checkIntegrity() { store->checkIntegrity(); }

private:
    std::unique_ptr<platform::SqliteSettingsStore> store;
};

}  // namespace web
