#pragma once
// The settings store kept in an SQLite file: every value is held in memory,
// and flush() writes the changed ones back in one transaction.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/Services.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// File name of the settings database inside the data folder.
inline constexpr const char* kSettingsFileName = "settings.db";

// The game's data folder: OVERRIDE_DIR when not empty, else
// $XDG_DATA_HOME/brewhaven when that is set and absolute, else
// HOME/.local/share/brewhaven with HOME from $HOME when absolute, else from the
// password database; "" when there is no home either.
std::string settingsDataDir(const std::string& overrideDir);
// settingsDataDir(overrideDir) + "/settings.db"; "" when that folder is "".
std::string settingsDbPath(const std::string& overrideDir);

// Values persist across runs only through flush(); the destructor does NOT
// flush, so writes since the last flush are lost unless the platform flushes
// at exit (it does on a normal exit).
class SqliteSettingsStore final : public eng::SettingsStore {
public:
    // Opens or creates the database at DB_PATH (parent folders are made) and
    // loads it. A corrupt or unopenable file is moved aside to
    // "<DB_PATH>.corrupt-N" (one log line) and the store starts empty; when no
    // database can be made at all, or DB_PATH is "" (no place for one), the store
    // works in memory only (one log line).
    // Never returns null.
    static std::unique_ptr<SqliteSettingsStore> open(const std::string& dbPath);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // An integer as is, a boolean as 1/0, a float truncated toward zero
    // (saturated to the int range, NaN gives 0).
    int getInt(const std::string& key) override;
    // An integer or boolean converted to float.
    float getFloat(const std::string& key) override;
    // True for any non-zero value.
    bool getBool(const std::string& key) override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void setBool(const std::string& key, bool value) override;
    // Writes every key changed since the last successful flush in one
    // transaction; nothing pending returns true at once. On failure (or with
    // no database) keeps the changes pending and returns false; the first of a
    // row of failed writes logs one line (a store without a database logged once at open), and
    // the count of unsaved changes is logged once more when it is destroyed.
    bool flush() override;

    // Stops waiting for the disk at each flush: for a store in a folder that is
    // thrown away after the run, where surviving a power cut buys nothing.
    void skipDiskSyncs();

    // False when the store fell back to memory only.
    bool hasDatabase() const { return db != nullptr; }
    // False without a database or after a failed flush, until a flush succeeds.
    bool keepsWrites() const override { return db != nullptr && !lastFlushFailed; }

    // Stored in the table's "type" column; the numbers are part of the file format.
    enum class Kind : int { Int = 1, Float = 2, Bool = 3 };
    // One stored value: i for an int or a bool (1 or 0), f for a float.
    struct Value {
        Kind kind = Kind::Int;
        int i = 0;
        float f = 0.0f;
    };
    // Every key the store holds now, written or not, in key order.
    const std::map<std::string, Value>& contents() const { return values; }

private:
    explicit SqliteSettingsStore(std::string dbPath) : path(std::move(dbPath)) {}
    // Result of one attempt to open and load the file.
    enum class OpenResult { Ok, Corrupt, Unavailable };
    OpenResult tryOpen(std::string& why);
    // Closes the database and drops everything loaded from it.
    void closeDb();
    void set(const std::string& key, Value value);

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::map<std::string, Value> values;
    std::set<std::string> pending;
    bool lastFlushFailed = false;
};

}  // namespace platform
