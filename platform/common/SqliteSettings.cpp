#include "platform/common/SqliteSettings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "platform/common/UserFolders.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// How long a database another program holds locked is waited for, in milliseconds,
// before an open or a save gives up.
constexpr int kBusyMs = 2000;
// Beside the database: held by the one store that writes the folder.
constexpr const char* kLockSuffix = ".lock";
// SQLite's name for a database held in memory alone.
constexpr const char* kInMemory = ":memory:";
// The game's one table. Players' files hold it as written here.
constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)";

// Errors that say nothing about the file's content: another copy of the game
// holds the lock, or the machine is short of memory. The file is left alone.
bool isTransient(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
           primary == SQLITE_READONLY;
}

bool exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Renames PATH to the first free "PATH.corrupt-N", taking its journal files
// along so that a stale journal is never replayed into the fresh database.
bool moveAside(const std::string& path, std::string& backup) {
    for (int n = 1;; ++n) {
        backup = path + ".corrupt-" + std::to_string(n);
        if (exists(backup) || exists(backup + "-journal") || exists(backup + "-wal")) continue;
        std::error_code ec;
        fs::rename(path, backup, ec);
        if (ec) return false;
        for (const char* suffix : {"-journal", "-wal"}) {
            if (exists(path + suffix)) fs::rename(path + suffix, backup + suffix, ec);
        }
        fs::remove(path + "-shm", ec);
        return true;
    }
}

// The folder's lock file at LOCK_PATH, taken when it is free: its descriptor, or -1
// when it cannot be had at all. OTHER_COPY is set when another store holds it (the
// descriptor is then kept to try again).
int takeLock(const std::string& lockPath, bool& otherCopy) {
    otherCopy = false;
#ifdef __EMSCRIPTEN__
    // Its file locks are pretend; the page's tabs share out the saves by a lock of
    // their own.
    (void)lockPath;
    return -1;
#else
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        // Made under a name of its own and locked before it takes the shared name, so
        // a copy starting at the same moment never finds it unlocked.
        std::string fresh = lockPath + "-" + std::to_string(::getpid());
        fd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (::link(fresh.c_str(), lockPath.c_str()) == 0) {
                ::unlink(fresh.c_str());
                return fd;
            }
            // A file system without hard links (the browser's) has no second copy to
            // race with: the name is simply taken.
            if (errno != EEXIST && ::rename(fresh.c_str(), lockPath.c_str()) == 0) return fd;
        }
        ::unlink(fresh.c_str());
        if (fd >= 0) ::close(fd);
        // Another copy made it first (or nothing can be made here).
        fd = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    }
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    if (errno == EWOULDBLOCK) {
        otherCopy = true;
        return fd;
    }
    ::close(fd);
    return -1;
#endif
}

