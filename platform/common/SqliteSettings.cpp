#include "platform/common/SqliteSettings.h"

#include <sqlite3.h>
#include <unistd.h>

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

int saturatedInt(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return INT_MAX;
    if (f <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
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

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const std::string& dbPath) {
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(dbPath));
    if (dbPath.empty()) {
        eng::log(
            "settings: no home folder to save in (HOME is unset and the password database "
            "has none; --data-dir names one); keeping settings in memory only");
        return store;
    }
    std::error_code ec;
    fs::path parent = fs::path(dbPath).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string why;
    OpenResult result = store->tryOpen(why);
    if (result == OpenResult::Corrupt) {
        store->closeDb();
        std::string backup;
        if (!moveAside(dbPath, backup)) {
            eng::log(
                "settings: %s is unreadable (%s) and cannot be moved aside; keeping "
                "settings in memory only",
                dbPath.c_str(), why.c_str());
            return store;
        }
        eng::log("settings: %s is unreadable (%s); moved it to %s and started empty",
                 dbPath.c_str(), why.c_str(), backup.c_str());
        result = store->tryOpen(why);
    }
    if (result != OpenResult::Ok) {
        store->closeDb();
        eng::log("settings: cannot open %s (%s); keeping settings in memory only", dbPath.c_str(),
                 why.c_str());
    }
    return store;
}

SqliteSettingsStore::~SqliteSettingsStore() {
    // Without a database the open already said so once, and a store that stopped
    // taking writes said so at its first failed save; at exit say what is lost.
    if (db == nullptr && !pending.empty())
        eng::log("settings: no database at %s; %zu changes kept in memory only are lost at exit",
                 path.empty() ? "all (no home folder)" : path.c_str(), pending.size());
    else if (lastFlushFailed && !pending.empty())
        eng::log("settings: %zu changes could not be saved to %s and are lost at exit",
                 pending.size(), path.c_str());
    closeDb();
}

void SqliteSettingsStore::closeDb() {
    sqlite3_finalize(upsert);
    upsert = nullptr;
    sqlite3_close_v2(db);
    db = nullptr;
    values.clear();
}

void SqliteSettingsStore::skipDiskSyncs() {
    if (db) sqlite3_exec(db, "PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::tryOpen(std::string& why) {
    const bool existed = exists(path);
    // Any failure on a file we only just created is about the place, not the content.
    auto failed = [&](int rc) {
        why = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        bool movable = existed && fs::is_regular_file(path);
        return movable && !isTransient(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    };

    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    // DELETE journal plus FULL sync: a commit is all-or-nothing even if the
    // process or the machine dies half-way, and the file stays a single file at rest.
    rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr,
                      nullptr);
    if (rc != SQLITE_OK) return failed(rc);

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        std::string text = verdict != nullptr ? verdict : "";
        sqlite3_finalize(check);
        if (text != "ok") {
            why = "integrity check: " + text;
            return existed ? OpenResult::Corrupt : OpenResult::Unavailable;
        }
    } else {
        sqlite3_finalize(check);
        return failed(rc);
    }

    rc = sqlite3_exec(db,
                      "CREATE TABLE IF NOT EXISTS settings("
                      "key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &select, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    int skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        int keyBytes = sqlite3_column_bytes(select, 0);
        int column = sqlite3_column_type(select, 2);
        sqlite3_int64 stored = sqlite3_column_int64(select, 2);
        Value v;
        v.kind = static_cast<Kind>(sqlite3_column_int(select, 1));
        bool ok = keyText != nullptr;
        switch (v.kind) {
            case Kind::Int:
            case Kind::Bool:
                ok = ok && column == SQLITE_INTEGER && stored >= INT_MIN && stored <= INT_MAX;
                v.i = v.kind == Kind::Bool ? (stored != 0) : static_cast<int>(stored);
                break;
            case Kind::Float:
                // SQLite stores NaN as NULL, so NULL reads back as NaN.
                ok = ok &&
                     (column == SQLITE_FLOAT || column == SQLITE_INTEGER || column == SQLITE_NULL);
                v.f = column == SQLITE_NULL ? NAN
                                            : static_cast<float>(sqlite3_column_double(select, 2));
                break;
            default:
                ok = false;
        }
        if (ok) {
            values[std::string(keyText, static_cast<size_t>(keyBytes))] = v;
        } else {
            ++skipped;
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return failed(rc);
    if (skipped > 0) {
        eng::log("settings: ignored %d unreadable entries in %s", skipped, path.c_str());
    }

    rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?, ?, ?)",
                            -1, &upsert, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    return OpenResult::Ok;
}

int SqliteSettingsStore::getInt(const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return 0;
    return it->second.kind == Kind::Float ? saturatedInt(it->second.f) : it->second.i;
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

bool SqliteSettingsStore::flush() {
    if (pending.empty()) return true;
    if (db == nullptr) return false;  // logged once at open, and once more at exit
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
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
    lastFlushFailed = false;
    return true;
}

}  // namespace platform
