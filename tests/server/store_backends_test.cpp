// The store on each back-end: the same statements, transactions, schema and refusals on SQLite
// and on PostgreSQL, and the two schemas column for column the same.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>
#include <unistd.h>

#include "server/clock/ServerClock.h"
#include "server/store/PgConnection.h"
#include "server/store/Store.h"
#include "support/TestStores.h"

namespace {

using server::Store;
namespace db = server::db;

class StoreOnEachBackend : public testsupport::OnEachStore {
protected:
    std::unique_ptr<Store> OpenStore() {
        auto opened = Store::Open(testStore_.address());
        EXPECT_TRUE(opened) << opened.error;
        return std::move(opened.store);
    }
};

TEST_P(StoreOnEachBackend, ANewStoreStandsAtTheCurrentSchemaVersionAndKeepsWhatItStored) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->SchemaVersion(), Store::CurrentSchemaVersion());
    EXPECT_EQ(store->ManualClockReading(), std::nullopt);
    EXPECT_EQ(store->AdvanceManualClock(60), std::nullopt) << "no reading to move on";
    store->SetManualClockReading(1768471200);
    EXPECT_EQ(store->AdvanceManualClock(60), 1768471260);
    auto clock = server::MakeManualClock(*store, std::nullopt);
    EXPECT_EQ(clock->NowUnixSeconds(), 1768471260);
    if (GetParam() == testsupport::StoreKind::Postgres) {
        // Opened again (a restart, or a second server on the same database): nothing is migrated
        // twice and nothing is lost.
        auto again = OpenStore();
        ASSERT_TRUE(again);
        EXPECT_EQ(again->SchemaVersion(), Store::CurrentSchemaVersion());
        EXPECT_EQ(again->ManualClockReading(), 1768471260);
    }
}

TEST_P(StoreOnEachBackend, ValuesAreBoundNeverSplicedAndComeBackAsTheyWent) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    const std::string awkward = "it's ?1 -- \"not\" a $1; DROP TABLE players";
    const std::string bytes("\0\x01\xff\x7f?'", 6);
    store->WithDb([&](db::Connection& c) {
        db::Statement insert(c, "INSERT INTO social_photos (subject, png, uploaded_at) VALUES (?1, ?2, ?3)");
        ASSERT_TRUE(insert) << c.Error();
        insert.Text(1, awkward);
        insert.Blob(2, bytes.data(), bytes.size());
        insert.Int(3, int64_t{1} << 40);
        ASSERT_EQ(insert.Step(), db::kDone) << c.Error();
        EXPECT_EQ(c.Changes(), 1);

        // A ? inside quoted text is text, not a parameter.
        db::Statement read(c, "SELECT subject, png, uploaded_at, '?2', NULL FROM social_photos WHERE subject = ?1");
        read.Text(1, awkward);
        ASSERT_EQ(read.Step(), db::kRow) << c.Error();
        EXPECT_EQ(read.ColumnText(0), awkward);
        ASSERT_EQ(read.ColumnBytes(1), bytes.size());
        EXPECT_EQ(std::string(static_cast<const char*>(read.ColumnBlob(1)), read.ColumnBytes(1)), bytes);
        EXPECT_EQ(read.ColumnInt(2), int64_t{1} << 40);
        EXPECT_EQ(read.ColumnText(3), "?2");
        EXPECT_TRUE(read.IsNull(4));
        EXPECT_EQ(read.ColumnText(4), std::nullopt);
        EXPECT_EQ(read.Step(), db::kDone);
    });
    EXPECT_EQ(store->WithDb([](db::Connection& c) {
        db::Statement count(c, "SELECT count(*) FROM players");
        return count.Step() == db::kRow ? count.ColumnInt(0) : -1;
    }),
              0)
        << "the players table is still there";
}

