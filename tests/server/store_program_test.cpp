// The voidrush-server program on a PostgreSQL database (--store): every save it acknowledged is
// there after it is killed (-9) and started again, and store options it cannot use are refused
// with the reason before it listens.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ClanPeer.h"
#include "backend/messages/SaveMessages.h"
#include "server/store/PgConnection.h"
#include "support/ServerProcess.h"
#include "support/TestStores.h"

namespace {

namespace fs = std::filesystem;
using namespace VaskClientLib::Message::Impl;
using servertest::ClanPeer;

fs::path TempDir() {
    const fs::path dir = fs::temp_directory_path() / ("voidrush-store-program-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

ClanPeer Player(int port, const std::string& id) {
    ClanPeer peer("http://127.0.0.1:" + std::to_string(port), id);
    peer.endpoint = "/api1/as/pack";
    return peer;
}

TEST(StoreProgram, EverySaveAServerOnPostgresAcknowledgedIsThereAfterAKillAndARestart) {
    testsupport::TestStore store(testsupport::StoreKind::Postgres);
    if (!store.available()) GTEST_SKIP() << store.why();
    const fs::path dir = TempDir();
    std::optional<loopback::ServerProcess> server;
    server.emplace(VOIDRUSH_SERVER_EXE, store.address(), dir);
    ASSERT_TRUE(server->Ready());

    const std::array<std::string, 4> ids = {"PLAYERAAAA", "PLAYERBBBB", "PLAYERCCCC", "PLAYERDDDD"};
    std::array<int32_t, 4> acknowledged{};
    std::vector<std::thread> savers;
    for (size_t i = 0; i < ids.size(); ++i) {
        savers.emplace_back([&, i] {
            ClanPeer peer = Player(server->Port(), ids[i]);
            for (int32_t version = 0; version < 6; ++version) {
                SaveGameVersionedRequest request;
                request.data = SavedDataVersioned{peer.id, "{\"gold\":" + std::to_string(version) + "}", version};
                const auto answer = peer.Send<SaveGameVersionedResponse>(request);
                if (peer.httpStatus == 200 && answer.accepted) acknowledged[i] = answer.version;
            }
        });
    }
    for (auto& t : savers) t.join();
    server->Kill();

    server.emplace(VOIDRUSH_SERVER_EXE, store.address(), dir);
    ASSERT_TRUE(server->Ready()) << "the server starts again on the database it left";
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(acknowledged[i], 6) << "every save was acknowledged";
        ClanPeer peer = Player(server->Port(), ids[i]);
        ASSERT_EQ(peer.id, ids[i]) << "the same install is the same player after the restart";
        LoadGameVersionedRequest load;
        load.id = peer.id;
        const auto loaded = peer.Send<LoadGameVersionedResponse>(load);
        ASSERT_EQ(peer.httpStatus, 200);
        ASSERT_TRUE(loaded.data);
        EXPECT_EQ(loaded.data->version, acknowledged[i]);
        EXPECT_EQ(loaded.data->data, std::optional<std::string>("{\"gold\":5}"));
    }
    server.reset();
    fs::remove_all(dir);
}

// Runs the program with `args` and answers its exit status and what it wrote to stderr.
std::pair<int, std::string> RunProgram(const std::string& args) {
    const std::string command = std::string(VOIDRUSH_SERVER_EXE) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = pipe ? ::pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(StoreProgram, StoreOptionsItCannotUseAreRefusedWithTheReason) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--db postgresql://game@127.0.0.1:1/voidrush", "--db takes an SQLite file"},
        {"--store /tmp/server.sqlite", "--store takes a postgresql://"},
        {"--db a.sqlite --store postgresql://game@127.0.0.1:1/voidrush", "give the store once"},
        {"--store postgresql://game:hunter2@127.0.0.1:1/voidrush", "~/.pgpass"},
        {"--store postgresql://game@192.0.2.7:5432/voidrush", "not on a loopback address"},
        {"--store postgresql://game@127.0.0.1:1/voidrush", "cannot connect"},
        {"admin --store postgresql://game@127.0.0.1:1/voidrush clock-show", "cannot connect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto [status, out] = RunProgram(c.args);
        EXPECT_NE(status, 0);
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_EQ(out.find("hunter2"), std::string::npos) << "a password is never repeated";
    }
}

// A PostgreSQL server that lets a node open fewer connections than its pool wants: the node
// refuses to start and says why, rather than serving on a part of its pool.
TEST(StoreProgram, ANodeThatCannotOpenItsWholePoolRefusesToStartWithTheReason) {
    std::string why;
    const std::string cluster = testsupport::TestPostgresUrl(why);
    if (cluster.empty()) GTEST_SKIP() << why;
    std::string error;
    auto admin = server::db::ConnectPostgres(cluster, error);
    ASSERT_TRUE(admin) << error;
    const std::string role = "vr_pool_" + std::to_string(::getpid());
    // A database of the role's own, so the role may make the store's tables in it.
    ASSERT_TRUE(admin->Exec(("CREATE ROLE " + role + " LOGIN CONNECTION LIMIT 5").c_str(), error)) << error;
    ASSERT_TRUE(admin->Exec(("CREATE DATABASE " + role + " OWNER " + role).c_str(), error)) << error;
    const size_t at = cluster.find('@'), slash = cluster.rfind('/');
    const std::string url = "postgresql://" + role + cluster.substr(at, slash - at + 1) + role;
    const auto [status, out] = RunProgram("--store " + url + " --listen 127.0.0.1:0");
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("cannot open the store's pool: 17 connections are needed per server, only 5 could be opened"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("max_connections"), std::string::npos) << out;
    admin->Exec(("DROP DATABASE IF EXISTS " + role + " WITH (FORCE)").c_str(), error);
    admin->Exec(("DROP ROLE IF EXISTS " + role).c_str(), error);
}

// The operator's tools on the database the nodes share: the manual clock moved and read, a
// setting written, and a table dumped with its secrets shown as their length only.
TEST(StoreProgram, TheOperatorsToolsWorkOnAPostgresStore) {
    testsupport::TestStore store(testsupport::StoreKind::Postgres);
    if (!store.available()) GTEST_SKIP() << store.why();
    const fs::path dir = TempDir();
    {
        loopback::ServerProcess server(VOIDRUSH_SERVER_EXE, store.address(), dir,
                                       {"--clock", "manual", "--start-time", "2026-01-15T10:00:00Z"});
        ASSERT_TRUE(server.Ready());
        ClanPeer peer = Player(server.Port(), "PLAYEROPS1");
        ASSERT_EQ(peer.id, "PLAYEROPS1");
    }
    const std::string admin = "admin --store " + store.address() + " ";
    struct Case {
        const char* args;
        const char* says;   // in the output
        const char* never;  // nowhere in it
    };
    const Case cases[] = {
        {"clock-advance 3600", "15 Jan 2026 11:00:00 GMT", "\\x"},
        {"clock-show", "15 Jan 2026 11:00:00 GMT", "\\x"},
        {"config-set ops_note hello", "", "error"},
        {"dump remote_config", "\"ops_note\"", "\\x"},
        {"dump players", "\"id\":\"PLAYEROPS1\"", "\\x"},
        {"dump players", "32 bytes", "\\x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto [status, out] = RunProgram(admin + c.args);
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_EQ(out.find(c.never), std::string::npos) << out;
    }
    const auto [status, out] = RunProgram(admin + "dump \"players; DROP TABLE players\"");
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("has no table"), std::string::npos) << out;
    fs::remove_all(dir);
}

}  // namespace
