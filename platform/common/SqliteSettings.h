#pragma once
// The settings store kept in an SQLite file: every value is held in memory,
// and flush() writes the changed ones back in one transaction.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
//
// One store writes a data folder at a time: the first to open it holds a lock file
// beside the database ("settings.db.lock"; none in a wasm build, whose file locks are
// pretend). A store opened while another holds it
// reads the database as it is, keeps its own changes in memory (one log line, and
// keepsWrites() is false), and takes the folder over at the first flush after the
// other has ended.
class SqliteSettingsStore final : public eng::SettingsStore {
public:
    // When the integrity check of a file that was already there runs: as it opens,
    // or at checkIntegrity() (a store just made is never checked).
    enum class Check { AtOpen, Later };
    // Opens or creates the database at DB_PATH (parent folders are made) and
    // loads it. A corrupt or unopenable file is moved aside to
    // "<DB_PATH>.corrupt-N" (one log line) and the store starts empty; a file
    // holding tables, columns, triggers or views the game does not make is moved
    // aside the same way after its sound values are copied into the fresh one (one
    // log line), and a settings table without its primary key is rebuilt with one.
    // When no database can be made at all, or DB_PATH is "" (no place for one), the
    // store works in memory only (one log line). A database another program holds
    // locked is waited for up to two seconds at each open and save.
    // Never returns null.
    static std::unique_ptr<SqliteSettingsStore> open(const std::string& dbPath,
                                                     Check check = Check::AtOpen);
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
    // no database, or while another store holds the folder) keeps the changes
    // pending and returns false; the first of a row of failed writes logs one line
    // (a store without a database, or without the folder, said so once at open),
    // and the count of unsaved changes is logged once more when it is destroyed.
    bool flush() override;
    // As flush(), with MERGE made on the ints under KEYS as the file holds them inside
    // the transaction; a later merge of the same KEYS replaces one not yet written.
    bool flushMerging(const std::vector<std::string>& keys, const IntMerge& merge) override;

    // Runs the integrity check that open(..., Check::Later) left out; true when
    // there was none to run or the file passed. A file that fails is moved aside
    // as at open (one log line) and the values read from it go to a fresh one.
    bool checkIntegrity();

    // Stops waiting for the disk at each flush: for a store in a folder that is
    // thrown away after the run, where surviving a power cut buys nothing.
    void skipDiskSyncs();

    // False when the store fell back to memory only.
    bool hasDatabase() const { return db != nullptr; }
    // False without a database, while another store holds the folder, or after a
    // failed flush, until a flush succeeds.
    bool keepsWrites() const override { return writer && db != nullptr && !lastFlushFailed; }
    // True while another store (another copy of the game) holds the folder.
    bool keptElsewhere() const override { return !writer; }
    // True when the file was found unreadable and moved aside.
    bool setAsideDamaged() const override { return movedAside; }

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
    // Result of one attempt to open and load the file; Foreign has loaded what it could.
    enum class OpenResult { Ok, Corrupt, Foreign, Unavailable };
    OpenResult tryOpen(std::string& why);
    // Opens the file as the writer or a reader and loads it; as the writer, moves a
    // damaged or foreign file aside. True when values copied out of a foreign file wait
    // to be flushed into the fresh one.
    bool attach();
    // Loads the rows SQL selects (key, type or NULL for untyped, value), skipping those
    // of unsound type (counted in SKIPPED); an SQLite code other than SQLITE_DONE on failure.
    int loadRows(const char* sql, bool typed, int& skipped);
    // Takes the folder once the store holding it has ended; false while it lives.
    bool takeOver();
    // Runs the merges waiting to be written inside the open transaction.
    int applyMerges();
    // Closes the database and drops everything loaded from it.
    void closeDb();
    void set(const std::string& key, Value value);

    // A merge waiting for a flush that works.
    struct Merge {
        std::vector<std::string> keys;
        IntMerge merge;
    };

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* selectOne = nullptr;
    std::map<std::string, Value> values;
    std::set<std::string> pending;
    std::vector<Merge> merges;
    bool lastFlushFailed = false;
    bool movedAside = false;
    // The folder's lock file (-1 without one) and whether this store holds it.
    int lockFd = -1;
    bool writer = true;
    bool checkAtOpen = true;    // open's Check
    bool checkPending = false;  // a file read with its check left for later
    // Reads the integrity check's verdict into TEXT; false when it cannot be run.
    bool integrityVerdict(std::string& text, int& rc);
};

}  // namespace platform
