// What one client, or a herd of them, may hold of the server: the budget of unfinished bodies,
// the caps per address and over the server (idle connections make room), the descriptor limit
// raised at start, the WebSocket services' hello deadline and head limit, a full disk's answer,
// the world boss's answers to reports it did not count, and chat senders stamped by the server.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <msgpack.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ClanPeer.h"
#include "backend/messages/EventMessages.h"
#include "server/chat/ChatService.h"
#include "server/rooms/RoomService.h"
#include "support/ChatBot.h"
#include "support/LoopbackHttp.h"
#include "support/RawWebSocket.h"
#include "support/ServerProcess.h"
#include "support/StoreQuery.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

namespace fs = std::filesystem;

// A raw TCP connection from a chosen loopback address (127.0.0.N), for heads and bodies a
// library would not send.
class Raw {
public:
    Raw(int port, const std::string& from = "127.0.0.1") {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        ok_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
        timeval wait{5, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~Raw() { ::close(fd_); }
    bool ok() const { return ok_; }
    void Send(const std::string& bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // What arrives until the peer closes or `wait` passes with nothing more.
    std::string Read(std::chrono::milliseconds wait = std::chrono::milliseconds(3000)) {
        timeval tv{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>((wait.count() % 1000) * 1000)};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        std::string out;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            out.append(buffer, static_cast<size_t>(n));
            if (out.find("\r\n\r\n") != std::string::npos && out.find("Content-Length: ") != std::string::npos) {
                const auto length = std::stoul(out.substr(out.find("Content-Length: ") + 16));
                if (out.size() >= out.find("\r\n\r\n") + 4 + length) break;
            }
        }
        return out;
    }
    // Whether the server closed the connection (a read sees its end) within `wait`.
    bool ClosedWithin(std::chrono::milliseconds wait) {
        timeval tv{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>((wait.count() % 1000) * 1000)};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n == 0) return true;
            if (n < 0) return errno == ECONNRESET;
        }
    }

private:
    int fd_ = -1;
    bool ok_ = false;
};

std::string Get(const std::string& path = "/") { return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; }

class ServerLimits : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("voidrush-limits-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        db = (dir / "server.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string db;
};