TEST_P(StoreOnEachBackend, AKeyThatRefusesARowAnswersConstraintAndATransactionIsAllOrNothing) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    const auto count = [&] {
        return store->WithDbReader([](db::Connection& c) {
            db::Statement s(c, "SELECT count(*) FROM remote_config");
            return s.Step() == db::kRow ? s.ColumnInt(0) : -1;
        });
    };
    store->WithDb([&](db::Connection& c) {
        db::Statement first(c, "INSERT INTO remote_config (key, value) VALUES (?1, ?2)");
        first.Text(1, "a");
        first.Text(2, "1");
        ASSERT_EQ(first.Step(), db::kDone) << c.Error();
        db::Statement again(c, "INSERT INTO remote_config (key, value) VALUES (?1, ?2)");
        again.Text(1, "a");
        again.Text(2, "2");
        EXPECT_EQ(again.Step(), db::kConstraint) << "the same key twice";
        EXPECT_FALSE(c.Error().empty());

        {
            db::Transaction undone(c);
            ASSERT_TRUE(undone) << c.Error();
            db::Statement insert(c, "INSERT INTO remote_config (key, value) VALUES ('b', '2')");
            ASSERT_EQ(insert.Step(), db::kDone) << c.Error();
            EXPECT_FALSE(c.Begin()) << "no transaction inside another";
        }  // left without Commit: undone
        db::Transaction kept(c);
        db::Statement insert(c, "INSERT INTO remote_config (key, value) VALUES ('c', '3')");
        ASSERT_EQ(insert.Step(), db::kDone) << c.Error();
        EXPECT_TRUE(kept.Commit()) << c.Error();
        db::Statement update(c, "UPDATE remote_config SET value = value || 'x'");
        ASSERT_EQ(update.Step(), db::kDone) << c.Error();
        EXPECT_EQ(c.Changes(), 2);
    });
    EXPECT_EQ(count(), 2) << "a and c, read beside the writer";
}

// A write that answers only whether it succeeded may wait to go with the next statement that wants
// rows, or with the commit: the transaction still reads its own writes, a refused one undoes the
// whole transaction, and the connection goes on after it.
TEST_P(StoreOnEachBackend, AWriteSentLaterIsReadByItsTransactionAndARefusedOneUndoesIt) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    const bool postgres = GetParam() == testsupport::StoreKind::Postgres;
    const auto later = [](db::Connection& c, const char* key, const char* value) {
        db::Statement insert(c, "INSERT INTO remote_config (key, value) VALUES (?1, ?2)");
        insert.Text(1, key);
        insert.Text(2, value);
        return insert.StepLater();
    };
    const auto keys = [](db::Connection& c) {
        std::string all;
        db::Statement read(c, "SELECT key FROM remote_config ORDER BY key");
        while (read.Step() == db::kRow) all += read.ColumnText(0).value_or("?");
        return all;
    };
    store->WithDbConcurrent([&](db::Connection& c) {
        {
            db::Transaction kept(c);
            ASSERT_TRUE(kept) << c.Error();
            EXPECT_TRUE(later(c, "a", "1"));
            EXPECT_TRUE(later(c, "b", "2"));
            EXPECT_EQ(keys(c), "ab") << "the transaction reads the writes sent before its read";
            EXPECT_TRUE(later(c, "c", "3"));
            EXPECT_TRUE(kept.Commit()) << c.Error();
        }
        {
            // The module's way: each step's answer checked, the transaction left on the first no.
            db::Transaction undone(c);
            ASSERT_TRUE(undone) << c.Error();
            const bool done = later(c, "d", "4") && later(c, "a", "again") && undone.Commit();
            EXPECT_FALSE(done) << "the key refuses the second a, and with it the commit";
        }
        {
            db::Transaction undone(c);
            ASSERT_TRUE(undone) << c.Error();
            const bool queued = later(c, "a", "again");
            db::Statement read(c, "SELECT count(*) FROM remote_config");
            if (postgres) {
                EXPECT_TRUE(queued) << "sent with the read below";
                EXPECT_EQ(read.Step(), db::kConstraint) << "the read answers the refusal of what went before it";
                EXPECT_FALSE(c.Error().empty());
                EXPECT_FALSE(undone.Commit()) << "a transaction a refusal ended commits nothing";
            } else {
                EXPECT_FALSE(queued) << "refused at once";
            }
        }
        EXPECT_EQ(keys(c), "abc") << "nothing of the refused transactions, on the same connection";
        EXPECT_TRUE(later(c, "e", "5")) << "outside a transaction it runs at once";
    });
    EXPECT_EQ(store->WithDbReader(keys), "abce") << "read beside, on another connection";
}