int saturatedInt(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return INT_MAX;
    if (f <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}

// Reads one stored value: the type in column TYPE_COL (or, untyped, the value's own
// storage class) and the value in VALUE_COL. False when the two do not agree.
bool readValue(sqlite3_stmt* row, int typeCol, int valueCol, bool typed,
               SqliteSettingsStore::Value& v) {
    using Kind = SqliteSettingsStore::Kind;
    int column = sqlite3_column_type(row, valueCol);
    sqlite3_int64 stored = sqlite3_column_int64(row, valueCol);
    if (typed) {
        v.kind = static_cast<Kind>(sqlite3_column_int(row, typeCol));
    } else if (column == SQLITE_INTEGER || column == SQLITE_FLOAT) {
        v.kind = column == SQLITE_INTEGER ? Kind::Int : Kind::Float;
    } else {
        return false;
    }
    switch (v.kind) {
        case Kind::Int:
        case Kind::Bool:
            v.i = v.kind == Kind::Bool ? (stored != 0) : static_cast<int>(stored);
            return column == SQLITE_INTEGER && stored >= INT_MIN && stored <= INT_MAX;
        case Kind::Float:
            // SQLite stores NaN as NULL, so NULL reads back as NaN.
            v.f = column == SQLITE_NULL ? NAN
                                        : static_cast<float>(sqlite3_column_double(row, valueCol));
            return column == SQLITE_FLOAT || column == SQLITE_INTEGER || column == SQLITE_NULL;
    }
    return false;
}

int valueAsInt(const SqliteSettingsStore::Value& v) {
    return v.kind == SqliteSettingsStore::Kind::Float ? saturatedInt(v.f) : v.i;
}

// How a file's schema stands to the game's own.
enum class Schema { Empty, Own, NoPrimaryKey, Foreign };

// Compares DB's schema with the game's: its one table, as kCreateTable makes it, and
// that table's key index. WHAT names what else the file holds, for the log; TABLE is
// set when it holds a table named settings.
Schema readSchema(sqlite3* db, std::string& what, bool& table) {
    table = false;
    bool ownTable = false, ownIndex = false, empty = true;
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &q, nullptr);
    while (rc == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW) {
        empty = false;
        auto text = [q](int c) {
            const unsigned char* t = sqlite3_column_text(q, c);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        std::string type = text(0), name = text(1);
        if (type == "table" && name == "settings") {
            table = true;
            ownTable = text(2) == kCreateTable;
        } else if (type == "index" && name == "sqlite_autoindex_settings_1") {
            ownIndex = true;
        } else {
            what += (what.empty() ? "" : ", ") + type + " " + name;
        }
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_OK) {
        what = "a schema that cannot be read";
        return Schema::Foreign;
    }
    if (empty) return Schema::Empty;
    if (!what.empty() || !table) return Schema::Foreign;
    if (ownTable && ownIndex) return Schema::Own;

    std::vector<std::string> columns;
    std::vector<int> keyParts;  // each column's place in the primary key, 0 for none
    rc = sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &q, nullptr);
    while (rc == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(q, 1);
        columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
        keyParts.push_back(sqlite3_column_int(q, 5));
    }
    sqlite3_finalize(q);
    if (!ownIndex && columns == std::vector<std::string>{"key", "type", "value"} &&
        keyParts == std::vector<int>{0, 0, 0})
        return Schema::NoPrimaryKey;
    std::string list;
    for (const std::string& c : columns) list += (list.empty() ? "" : " ") + c;
    what = "a settings table of its own making (columns " + list + ")";
    return Schema::Foreign;
}

}  // namespace

std::string settingsDataDir(const std::string& overrideDir) {
    if (!overrideDir.empty()) return overrideDir;
    return userFolder("XDG_DATA_HOME", ".local/share");
}

std::string settingsDbPath(const std::string& overrideDir) {
    std::string dir = settingsDataDir(overrideDir);
    return dir.empty() ? "" : (fs::path(dir) / kSettingsFileName).string();
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const std::string& dbPath,
                                                               Check check) {
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(dbPath));
    store->checkAtOpen = check == Check::AtOpen;
    if (dbPath.empty()) {
        eng::log(
            "settings: no home folder to save in (HOME is unset and the password database "
            "has none; --data-dir names one); keeping settings in memory only");
        return store;
    }
    std::error_code ec;
    fs::path parent = fs::path(dbPath).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    bool otherCopy = false;
    // A store in memory alone (a run without a data folder) shares no folder to lock.
    if (dbPath != kInMemory) store->lockFd = takeLock(dbPath + kLockSuffix, otherCopy);
    store->writer = !otherCopy;
    if (otherCopy)
        eng::log(
            "settings: another copy of the game is saving to %s; this copy keeps its changes "
            "in memory until that one ends",
            dbPath.c_str());
    if (store->attach()) store->flush();
    return store;
}

