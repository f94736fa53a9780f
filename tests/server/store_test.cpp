// The server's database file: created and migrated when new or old, refused and left untouched
// when it is not ours to write.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>
#include <unistd.h>

#include "ServerTestSupport.h"
#include "server/clock/ServerClock.h"
#include "server/store/Store.h"

namespace {

namespace fs = std::filesystem;

class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("voidrush-store-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "server.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    void WriteBytes(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    // Runs SQL on the file with a plain connection of its own.
    void Sql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    void ExpectRefusedUntouched(const std::string& reason) {
        const std::string before = servertest::ReadFile(path);
        const auto opened = server::Store::Open(path);
        EXPECT_FALSE(opened);
        EXPECT_NE(opened.error.find(reason), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find(path), std::string::npos) << "the error names the file: " << opened.error;
        EXPECT_EQ(servertest::ReadFile(path), before) << "a refused file is never rewritten";
        EXPECT_FALSE(fs::exists(path + "-wal")) << "nor given a journal";
    }

    fs::path dir;
    std::string path;
};

TEST_F(StoreFileTest, NewFileIsCreatedAtTheCurrentVersionInWalMode) {
    {
        auto opened = server::Store::Open(path);
        ASSERT_TRUE(opened) << opened.error;
        EXPECT_EQ(opened.store->SchemaVersion(), server::Store::CurrentSchemaVersion());
        opened.store->SetManualClockReading(1768471200);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);

    auto again = server::Store::Open(path);
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(again.store->ManualClockReading(), 1768471200) << "what was stored is kept";
    EXPECT_EQ(again.store->AdvanceManualClock(60), 1768471260);
}

// A file of an older schema is brought up to the current one with every row kept, and the
// look-ups that went through whole tables as the tables grew (a registration's check of its
// device id, the sweep of expired sessions, an account id named without its provider, a player's
// clan departures) each find their rows by an index.
TEST_F(StoreFileTest, AnOlderFileIsBroughtUpToDateWithItsRowsKeptAndItsLookUpsOnIndexes) {
    std::ifstream in(std::string(TEST_DATA_DIR) + "/schema16.sql");
    std::stringstream schema;
    schema << in.rdbuf();
    ASSERT_FALSE(schema.str().empty());
    Sql(schema.str() + "PRAGMA application_id=" + std::to_string(server::Store::kApplicationId) + "; PRAGMA user_version=16;");
    Sql("INSERT INTO players VALUES ('OLDPLAYER1', 'device-1', x'00', 1), ('OLDPLAYER2', 'device-2', x'01', 2);"
        "INSERT INTO sessions VALUES (x'aa', 'OLDPLAYER1', 100), (x'bb', 'OLDPLAYER2', 200);"
        "INSERT INTO social_accounts VALUES ('fb', '555001', 'Vera', '', '');"
        "INSERT INTO social_bindings VALUES ('fb', '555001', 'OLDPLAYER1', 1);"
        "INSERT INTO social_links VALUES ('fb', '555001', 'OLDPLAYER1');"
        "INSERT INTO saves VALUES ('OLDPLAYER1', 3, '{}', 0, 1);");
    {
        auto opened = server::Store::Open(path);
        ASSERT_TRUE(opened) << opened.error;
        EXPECT_EQ(opened.store->SchemaVersion(), server::Store::CurrentSchemaVersion());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const auto one = [&](const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
        std::string out;
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, sqlite3_column_count(stmt) - 1));
            out += std::string(text ? text : "") + "\n";
        }
        sqlite3_finalize(stmt);
        return out;
    };
    EXPECT_EQ(one("SELECT count(*) FROM players"), "2\n");
    EXPECT_EQ(one("SELECT count(*) FROM sessions"), "2\n");
    EXPECT_EQ(one("SELECT player_id || version FROM saves"), "OLDPLAYER13\n");
    EXPECT_EQ(one("SELECT player_id FROM social_links WHERE account_id = '555001'"), "OLDPLAYER1\n");
    for (const char* lookUp : {"SELECT 1 FROM players WHERE device_id = 'device-1' AND secret_sha256 <> x'00'",
                               "DELETE FROM sessions WHERE expires_at <= 150",
                               "SELECT 1 FROM social_accounts WHERE subject = '555001'",
                               "SELECT 1 FROM social_bindings WHERE subject = '555001' AND player_id = 'OLDPLAYER1'",
                               "SELECT player_id FROM social_links WHERE account_id = '555001'",
                               "SELECT count(*) FROM clan_departures WHERE player_id = 'OLDPLAYER1' AND clan_id = 1 AND at > 0"}) {
        SCOPED_TRACE(lookUp);
        const std::string plan = one(std::string("EXPLAIN QUERY PLAN ") + lookUp);
        EXPECT_NE(plan.find("USING"), std::string::npos) << plan;
        EXPECT_EQ(plan.find("SCAN"), std::string::npos) << plan;
    }
    sqlite3_close(db);
}

TEST_F(StoreFileTest, AnEmptyFileIsRefusedAndLeftAsItWas) {
    // An empty file is a database that lost its contents, not a new one: starting over in it
    // would hide the loss.
    WriteBytes("");
    auto opened = server::Store::Open(path);
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error.find("is empty"), std::string::npos) << opened.error;
    EXPECT_EQ(servertest::ReadFile(path), "");
    // Where there is no file at all, a new database is made.
    std::filesystem::remove(path);
    auto fresh = server::Store::Open(path);
    ASSERT_TRUE(fresh) << fresh.error;
    EXPECT_EQ(fresh.store->SchemaVersion(), server::Store::CurrentSchemaVersion());
}