TEST_P(StoreOnEachBackend, InstallationReportsComeBackInTheOrderReceivedWithTheirEmptyFields) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    server::StoredReport first;
    first.receivedAt = 100;
    first.type = 1;
    first.deviceId = "dev-1";
    first.amount = 4.99;
    first.actType = 2;
    first.currency = "USD";
    server::StoredReport second;
    second.receivedAt = 101;
    second.type = 0;
    std::string error;
    ASSERT_TRUE(store->AddReport(first, error)) << error;
    ASSERT_TRUE(store->AddReport(second, error)) << error;
    const auto rows = store->Reports();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].deviceId, "dev-1");
    EXPECT_EQ(rows[0].amount, 4.99);
    EXPECT_EQ(rows[0].actType, 2);
    EXPECT_EQ(rows[0].currency, "USD");
    EXPECT_EQ(rows[1].receivedAt, 101);
    EXPECT_EQ(rows[1].deviceId, std::nullopt);
    EXPECT_EQ(rows[1].amount, std::nullopt);
    EXPECT_EQ(rows[1].actType, std::nullopt);
}

VOIDRUSH_ON_EACH_STORE(StoreOnEachBackend);

// Every table, its columns in order with their kinds, which may be empty and the primary key, and
// every named index: the same in both dialects.
using Column = std::tuple<std::string, std::string, bool, int>;  // name, kind, not null, key position
struct Schema {
    std::map<std::string, std::vector<Column>> tables;
    std::set<std::string> indexes;
};

std::vector<std::string> Strings(db::Connection& c, const char* sql) {
    std::vector<std::string> out;
    db::Statement s(c, sql);
    while (s.Step() == db::kRow) out.push_back(s.ColumnText(0).value_or(""));
    return out;
}

