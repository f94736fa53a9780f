// The voidrush-server program itself: started as scripts/run starts it, found through its ready
// file, and the game's clocks and country look-up served by it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <filesystem>
#include <vector>

#include "ClanPeer.h"
#include "ServerTestSupport.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "framework/flags/FlagManager.h"
#include "framework/time/AsynDateTime.h"
#include "framework/time/DateTime.h"
#include "framework/time/WebServiceConfig.h"

// Runs the server program as a child process and judges it from outside, by its ready file, its
// HTTP answers, its exit code and what it prints. Spawn starts the program with this process's
// environment and WaitExit collects its end; StartServer builds on Spawn, waits for the ready file
// and answers the address to talk to. The child's id stays in `pid` so that TearDown can kill a
// server left running. A test that stops the server itself has to wait for it and set `pid` back
// to -1.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the program with these arguments, its error and standard output to `errFile` and
// `outFile` when given; answers its process id (or -1).
pid_t Spawn(const std::vector<std::string>& args, const std::string& errFile = {}, const std::string& outFile = {}) {
    // The entries point into the strings of `args` and are not copies, so `args` has to stay
    // unchanged until posix_spawn has returned.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(VOIDRUSH_SERVER_EXE));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC empties the file at each start, so a test that uses one error file for several runs
    // reads only the last run's text.
    if (!errFile.empty()) posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!outFile.empty()) posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // posix_spawn returns its error number directly, 0 for success; `pid` is only taken when it
    // did.
    const int rc = posix_spawn(&pid, VOIDRUSH_SERVER_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int WaitExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // An end by a signal is reported as shells do it, 128 plus the signal's number: 143 for
    // SIGTERM, 130 for SIGINT. An expected 0 therefore proves that the program caught the signal
    // and left by itself.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class RealServerTest : public servertest::GameAgainstServer {
protected:
    void SetUp() override {
        servertest::GameAgainstServer::SetUp();
        // The process id and the test's name keep tests that run at the same time out of each
        // other's directory.
        dir = fs::temp_directory_path() / ("voidrush-real-server-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut off may have left a directory of the same name, and an old ready file
        // in it would look like a server that is up.
        fs::remove_all(dir);
        fs::create_directories(dir);
        db = (dir / "server.sqlite").string();
        ready = (dir / "ready.json").string();
    }
    void TearDown() override {
        // The check matters beyond tidiness: kill with -1 would signal every process this user may
        // signal.
        if (pid > 0) {
            kill(pid, SIGKILL);
            // Waiting collects the child and makes sure it no longer writes into the directory
            // removed next.
            WaitExit(pid);
        }
        fs::remove_all(dir);
        servertest::GameAgainstServer::TearDown();
    }
    // Starts the server and waits for its ready file; answers the base address it names.
    std::string StartServer(const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--db", db, "--ready-file", ready};
        args.insert(args.end(), extra.begin(), extra.end());
        pid = Spawn(args);
        EXPECT_GT(pid, 0);
        // The steady clock keeps the limit at 30 seconds even if the system's time is set
        // meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(ready) && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            // WNOHANG looks without waiting. A server that has ended is noticed here at once
            // instead of after the whole limit.
            if (waitpid(pid, &status, WNOHANG) == pid) {
                // The child has been collected by this waitpid, so its id may go to another
                // process and TearDown must not kill it.
                pid = -1;
                ADD_FAILURE() << "the server exited before it was ready";
                return {};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The file is read as soon as it exists, so this also holds the server to making it appear
        // complete and not piece by piece.
        const auto parsed = engine::TryParseJson(servertest::ReadFile(ready));
        EXPECT_TRUE(parsed && parsed.value->is_object()) << "the ready file is whole JSON";
        // Without a readable address the answer is an empty string, which callers check before
        // they go on.
        return parsed ? engine::JsonGet<std::string>(*parsed.value, "http", std::string()) : std::string();
    }

    fs::path dir;
    std::string db;
    std::string ready;
    // Above 0 only while there is a child that TearDown has to end.
    pid_t pid = -1;
};

TEST_F(RealServerTest, GameSyncsItsClockAndCountryFromTheRunningServer) {
    const std::string base = StartServer({"--clock", "manual", "--start-time", "2026-03-01T12:00:00Z", "--country", "us"});
    // rfind from position 0 tests for a prefix; the port after it is picked at the start and can't
    // be known here.
    ASSERT_EQ(base.rfind("http://127.0.0.1:", 0), 0u) << base;

    const auto discovery = Fetch(base + "/v1/discovery");
    ASSERT_EQ(discovery->responseCode(), 200);
    // Compared as parsed JSON, so spacing and the order of keys don't count.
    EXPECT_EQ(nlohmann::json::parse(discovery->downloadHandler().text()),
              nlohmann::json::parse(servertest::ReadFile(ready)))
        << "the ready file and discovery agree";

    WebServiceConfig::UseServer(base);
    AsynDateTime* clock = AsynDateTime::Instance();
    clock->AsynInternetTime(nullptr);
    // The request has only been started by then; its result can be read after this.
    FinishRequests();
    ASSERT_TRUE(clock->syncTimeSuccess);
    // An exact comparison needs the manual clock, since a running one could have moved on before
    // the answer.
    EXPECT_EQ(AsynDateTime::Now(), *DateTime::FromParts(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc));

    FlagManager* flags = FlagManager::Instance();
    flags->LoadData();
    FinishRequests();
    EXPECT_EQ(flags->GetMyContryCode(), "us");

    // The offline admin command moves the running server's manual clock.
    std::vector<std::string> admin = {"admin", "--db", db, "clock-advance", "3600"};
    // The command is a second process that is given only the database's path, not the server's
    // address. Its id is kept apart so that `pid` still names the server.
    const pid_t adminPid = Spawn(admin);
    ASSERT_EQ(WaitExit(adminPid), 0);
    // 12:00 plus 3600 seconds; the Date header shows that the running server has taken up the
    // change.
    EXPECT_EQ(Fetch(base + "/")->GetResponseHeader("date"), "Sun, 01 Mar 2026 13:00:00 GMT");

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(WaitExit(pid), 0) << "a clean stop on SIGTERM";
    // Already collected by WaitExit, so TearDown has nothing left to kill.
    pid = -1;
    EXPECT_FALSE(fs::exists(ready)) << "the ready file goes with the server";
}

TEST_F(RealServerTest, StopsOnSigintToo) {
    ASSERT_NE(StartServer({}), "");
    ASSERT_EQ(kill(pid, SIGINT), 0);
    EXPECT_EQ(WaitExit(pid), 0);
    pid = -1;
}

TEST_F(RealServerTest, RefusesADamagedDatabaseAndANonLoopbackListen) {
    const std::string err = (dir / "err.txt").string();
    // A file that is not a database, and one of 0 bytes (a database that lost its contents, not
    // a new one): each is refused with the reason and left as it was.
    const std::pair<std::string, const char*> files[] = {
        {"not a database at all" + std::string(2048, '\x01'), "is not a readable database"},
        {"", "is empty (0 bytes)"},
    };
    for (const auto& [bytes, reason] : files) {
        SCOPED_TRACE(reason);
        { std::ofstream(db, std::ios::binary | std::ios::trunc) << bytes; }
        // Started with Spawn and not StartServer, because the program is meant to end by itself,
        // with code 1, and no ready file will come.
        EXPECT_EQ(WaitExit(Spawn({"--db", db, "--ready-file", ready}, err)), 1);
        EXPECT_NE(servertest::ReadFile(err).find(reason), std::string::npos) << servertest::ReadFile(err);
        EXPECT_EQ(servertest::ReadFile(db), bytes) << "the file is left as it was";
        // SQLite keeps its write-ahead log under this name, so its absence shows that no writing
        // was begun on the refused file.
        EXPECT_FALSE(fs::exists(db + "-wal")) << "nothing is begun beside it";
        EXPECT_FALSE(fs::exists(ready)) << "never ready";
    }

    // With the damaged file gone, the listen address is the only thing left to refuse.
    fs::remove(db);
    EXPECT_EQ(WaitExit(Spawn({"--db", db, "--listen", "0.0.0.0:0", "--ready-file", ready}, err)), 1);
    EXPECT_NE(servertest::ReadFile(err).find("not a loopback address"), std::string::npos) << servertest::ReadFile(err);
    EXPECT_FALSE(fs::exists(ready));
}

TEST_F(RealServerTest, TheHelpNamesEachOptionOnce) {
    const std::string out = (dir / "help.txt").string();
    ASSERT_EQ(WaitExit(Spawn({"--help"}, {}, out)), 0);
    const std::string help = servertest::ReadFile(out);
    for (const std::string option : {"--db", "--seed", "--listen", "--ws-listen", "--ready-file", "--clock"}) {
        SCOPED_TRACE(option);
        // The line break, the two spaces and the space behind tie the match to the start of an
        // option's own line. A mention inside another option's description doesn't count, and
        // `--listen` isn't found in `--ws-listen`.
        const std::string line = "\n  " + option + " ";
        const std::size_t first = help.find(line);
        ASSERT_NE(first, std::string::npos) << help;
        // Searching on from one past the first hit finds any second line for the same option.
        EXPECT_EQ(help.find(line, first + 1), std::string::npos) << help;
    }
}

// A body of a few hundred kilobytes nested a hundred thousand deep once overflowed the stack of
// the thread answering it and took the server down for everyone. Every route that reads outside
// JSON or MessagePack refuses one nested past its bound, and the program keeps serving.
TEST_F(RealServerTest, BytesNestedPastTheBoundAreRefusedAndTheProgramKeepsServing) {
    const std::string base = StartServer({"--dev-sign-in"});
    ASSERT_FALSE(base.empty());
    servertest::ClanPeer player(base, "PLAYERDEEP");
    ASSERT_FALSE(player.token.empty());
    httplib::Client client(base);
    // A server that hangs fails the case after 10 seconds instead of blocking the test.
    client.set_read_timeout(10, 0);
    const httplib::Headers bearer{{"Authorization", "Bearer " + player.token}};
    // The brackets balance, so this is well-formed JSON and not a cut-off text.
    const std::string deepJson = std::string(100000, '[') + std::string(100000, ']');
    std::string deepPack(100000, '\x91');  // arrays of one, down to a nil
    // A map of two members, `type` with a small integer and `x` with the nest. The 9 counts the
    // map's byte, five for the key `type`, one for its value and two for the key `x`.
    deepPack = std::string("\x82\xa4type\x12\xa1x", 9) + deepPack + '\xc0';
    // One event whose parameter nests `depth` arrays: four levels more in all.
    const auto Batch = [](int depth) {
        // The four levels are the outer object, the event list, the event and its `params`. Depth
        // 60 thus makes 64 levels, which is still accepted, and 61 makes 65, which is refused.
        return R"({"events":[{"name":"e","params":{"p":)" + std::string(depth, '[') + std::string(depth, ']') + "}}]}";
    };
    struct Case {
        const char* what;
        const char* method;
        std::string path, body, contentType;
    };
    const Case cases[] = {
        {"an analytics batch", "POST", "/analytics/v1/batch", R"({"events":)" + deepJson + "}", "application/json"},
        {"a tree write", "PUT", "/rtdb/v1/PvPLeaderboard_V8/PvPGlobalLeaderboard/PLAYERDEEP.json", deepJson, "application/json"},
        {"a registration", "POST", "/auth/v1/register", deepJson, "application/json"},
        {"a sign-in", "POST", "/auth/v1/social/dev", deepJson, "application/json"},
        {"a general API body", "POST", "/api1/as/pack", deepPack, "application/json"},
        {"a clan body", "POST", "/api1/krendle/pack", deepPack, "application/json"},
        {"a report", "POST", "/api1/tolvar/pack", deepPack, "application/json"},
        {"a batch one level past the bound", "POST", "/analytics/v1/batch", Batch(61), "application/json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made a std::string first, since comparing two char pointers would compare addresses and
        // not text.
        const auto res = std::string(c.method) == "PUT" ? client.Put(c.path, bearer, c.body, c.contentType)
                                                        : client.Post(c.path, bearer, c.body, c.contentType);
        ASSERT_TRUE(res) << "no answer: the server went down";
        EXPECT_EQ(res->status, 400) << res->body;
        int status = 0;
        // waitpid answers 0 while the child still runs. Asking after each case ties a crash to the
        // body that caused it.
        ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the program ended";
    }
    // A batch as deep as the bound is still a batch.
    const auto kept = client.Post("/analytics/v1/batch", bearer, Batch(60), "application/json");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->status, 200) << kept->body;
    // A plain request at the end shows that the server still answers after all the refusals.
    const auto discovery = client.Get("/v1/discovery");
    ASSERT_TRUE(discovery);
    EXPECT_EQ(discovery->status, 200);
}

}  // namespace
