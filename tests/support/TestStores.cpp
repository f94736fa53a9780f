/*
 * Finds or starts the PostgreSQL and Redis that tests use by running shell scripts and reading the
 * files they leave in a directory: `url` holds the address, `skip` the reason there is none. Each
 * shared search runs once per process and keeps its outcome in a function-local static that later
 * calls copy from. PgDatabase then makes a database of its own on that cluster, and TestStore
 * picks between it and SQLite's in-memory address. OwnPostgres bypasses the shared cluster and
 * drives one of its own through the same script. A back-end that cannot be had shows as an empty
 * address.
 */
#include "support/TestStores.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

#include "server/store/PgConnection.h"

namespace testsupport {

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

struct Cluster {
    std::string url, why;
    std::string ownDir;  // the cluster this process started for itself (stopped at exit)
};

Cluster& TheCluster() {
    static Cluster cluster;
    return cluster;
}

void StopOwnCluster() {
    const Cluster& cluster = TheCluster();
    // Empty when the cluster is the test run's or never started, so neither is stopped from here.
    if (cluster.ownDir.empty()) return;
    const std::string command = std::string("bash '") + VOIDRUSH_PG_CLUSTER_SCRIPT + "' stop '" + cluster.ownDir + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not stop the test PostgreSQL in %s\n", cluster.ownDir.c_str());
}

// Every path that sets `why` leaves `url` empty, which is what callers test.
void FindCluster(Cluster& cluster) {
    if (!server::db::PostgresAvailable()) {
        cluster.why = "this build has no PostgreSQL client (libpqxx-dev)";
        return;
    }
    std::filesystem::path dir;
    // A variable that is set but empty counts as unset.
    if (const char* shared = std::getenv("VOIDRUSH_TEST_PG_DIR"); shared && *shared) {
        dir = shared;  // the test run's cluster
    } else {
        // The process id keeps test programs that run side by side apart: process 4321 uses
        // voidrush-pg-4321.
        dir = std::filesystem::temp_directory_path() / ("voidrush-pg-" + std::to_string(::getpid()));
        const std::string command = std::string("bash '") + VOIDRUSH_PG_CLUSTER_SCRIPT + "' start '" + dir.string() + "'";
        if (std::system(command.c_str()) != 0) {
            cluster.why = "the test PostgreSQL could not be started (" + command + ")";
            return;
        }
        cluster.ownDir = dir.string();
        // The static cluster was built before this registration, and exit work runs in reverse
        // order, so the handler still finds it intact.
        std::atexit(StopOwnCluster);
    }
    // The script can succeed without a server: it then leaves `skip` in place of `url`, so its
    // exit status alone does not settle the matter.
    if (std::filesystem::exists(dir / "url")) {
        cluster.url = FirstLine(dir / "url");
    } else if (std::filesystem::exists(dir / "skip")) {
        cluster.why = "no test PostgreSQL: " + FirstLine(dir / "skip");
    } else {
        cluster.why = "no test PostgreSQL: " + dir.string() + " holds neither its address nor why it did not start";
    }
}

}  // namespace

OwnPostgres::OwnPostgres(std::string dir) : dir_(std::move(dir)) {
    if (!server::db::PostgresAvailable()) {
        why_ = "this build has no PostgreSQL client (libpqxx-dev)";
        return;
    }
    if (!Run("start")) {
        why_ = "a PostgreSQL of the case's own could not be started in " + dir_;
    } else if (std::filesystem::exists(std::filesystem::path(dir_) / "url")) {
        url_ = FirstLine(std::filesystem::path(dir_) / "url");
    } else {
        why_ = "no PostgreSQL of the case's own: " + FirstLine(std::filesystem::path(dir_) / "skip");
    }
}

OwnPostgres::~OwnPostgres() { Run("stop"); }

// url_ is not read again after a halt and resume, so it holds only because the port stays the
// same.
bool OwnPostgres::Halt() { return Run("halt"); }
bool OwnPostgres::Resume() { return Run("resume"); }

// True only when the script exits with 0. The single quotes keep a path with spaces in one piece.
bool OwnPostgres::Run(const char* command) {
    const std::string line = std::string("bash '") + VOIDRUSH_PG_CLUSTER_SCRIPT + "' " + command + " '" + dir_ + "'";
    return std::system(line.c_str()) == 0;
}

