// The server's database file: created and migrated when new or old, refused and left untouched
// when it is not ours to write.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <optional>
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
// clan departures, the mail lists, a clan's duel matches and the results to settle, a player's
// clan tournament prizes) each find their rows by an index.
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
        "INSERT INTO saves VALUES ('OLDPLAYER1', 3, '{}', 0, 1);"
        "INSERT INTO mail VALUES (1, 'SYSTEM', 'System', NULL, 'Hello', '', '', '', 10, 1, ''),"
        " (2, 'OLDPLAYER2', 'Two', 'OLDPLAYER1', 'Hi', '', '', '', 20, 0, '');"
        "INSERT INTO clans VALUES (7, 'Stars', 0, 0, 0, 0, 0, '', 0, 3000, 0, 0, 20);"
        "INSERT INTO clan_requests VALUES (5, 7, 'OLDPLAYER2', 'Two', 10, 3000, 30, 1);");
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
    EXPECT_EQ(one("SELECT id || ':' || coalesce(to_id, '-') FROM mail ORDER BY id"), "1:-\n2:OLDPLAYER1\n");
    EXPECT_EQ(one("SELECT id || ':' || clan_id || ':' || player_id || ':' || fee || ':' || status || ':' || withdrawn_ms"
                  " || ':' || coalesce(gone_clan_name, '-') FROM clan_requests"),
              "5:7:OLDPLAYER2:3000:1:0:-\n") << "a join request comes through the rebuilt table whole";
    // The lists and sweeps that read whole tables as the tables grew: each reads through its
    // index (the global mail walks only the global rows, which its partial index holds).
    struct Indexed {
        const char* lookUp;
        const char* index;
    };
    const char* mailOf = "SELECT m.id FROM mail m LEFT JOIN mail_state st ON st.mail_id = m.id AND st.player_id = 'OLDPLAYER1' WHERE ";
    for (const Indexed& c : {
             Indexed{"m.global = 1 AND coalesce(st.deleted, 0) = 0 ORDER BY m.at_ms DESC, m.id DESC LIMIT 10", "mail_global"},
             Indexed{"m.global = 0 AND m.to_id = 'OLDPLAYER1' AND coalesce(st.deleted, 0) = 0 ORDER BY m.at_ms DESC,"
                     " m.id DESC LIMIT 10", "mail_to_listed"},
             Indexed{"SELECT id FROM clan_pvp_matches WHERE (clan_a = 1 OR clan_b = 1) AND end_ms > 5 ORDER BY id DESC LIMIT 1",
                     "clan_pvp_matches_b"},
             Indexed{"SELECT id, player_id, clan_id, win FROM clan_pvp_results WHERE settled = 0 AND at_ms <= 5",
                     "clan_pvp_results_unsettled"},
             Indexed{"SELECT player_id FROM clan_tour_prizes WHERE player_id = 'OLDPLAYER1' ORDER BY season DESC, kind LIMIT 5",
                     "clan_tour_prizes_player"},
             Indexed{"SELECT id FROM clan_requests WHERE status = 2 AND withdrawn_ms <= 5", "clan_requests_withdrawn"},
         }) {
        const std::string lookUp = std::string(c.lookUp).rfind("SELECT", 0) == 0 ? c.lookUp : mailOf + std::string(c.lookUp);
        SCOPED_TRACE(lookUp);
        const std::string plan = one("EXPLAIN QUERY PLAN " + lookUp);
        EXPECT_NE(plan.find(c.index), std::string::npos) << plan;
        std::istringstream lines(plan);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("SCAN") != std::string::npos) EXPECT_NE(line.find("USING"), std::string::npos) << "a whole table: " << plan;
        }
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