bool SqliteSettingsStore::attach() {
    std::string why;
    OpenResult result = tryOpen(why);
    if (!writer) {
        // What another copy writes is never moved or changed from here.
        if (result != OpenResult::Ok && result != OpenResult::Foreign) {
            closeDb();
            if (exists(path)) eng::log("settings: cannot read %s (%s)", path.c_str(), why.c_str());
        }
        return false;
    }
    if (result == OpenResult::Foreign) {
        const std::string held = why;
        std::map<std::string, Value> kept = std::move(values);
        closeDb();
        std::string backup;
        if (!moveAside(path, backup)) {
            values = std::move(kept);
            eng::log(
                "settings: %s holds what the game does not make (%s) and cannot be moved aside; "
                "keeping settings in memory only",
                path.c_str(), held.c_str());
            return false;
        }
        result = tryOpen(why);
        if (result == OpenResult::Ok) {
            eng::log(
                "settings: %s held what the game does not make (%s); moved it to %s and kept "
                "its %zu values",
                path.c_str(), held.c_str(), backup.c_str(), kept.size());
            for (auto& [key, value] : kept) set(key, value);
            return true;
        }
        closeDb();
        for (auto& [key, value] : kept) set(key, value);
        eng::log(
            "settings: moved %s to %s but cannot make a fresh one (%s); keeping its %zu "
            "values in memory only",
            path.c_str(), backup.c_str(), why.c_str(), kept.size());
        return false;
    }
    if (result == OpenResult::Corrupt) {
        closeDb();
        std::string backup;
        if (!moveAside(path, backup)) {
            eng::log(
                "settings: %s is unreadable (%s) and cannot be moved aside; keeping "
                "settings in memory only",
                path.c_str(), why.c_str());
            return false;
        }
        eng::log("settings: %s is unreadable (%s); moved it to %s and started empty", path.c_str(),
                 why.c_str(), backup.c_str());
        movedAside = true;
        result = tryOpen(why);
    }
    if (result != OpenResult::Ok) {
        closeDb();
        eng::log("settings: cannot open %s (%s); keeping settings in memory only", path.c_str(),
                 why.c_str());
    }
    return false;
}

SqliteSettingsStore::~SqliteSettingsStore() {
    // Without a database the open already said so once, and a store that stopped
    // taking writes said so at its first failed save; at exit say what is lost.
    if (!writer && !pending.empty())
        eng::log(
            "settings: another copy of the game kept %s; %zu changes made here are lost at "
            "exit",
            path.c_str(), pending.size());
    else if (db == nullptr && !pending.empty())
        eng::log("settings: no database at %s; %zu changes kept in memory only are lost at exit",
                 path.empty() ? "all (no home folder)" : path.c_str(), pending.size());
    else if (lastFlushFailed && !pending.empty())
        eng::log("settings: %zu changes could not be saved to %s and are lost at exit",
                 pending.size(), path.c_str());
    closeDb();
    if (lockFd >= 0) ::close(lockFd);
}

void SqliteSettingsStore::closeDb() {
    sqlite3_finalize(upsert);
    upsert = nullptr;
    sqlite3_finalize(selectOne);
    selectOne = nullptr;
    sqlite3_close_v2(db);
    db = nullptr;
    values.clear();
}

