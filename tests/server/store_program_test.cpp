// The voidrush-server program on a PostgreSQL database (--store): every save it acknowledged is
// there after it is killed (-9) and started again, and store options it cannot use are refused
// with the reason before it listens.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <msgpack.hpp>
#include <tuple>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ClanPeer.h"
#include "backend/messages/SaveMessages.h"
#include "server/store/PgConnection.h"
#include "support/LoopbackHttp.h"
#include "support/RawWebSocket.h"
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

TEST(StoreProgram, WhileItsDatabaseIsAwayAValidTokenIsAnswered503AndServesAgainOnceItIsBack) {
    const fs::path dir = TempDir();
    // A short folder: the cluster's socket path must fit a socket address.
    std::optional<testsupport::OwnPostgres> pg(std::in_place, (fs::temp_directory_path() / ("vr-pg-" + std::to_string(::getpid()))).string());
    if (pg->url().empty()) GTEST_SKIP() << pg->why();
    // The PostgreSQL client library keeps the result of the statement that finds its connection
    // gone (one per connection of the pool, once an outage); the leak check of this server passes
    // over that one.
    const fs::path suppressions = dir / "client-library.supp";
    std::ofstream(suppressions) << "leak:libpq\n";
    const char* lsan = std::getenv("LSAN_OPTIONS");
    ::setenv("LSAN_OPTIONS", ((lsan && *lsan ? std::string(lsan) + ":" : std::string()) + "suppressions=" + suppressions.string()).c_str(), 1);
    loopback::ServerProcess server(VOIDRUSH_SERVER_EXE, pg->url(), dir);
    ASSERT_TRUE(server.Ready());
    ClanPeer peer = Player(server.Port(), "OUTAGEPG01");
    ASSERT_FALSE(peer.token.empty());
    loopback::Client http(server.Port());
    const std::vector<std::pair<std::string, std::string>> bearer = {{"Authorization", "Bearer " + peer.token}};
    // A request that needs the session (the graph answers 403: the session is good, bound to no
    // social account).
    const auto me = [&] {
        const auto answer = http.Request("GET", "/graph/v1/me", {}, bearer);
        return answer ? answer->status : -1;
    };
    ASSERT_EQ(me(), 403);

    ASSERT_TRUE(pg->Halt());
    // Every route that checks a token says the store is away, and the client keeps its token.
    const std::tuple<const char*, const char*, std::string> routes[] = {
        {"GET", "/graph/v1/me", ""},
        {"POST", "/api1/as/pack", std::string("\x81\xa4type\x51", 7)},
        {"POST", "/analytics/v1/batch", R"({"events":[]})"},
        {"GET", "/rtdb/v1/Control.json", ""},
    };
    for (const auto& [method, path, body] : routes) {
        SCOPED_TRACE(path);
        const auto answer = http.Request(method, path, body, bearer);
        ASSERT_TRUE(answer.has_value()) << "the server went down with its database";
        EXPECT_EQ(answer->status, 503) << answer->body;
        EXPECT_FALSE(loopback::HeaderValue(answer->head, "Retry-After").empty());
    }
    // The WebSocket services close a hello they cannot check as such, not as an unknown token.
    for (const char* path : {"/mp/v1", "/chat/v1"}) {
        SCOPED_TRACE(path);
        loopback::RawWebSocket ws(server.WsPort(), path);
        ASSERT_TRUE(ws.open());
        msgpack::sbuffer hello;
        msgpack::packer<msgpack::sbuffer> pk(hello);
        pk.pack_map(5);
        for (const auto& [key, value] : {std::pair<std::string, std::string>{"op", "hello"}, {"token", peer.token}, {"appId", "voidrush-chat"},
                                          {"version", "1.1"}, {"userId", peer.id + "Pat"}}) {
            pk.pack(key);
            pk.pack(value);
        }
        ws.Send(std::string_view(hello.data(), hello.size()));
        std::string said;
        for (int i = 0; i < 100 && ws.Drain(std::chrono::milliseconds(50), [&](std::string_view frame) { said += frame; }); ++i) {
        }
        EXPECT_NE(said.find("unavailable"), std::string::npos) << said;
        EXPECT_EQ(said.find("unauthorized"), std::string::npos) << said;
    }

    ASSERT_TRUE(pg->Resume());
    // The node connects again by itself; the same token is good.
    int status = -1;
    for (int i = 0; i < 200 && status != 403; ++i) {
        status = me();
        if (status != 403) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(status, 403) << "the token holds once the database is back";
    SaveGameVersionedRequest save;
    save.data = SavedDataVersioned{peer.id, "{\"gold\":1}", 0};
    const auto saved = peer.Send<SaveGameVersionedResponse>(save);
    EXPECT_EQ(peer.httpStatus, 200);
    EXPECT_TRUE(saved.accepted);
    EXPECT_EQ(server.Stop(), 0);
    pg.reset();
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