TEST_F(StoreFileTest, FilesThatAreNotOursToWriteAreRefused) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
    };
    std::string valid;
    {
        auto opened = server::Store::Open(path);
        ASSERT_TRUE(opened) << opened.error;
    }
    valid = servertest::ReadFile(path);
    const Case cases[] = {
        {"not a database", [&] { WriteBytes("this is a text file, not a database\n" + std::string(4096, 'x')); },
         "not a readable database"},
        {"damaged pages",
         [&] {
             // Our own file with its schema page overwritten: the header still says SQLite.
             std::string bytes = valid;
             for (size_t i = 100; i < std::min<size_t>(bytes.size(), 4096); ++i) bytes[i] = '\xAB';
             WriteBytes(bytes);
         },
         ""},
        {"another program's database", [&] { fs::remove(path); Sql("CREATE TABLE prefs (k TEXT, v TEXT)"); },
         "belongs to another program"},
        {"a newer server's file",
         [&] {
             fs::remove(path);
             { auto opened = server::Store::Open(path); }
             Sql("PRAGMA user_version=" + std::to_string(server::Store::CurrentSchemaVersion() + 1));
         },
         "newer voidrush-server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path + "-wal");
        fs::remove(path + "-shm");
        c.make();
        fs::remove(path + "-wal");
        fs::remove(path + "-shm");
        ExpectRefusedUntouched(c.reason);
    }
}

TEST_F(StoreFileTest, ManualClockStartsWhereItWasToldOrWhereItStopped) {
    auto opened = server::Store::Open(path);
    ASSERT_TRUE(opened);
    auto clock = server::MakeManualClock(*opened.store, 1768471200);
    EXPECT_EQ(clock->NowUnixSeconds(), 1768471200);
    opened.store->AdvanceManualClock(3600);  // as the admin command does, from any connection
    EXPECT_EQ(clock->NowUnixSeconds(), 1768474800);
    auto resumed = server::MakeManualClock(*opened.store, std::nullopt);
    EXPECT_EQ(resumed->NowUnixSeconds(), 1768474800) << "a restart keeps the stored reading";
    // A module reads "now" while it holds the writer: the clock answers (its last reading)
    // instead of waiting for the writer it is inside of.
    const int64_t inside = opened.store->WithConnection([&](sqlite3*) { return clock->NowUnixSeconds(); });
    EXPECT_EQ(inside, 1768474800);
}

// What was written reaches the database file itself, not only its log: a copy of the file
// without the log holds it soon after the writes.
TEST_F(StoreFileTest, WritesAreCopiedFromTheLogIntoTheFile) {
    auto opened = server::Store::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    opened.store->SetManualClockReading(1768471200);
    const fs::path copy = dir / "copy.sqlite";
    int64_t found = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (found != 1768471200 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        fs::remove(copy.string() + "-wal");
        fs::remove(copy.string() + "-shm");
        fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT unix_seconds FROM server_clock", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            found = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    EXPECT_EQ(found, 1768471200) << "the file alone does not hold the write";
}

// Under writes that never pause, with readers always at work beside them, the log is copied into
// the file and then written again from its start: it stays a small part of what was written
// instead of growing for as long as the writes go on.
TEST_F(StoreFileTest, UnderSteadyWritesAndReadsTheLogIsWrittenAgainFromItsStart) {
    auto opened = server::Store::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    server::Store& store = *opened.store;
    std::atomic<bool> done{false};
    std::vector<std::thread> readers;
    for (int r = 0; r < 2; ++r) {
        readers.emplace_back([&] {
            while (!done) {
                store.WithDbReader([](server::db::Connection& db) {
                    server::db::Statement count(db, "SELECT count(*), sum(length(value)) FROM remote_config");
                    count.Step();
                });
            }
        });
    }
    // Each transaction rewrites a row of 12 KB, so it writes at least three pages of the log.
    const std::string value(12000, 'v');
    int64_t pagesWritten = 0;
    uintmax_t logBytes = 0;
    bool restarted = false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    // Without a bound a log that is never started again fills the disk: give up at 1.6 GB.
    for (int64_t i = 0; !restarted && pagesWritten < 400000 && std::chrono::steady_clock::now() < giveUp; ++i) {
        const bool committed = store.WithDb([&](server::db::Connection& db) {
            server::db::Transaction transaction(db);
            server::db::Statement put(db, "INSERT INTO remote_config (key, value) VALUES (?1, ?2)"
                                          " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
            if (!transaction || !put) return false;
            put.Text(1, "key" + std::to_string(i % 64));
            put.Text(2, value + std::to_string(i));
            return put.Step() == server::db::kDone && transaction.Commit();
        });
        ASSERT_TRUE(committed) << "write " << i;
        pagesWritten += 3;
        if (i % 256 == 255) {
            logBytes = fs::file_size(path + "-wal");
            // Written again from the start at least once: a quarter of what went through it.
            restarted = logBytes * 4 < static_cast<uintmax_t>(pagesWritten) * 4096;
        }
    }
    done = true;
    for (auto& reader : readers) reader.join();
    EXPECT_TRUE(restarted) << "the log holds " << logBytes << " bytes after " << pagesWritten << " written pages";
    // Every write is still there.
    const int64_t rows = store.WithDbReader([](server::db::Connection& db) {
        server::db::Statement count(db, "SELECT count(*) FROM remote_config");
        return count.Step() == server::db::kRow ? count.ColumnInt(0) : -1;
    });
    EXPECT_EQ(rows, 64);
}

}  // namespace
