/*
 * Tests the SQLite settings store against real files: typed values, flushes cut short by a kill,
 * damaged or foreign databases, places that cannot be written, and several copies sharing one
 * folder. A test usually opens a store on the fixture's temporary folder, sets values, flushes,
 * drops the store and opens another to see what reached the disk. Changes wait in memory until a
 * flush, and closing a store does not save them, so the order of flush, reset and reopen decides
 * what is found. The captured log is checked too, since the store must say what went wrong without
 * repeating itself. The last test checks how the data folder is chosen from an override and the
 * environment.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/Services.h"
#include "platform/common/SqliteSettings.h"
#include "support/EnvGuard.h"
#include "support/LogCapture.h"
#include "ui/HighScoreBoard.h"

namespace fs = std::filesystem;
using platform::SqliteSettingsStore;

namespace {

// The longest the kill test waits for its child's first flush, in milliseconds.
constexpr int kFirstFlushMs = 60000;

// A file that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream is a temporary, so it is written out and closed before the
// next statement runs.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A fresh folder per test and every engine log line the test causes.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bh_settings_XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer; pattern
        // then holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        dbPath = (dir / "settings.db").string();
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form keeps a failed delete from throwing out of the teardown.
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    std::string dbPath;
    testsupport::LogCapture logged;
};

// One key with the answer of all three getters, whichever type it was written as.
struct Expect {
    const char* key;
    int asInt;
    float asFloat;
    bool asBool;
};

void expectValues(SqliteSettingsStore& store, const std::vector<Expect>& table) {
    for (const auto& e : table) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(store.getInt(e.key), e.asInt);
        // Exact equality on purpose: a float has to come back with the same bits, not just near.
        EXPECT_EQ(store.getFloat(e.key), e.asFloat);
        EXPECT_EQ(store.getBool(e.key), e.asBool);
    }
}

TEST_F(SettingsTest, TypedValuesReadBackAtOnceAndAfterReopen) {
    // Neither a nor b exists yet, so opening the store has to create the folders.
    const std::string nested = (dir / "a" / "b" / "settings.db").string();
    auto store = SqliteSettingsStore::open(nested);
    ASSERT_TRUE(store->hasDatabase());
    store->setInt("levelSave", 7);
    store->setInt("negative", INT_MIN);
    store->setInt("zero", 0);
    store->setFloat("spawnSave", 2.75f);
    store->setFloat("fraction", -3.9f);
    store->setFloat("huge", 1e20f);
    store->setFloat("tiny", FLT_MIN);
    store->setBool("difficultySave", true);
    store->setBool("off", false);
    // Written twice with different types: the later bool must replace both the value and the type
    // of the int.
    store->setInt("retyped", 5);
    store->setBool("retyped", false);
    // Left out of the table because NaN is not equal to itself, so EXPECT_EQ on it would fail.
    store->setFloat("nan", NAN);

    // Read as int, a float drops its fraction towards zero (2.75 gives 2, -3.9 gives -3) and one
    // too large stops at INT_MAX. FLT_MIN gives int 0 and yet bool true, since the bool asks
    // whether the stored value is nonzero. An unknown key reads as zero.
    const std::vector<Expect> table = {
        {"levelSave", 7, 7.0f, true},     {"negative", INT_MIN, -2147483648.0f, true},
        {"zero", 0, 0.0f, false},         {"spawnSave", 2, 2.75f, true},
        {"fraction", -3, -3.9f, true},    {"huge", INT_MAX, 1e20f, true},
        {"tiny", 0, FLT_MIN, true},       {"difficultySave", 1, 1.0f, true},
        {"off", 0, 0.0f, false},          {"retyped", 0, 0.0f, false},
        {"neverWritten", 0, 0.0f, false},
    };
    // The first check runs before any flush, so it reads the values still waiting in memory; the
    // same table is used again after the reopen.
    expectValues(*store, table);
    EXPECT_TRUE(store->flush());
    // The first store has to close before the next opens, or the second would log that another
    // copy is saving to the folder and the empty log check would fail.
    store.reset();

    store = SqliteSettingsStore::open(nested);
    expectValues(*store, table);
    EXPECT_TRUE(std::isnan(store->getFloat("nan")));
    EXPECT_EQ(store->getInt("nan"), 0);
    EXPECT_TRUE(logged.lines().empty());
}

TEST_F(SettingsTest, OnlyFlushedWritesSurviveTheDestructor) {
    auto store = SqliteSettingsStore::open(dbPath);
    EXPECT_TRUE(store->flush());  // nothing pending
    store->setInt("kept", 1);
    ASSERT_TRUE(store->flush());
    // These two changes are never flushed: after the reopen "kept" is back at 1 and "lost" is
    // unknown.
    store->setInt("kept", 2);
    store->setInt("lost", 3);
    store.reset();

    store = SqliteSettingsStore::open(dbPath);
    EXPECT_EQ(store->getInt("kept"), 1);
    EXPECT_EQ(store->getInt("lost"), 0);
}

// A child writes one generation into every key and flushes, over and over,
// until it is killed; whatever moment the kill hits, the file must hold one
// whole generation, never older than one seen before.
TEST_F(SettingsTest, KilledDuringFlushLeavesOneWholeGeneration) {
    constexpr int kKeys = 300;
    struct Kill {
        int afterMs;
        bool afterAFlush;  // counted from the child's first finished flush, not its start
    };
    // The last kill waits for a flush, so at least one generation is on disk however
    // slow the machine and its disk are.
    const Kill kills[] = {{1, false},  {3, false},  {7, false},   {15, false},
                          {30, false}, {60, false}, {120, false}, {250, true}};
    // Carries over from kill to kill, because all children work on the same file and a later one
    // may not find less than an earlier one.
    int lastGeneration = 0;
    for (const Kill& when : kills) {
        SCOPED_TRACE(when.afterMs);
        int flushed[2];
        ASSERT_EQ(pipe(flushed), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child must never return from this branch, or it would go on running the tests as a
        // second test program. It leaves by _exit or by the kill.
        if (child == 0) {
            close(flushed[0]);
            auto store = SqliteSettingsStore::open(dbPath);
            // Goes on from the generation on disk: if the last child got 12 saved, this one begins
            // with 13.
            for (int gen = store->getInt("k0") + 1;; ++gen) {
                for (int k = 0; k < kKeys; ++k) store->setInt("k" + std::to_string(k), gen);
                // An exit by itself makes WIFSIGNALED false in the parent, which turns a failed
                // flush into a test failure.
                if (!store->flush()) _exit(2);
                // One byte tells the parent that the first flush is finished; -1 then marks the
                // pipe as used up, so later rounds skip it.
                if (flushed[1] >= 0) {
                    (void)!write(flushed[1], "f", 1);
                    close(flushed[1]);
                    flushed[1] = -1;
                }
            }
        }
        // With the parent's write end closed, a child that dies early ends the pipe and wakes
        // poll, instead of leaving it to run out its time.
        close(flushed[1]);
        if (when.afterAFlush) {
            pollfd first{flushed[0], POLLIN, 0};
            EXPECT_EQ(poll(&first, 1, kFirstFlushMs), 1) << "the child never flushed";
        }
        // Counted from the fork, or from the first flush for the last kill. The short times aim at
        // opening and at the first writes, the longer ones at later flushes.
        usleep(static_cast<useconds_t>(when.afterMs) * 1000);
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        // Waiting until the child is gone makes sure that it no longer holds the database when the
        // parent opens it.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Open until the child is gone: its one write must never meet a closed pipe.
        close(flushed[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, status " << status;

        auto store = SqliteSettingsStore::open(dbPath);
        ASSERT_TRUE(store->hasDatabase());
        // k0 stands for the generation and every other key has to agree. A kill before the first
        // commit leaves them all at 0, which also counts as whole.
        int gen = store->getInt("k0");
        for (int k = 1; k < kKeys; ++k) ASSERT_EQ(store->getInt("k" + std::to_string(k)), gen);
        EXPECT_GE(gen, lastGeneration);
        lastGeneration = gen;
    }
    EXPECT_GT(lastGeneration, 0);
    EXPECT_TRUE(logged.lines().empty()) << logged.lines().front();
}

// A real database with enough rows to span several pages.
void makeDatabase(const std::string& path) {
    auto store = SqliteSettingsStore::open(path);
    for (int k = 0; k < 2000; ++k) store->setInt("key" + std::to_string(k), k);
    // The flush is needed because closing the store at the end of this function would drop the
    // rows.
    ASSERT_TRUE(store->flush());
}

// Works through a connection of its own, past the store, to plant content that the store would not
// write itself.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(SettingsTest, UnreadableFileIsMovedAsideAndStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
        // The player is told their save was set aside: not for a foreign layout, whose
        // sound values are kept.
        bool told = true;
    };
    const std::vector<Case> cases = {
        {"not a database",
         [](const std::string& p) {
             std::string junk;
             for (int i = 0; i < 1000; ++i) junk += "coffee beans ";
             writeBytes(p, junk);
         }},
        {"truncated to half",
         [](const std::string& p) {
             makeDatabase(p);
             // The start of the file survives and the pages behind it are gone, so damage has to
             // be noticed beyond the header.
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
        {"page in the middle overwritten",
         [](const std::string& p) {
             makeDatabase(p);
             std::string bytes = readBytes(p);
             // More than four pages, so the one overwritten, bytes 8192 to 12287, is neither the
             // first nor the last.
             ASSERT_GT(bytes.size(), 4 * 4096u);
             std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\x5A');
             writeBytes(p, bytes);
         }},
        {"foreign table layout",
         [](const std::string& p) {
             runSql(p, "CREATE TABLE settings(name TEXT); INSERT INTO settings VALUES('x');");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / c.name / "settings.db").string();
        fs::create_directories(fs::path(path).parent_path());
        // An earlier backup must survive: the new one takes the next number.
        writeBytes(path + ".corrupt-1", "earlier backup");
        // Runs before the log is cleared, so lines caused by making the database are not counted
        // against the open below.
        c.spoil(path);
        // Read before the store opens, because opening moves the file away; the backup must match
        // it byte for byte.
        const std::string spoiled = readBytes(path);
        logged.clear();

        auto store = SqliteSettingsStore::open(path);
        ASSERT_TRUE(store->hasDatabase());
        // Holds for this store object alone: the reopen further down, on the fresh file, must
        // answer false.
        EXPECT_EQ(store->setAsideDamaged(), c.told);
        EXPECT_EQ(store->getInt("key5"), 0);
        ASSERT_EQ(logged.lines().size(), 1u);
        EXPECT_NE(logged.lines()[0].find(path + ".corrupt-2"), std::string::npos)
            << logged.lines()[0];
        EXPECT_EQ(readBytes(path + ".corrupt-1"), "earlier backup");
        EXPECT_EQ(readBytes(path + ".corrupt-2"), spoiled);

        // The replacement has to be a working database, and opening it again must add no log line.
        store->setInt("fresh", 9);
        ASSERT_TRUE(store->flush());
        store.reset();
        store = SqliteSettingsStore::open(path);
        EXPECT_EQ(store->getInt("fresh"), 9);
        EXPECT_FALSE(store->setAsideDamaged());
        EXPECT_EQ(logged.lines().size(), 1u);
    }
}

// A store that leaves its check for later reads a file whose key index is
// spoilt (its rows still read), plays on with those values, and the later check
// moves the file aside and saves them afresh; a sound file and a new store pass.
TEST_F(SettingsTest, ALaterCheckMovesADamagedFileAsideAndKeepsWhatWasRead) {
    using Check = SqliteSettingsStore::Check;
    {
        auto fresh = SqliteSettingsStore::open(dbPath, Check::Later);
        // A new store has nothing damaged to find, so its check passes.
        EXPECT_TRUE(fresh->checkIntegrity());
        fresh->setInt("levelSave", 7);
        ASSERT_TRUE(fresh->flush());
    }
    // The store is a temporary and closes at the end of this statement, before the file is read
    // and spoilt below.
    EXPECT_TRUE(SqliteSettingsStore::open(dbPath, Check::Later)->checkIntegrity());
    EXPECT_TRUE(logged.lines().empty());

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* root = nullptr;
    // Asks SQLite where the index of the primary key begins, so that exactly this page can be
    // spoilt and the table's rows stay whole.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1,
                                 &root, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(root), SQLITE_ROW);
    const int page = sqlite3_column_int(root, 0);
    sqlite3_finalize(root);
    sqlite3_close(db);
    std::string bytes = readBytes(dbPath);
    const size_t pageSize = 4096;
    // SQLite numbers pages from 1, so page n covers bytes (n - 1) * 4096 up to n * 4096; page 3
    // would be 8192 to 12287. The file has to reach that far before it is overwritten.
    ASSERT_GE(bytes.size(), page * pageSize);
    std::fill(bytes.begin() + static_cast<long>((page - 1) * pageSize),
              bytes.begin() + static_cast<long>(page * pageSize), '\x5A');
    writeBytes(dbPath, bytes);

    auto store = SqliteSettingsStore::open(dbPath, Check::Later);
    // With the check put off, the value still loads from the rows and nothing is logged yet.
    EXPECT_EQ(store->getInt("levelSave"), 7);
    EXPECT_TRUE(logged.lines().empty()) << logged.lines()[0];
    // False means damage was found. The same call has already moved the file aside and written the
    // values to a new one.
    EXPECT_FALSE(store->checkIntegrity());
    ASSERT_EQ(logged.lines().size(), 1u);
    EXPECT_NE(logged.lines()[0].find(dbPath + ".corrupt-1"), std::string::npos)
        << logged.lines()[0];
    EXPECT_EQ(readBytes(dbPath + ".corrupt-1"), bytes);
    EXPECT_EQ(store->getInt("levelSave"), 7);
    EXPECT_TRUE(store->checkIntegrity()) << "a store checks once";
    // The test makes no flush of its own, so finding the 7 again shows that the check itself saved
    // it.
    store.reset();
    store = SqliteSettingsStore::open(dbPath);
    EXPECT_EQ(store->getInt("levelSave"), 7);
    EXPECT_EQ(logged.lines().size(), 1u);
}

// Rows that a newer or tampered file might hold are skipped, the rest load.
TEST_F(SettingsTest, RowsOfUnknownShapeAreSkipped) {
    {
        auto store = SqliteSettingsStore::open(dbPath);
        store->setInt("good", 4);
        ASSERT_TRUE(store->flush());
    }
    // Three rows, each wrong in one way: a type number of 9, text under type 1, and 5000000000,
    // which does not fit in an int. That makes the 3 in the log line.
    runSql(dbPath,
           "INSERT INTO settings VALUES('unknownType', 9, 1);"
           "INSERT INTO settings VALUES('textInt', 1, 'seven');"
           "INSERT INTO settings VALUES('wideInt', 1, 5000000000);");
    auto store = SqliteSettingsStore::open(dbPath);
    EXPECT_EQ(store->getInt("good"), 4);
    EXPECT_EQ(store->getInt("textInt"), 0);
    EXPECT_EQ(store->getInt("wideInt"), 0);
    ASSERT_EQ(logged.lines().size(), 1u);
    EXPECT_NE(logged.lines()[0].find("ignored 3"), std::string::npos) << logged.lines()[0];
    // Bad rows alone do not count as a damaged file, so it stays where it is.
    EXPECT_FALSE(fs::exists(dbPath + ".corrupt-1"));
}

// Lists tables, indexes, triggers and views as "type name;" in name order, so one string
// comparison finds anything extra. An unopened file gives an empty string.
std::string schemaOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string all;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK)
        sqlite3_exec(
            db, "SELECT type || ' ' || name FROM sqlite_schema ORDER BY name",
            [](void* out, int, char** row, char**) {
                *static_cast<std::string*>(out) += std::string(row[0]) + ";";
                return 0;
            },
            &all, nullptr);
    // sqlite3_open hands out a handle even when it fails, so it is closed on both paths.
    sqlite3_close(db);
    return all;
}

int rowsOf(const std::string& path) {
    sqlite3* db = nullptr;
    // Stays -1 if the file cannot be opened or has no settings table, which keeps that apart from
    // an empty table.
    int rows = -1;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK)
        sqlite3_exec(
            db, "SELECT count(*) FROM settings",
            [](void* out, int, char** row, char**) {
                *static_cast<int*>(out) = std::atoi(row[0]);
                return 0;
            },
            &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

// A save whose schema is not the game's: its sound values are kept, in the game's own
// table, nothing of its own runs, and one line says what was done.
TEST_F(SettingsTest, ASaveOfAnotherSchemaKeepsItsValuesInTheGamesOwn) {
    // The game's own layout with three values. The first cases add one foreign thing each to it;
    // the later ones build a table of another shape.
    const std::string own =
        "CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
        "INSERT INTO settings VALUES('highScore1Save', 1, 36490), ('spawnSave', 2, 2.5),"
        "('difficultySave', 3, 1);";
    struct Case {
        const char* name;
        std::string sql;
        const char* said;  // what the one line holds
        bool movedAside;
        // Also a switch: 0 marks the case with no values to keep, which ends after the first
        // checks.
        int score;  // highScore1Save after the open
    };
    // The "bad" rows hold text where a number belongs and must be dropped. In the two-column table
    // there is no type to read, so each value has to be typed by itself. Without a primary key one
    // name can occur twice: the later 36490 must win over the earlier 100, and here the file is
    // repaired in place, with no backup.
    const std::vector<Case> cases = {
        {"a trigger that empties the scores at every save",
         own + "CREATE TRIGGER wipe AFTER INSERT ON settings BEGIN "
               "DELETE FROM settings WHERE key LIKE 'highScore%'; END;",
         "trigger wipe", true, 36490},
        {"a view beside the table", own + "CREATE VIEW scores AS SELECT * FROM settings;",
         "view scores", true, 36490},
        {"a table of its own beside it", own + "CREATE TABLE notes(text);", "table notes", true,
         36490},
        {"an index of its own", own + "CREATE INDEX byType ON settings(type);", "index byType",
         true, 36490},
        {"an extra column",
         "CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value, note);"
         "INSERT INTO settings VALUES('highScore1Save', 1, 36490, 'x'), ('spawnSave', 2, 2.5, 'y'),"
         "('difficultySave', 3, 1, ''), ('bad', 1, 'text', '');",
         "columns key type value note", true, 36490},
        {"an old two-column table",
         "CREATE TABLE settings(key TEXT PRIMARY KEY, value);"
         "INSERT INTO settings VALUES('highScore1Save', 36490), ('spawnSave', 2.5),"
         "('difficultySave', 1), ('bad', 'text');",
         "columns key value", true, 36490},
        {"settings as a view", "CREATE TABLE t(k); CREATE VIEW settings AS SELECT k FROM t;",
         "view settings", true, 0},
        {"no primary key, each save a row more",
         "CREATE TABLE settings(key TEXT, type INTEGER NOT NULL, value);"
         "INSERT INTO settings VALUES('highScore1Save', 1, 100), ('spawnSave', 2, 2.5),"
         "('difficultySave', 3, 1), ('highScore1Save', 1, 36490);",
         "without a primary key", false, 36490},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty folder, so a backup from the case before cannot satisfy
        // the check for .corrupt-1.
        fs::remove_all(dir);
        fs::create_directories(dir);
        runSql(dbPath, c.sql.c_str());
        logged.clear();
        {
            auto store = SqliteSettingsStore::open(dbPath);
            ASSERT_EQ(logged.lines().size(), 1u);
            EXPECT_NE(logged.lines()[0].find(c.said), std::string::npos) << logged.lines()[0];
            EXPECT_EQ(fs::exists(dbPath + ".corrupt-1"), c.movedAside);
            EXPECT_EQ(store->getInt("highScore1Save"), c.score);
            // Leaves this round altogether, so the checks of schema and row count below are
            // skipped too.
            if (c.score == 0) continue;
            EXPECT_EQ(store->getFloat("spawnSave"), 2.5f);
            EXPECT_TRUE(store->getBool("difficultySave"));
            EXPECT_EQ(store->getInt("bad"), 0);
            // Several saves give a surviving trigger the chance to wipe the scores, and a table
            // without a primary key the chance to gain a row each time.
            for (int save = 0; save < 3; ++save) {
                store->setInt("levelSave", save);
                ASSERT_TRUE(store->flush());
            }
        }
        // Just the table and the index SQLite makes for its primary key; a view, trigger or table
        // left over would add to the string.
        EXPECT_EQ(schemaOf(dbPath), "table settings;index sqlite_autoindex_settings_1;");
        // Three values carried over plus levelSave: the "bad" row and the double score are gone,
        // and three saves of one key made one row.
        EXPECT_EQ(rowsOf(dbPath), 4);
        auto store = SqliteSettingsStore::open(dbPath);
        // A second open finds the game's own schema, so it must keep the score and log nothing
        // more.
        EXPECT_EQ(store->getInt("highScore1Save"), c.score);
        EXPECT_EQ(logged.lines().size(), 1u);
    }
}

TEST_F(SettingsTest, NoPlaceForADatabaseKeepsWorkingInMemory) {
    // Two ways to have no place: a file where the path needs a folder, and a folder where the
    // database file should be.
    writeBytes(dir / "plainfile", "x");
    fs::create_directories(dir / "folder.db");
    const std::vector<std::string> paths = {(dir / "plainfile" / "settings.db").string(),
                                            (dir / "folder.db").string()};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        logged.clear();
        auto store = SqliteSettingsStore::open(path);
        EXPECT_FALSE(store->hasDatabase());
        EXPECT_FALSE(store->keepsWrites());
        ASSERT_EQ(logged.lines().size(), 1u);
        EXPECT_NE(logged.lines()[0].find("memory only"), std::string::npos) << logged.lines()[0];

        // Every save of a session fails, but the log says so once, and once more
        // at exit with what is lost.
        store->setBool("app_installed", true);
        // The value is readable from memory although it can never be saved, and a bool reads as
        // int 1.
        EXPECT_EQ(store->getInt("app_installed"), 1);
        for (int save = 0; save < 3; ++save) {
            store->setInt("levelSave", save);
            EXPECT_FALSE(store->flush());
        }
        EXPECT_EQ(logged.lines().size(), 1u);
        store.reset();
        ASSERT_EQ(logged.lines().size(), 2u);
        // Counted by key, not by write: app_installed and the levelSave set three times make 2.
        EXPECT_NE(logged.lines()[1].find("2 changes"), std::string::npos) << logged.lines()[1];
        // The folder in the way must not be moved aside like a damaged database.
        EXPECT_TRUE(fs::is_directory(dir / "folder.db"));
    }
}

// What the main menu asks before it warns that progress will not be kept: a save
// that fails (another program holds the file) makes the store say no until one works.
TEST_F(SettingsTest, KeepsWritesSaysNoFromAFailedSaveUntilOneWorks) {
    auto store = SqliteSettingsStore::open(dbPath);
    EXPECT_TRUE(store->keepsWrites());
    store->setInt("levelSave", 1);
    ASSERT_TRUE(store->flush());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from writing, and it stays open until the
    // ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->setInt("levelSave", 2);
    EXPECT_FALSE(store->flush());
    EXPECT_FALSE(store->keepsWrites());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing is set again before this flush, so it succeeds with the change that the failed one
    // kept pending.
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(store->keepsWrites());
    // Read through another store to show that the 2 is on disk and not just in the first store's
    // memory.
    EXPECT_EQ(SqliteSettingsStore::open(dbPath)->getInt("levelSave"), 2);
}

TEST_F(SettingsTest, AStoreThatStopsTakingWritesSaysSoOnceAndCountsAtExit) {
    // The store opens, then every write fails: a folder where the rollback journal
    // must go stands in for a full disk or a file system gone read-only.
    struct Case {
        bool recovers;  // the journal's place is freed before the store closes
        size_t lines;   // log lines from the first failed save to the close
    };
    // Staying broken gives two lines, one at the first failed save and one at the close;
    // recovering leaves the first alone.
    for (Case c : {Case{false, 2}, Case{true, 1}}) {
        SCOPED_TRACE(c.recovers ? "recovers" : "stays broken");
        fs::remove_all(dir);
        fs::create_directories(dir);
        auto store = SqliteSettingsStore::open(dbPath);
        ASSERT_TRUE(store->hasDatabase());
        store->setInt("levelSave", 1);
        ASSERT_TRUE(store->flush());
        // SQLite keeps its rollback journal under the database's name plus "-journal" and cannot
        // create that file where a folder stands. It is made after the first good flush, so the
        // open itself works.
        fs::create_directories(dbPath + "-journal");
        logged.clear();
        // Six rounds over the same two keys: the log must speak of 2 changes, not 12, and speak
        // once.
        for (int save = 2; save < 8; ++save) {
            store->setInt("levelSave", save);
            store->setInt("scoreSave", save * 10);
            EXPECT_FALSE(store->flush());
        }
        ASSERT_EQ(logged.lines().size(), 1u);
        EXPECT_NE(logged.lines()[0].find("saving 2 changes"), std::string::npos)
            << logged.lines()[0];
        if (c.recovers) {
            // With the folder gone the pending changes go through, so the close has nothing left
            // to report.
            fs::remove(dbPath + "-journal");
            EXPECT_TRUE(store->flush());
        }
        store.reset();
        ASSERT_EQ(logged.lines().size(), c.lines);
        if (!c.recovers) {
            EXPECT_NE(logged.lines()[1].find("2 changes could not be saved"), std::string::npos)
                << logged.lines()[1];
        }
    }
}

const HighScoreKeys kScoreKeys = {"highScore1Save", "highScore2Save", "highScore3Save",
                                  "highScore4Save", "highScore5Save"};

// Reads the five places in the order of kScoreKeys, so the result also checks their ranking.
std::vector<int> storedScores(SqliteSettingsStore& store) {
    std::vector<int> got;
    for (const char* k : kScoreKeys) got.push_back(store.getInt(k));
    return got;
}

// Merges SCORE into STORE's high-score table as the game does at a game over.
void saveScore(SqliteSettingsStore& store, int score) {
    // The high-score functions reach the settings through the installed services, so this store is
    // put there for the length of the merge.
    eng::installServices({.settings = &store});
    HighScoreTable table = readHighScores(kScoreKeys);
    mergeHighScore(table, score);
    saveHighScores(kScoreKeys, table);
    // Taken out again because the services hold a plain pointer to a store that the caller may
    // soon destroy.
    eng::installServices({});
}

// A second store on a folder another one writes reads it, keeps its own changes in
// memory, and saves them once the first has ended; scores either saved are kept.
TEST_F(SettingsTest, ASecondCopyOnTheFolderWaitsForItAndDropsNoScore) {
    auto first = SqliteSettingsStore::open(dbPath);
    first->setInt("levelSave", 4);
    ASSERT_TRUE(first->flush());
    // Opened while the first is still alive: it may read the folder, but it logs one line and does
    // not write.
    auto second = SqliteSettingsStore::open(dbPath);
    ASSERT_EQ(logged.lines().size(), 1u);
    EXPECT_NE(logged.lines()[0].find("another copy of the game is saving to " + dbPath),
              std::string::npos)
        << logged.lines()[0];
    EXPECT_TRUE(first->keepsWrites());
    EXPECT_FALSE(second->keepsWrites());
    EXPECT_EQ(second->getInt("levelSave"), 4);

    // Both loaded an empty table; each merges its own scores into it.
    for (int score : {36490, 35490, 34490, 33490, 32490}) saveScore(*first, score);
    // This store still sees an empty table, so 100 becomes its first place. Saved as it stands,
    // that would overwrite the 36490 the other store has on disk.
    saveScore(*second, 100);
    second->setInt("levelSave", 9);
    EXPECT_FALSE(second->flush());
    // Still the first store's value, so the refused flush wrote nothing.
    EXPECT_EQ(SqliteSettingsStore::open(dbPath)->getInt("levelSave"), 4);

    // Closing the first store frees the folder, and the next flush of the second can take over.
    first.reset();
    logged.clear();
    EXPECT_TRUE(second->flush());
    EXPECT_TRUE(second->keepsWrites());
    ASSERT_EQ(logged.lines().size(), 1u);
    EXPECT_NE(logged.lines()[0].find("the other copy of the game has ended"), std::string::npos)
        << logged.lines()[0];
    second.reset();
    auto disk = SqliteSettingsStore::open(dbPath);
    // The waiting scores are merged with those on disk: 100 is below all five and drops out.
    // levelSave has no such rule, so the later writer's 9 replaces the 4.
    EXPECT_EQ(storedScores(*disk), (std::vector<int>{36490, 35490, 34490, 33490, 32490}));
    EXPECT_EQ(disk->getInt("levelSave"), 9);
}

// Copies started together, each with a score of its own: whichever order they get
// the folder in, every score reaches the table.
TEST_F(SettingsTest, CopiesStartedTogetherAllKeepTheirScores) {
    const std::vector<int> scores = {500, 400, 300, 200, 100};
    // Serves as a starting signal: nothing is written to it, and the children wait for its end.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int score : scores) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A child holding its own copy of the write end would never see the pipe end and would
            // wait for ever.
            close(go[1]);
            char c;
            (void)!read(go[0], &c, 1);
            // Opened after the fork, since an SQLite connection must not be carried from one
            // process into another.
            auto store = SqliteSettingsStore::open(dbPath);
            saveScore(*store, score);
            // Ten seconds for the copies before it to end.
            for (int tries = 0; !store->flush(); ++tries) {
                // About a millisecond a try. The exit code 3 then shows up in the parent's status
                // message.
                if (tries > 10000) _exit(3);
                usleep(1000);
            }
            // Ends the child without returning into the test program and without running its exit
            // handlers.
            _exit(0);
        }
        children.push_back(child);
    }
    close(go[0]);
    close(go[1]);  // every child starts at once
    for (pid_t child : children) {
        int status = 0;
        // All children are collected before the table is read, so the last of them has finished
        // saving.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    // Five scores for five places, highest first, so one lost score would leave a gap or a 0 in
    // the comparison.
    EXPECT_EQ(storedScores(*SqliteSettingsStore::open(dbPath)), scores);
}

using testsupport::EnvGuard;

TEST(SettingsDataDir, FollowsOverrideThenXdgThenHome) {
    // Without a usable HOME the home comes from the password database.
    const struct passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr) << "the test needs a user with a home";
    const std::string own = std::string(user->pw_dir) + "/.local/share/brewhaven";
    // An xdg or home without a value means that the variable is not set at all, which is tested
    // apart from one set to an empty string.
    struct Case {
        std::string overrideDir;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    };
    // An override wins as given, even a relative one. XDG_DATA_HOME counts only as an absolute
    // path, and a slash at its end is not doubled: "/xdg/" gives "/xdg/brewhaven". HOME is held to
    // the same rule, so an empty or relative one falls back to the password database.
    const std::vector<Case> cases = {
        {"/srv/save", "/xdg", "/home/u", "/srv/save"},
        {"relative/save", std::nullopt, std::nullopt, "relative/save"},
        {"", "/xdg", "/home/u", "/xdg/brewhaven"},
        {"", "/xdg/", "/home/u", "/xdg/brewhaven"},
        {"", "xdg/relative", "/home/u", "/home/u/.local/share/brewhaven"},
        {"", "", "/home/u", "/home/u/.local/share/brewhaven"},
        {"", std::nullopt, "/home/u", "/home/u/.local/share/brewhaven"},
        {"", std::nullopt, std::nullopt, own},
        {"", std::nullopt, "", own},
        {"", std::nullopt, "relative/home", own},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected + " from xdg=" + c.xdg.value_or("(unset)") +
                     " home=" + c.home.value_or("(unset)"));
        // Both guards live for one round of the loop, so each case sets the two variables afresh.
        EnvGuard xdg("XDG_DATA_HOME", c.xdg);
        EnvGuard home("HOME", c.home);
        EXPECT_EQ(platform::settingsDataDir(c.overrideDir), c.expected);
        EXPECT_EQ(platform::settingsDbPath(c.overrideDir), c.expected + "/settings.db");
    }
}

}  // namespace