void SqliteSettingsStore::skipDiskSyncs() {
    if (db) sqlite3_exec(db, "PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::tryOpen(std::string& why) {
    const bool existed = exists(path);
    // Any failure on a file we only just created is about the place, not the content;
    // and a file another copy writes is never judged from here.
    auto failed = [&](int rc) {
        why = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        bool movable = writer && existed && fs::is_regular_file(path);
        return movable && !isTransient(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    };
    if (!writer && !existed) {
        why = "not made yet";
        return OpenResult::Unavailable;
    }

    int flags = writer ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_busy_timeout(db, kBusyMs);
    // The file is the player's, and anyone may have edited it: nothing in it may run
    // code of its own (triggers, views and functions in its schema), nor write the
    // schema behind SQLite's back.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    if (writer) {
        // DELETE journal plus FULL sync: a commit is all-or-nothing even if the
        // process or the machine dies half-way, and the file stays a single file at rest.
        rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr,
                          nullptr, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
    }

    // A file this open made holds nothing to check; one that was there is checked
    // now, or later at checkIntegrity() when the caller cannot wait for it.
    checkPending = existed && !checkAtOpen && writer;
    if (existed && checkAtOpen) {
        std::string text;
        if (!integrityVerdict(text, rc)) return failed(rc);
        if (text != "ok") {
            why = "integrity check: " + text;
            return writer ? OpenResult::Corrupt : OpenResult::Unavailable;
        }
    }

    std::string foreign;
    bool table = false;
    Schema schema = readSchema(db, foreign, table);
    if (schema == Schema::Empty) {
        if (!writer) return OpenResult::Ok;
        rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
    } else if (schema == Schema::NoPrimaryKey && writer) {
        // Every save of such a table adds rows instead of replacing them; the last
        // row of a key is the one it wrote last.
        rc = sqlite3_exec(db,
                          "BEGIN IMMEDIATE;"
                          "ALTER TABLE settings RENAME TO settings_unkeyed;",
                          nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db,
                              "INSERT OR REPLACE INTO settings SELECT key, type, value "
                              "FROM settings_unkeyed WHERE key IS NOT NULL AND type IS NOT NULL "
                              "ORDER BY rowid;"
                              "DROP TABLE settings_unkeyed; COMMIT;",
                              nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            int fault = rc;
            if (!sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failed(fault);
        }
        eng::log(
            "settings: %s kept its settings without a primary key; rebuilt the table with "
            "one",
            path.c_str());
    }

    int skipped = 0;
    if (schema == Schema::Foreign) {
        // Whatever a foreign file's settings table holds under a key and of a sound type
        // is kept; nothing else of it is read.
        why = foreign;
        if (!table) return OpenResult::Foreign;
        bool typed = true, keyed = false, valued = false;
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &q, nullptr) == SQLITE_OK) {
            typed = false;
            while (sqlite3_step(q) == SQLITE_ROW) {
                std::string name = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
                typed = typed || name == "type";
                keyed = keyed || name == "key";
                valued = valued || name == "value";
            }
        }
        sqlite3_finalize(q);
        if (keyed && valued)
            loadRows(typed ? "SELECT key, type, value FROM settings"
                           : "SELECT key, NULL, value FROM settings",
                     typed, skipped);
        return OpenResult::Foreign;
    }
    // A file another copy has only just made may hold no table yet.
    rc = loadRows("SELECT key, type, value FROM settings", true, skipped);
    if (rc != SQLITE_DONE) return failed(rc);
    if (skipped > 0) {
        eng::log("settings: ignored %d unreadable entries in %s", skipped, path.c_str());
    }
    if (!writer) return OpenResult::Ok;

    rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?, ?, ?)",
                            -1, &upsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "SELECT type, value FROM settings WHERE key = ?", -1,
                                &selectOne, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    return OpenResult::Ok;
}

int SqliteSettingsStore::loadRows(const char* sql, bool typed, int& skipped) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        int keyBytes = sqlite3_column_bytes(select, 0);
        Value v;
        if (keyText != nullptr && readValue(select, 1, 2, typed, v)) {
            values[std::string(keyText, static_cast<size_t>(keyBytes))] = v;
        } else {
            ++skipped;
        }
    }
    sqlite3_finalize(select);
    return rc;
}

bool SqliteSettingsStore::integrityVerdict(std::string& text, int& rc) {
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    bool ran = rc == SQLITE_ROW;
    if (ran) {
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        text = verdict != nullptr ? verdict : "";
        // Its report of damage runs over lines; a log line is one.
        for (char& c : text)
            if (c == '\n') c = ' ';
    }
    sqlite3_finalize(check);
    return ran;
}

bool SqliteSettingsStore::checkIntegrity() {
    if (!checkPending || db == nullptr) return true;
    checkPending = false;
    std::string text;
    int rc = SQLITE_OK;
    if (!integrityVerdict(text, rc)) text = sqlite3_errstr(rc);
    if (text == "ok") return true;
    // The game already plays with what was read: it goes on into a fresh file.
    std::map<std::string, Value> kept = values;
    closeDb();
    std::string backup, why;
    if (!moveAside(path, backup)) {
        eng::log(
            "settings: %s failed its integrity check (%s) and cannot be moved aside; "
            "keeping settings in memory only",
            path.c_str(), text.c_str());
    } else if (tryOpen(why) != OpenResult::Ok) {
        closeDb();
        eng::log(
            "settings: %s failed its integrity check (%s); moved it to %s, and no new "
            "file can be made (%s); keeping settings in memory only",
            path.c_str(), text.c_str(), backup.c_str(), why.c_str());
    } else {
        eng::log(
            "settings: %s failed its integrity check (%s); moved it to %s and saved "
            "what was read from it afresh",
            path.c_str(), text.c_str(), backup.c_str());
    }
    values = std::move(kept);
    for (const auto& [key, value] : values) pending.insert(key);
    flush();
    return false;
}