Schema SqliteSchema(Store& store) {
    return store.WithDb([](db::Connection& c) {
        Schema schema;
        for (const std::string& table : Strings(c, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%'")) {
            db::Statement columns(c, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1) ORDER BY cid");
            columns.Text(1, table);
            while (columns.Step() == db::kRow) {
                const int key = static_cast<int>(columns.ColumnInt(3));
                schema.tables[table].emplace_back(*columns.ColumnText(0), *columns.ColumnText(1),
                                                  columns.ColumnInt(2) != 0 || key > 0, key);
            }
        }
        for (const std::string& index : Strings(c, "SELECT name FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL")) {
            schema.indexes.insert(index);
        }
        return schema;
    });
}

Schema PostgresSchema(Store& store) {
    return store.WithDb([](db::Connection& c) {
        Schema schema;
        const std::map<std::string, std::string> kinds = {
            {"bigint", "INTEGER"}, {"text", "TEXT"}, {"bytea", "BLOB"}, {"double precision", "REAL"}};
        for (const std::string& table : Strings(c, "SELECT table_name FROM information_schema.tables"
                                                   " WHERE table_schema = current_schema() AND table_name <> 'voidrush_schema'")) {
            db::Statement columns(
                c, "SELECT c.column_name, c.data_type, c.is_nullable = 'NO',"
                   " coalesce((SELECT k.ordinal_position FROM information_schema.key_column_usage k"
                   "   JOIN information_schema.table_constraints t ON t.constraint_name = k.constraint_name"
                   "    AND t.table_schema = k.table_schema AND t.constraint_type = 'PRIMARY KEY'"
                   "  WHERE k.table_schema = c.table_schema AND k.table_name = c.table_name AND k.column_name = c.column_name), 0)"
                   " FROM information_schema.columns c WHERE c.table_schema = current_schema() AND c.table_name = ?1"
                   " ORDER BY c.ordinal_position");
            columns.Text(1, table);
            while (columns.Step() == db::kRow) {
                // SQLite keeps a row number in every table unasked; PostgreSQL spells out the ones
                // its queries read.
                if ((table == "clan_members" || table == "sessions") && columns.ColumnText(0) == "rowid") continue;
                const std::string kind = *columns.ColumnText(1);
                schema.tables[table].emplace_back(*columns.ColumnText(0), kinds.count(kind) ? kinds.at(kind) : kind,
                                                  columns.ColumnInt(2) != 0, static_cast<int>(columns.ColumnInt(3)));
            }
        }
        // The indexes made by CREATE INDEX, not those behind a key or a UNIQUE column; the one that
        // stands in for SQLite's case-blind column is no index there.
        for (const std::string& index :
             Strings(c, "SELECT i.indexname FROM pg_indexes i WHERE i.schemaname = current_schema()"
                        " AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conname = i.indexname)"
                        " AND i.indexname <> 'clans_name_nocase'")) {
            schema.indexes.insert(index);
        }
        return schema;
    });
}

TEST(StoreSchemas, BothDialectsMakeTheSameTablesColumnsKeysAndIndexes) {
    testsupport::TestStore postgres(testsupport::StoreKind::Postgres);
    if (!postgres.available()) GTEST_SKIP() << postgres.why();
    auto lite = Store::Open(":memory:");
    auto pg = Store::Open(postgres.address());
    ASSERT_TRUE(lite) << lite.error;
    ASSERT_TRUE(pg) << pg.error;
    EXPECT_EQ(lite.store->SchemaVersion(), pg.store->SchemaVersion());
    const Schema a = SqliteSchema(*lite.store), b = PostgresSchema(*pg.store);
    ASSERT_FALSE(a.tables.empty());
    for (const auto& [name, columns] : a.tables) EXPECT_TRUE(b.tables.count(name)) << name << " is missing in PostgreSQL";
    for (const auto& [name, columns] : b.tables) EXPECT_TRUE(a.tables.count(name)) << name << " is missing in SQLite";
    for (const auto& [name, columns] : a.tables) {
        SCOPED_TRACE(name);
        if (b.tables.count(name)) { EXPECT_EQ(columns, b.tables.at(name)); }
    }
    EXPECT_EQ(a.indexes, b.indexes);
    // The case-blind uniqueness of a clan's name holds in both.
    for (Store* store : {lite.store.get(), pg.store.get()}) {
        store->WithDb([](db::Connection& c) {
            const char* insert = "INSERT INTO clans (name, created_ms, avatar, avatar_vip, avatar_border, flag, description,"
                                 " req_level, join_fee, clan_point, clan_gold, max_size) VALUES (?1, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 30)";
            db::Statement first(c, insert);
            first.Text(1, "Nova");
            EXPECT_EQ(first.Step(), db::kDone) << c.Error();
            db::Statement second(c, insert);
            second.Text(1, "NOVA");
            EXPECT_EQ(second.Step(), db::kConstraint);
        });
    }
}

// The lists and sweeps that read whole tables as the tables grew read through their indexes on
// PostgreSQL too (told to avoid reading a whole table wherever it can, so a plan that still does
// has no index to use).
TEST(StoreSchemas, OnPostgresTheListsAndSweepsReadThroughTheirIndexes) {
    testsupport::TestStore postgres(testsupport::StoreKind::Postgres);
    if (!postgres.available()) GTEST_SKIP() << postgres.why();
    auto pg = Store::Open(postgres.address());
    ASSERT_TRUE(pg) << pg.error;
    struct Indexed {
        const char* lookUp;
        const char* index;
    };
    const std::string mailOf =
        "SELECT m.id FROM mail m LEFT JOIN mail_state st ON st.mail_id = m.id AND st.player_id = 'P1' WHERE ";
    const Indexed cases[] = {
        {"m.global = 1 AND coalesce(st.deleted, 0) = 0 ORDER BY m.at_ms DESC, m.id DESC LIMIT 10", "mail_global"},
        {"m.global = 0 AND m.to_id = 'P1' AND coalesce(st.deleted, 0) = 0 ORDER BY m.at_ms DESC, m.id DESC LIMIT 10",
         "mail_to_listed"},
        {"SELECT id FROM clan_pvp_matches WHERE (clan_a = 1 OR clan_b = 1) AND end_ms > 5 ORDER BY id DESC LIMIT 1",
         "clan_pvp_matches_b"},
        {"SELECT id, player_id, clan_id, win FROM clan_pvp_results WHERE settled = 0 AND at_ms <= 5", "clan_pvp_results_unsettled"},
        {"SELECT player_id FROM clan_tour_prizes WHERE player_id = 'P1' ORDER BY season DESC, kind LIMIT 5",
         "clan_tour_prizes_player"},
        {"SELECT count(*) FROM clans WHERE lower(name) = lower('Nova')", "clans_name_nocase"},
        {"SELECT id FROM clan_requests WHERE status = 2 AND withdrawn_ms <= 5", "clan_requests_withdrawn"},
    };
    pg.store->WithDb([&](db::Connection& c) {
        ASSERT_TRUE(c.Exec("SET enable_seqscan = off")) << c.Error();
        for (const Indexed& one : cases) {
            const std::string lookUp = std::string(one.lookUp).rfind("SELECT", 0) == 0 ? one.lookUp : mailOf + one.lookUp;
            SCOPED_TRACE(lookUp);
            const std::string explain = "EXPLAIN " + lookUp;
            db::Statement plan(c, explain.c_str());
            ASSERT_TRUE(plan) << c.Error();
            std::string text;
            while (plan.Step() == db::kRow) text += plan.ColumnText(0).value_or("") + "\n";
            EXPECT_NE(text.find(one.index), std::string::npos) << text;
            EXPECT_EQ(text.find("Seq Scan"), std::string::npos) << text;
        }
        c.Exec("RESET enable_seqscan");
    });
}

TEST(StoreSchemas, ServersOpeningOneNewDatabaseAtOnceMigrateItOnce) {
    testsupport::TestStore postgres(testsupport::StoreKind::Postgres);
    if (!postgres.available()) GTEST_SKIP() << postgres.why();
    std::vector<std::string> errors(4);
    std::vector<int> versions(4);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < errors.size(); ++i) {
        threads.emplace_back([&, i] {
            auto opened = Store::Open(postgres.address());
            errors[i] = opened.error;
            if (opened) versions[i] = opened.store->SchemaVersion();
        });
    }
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(errors[i], "");
        EXPECT_EQ(versions[i], Store::CurrentSchemaVersion());
    }
}

