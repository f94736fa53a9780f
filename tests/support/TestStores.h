#pragma once
// The store back-ends a server test runs on: SQLite (a private in-memory database) and PostgreSQL
// (a fresh database of its own on the test cluster, dropped at the end of the case).
//
// The cluster is the one the test run started (tests/support/pg_cluster.sh, named by
// $VOIDRUSH_TEST_PG_DIR); a test program run on its own starts one for itself and stops it when
// it exits. On a machine without PostgreSQL the PostgreSQL cases skip, saying why.
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

enum class StoreKind { Sqlite, Postgres };

// The address of the test cluster's own database; empty with the reason in `why` when there is
// none.
std::string TestPostgresUrl(std::string& why);

// The address of the test run's Redis (tests/support/redis_server.sh; a test program run on its own
// starts one for itself and stops it when it exits); empty with the reason in `why` when there is
// none. Tests that share it keep to ids of their own.
std::string TestRedisUrl(std::string& why);

// One new, empty database on the test cluster for as long as it lives.
class PgDatabase {
public:
    PgDatabase();
    ~PgDatabase();
    PgDatabase(const PgDatabase&) = delete;
    PgDatabase& operator=(const PgDatabase&) = delete;
    // Its postgresql:// address; empty when there is no cluster (why() says why).
    const std::string& url() const { return url_; }
    const std::string& why() const { return why_; }

private:
    std::string url_, why_, name_, cluster_;
};

// A PostgreSQL cluster of a case's own, on a free loopback port, for a case that takes the
// database away and brings it back (the shared one serves every other case meanwhile). Stopped
// and removed when it goes.
class OwnPostgres {
public:
    explicit OwnPostgres(std::string dir);
    ~OwnPostgres();
    OwnPostgres(const OwnPostgres&) = delete;
    OwnPostgres& operator=(const OwnPostgres&) = delete;
    // Its postgresql:// address; empty when it did not start (why() says why).
    const std::string& url() const { return url_; }
    const std::string& why() const { return why_; }
    // Stops it as a crash would (its files kept), and starts it again on the same port.
    bool Halt();
    bool Resume();

private:
    bool Run(const char* command);
    std::string dir_, url_, why_;
};

// What a case's server stores in: the address handed to the server as its database (":memory:" or a
// postgresql:// address).
class TestStore {
public:
    explicit TestStore(StoreKind kind);
    StoreKind kind() const { return kind_; }
    bool available() const { return !address_.empty(); }
    const std::string& why() const { return why_; }
    // The server's database: the in-memory one when this back-end is not available (the case
    // skips before it uses it).
    std::string address() const { return address_.empty() ? ":memory:" : address_; }

private:
    StoreKind kind_;
    std::unique_ptr<PgDatabase> database_;
    std::string address_, why_;
};

// The base of a fixture whose every case runs once on each back-end. Instantiate its cases with
// VOIDRUSH_ON_EACH_STORE(Fixture).
class OnEachStore : public ::testing::TestWithParam<StoreKind> {
protected:
    OnEachStore() : testStore_(GetParam()) {}
    void SetUp() override {
        if (!testStore_.available()) GTEST_SKIP() << testStore_.why();
    }
    TestStore testStore_;
};

std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info);
// How a case's back-end shows in gtest's messages.
inline void PrintTo(StoreKind kind, std::ostream* os) { *os << (kind == StoreKind::Sqlite ? "SQLite" : "PostgreSQL"); }

}  // namespace testsupport

#define VOIDRUSH_ON_EACH_STORE(Fixture)                                                                            \
    INSTANTIATE_TEST_SUITE_P(Stores, Fixture,                                                                      \
                             ::testing::Values(::testsupport::StoreKind::Sqlite, ::testsupport::StoreKind::Postgres), \
                             ::testsupport::StoreKindName)