// Writes that wait for the writer at the same moment: each runs as one of its own inside a shared
// transaction, and each caller is answered by its own write's outcome once the shared commit has
// been made.
class WritesTogetherTest : public StoreFileTest {
protected:
    // One write as a caller makes it: what it does and what its caller was answered.
    struct Write {
        Write(std::string n, std::function<bool(server::db::Connection&)> w) : name(std::move(n)), work(std::move(w)) {}
        std::string name;
        std::function<bool(server::db::Connection&)> work;
        bool answer = false;
        std::string thrown;  // what the caller caught, if anything
    };
    // A player row of `id`, inside a transaction of the write's own unless `bare`.
    static std::function<bool(server::db::Connection&)> Player(const std::string& id, bool bare = false) {
        return [id, bare](server::db::Connection& db) {
            std::optional<server::db::Transaction> transaction;
            if (!bare) transaction.emplace(db);
            server::db::Statement insert(db, "INSERT INTO players (id, device_id, secret_sha256, created_at) VALUES (?1, '', x'00', 1)");
            insert.Text(1, id);
            if (insert.Step() != server::db::kDone) return false;
            return bare || transaction->Commit();
        };
    }
    // Queues every write while the writer is held, so that they wait for it together, then lets
    // the writer go and waits for every caller's answer.
    void RunTogether(server::Store& store, std::vector<Write>& writes) {
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::promise<void> holding;
        std::thread holder([&] {
            store.WithDb([&](server::db::Connection&) {
                holding.set_value();
                released.wait();
            });
        });
        holding.get_future().wait();  // no write may go through before the others have queued
        std::vector<std::thread> callers;
        for (Write& write : writes) {
            callers.emplace_back([&store, &write] {
                try {
                    write.answer = store.WithDbConcurrent(write.work);
                } catch (const std::exception& e) {
                    write.thrown = e.what();
                }
            });
        }
        while (store.WritesWaiting() < writes.size()) std::this_thread::yield();
        release.set_value();
        for (auto& caller : callers) caller.join();
        holder.join();
    }
    static std::vector<std::string> Players(server::Store& store) {
        return store.WithDbReader([](server::db::Connection& db) {
            std::vector<std::string> ids;
            server::db::Statement all(db, "SELECT id FROM players ORDER BY id");
            while (all.Step() == server::db::kRow) ids.push_back(all.ColumnText(0).value_or(""));
            return ids;
        });
    }
};