TEST_F(ServerLimits, UnfinishedBodiesShareOneBudgetAndTheRestAreTurnedAwayAtOnce) {
    loopback::ServerProcess server(VOIDRUSH_SERVER_EXE, db, dir, {"--body-budget-mib", "1"});
    ASSERT_TRUE(server.Ready());
    const std::string head = "POST /analytics/v1/batch HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                             "Content-Length: 700000\r\n\r\n{";
    Raw held(server.Port(), "127.0.0.2");
    held.Send(head);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Another address's body does not fit beside it: answered at once, not held.
    Raw turned(server.Port(), "127.0.0.3");
    turned.Send(head);
    const std::string answer = turned.Read();
    EXPECT_EQ(answer.rfind("HTTP/1.1 503", 0), 0u) << answer;
    EXPECT_NE(answer.find("Retry-After"), std::string::npos);
    // A request without a body is served meanwhile.
    Raw plain(server.Port(), "127.0.0.4");
    plain.Send(Get("/geo/v1"));
    EXPECT_EQ(plain.Read().rfind("HTTP/1.1 200", 0), 0u);
}

TEST_F(ServerLimits, AtAnAddressesCapItsNewestIdleConnectionMakesRoom) {
    loopback::ServerProcess server(VOIDRUSH_SERVER_EXE, db, dir, {"--max-connections-per-address", "3"});
    ASSERT_TRUE(server.Ready());
    std::vector<std::unique_ptr<Raw>> idle;
    for (int i = 0; i < 3; ++i) {
        idle.push_back(std::make_unique<Raw>(server.Port(), "127.0.0.5"));
        idle.back()->Send(Get());
        ASSERT_EQ(idle.back()->Read(std::chrono::milliseconds(2000)).rfind("HTTP/1.1 200", 0), 0u);  // kept alive, idle
    }
    // (The server marks a connection idle once its answer has left: give the last one that moment.)
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // A fourth client behind the same address (a NAT) is served.
    Raw fourth(server.Port(), "127.0.0.5");
    fourth.Send(Get());
    EXPECT_EQ(fourth.Read(std::chrono::milliseconds(2000)).rfind("HTTP/1.1 200", 0), 0u);
    // The newest idle one gave way (under load the last answer's connection may not count as
    // idle yet, and the one before it goes): the oldest stays.
    EXPECT_TRUE(idle[2]->ClosedWithin(std::chrono::milliseconds(1000)) || idle[1]->ClosedWithin(std::chrono::milliseconds(1000)));
    idle[0]->Send(Get());
    EXPECT_EQ(idle[0]->Read(std::chrono::milliseconds(2000)).rfind("HTTP/1.1 200", 0), 0u) << "the oldest stays";

    // With every connection of the address busy (a head half sent), the next one is refused.
    for (auto& c : idle) c->Send("GET / HTTP/1.1\r\n");
    fourth.Send("GET / HTTP/1.1\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Raw fifth(server.Port(), "127.0.0.5");
    EXPECT_EQ(fifth.Read(std::chrono::milliseconds(2000)).rfind("HTTP/1.1 503", 0), 0u);
}

TEST_F(ServerLimits, TheServerTakesItsHardDescriptorLimitAndCapsConnectionsBelowIt) {
    rlimit mine{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &mine), 0);
    if (mine.rlim_max < 512) GTEST_SKIP() << "the hard limit here is too low to lower the soft one";
    rlimit lowered = mine;
    lowered.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    loopback::ServerProcess server(VOIDRUSH_SERVER_EXE, db, dir, {"--max-connections", "8"});
    setrlimit(RLIMIT_NOFILE, &mine);  // the test's own limit back
    ASSERT_TRUE(server.Ready());
    std::ifstream limits("/proc/" + std::to_string(server.Pid()) + "/limits");
    std::string line, soft;
    while (std::getline(limits, line)) {
        if (line.rfind("Max open files", 0) != 0) continue;
        std::istringstream fields(line.substr(14));
        fields >> soft;
    }
    EXPECT_EQ(soft, mine.rlim_max == RLIM_INFINITY ? "unlimited" : std::to_string(mine.rlim_max));

    // Eight idle connections from four addresses fill the server; a ninth from a fifth address
    // is served, the oldest idle connection giving way.
    std::vector<std::unique_ptr<Raw>> idle;
    for (int i = 0; i < 8; ++i) {
        idle.push_back(std::make_unique<Raw>(server.Port(), "127.0.1." + std::to_string(i % 4 + 1)));
        idle.back()->Send(Get());
        ASSERT_EQ(idle.back()->Read(std::chrono::milliseconds(10000)).rfind("HTTP/1.1 200", 0), 0u);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Raw newcomer(server.Port(), "127.0.1.9");
    newcomer.Send(Get());
    // Generous bounds: a loaded machine may take seconds to let the oldest go.
    EXPECT_EQ(newcomer.Read(std::chrono::milliseconds(10000)).rfind("HTTP/1.1 200", 0), 0u);
    // One idle connection gave way. Which one is the oldest is the order in which the server's
    // threads marked them idle after answering, which a loaded machine may swap for two that
    // answered close together, so any of them may be it.
    int closed = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (closed == 0 && std::chrono::steady_clock::now() < until)
        for (auto& c : idle) closed += c->ClosedWithin(std::chrono::milliseconds(20)) ? 1 : 0;
    EXPECT_EQ(closed, 1) << "one idle connection makes room for the newcomer";
}

TEST_F(ServerLimits, WithFewDescriptorsANewClientIsServedWithoutWaitingForTheHoldersToTimeOut) {
    // The program with few descriptors in all: attackers that each send a head that never ends
    // come for more than that. The server keeps its connections below what its own descriptors
    // leave (the store, the listeners and each I/O thread keep theirs, so more threads leave
    // fewer), turns the surplus away, and once the holders have held a while a new client is
    // served in the place of the one that has held longest, rather than after the holders' heads
    // time out (10 s).
    struct Case {
        int descriptors, holders, threads;
    };
    const Case cases[] = {{300, 400, 8}, {96, 140, 8}, {96, 140, 12}};
    for (const auto& [descriptors, count, threads] : cases) {
        SCOPED_TRACE(std::to_string(descriptors) + " descriptors, " + std::to_string(threads) + " threads");
        const fs::path wrapper = dir / ("few-descriptors-" + std::to_string(descriptors) + ".sh");
        {
            std::ofstream out(wrapper);
            out << "#!/bin/sh\nexec prlimit --nofile=" << descriptors << ":" << descriptors << " -- " << VOIDRUSH_SERVER_EXE
                << " \"$@\"\n";
        }
        fs::permissions(wrapper, fs::perms::owner_all);
        loopback::ServerProcess server(wrapper.string(), db, dir, {"--threads", std::to_string(threads)});
        ASSERT_TRUE(server.Ready());
        std::vector<std::unique_ptr<Raw>> holders;
        for (int i = 0; i < count; ++i) {
            holders.push_back(std::make_unique<Raw>(server.Port(), "127.0.4." + std::to_string(i % 4 + 1)));
            holders.back()->Send("GET / HTTP/1.1\r\nHost: x\r\n");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        Raw newcomer(server.Port(), "127.0.4.9");
        newcomer.Send(Get());
        // Waiting for the holders' time limit would answer some 8.5 s from now; well before that:
        EXPECT_EQ(newcomer.Read(std::chrono::milliseconds(6000)).rfind("HTTP/1.1 200", 0), 0u) << "a new client after the holders";
        holders.clear();
        EXPECT_EQ(server.Stop(), 0) << "no fault found by the sanitizers";
    }
}

TEST_F(ServerLimits, AServerWhoseOwnDescriptorsLeaveNoneForAClientRefusesToStartAndSaysWhy) {
    // Each I/O thread holds a few descriptors of its own: with too many threads for the limit the
    // program stops at start with the reason, instead of listening with no room for anyone.
    const fs::path wrapper = dir / "too-few-descriptors.sh";
    {
        std::ofstream out(wrapper);
        out << "#!/bin/sh\nexec prlimit --nofile=96:96 -- " << VOIDRUSH_SERVER_EXE << " \"$@\"\n";
    }
    fs::permissions(wrapper, fs::perms::owner_all);
    const std::string command = wrapper.string() + " --db " + (dir / "too-few.db").string() + " --threads 40 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char chunk[512];
    while (std::fgets(chunk, sizeof chunk, pipe)) output += chunk;
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << output;
    EXPECT_NE(output.find("ulimit -n"), std::string::npos) << output;
}

TEST_F(ServerLimits, AtTheServersCapAConnectionThatHasLongHeldAnUnfinishedHeadOrUpgradeMakesRoom) {
    // Attackers hold every connection the server may have, each sending a head (or an upgrade)
    // that never ends: none is idle, yet a new client is served once they have held it a while.
    loopback::ServerProcess server(VOIDRUSH_SERVER_EXE, db, dir, {"--max-connections", "6"});
    ASSERT_TRUE(server.Ready());
    std::vector<std::unique_ptr<Raw>> holders;
    for (int i = 0; i < 6; ++i) {
        const bool upgrade = i % 2 == 1;
        holders.push_back(std::make_unique<Raw>(upgrade ? server.WsPort() : server.Port(), "127.0.2." + std::to_string(i + 1)));
        holders.back()->Send(upgrade ? "GET /chat/v1 HTTP/1.1\r\nHost: x\r\n" : "GET / HTTP/1.1\r\nHost: x\r\n");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // Both newcomers stay, so each needs a place of its own: the HTTP one, once answered, begins
    // its next request at once (an idle kept-alive connection would be the first to make room).
    Raw newcomer(server.Port(), "127.0.2.9");
    newcomer.Send(Get());
    EXPECT_EQ(newcomer.Read(std::chrono::milliseconds(5000)).rfind("HTTP/1.1 200", 0), 0u) << "an HTTP newcomer";
    newcomer.Send("GET / HTTP/1.1\r\nHost: x\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // read by the server: no longer idle
    loopback::RawWebSocket ws(server.WsPort(), "/mp/v1");
    EXPECT_TRUE(ws.open()) << "a WebSocket newcomer";
    int closed = 0;
    for (auto& holder : holders) closed += holder->ClosedWithin(std::chrono::milliseconds(200)) ? 1 : 0;
    EXPECT_GE(closed, 2) << "the oldest holders gave way";
}

TEST_F(ServerLimits, AtAnAddressesWebSocketCapItsReaderFurthestBehindMakesRoom) {
    // Behind one address (a NAT): a reader that does not read, whose queue grows with the
    // messages of eight channels, and one that keeps up. A third client from that address gets in;
    // the reader furthest behind gives way, the one that keeps up stays.
    loopback::ServerProcess server(VOIDRUSH_SERVER_EXE, db, dir, {"--max-connections-per-address", "2"});
    ASSERT_TRUE(server.Ready());
    loopback::Client http(server.Port());
    const auto player = [&](const std::string& wanted) {
        const auto answer = http.Request("POST", "/auth/v1/register",
                                         nlohmann::json{{"deviceId", "d" + wanted}, {"installSecret", wanted + "-secret-0123456789abcdef01234567"},
                                                        {"wantedId", wanted}}
                                             .dump());
        return answer && answer->status == 200 ? nlohmann::json::parse(answer->body).value("token", "") : std::string();
    };
    const auto pack = [](std::initializer_list<std::pair<std::string, std::string>> texts, const std::vector<std::string>& channels) {
        msgpack::sbuffer out;
        msgpack::packer<msgpack::sbuffer> pk(out);
        pk.pack_map(static_cast<uint32_t>(texts.size() + (channels.empty() ? 0 : 1)));
        for (const auto& [k, v] : texts) {
            pk.pack(k);
            pk.pack(v);
        }
        if (!channels.empty()) {
            pk.pack(std::string("channels"));
            pk.pack(channels);
        }
        return std::string(out.data(), out.size());
    };
    std::vector<std::string> channels;
    for (int c = 0; c < 8; ++c) channels.push_back("Nat" + std::to_string(c));
    const auto join = [&](loopback::RawWebSocket& ws, const std::string& id) {
        ws.Send(pack({{"op", "hello"}, {"token", player(id)}, {"appId", "voidrush-chat"}, {"version", "1.1"}, {"userId", id + "Nat"}}, {}));
        ws.Send(pack({{"op", "subscribe"}}, channels));
    };
    // The slow reader and the one that keeps up come from 127.0.0.9.
    loopback::RawWebSocket slow(server.WsPort(), "/chat/v1", 4096, "127.0.0.9");
    loopback::RawWebSocket keeps(server.WsPort(), "/chat/v1", 0, "127.0.0.9");
    ASSERT_TRUE(slow.open() && keeps.open());
    join(slow, "NATSLOW001");
    join(keeps, "NATKEEP001");
    const auto drain = [&](int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) ASSERT_TRUE(keeps.Drain(std::chrono::milliseconds(5), [](std::string_view) {}));
    };
    drain(300);
    // Twelve players from elsewhere speak once on every channel: some 200 KB for each reader.
    std::vector<std::unique_ptr<loopback::RawWebSocket>> speakers;
    const std::string payload = nlohmann::json{{"cmd", "Chat"}, {"msg", std::string(1900, 'n')}, {"fbId", nullptr}, {"time", "10:00:00 AM"}}.dump();
    for (int i = 0; i < 12; ++i) {
        speakers.push_back(std::make_unique<loopback::RawWebSocket>(server.WsPort(), "/chat/v1", 0, "127.0.3." + std::to_string(i + 1)));
        join(*speakers.back(), "NATSPEAK" + std::to_string(10 + i));
    }
    drain(300);
    for (auto& speaker : speakers)
        for (const auto& channel : channels) speaker->Send(pack({{"op", "publish"}, {"channel", channel}, {"payload", payload}}, {}));
    drain(1000);
    loopback::RawWebSocket third(server.WsPort(), "/chat/v1", 0, "127.0.0.9");
    EXPECT_TRUE(third.open()) << "a third client behind the crowded address gets in";
    EXPECT_TRUE(slow.ClosedWithin(std::chrono::milliseconds(2000))) << "the reader furthest behind gave way";
    drain(200);
}

TEST_F(ServerLimits, AtAWebSocketCapTheSocketSilentLongestSinceItsUpgradeMakesRoom) {
    // A crowd that upgrades and never says a word fills a cap, behind one address or over the
    // whole server: past a moment's grace a newcomer gets in and is served, long before the
    // crowd's hello deadlines, and the crowd's oldest gives way.
    struct Case {
        const char* name;
        std::vector<std::string> options;
        int crowd;
        bool sameAddress;
    };
    const Case cases[] = {
        {"at one address's cap", {"--max-connections-per-address", "4"}, 4, true},
        {"at the server's cap", {"--max-connections", "5"}, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        loopback::ServerProcess server(VOIDRUSH_SERVER_EXE, db, dir, c.options);
        ASSERT_TRUE(server.Ready());
        std::string token;
        {
            loopback::Client http(server.Port());  // closed before the crowd comes
            const auto registered = http.Request(
                "POST", "/auth/v1/register",
                nlohmann::json{{"deviceId", "dSILENT"}, {"installSecret", "silent-crowd-newcomer-0123456789abcdef"}}.dump());
            ASSERT_TRUE(registered && registered->status == 200);
            token = nlohmann::json::parse(registered->body).value("token", "");
        }
        std::vector<std::unique_ptr<loopback::RawWebSocket>> crowd;
        for (int i = 0; i < c.crowd; ++i) {
            crowd.push_back(std::make_unique<loopback::RawWebSocket>(server.WsPort(), i % 2 ? "/chat/v1" : "/mp/v1", 0,
                                                                     c.sameAddress ? "127.0.4.1" : "127.0.4." + std::to_string(i + 1)));
            ASSERT_TRUE(crowd.back()->open());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // past the grace, far from the deadlines
        loopback::RawWebSocket newcomer(server.WsPort(), "/mp/v1", 0, c.sameAddress ? "127.0.4.1" : "127.0.4.9");
        ASSERT_TRUE(newcomer.open()) << "the newcomer gets in";
        msgpack::sbuffer hello;
        msgpack::packer<msgpack::sbuffer> pk(hello);
        pk.pack_map(3);
        pk.pack(std::string("op"));
        pk.pack(std::string("hello"));
        pk.pack(std::string("token"));
        pk.pack(token);
        pk.pack(std::string("version"));
        pk.pack(std::string("1.25"));
        ASSERT_TRUE(newcomer.Send(std::string_view(hello.data(), hello.size())));
        std::string welcome;
        for (int i = 0; i < 40 && welcome.empty(); ++i)
            ASSERT_TRUE(newcomer.Drain(std::chrono::milliseconds(50), [&](std::string_view frame) { welcome = frame; }))
                << "the newcomer stays open";
        EXPECT_NE(welcome.find("welcome"), std::string::npos) << "and is served";
        EXPECT_TRUE(crowd.front()->ClosedWithin(std::chrono::milliseconds(1000))) << "the silent one of longest standing gave way";
        EXPECT_EQ(server.Stop(), 0) << "no fault found by the sanitizers";
    }
}

TEST_F(ServerLimits, AWebSocketThatNeverSaysHelloIsLetGoAtTheServicesDeadline) {
    // The chat waits 10 s for a hello and the rooms drop a connection silent for 6 s; neither
    // waits on for the peer's answer to its close.
    loopback::ServerProcess server(VOIDRUSH_SERVER_EXE, db, dir);
    ASSERT_TRUE(server.Ready());
    loopback::RawWebSocket chat(server.WsPort(), "/chat/v1");
    loopback::RawWebSocket rooms(server.WsPort(), "/mp/v1");
    ASSERT_TRUE(chat.open() && rooms.open());
    const auto start = std::chrono::steady_clock::now();
    const auto closedBy = [&](loopback::RawWebSocket& ws, int seconds) {
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(seconds))
            if (!ws.Drain(std::chrono::milliseconds(50), [](std::string_view) {})) return true;
        return false;
    };
    // Generous against the deadlines, well short of the close handshake's own time limit after
    // them (10 s more).
    EXPECT_TRUE(closedBy(rooms, 9)) << "the rooms let a silent connection go after 6 s";
    EXPECT_TRUE(closedBy(chat, 14)) << "the chat lets a connection without a hello go after 10 s";
}

TEST_F(ServerLimits, AWebSocketUpgradeWithAnOversizedHeadIsAnswered431) {
    loopback::ServerProcess server(VOIDRUSH_SERVER_EXE, db, dir);
    ASSERT_TRUE(server.Ready());
    for (const char* path : {"/mp/v1", "/chat/v1"}) {
        SCOPED_TRACE(path);
        Raw ws(server.WsPort());
        ws.Send(std::string("GET ") + path + " HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nX-Pad: " +
                std::string(9 * 1024, 'p') + "\r\n\r\n");
        EXPECT_EQ(ws.Read().rfind("HTTP/1.1 431", 0), 0u);
    }
}

TEST(WebSocketGate, BothServicesDropAConnectionWithoutAHelloAfterTenSeconds) {
    std::vector<uint64_t> closed;
    server::rooms::RoomService::Callbacks callbacks;
    callbacks.send = [](uint64_t, std::string) {};
    callbacks.close = [&](uint64_t id) { closed.push_back(id); };
    server::rooms::RoomService rooms(callbacks);
    rooms.OnOpen(1, 0);
    rooms.Tick(10'000);
    EXPECT_EQ(closed, std::vector<uint64_t>{1});

    testsupport::VoidrushServer host;
    server::chat::ChatService::Callbacks chatCallbacks;
    chatCallbacks.send = [](uint64_t, std::string) {};
    chatCallbacks.close = [&](uint64_t id) { closed.push_back(id); };
    server::chat::ChatService chat(chatCallbacks, host.store());
    chat.OnOpen(2, 0);
    chat.Tick(9'999);
    EXPECT_EQ(closed.size(), 1u);
    chat.Tick(10'000);
    EXPECT_EQ(closed.back(), 2u) << "the chat held such a connection for its 60-second idle time before";
}

TEST(FullDisk, AnalyticsAnswers503WhenTheStoreCannotKeepABatch) {
    const fs::path dir = fs::temp_directory_path() / ("voidrush-full-disk-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    testsupport::VoidrushServer::Options options;
    options.db = (dir / "server.sqlite").string();
    {
        testsupport::VoidrushServer server(options);
        // The file may grow no further: SQLite answers "database or disk is full".
        const int64_t pages = testsupport::QueryInt(server.store(), "PRAGMA page_count");
        server.store().WithConnection([&](sqlite3* db) {
            return sqlite3_exec(db, ("PRAGMA max_page_count=" + std::to_string(pages)).c_str(), nullptr, nullptr, nullptr);
        });
        nlohmann::json events = nlohmann::json::array();
        for (int i = 0; i < 400; ++i) events.push_back({{"name", "filler"}, {"params", {{"text", std::string(200, 'x')}}}});
        httplib::Client client(server.url());
        auto res = client.Post("/analytics/v1/batch", nlohmann::json{{"events", events}}.dump(), "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 503) << res->body;
        auto bad = client.Post("/analytics/v1/batch", "{\"events\": 3}", "application/json");
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->status, 400) << "a bad batch is still the client's fault";
    }
    fs::remove_all(dir);
}

TEST_F(ServerLimits, TheProgramOnADiskThatFillsAnswers503WithTheDisksOwnWordsAndServesOn) {
    // The program's database on a small disk of its own (a tmpfs in a mount namespace of the
    // server's alone): batches are kept until the disk is full, and the answer then says so, as
    // the store said it, rather than what a rollback of the transaction the failure already ended
    // says after it.
    if (std::system("unshare -rm true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no mount namespace here for a disk of the test's own";
    const fs::path disk = dir / "disk";
    fs::create_directories(disk);
    const fs::path wrapper = dir / "on-small-disk.sh";
    {
        std::ofstream out(wrapper);
        out << "#!/bin/sh\nexec unshare -rm /bin/sh -c 'mount -t tmpfs -o size=1536k voidrush-disk \"" << disk.string()
            << "\" && exec \"$0\" \"$@\"' " << VOIDRUSH_SERVER_EXE << " \"$@\"\n";
    }
    fs::permissions(wrapper, fs::perms::owner_all);
    loopback::ServerProcess server(wrapper.string(), (disk / "server.sqlite").string(), dir);
    ASSERT_TRUE(server.Ready());
    loopback::Client http(server.Port());
    nlohmann::json events = nlohmann::json::array();
    for (int i = 0; i < 100; ++i) events.push_back({{"name", "filler"}, {"params", {{"text", std::string(400, 'x')}}}});
    const std::string batch = nlohmann::json{{"events", events}}.dump();
    std::optional<loopback::Answer> full;
    for (int i = 0; i < 200 && !full; ++i) {
        auto answer = http.Request("POST", "/analytics/v1/batch", batch);
        ASSERT_TRUE(answer.has_value()) << "batch " << i << ": the server went down";
        if (answer->status != 200) full = answer;
    }
    ASSERT_TRUE(full.has_value()) << "a 1.5 MiB disk held 200 batches of 40 KB";
    EXPECT_EQ(full->status, 503) << full->body;
    EXPECT_NE(full->body.find("full"), std::string::npos) << full->body;
    EXPECT_EQ(full->body.find("no transaction"), std::string::npos) << full->body;
    const auto plain = http.Request("GET", "/geo/v1");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->status, 200) << "what needs no room on the disk is served on";
    EXPECT_EQ(server.Stop(), 0);
}

TEST(ChatSenders, TheNameAndSocialIdAMessageShowsAreTheServersOwn) {
    testsupport::VoidrushServer::Options seeded;
    seeded.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";  // the social account 100001
    testsupport::VoidrushServer server(seeded);
    // The speaker has a PvP board name on the server; its client claims another's name and id.
    testsupport::ChatBot listener(server, "LISTEN0001", "LISTEN0001Lena");
    testsupport::ChatBot speaker(server, "SPEAK00001", "SPEAK00001Lena");
    ASSERT_TRUE(testsupport::PumpChatUntil([&] { return listener.Connected() && speaker.Connected(); }));
    server.store().WithConnection([](sqlite3* db) {
        return sqlite3_exec(db, "INSERT INTO pvp_scores VALUES ('SPEAK00001', 'SPEAK00001', 'Sam', 0, 1, 0)", nullptr,
                            nullptr, nullptr);
    });
    speaker.Reconnect();
    ASSERT_TRUE(testsupport::PumpChatUntil([&] { return speaker.connects == 2; }));
    // One channel per case: the channel's gap between two sends of a player holds for none.
    std::vector<std::string> channels;
    for (int i = 1; i <= 7; ++i) channels.push_back("World" + std::to_string(i));
    listener.client().Subscribe(channels);
    speaker.client().Subscribe(channels);
    ASSERT_TRUE(testsupport::PumpChatUntil([&] { return !listener.subscribed.empty() && !speaker.subscribed.empty(); }));
    // Whatever the record's "fbId" says, it goes out as the speaker's bound social account: none
    // at first (empty; a record that says none, null or without the member, goes as it is), then
    // the one it binds while connected.
    struct Case {
        const char* what;
        const char* fbId;  // the record's member as written, or nullptr for none
        const char* shown;  // nullptr: says none, as the game itself writes it (null or no member)
    };
    const Case cases[] = {
        {"another player's social id", R"("100001")", ""},
        {"free text naming nobody", R"("fb-of-my-choosing")", ""},
        {"null", "null", nullptr},
        {"no member", nullptr, nullptr},
        {"after binding: another's id", R"("100001")", "fb-sam"},
        {"after binding: free text", R"("someone")", "fb-sam"},
        {"after binding: its own", R"("fb-sam")", "fb-sam"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        if (i == 4) ASSERT_TRUE(testsupport::BindSocialAccount(server.store(), "SPEAK00001", "fb-sam"));
        std::string record = R"({"cmd":5,"msg":"hello")";
        if (c.fbId) record += std::string(R"(,"fbId":)") + c.fbId;
        record += R"(,"time":"1"})";
        speaker.client().PublishMessage(channels[i], record);
        ASSERT_TRUE(testsupport::PumpChatUntil([&] { return !listener.PayloadsOn(channels[i]).empty(); }))
            << "refused: " << (speaker.refusals.empty() ? std::string("nothing") : speaker.refusals.back().reason);
        EXPECT_EQ(listener.SendersOn(channels[i]).back(), "SPEAK00001Sam");
        const auto payload = nlohmann::json::parse(listener.PayloadsOn(channels[i]).back());
        if (c.shown) {
            EXPECT_EQ(payload.value("fbId", nlohmann::json()), c.shown);
        } else {
            EXPECT_TRUE(payload.value("fbId", nlohmann::json()).is_null()) << payload.dump();
        }
        EXPECT_EQ(payload.value("msg", ""), "hello");
        EXPECT_EQ(payload.value("cmd", 0), 5);
        EXPECT_EQ(payload.value("time", ""), "1");
    }
}

}  // namespace