namespace {

struct RedisServer {
    std::string url, why;
    std::string ownDir;
};

RedisServer& TheRedis() {
    static RedisServer redis;
    return redis;
}

void StopOwnRedis() {
    const RedisServer& redis = TheRedis();
    if (redis.ownDir.empty()) return;
    const std::string command = std::string("bash '") + VOIDRUSH_REDIS_SCRIPT + "' stop '" + redis.ownDir + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not stop the test Redis in %s\n", redis.ownDir.c_str());
}

void FindRedis(RedisServer& redis) {
    std::filesystem::path dir;
    // The variable is only a switch here: its value is not used, and the directory comes from the
    // build's own definition.
    if (const char* shared = std::getenv("VOIDRUSH_TEST_PG_DIR"); shared && *shared) {
        dir = VOIDRUSH_TEST_REDIS_DIR;  // the test run's, started beside its PostgreSQL
    } else {
        dir = std::filesystem::temp_directory_path() / ("voidrush-redis-" + std::to_string(::getpid()));
        const std::string command = std::string("bash '") + VOIDRUSH_REDIS_SCRIPT + "' start '" + dir.string() + "'";
        if (std::system(command.c_str()) != 0) {
            redis.why = "the test Redis could not be started (" + command + ")";
            return;
        }
        redis.ownDir = dir.string();
        std::atexit(StopOwnRedis);
    }
    if (std::filesystem::exists(dir / "url")) {
        redis.url = FirstLine(dir / "url");
    } else if (std::filesystem::exists(dir / "skip")) {
        redis.why = "no test Redis: " + FirstLine(dir / "skip");
    } else {
        redis.why = "no test Redis: " + dir.string() + " holds neither its address nor why it did not start";
    }
}

}  // namespace

// Threads that call at once wait for the one search. A failed search is not repeated: later calls
// get the same reason, and on success `why` is overwritten with an empty string.
std::string TestRedisUrl(std::string& why) {
    static std::once_flag once;
    std::call_once(once, [] { FindRedis(TheRedis()); });
    why = TheRedis().why;
    return TheRedis().url;
}

std::string TestPostgresUrl(std::string& why) {
    static std::once_flag once;
    std::call_once(once, [] { FindCluster(TheCluster()); });
    why = TheCluster().why;
    return TheCluster().url;
}

PgDatabase::PgDatabase() {
    cluster_ = TestPostgresUrl(why_);
    if (cluster_.empty()) return;
    // The counter is shared by the whole process and the process id tells programs on one cluster
    // apart, giving names such as vr_4321_1 and vr_4321_2. They hold only lower-case letters,
    // digits and underscores, so the SQL needs no quoting.
    static std::atomic<int> counter{0};
    name_ = "vr_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    std::string error;
    auto admin = server::db::ConnectPostgres(cluster_, error);
    if (!admin || !admin->Exec(("CREATE DATABASE " + name_).c_str(), error)) {
        why_ = "cannot make a test database on " + cluster_ + ": " + error;
        // An empty name tells the destructor that there is nothing to drop.
        name_.clear();
        return;
    }
    // Swaps the database at the end of the address: one ending in /postgres ends in /vr_4321_1
    // instead.
    url_ = cluster_.substr(0, cluster_.rfind('/') + 1) + name_;
}

// Connects to the cluster's own database, because PostgreSQL refuses to drop the one a session is
// connected to. FORCE ends sessions a test left open, which would otherwise block the drop.
PgDatabase::~PgDatabase() {
    if (name_.empty()) return;
    std::string error;
    if (auto admin = server::db::ConnectPostgres(cluster_, error)) {
        admin->Exec(("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)").c_str(), error);
    }
}

// For PostgreSQL the new database lives as long as this object. If it could not be made, the
// address stays empty and OnEachStore skips the case with the copied reason.
TestStore::TestStore(StoreKind kind) : kind_(kind) {
    if (kind == StoreKind::Sqlite) {
        address_ = ":memory:";
        return;
    }
    database_ = std::make_unique<PgDatabase>();
    address_ = database_->url();
    why_ = database_->why();
}

std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

}  // namespace testsupport