TEST_F(WritesTogetherTest, OneWritesRefusalOrFailureIsItsOwnAndTheOthersCommitOnceTogether) {
    auto opened = server::Store::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    server::Store& store = *opened.store;
    ASSERT_TRUE(store.WithDb([](server::db::Connection& db) { return Player("TAKEN")(db); }));
    std::vector<Write> writes{
        {"first", Player("FIRST")},
        {"a key already taken", Player("TAKEN")},
        {"bare statement", Player("BARE", true)},
        {"throws after its insert", [](server::db::Connection& db) -> bool {
             server::db::Transaction transaction(db);
             server::db::Statement insert(db, "INSERT INTO players (id, device_id, secret_sha256, created_at) VALUES ('THROWN', '', x'00', 1)");
             insert.Step();
             throw std::runtime_error("the work gave up");
         }},
        {"rolls itself back", [](server::db::Connection& db) {
             server::db::Transaction transaction(db);
             server::db::Statement insert(db, "INSERT INTO players (id, device_id, secret_sha256, created_at) VALUES ('UNDONE', '', x'00', 1)");
             insert.Step();
             transaction.Rollback();
             return false;
         }},
        {"leaves its transaction open", [](server::db::Connection& db) {
             if (!db.Begin()) return false;
             server::db::Statement insert(db, "INSERT INTO players (id, device_id, secret_sha256, created_at) VALUES ('LEFT', '', x'00', 1)");
             return insert.Step() == server::db::kDone;
         }},
        {"a second begin is refused", [](server::db::Connection& db) {
             server::db::Transaction transaction(db);
             return !db.Begin() && Player("NESTED", true)(db) && transaction.Commit();
         }},
        {"last", Player("LAST")},
    };
    const uint64_t before = store.GroupCommits();
    RunTogether(store, writes);
    EXPECT_EQ(store.GroupCommits(), before + 1) << "one commit for the writes that waited together";
    const std::map<std::string, std::pair<bool, std::string>> expected{
        {"first", {true, ""}},
        {"a key already taken", {false, ""}},
        {"bare statement", {true, ""}},
        {"throws after its insert", {false, "the work gave up"}},
        {"rolls itself back", {false, ""}},
        {"leaves its transaction open", {true, ""}},
        {"a second begin is refused", {true, ""}},
        {"last", {true, ""}},
    };
    ASSERT_EQ(expected.size(), writes.size());
    for (const Write& write : writes) {
        SCOPED_TRACE(write.name);
        EXPECT_EQ(write.answer, expected.at(write.name).first);
        EXPECT_EQ(write.thrown, expected.at(write.name).second);
    }
    // What each write did alone: the refused, thrown, undone and unfinished ones left nothing.
    EXPECT_EQ(Players(store), (std::vector<std::string>{"BARE", "FIRST", "LAST", "NESTED", "TAKEN"}));
    // And it is in the file, for any other connection.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM players", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 5);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// A failure that ends the whole shared transaction (as a full disk or an I/O error does) takes
// the writes before it with it: every write then runs again on its own, and each caller is
// answered by what its own write did, never by the shared transaction's end.
TEST_F(WritesTogetherTest, WhenTheSharedTransactionEndsEveryWriteRunsAgainAloneAndIsAnsweredByItsOwn) {
    auto opened = server::Store::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    server::Store& store = *opened.store;
    std::atomic<int> enders{0};
    std::vector<Write> writes{
        {"one", Player("ONE")},
        {"ends the transaction", [&](server::db::Connection& db) {
             ++enders;
             // Inside the shared transaction this undoes every write made in it so far (in any
             // order the callers queued in); alone, there is no transaction to end and it fails.
             return db.Exec("ROLLBACK");
         }},
        {"another", Player("ANOTHER")},
    };
    const uint64_t before = store.GroupCommits();
    RunTogether(store, writes);
    EXPECT_EQ(store.GroupCommits(), before) << "nothing of the shared transaction was committed";
    EXPECT_EQ(enders.load(), 2) << "run in the shared transaction, then again alone";
    EXPECT_TRUE(writes[0].answer);
    EXPECT_FALSE(writes[1].answer);
    EXPECT_TRUE(writes[2].answer);
    EXPECT_EQ(Players(store), (std::vector<std::string>{"ANOTHER", "ONE"}));
}

// The store's writing thread takes the writer turn after turn while writes keep coming; a module's
// own WithDb (or the checkpointer) waiting meanwhile goes before the writing thread's next turn,
// so it waits for the turn in progress at most, never for as long as the writes go on.
TEST_F(WritesTogetherTest, AStreamOfWritesNeverKeepsAModulesOwnWriteWaitingPastTheTurnInProgress) {
    auto opened = server::Store::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    server::Store& store = *opened.store;
    constexpr int kStreams = 4;  // each with one write in flight at a time: a turn holds at most this many
    std::atomic<bool> stop{false};
    std::atomic<int64_t> written{0};  // counted as each write runs, on the writing thread
    std::vector<std::thread> streams;
    for (int s = 0; s < kStreams; ++s) {
        streams.emplace_back([&, s] {
            for (int i = 0; !stop.load(); ++i) {
                store.WithDbConcurrent([&](server::db::Connection& db) {
                    server::db::Statement insert(db, "INSERT INTO server_clock (id, unix_seconds) VALUES (1, ?1)"
                                                     " ON CONFLICT (id) DO UPDATE SET unix_seconds = excluded.unix_seconds");
                    insert.Int(1, s * 1000000 + i);
                    written.fetch_add(1);
                    return insert.Step() == server::db::kDone;
                });
            }
        });
    }
    while (written.load() < 50) std::this_thread::yield();  // the stream is going
    std::vector<int64_t> passedWhileWaiting;
    for (int call = 0; call < 20; ++call) {
        const int64_t before = written.load();
        const int64_t during = store.WithDb([&](server::db::Connection&) { return written.load() - before; });
        passedWhileWaiting.push_back(during);
        std::this_thread::yield();
    }
    const int64_t streamedPast = written.load();
    while (written.load() < streamedPast + 10) std::this_thread::yield();  // and went on after
    stop = true;
    for (auto& stream : streams) stream.join();
    for (size_t call = 0; call < passedWhileWaiting.size(); ++call) {
        SCOPED_TRACE("call " + std::to_string(call));
        // The turn in progress, and at most one more that had begun as the call was made.
        EXPECT_LE(passedWhileWaiting[call], 2 * kStreams) << "writes that went through while one WithDb waited";
    }
}

}  // namespace