int SqliteSettingsStore::getInt(const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? 0 : valueAsInt(it->second);
}

float SqliteSettingsStore::getFloat(const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return 0.0f;
    return it->second.kind == Kind::Float ? it->second.f : static_cast<float>(it->second.i);
}

bool SqliteSettingsStore::getBool(const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return false;
    return it->second.kind == Kind::Float ? it->second.f != 0.0f : it->second.i != 0;
}

void SqliteSettingsStore::setInt(const std::string& key, int value) {
    set(key, Value{Kind::Int, value, 0.0f});
}

void SqliteSettingsStore::setFloat(const std::string& key, float value) {
    set(key, Value{Kind::Float, 0, value});
}

void SqliteSettingsStore::setBool(const std::string& key, bool value) {
    set(key, Value{Kind::Bool, value ? 1 : 0, 0.0f});
}

void SqliteSettingsStore::set(const std::string& key, Value value) {
    values[key] = value;
    pending.insert(key);
}

bool SqliteSettingsStore::takeOver() {
    if (lockFd < 0 || ::flock(lockFd, LOCK_EX | LOCK_NB) != 0) return false;
    writer = true;
    std::map<std::string, Value> mine;
    for (const std::string& key : pending) mine[key] = values.at(key);
    closeDb();
    // What the other copy saved is what this one sees from now on, but for its own
    // changes; values kept from a foreign file are pending, and the flush under way
    // writes them.
    attach();
    for (auto& [key, value] : mine) set(key, value);
    eng::log("settings: the other copy of the game has ended; this copy saves to %s from now on",
             path.c_str());
    return true;
}

bool SqliteSettingsStore::flushMerging(const std::vector<std::string>& keys,
                                       const IntMerge& merge) {
    auto same =
        std::find_if(merges.begin(), merges.end(), [&](const Merge& m) { return m.keys == keys; });
    // The later merge of the same keys was made from values the earlier one had merged.
    if (same != merges.end())
        same->merge = merge;
    else
        merges.push_back({keys, merge});
    return flush();
}

int SqliteSettingsStore::applyMerges() {
    for (const Merge& m : merges) {
        std::vector<int> stored;
        for (const std::string& key : m.keys) {
            sqlite3_bind_text(selectOne, 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_STATIC);
            int rc = sqlite3_step(selectOne);
            Value v;
            bool sound = rc == SQLITE_ROW && readValue(selectOne, 0, 1, true, v);
            stored.push_back(sound ? valueAsInt(v) : 0);
            sqlite3_reset(selectOne);
            sqlite3_clear_bindings(selectOne);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
        }
        std::vector<int> merged = m.merge(stored);
        if (merged.size() != m.keys.size()) continue;
        for (size_t k = 0; k < m.keys.size(); ++k)
            set(m.keys[k], Value{Kind::Int, merged[k], 0.0f});
    }
    return SQLITE_OK;
}

bool SqliteSettingsStore::flush() {
    if (pending.empty() && merges.empty()) return true;
    // Logged once at open, and once more at exit.
    if (!writer && !takeOver()) return false;
    if (db == nullptr) return false;
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = applyMerges();
    for (auto key = pending.begin(); rc == SQLITE_OK && key != pending.end(); ++key) {
        const Value& v = values.at(*key);
        sqlite3_bind_text(upsert, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, static_cast<int>(v.kind));
        if (v.kind != Kind::Float) {
            sqlite3_bind_int(upsert, 3, v.i);
        } else if (std::isnan(v.f)) {
            sqlite3_bind_null(upsert, 3);
        } else {
            sqlite3_bind_double(upsert, 3, v.f);
        }
        int stepRc = sqlite3_step(upsert);
        rc = stepRc == SQLITE_DONE ? SQLITE_OK : stepRc;
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        // A full disk or a read-only folder fails every save from now on: one line when
        // saving stops working is enough, and the count of what is lost comes at exit.
        if (!lastFlushFailed)
            eng::log(
                "settings: saving %zu changes to %s failed (%s); later saves are retried "
                "without a word",
                pending.size(), path.c_str(), why.c_str());
        lastFlushFailed = true;
        return false;
    }
    pending.clear();
    merges.clear();
    lastFlushFailed = false;
    return true;
}

}  // namespace platform
