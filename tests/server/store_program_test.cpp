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
        {"admin --db postgresql://game@127.0.0.1:1/voidrush clock-show", "admin works on an SQLite file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto [status, out] = RunProgram(c.args);
        EXPECT_NE(status, 0);
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_EQ(out.find("hunter2"), std::string::npos) << "a password is never repeated";
    }
}

}  // namespace