TEST(StoreSchemas, ADatabaseThatIsNotOursToWriteIsRefusedAndLeftAsItWas) {
    struct Case {
        const char* name;
        const char* sql;
        const char* reason;
    };
    const Case cases[] = {
        {"another program's tables", "CREATE TABLE prefs (k TEXT, v TEXT)", "it holds other tables"},
        {"another program's marker",
         "CREATE TABLE voidrush_schema (id BIGINT PRIMARY KEY, application_id BIGINT NOT NULL, version BIGINT NOT NULL);"
         "INSERT INTO voidrush_schema VALUES (1, 7, 1)",
         "belongs to another program"},
        {"a newer server's database", nullptr, "newer voidrush-server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestStore postgres(testsupport::StoreKind::Postgres);
        if (!postgres.available()) GTEST_SKIP() << postgres.why();
        std::string error;
        auto admin = db::ConnectPostgres(postgres.address(), error);
        ASSERT_TRUE(admin) << error;
        if (c.sql) {
            ASSERT_TRUE(admin->Exec(c.sql, error)) << error;
        } else {
            ASSERT_TRUE(Store::Open(postgres.address()));
            const std::string newer =
                "UPDATE voidrush_schema SET version = " + std::to_string(Store::CurrentSchemaVersion() + 1);
            ASSERT_TRUE(admin->Exec(newer.c_str(), error)) << error;
        }
        const auto tables = [&] {
            db::Statement s(*admin, "SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema()");
            return s.Step() == db::kRow ? s.ColumnInt(0) : -1;
        };
        const int64_t before = tables();
        const auto opened = Store::Open(postgres.address());
        EXPECT_FALSE(opened);
        EXPECT_NE(opened.error.find(c.reason), std::string::npos) << opened.error;
        EXPECT_EQ(tables(), before) << "nothing was made in a refused database";
    }
}

// A transaction sent whole with its COMMIT (a sign-in's session) could not be sent again once it
// had gone, since it may have committed: a pooled connection the database closed while it sat idle
// (a restart) is found before anything of the transaction is sent on it, and made again.
TEST(StorePostgres, EveryPooledWriterCommitsAtOnceAfterTheDatabaseRestarted) {
    testsupport::OwnPostgres pg((std::filesystem::temp_directory_path() / ("vr-pgw-" + std::to_string(::getpid()))).string());
    if (pg.url().empty()) GTEST_SKIP() << pg.why();
    auto opened = Store::Open(pg.url());
    ASSERT_TRUE(opened) << opened.error;
    Store& store = *opened.store;
    // Every writer of the pool at once: each thread holds its connection until all of them hold
    // one (or a moment has passed), then writes one key in a transaction sent whole.
    constexpr int kWriters = 8;
    const auto allAtOnce = [&](const std::string& round) {
        std::mutex mutex;
        std::condition_variable all;
        int inside = 0;
        std::vector<int> committed(kWriters, 0);
        std::vector<std::thread> threads;
        for (int i = 0; i < kWriters; ++i) {
            threads.emplace_back([&, i] {
                store.WithDbConcurrent([&](db::Connection& c) {
                    {
                        std::unique_lock lock(mutex);
                        ++inside;
                        all.notify_all();
                        all.wait_for(lock, std::chrono::seconds(5), [&] { return inside == kWriters; });
                    }
                    db::Transaction write(c);
                    db::Statement insert(c, "INSERT INTO remote_config (key, value) VALUES (?1, ?2)");
                    insert.Text(1, round + std::to_string(i));
                    insert.Text(2, "1");
                    committed[static_cast<size_t>(i)] = write && insert.StepLater() && write.Commit() ? 1 : 0;
                });
            });
        }
        for (std::thread& t : threads) t.join();
        return committed;
    };
    EXPECT_EQ(allAtOnce("before"), std::vector<int>(kWriters, 1));
    ASSERT_TRUE(pg.Halt());
    ASSERT_TRUE(pg.Resume());
    EXPECT_EQ(allAtOnce("after"), std::vector<int>(kWriters, 1)) << "each writer's first transaction after the restart";
    EXPECT_EQ(store.WithDbReader([](db::Connection& c) {
        db::Statement count(c, "SELECT count(*) FROM remote_config");
        return count.Step() == db::kRow ? count.ColumnInt(0) : -1;
    }),
              2 * kWriters);
}

TEST(StoreAddress, OnlyALoopbackPostgresAddressWithoutAPasswordIsTaken) {
    struct Case {
        const char* url;
        const char* error;  // a part of the refusal; nullptr: taken
    };
    const Case cases[] = {
        {"postgresql://game@127.0.0.1:5433/voidrush", nullptr},
        {"postgres://game@localhost/voidrush", nullptr},
        {"postgresql://game@[::1]:6000/voidrush", nullptr},
        {"postgresql://game:hunter2@127.0.0.1:5432/voidrush", "~/.pgpass"},
        {"postgresql://game@10.0.0.5:5432/voidrush", "not on a loopback address"},
        {"postgresql://game@db.example.com/voidrush", "not on a loopback address"},
        {"postgresql://127.0.0.1:5432/voidrush", "names no user"},
        {"postgresql://game@127.0.0.1:5432", "names no database"},
        {"postgresql://game@127.0.0.1:99999/voidrush", "the port"},
        {"postgresql://game@127.0.0.1/voidrush?host=10.0.0.5", "options"},
        {"postgresql://game@127.0.0.1/void rush", "plain names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const db::PostgresUrl parsed = db::ParsePostgresUrl(c.url);
        if (!c.error) {
            EXPECT_EQ(parsed.error, "");
        } else {
            EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
            EXPECT_EQ(parsed.error.find("hunter2"), std::string::npos) << "a refusal never repeats a password";
        }
    }
    EXPECT_EQ(db::ParsePostgresUrl("postgresql://game@127.0.0.1:5433/voidrush").port, 5433);
    // A store address the server cannot use is refused when it opens, with the reason.
    const auto opened = Store::Open("postgresql://game:hunter2@127.0.0.1:1/voidrush");
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.error.find("hunter2"), std::string::npos);
}

}  // namespace
