// The server's front door and its boards' places: slow or idle clients hold none of the threads
// that answer everyone else and are cut off by the time limits; a kept-alive connection's next
// answer is not held back by the client's delayed acknowledgement; one address cannot take every
// connection; and a board place is the count of better records, after updates, ties, a change of
// country and a restart that rebuilds the places from the database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <netinet/tcp.h>
#include <sys/stat.h>

#include "backend/messages/LeaderboardMessages.h"
#include "server/backend/WireCodec.h"
#include "server/events/Events.h"
#include "server/http/VoidrushServer.h"
#include "server/store/Store.h"
#include "support/LoopbackHttp.h"
#include "support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using VaskClientLib::Data::UserScore;
using namespace VaskClientLib::Message::Impl;

// A fresh folder for one test's database and ready file.
fs::path TestDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::temp_directory_path() /
                   ("voidrush-front-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A registered player over its own kept-alive connection.
struct Player {
    std::string id;
    std::string secret;
    std::string token;
};

std::optional<Player> Register(loopback::Client& http, const std::string& wanted) {
    Player p{"", "install-secret-of-" + wanted + "-0123456789abcdef", ""};
    const nlohmann::json body{{"deviceId", "device-" + wanted}, {"installSecret", p.secret}, {"wantedId", wanted}};
    const auto answer = http.Request("POST", "/auth/v1/register", body.dump());
    if (!answer || answer->status != 200) return std::nullopt;
    const auto doc = nlohmann::json::parse(answer->body);
    p.id = doc.at("playerId").get<std::string>();
    p.token = doc.at("token").get<std::string>();
    return p;
}

bool SignIn(loopback::Client& http, Player& p) {
    const auto answer =
        http.Request("POST", "/auth/v1/token", nlohmann::json{{"playerId", p.id}, {"installSecret", p.secret}}.dump());
    if (!answer || answer->status != 200) return false;
    p.token = nlohmann::json::parse(answer->body).at("token").get<std::string>();
    return true;
}

template <class Response, class Request>
Response Send(loopback::Client& http, const Player& p, const Request& request) {
    Response response;
    const auto answer = http.Request("POST", "/api1/as/pack", server::backend::Write(request), {{"Authorization", "Bearer " + p.token}});
    const server::backend::ParsedBody body = answer && answer->status == 200 ? server::backend::ParseBody(answer->body)
                                                                              : server::backend::ParsedBody{};
    std::string error;
    if (!body || !server::backend::Read(body.root(), response, error)) response.status = -999;
    return response;
}

// ---------------------------------------------------------------------------------------------
// Slow clients against the program itself, on two I/O threads.

class SlowClientsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestDir();
        server.emplace(VOIDRUSH_SERVER_EXE, (dir / "server.sqlite").string(), dir, std::vector<std::string>{"--threads", "2"});
        ASSERT_TRUE(server->Ready());
    }
    void TearDown() override {
        for (int fd : held) ::close(fd);
        server.reset();
        fs::remove_all(dir);
    }
    // A connection that has sent `bytes` and then waits.
    int Hold(std::string_view bytes, int port) {
        const int fd = loopback::Connect(port);
        EXPECT_GE(fd, 0);
        EXPECT_TRUE(loopback::SendAll(fd, bytes, 1s));
        held.push_back(fd);
        return fd;
    }
    fs::path dir;
    std::optional<loopback::ServerProcess> server;
    std::vector<int> held;
};

TEST_F(SlowClientsTest, HalfSentBodiesDrippingHeadsAndHalfSentUpgradesKeepNoOneElseWaiting) {
    // Six requests whose bodies stop half-way, twelve heads that grow by a byte at a time and four
    // WebSocket upgrades that never end: each of them used to hold a thread of a small pool, or
    // the rooms' listener, for seconds.
    for (int i = 0; i < 6; ++i) {
        Hold("POST /auth/v1/register HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 400\r\n\r\n{\"device",
             server->Port());
    }
    std::vector<int> drips;
    for (int i = 0; i < 12; ++i) drips.push_back(Hold("G", server->Port()));
    for (int i = 0; i < 4; ++i) Hold("GET /mp/v1 HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\n", server->WsPort());

    std::atomic<bool> dripping{true};
    std::thread dripper([&] {
        const std::string head = "ET /geo/v1 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
        for (size_t i = 0; dripping; ++i) {
            for (int fd : drips) ::send(fd, &head[i % head.size()], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            std::this_thread::sleep_for(100ms);
        }
    });

    // Everyone else is answered as if they were not there: fresh connections and a kept one,
    // a read and a write.
    loopback::Client kept(server->Port(), 2s);
    for (int i = 0; i < 10; ++i) {
        loopback::Client fresh(server->Port(), 2s);
        const auto geo = fresh.Request("GET", "/geo/v1");
        ASSERT_TRUE(geo.has_value()) << "request " << i << " was not answered within 2 s";
        EXPECT_EQ(geo->status, 200);
        const auto registered = Register(kept, "slow" + std::to_string(10000 + i));
        ASSERT_TRUE(registered.has_value()) << "registration " << i << " was not answered within 2 s";
    }
    // The rooms take a new player meanwhile: the upgrade is answered.
    const int ws = loopback::Connect(server->WsPort());
    ASSERT_TRUE(loopback::SendAll(ws,
                                  "GET /mp/v1 HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n",
                                  1s));
    const auto upgraded = loopback::ReadSome(ws, 2s);
    ::close(ws);
    ASSERT_TRUE(upgraded.has_value());
    EXPECT_EQ(upgraded->rfind("HTTP/1.1 101", 0), 0u) << *upgraded;
    dripping = false;
    dripper.join();
}

TEST_F(SlowClientsTest, AKeptAliveConnectionsNextAnswersAreNotHeldForTheClientsAcknowledgement) {
    // Each answer used to leave as a head and a body in two writes, and the body waited for the
    // client's delayed acknowledgement of the head: some 40 ms on every request after the first.
    loopback::Client http(server->Port());
    auto player = Register(http, "keptalive01");
    ASSERT_TRUE(player.has_value());
    QueryLeaderboardRequest board;
    board.id = player->id;
    board.global = true;
    board.size = 100;
    std::vector<double> ms;
    for (int i = 0; i < 21; ++i) {
        const auto t0 = Clock::now();
        const auto response = Send<QueryLeaderboardResponse>(http, *player, board);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        ASSERT_EQ(response.status, 0);
        ASSERT_TRUE(http.Open()) << "the server closed a kept-alive connection after request " << i;
    }
    std::sort(ms.begin(), ms.end());
    // Far above an answer's own cost on a busy machine, far below the acknowledgement's delay.
    EXPECT_LT(ms[ms.size() / 2], 25.0) << "median of 21 requests on one connection";
}

// ---------------------------------------------------------------------------------------------
// The front's time limits and caps, on the real server with short limits.

class FrontLimitsTest : public ::testing::Test {
protected:
    // Short limits, so that a test sees them act.
    static server::web::FrontLimits Short() {
        server::web::FrontLimits limits;
        limits.headerTimeout = 300ms;
        limits.bodyTimeout = 300ms;
        limits.minBodyRate = 4096;  // bytes a second
        limits.idleTimeout = 600ms;
        return limits;
    }
    void Start(server::web::FrontLimits limits) {
        server::ServerOptions options;
        options.threads = 2;
        options.limits = limits;
        auto started = server::VoidrushServer::Start(std::move(options));
        ASSERT_TRUE(started) << started.error;
        server = std::move(started.server);
    }
    int Port() const { return server->Port(); }
    int WsPort() const {
        const std::string url = server->WsUrl();
        return std::atoi(url.c_str() + url.rfind(':') + 1);
    }
    std::unique_ptr<server::VoidrushServer> server;
};

TEST_F(FrontLimitsTest, ClientsTooSlowForTheLimitsAreCutOffAndOnlyThey) {
    Start(Short());
    struct Case {
        const char* what;
        bool ws;
        std::string first;   // sent at once
        std::string drip;    // then a byte of this every 50 ms
        bool cut;            // the server must close it within 2 s
    };
    const std::vector<Case> cases{
        {"a connection that never sends", false, "", "", true},
        {"a head that grows a byte at a time past its limit", false, "GET /geo/v1 HTTP/1.1\r\n", "X-Slow: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", true},
        {"a body that stops half-way", false, "POST /auth/v1/register HTTP/1.1\r\nContent-Length: 200\r\n\r\n{\"de", "", true},
        {"a body slower than the least rate", false, "POST /auth/v1/register HTTP/1.1\r\nContent-Length: 1000\r\n\r\n", std::string(1000, ' '), true},
        {"a WebSocket upgrade that never ends", true, "GET /mp/v1 HTTP/1.1\r\nUpgrade: websocket\r\n", "", true},
        {"a WebSocket upgrade that grows a byte at a time", true, "GET /mp/v1 HTTP/1.1\r\n", "X-Slow: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int fd = loopback::Connect(c.ws ? WsPort() : Port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(loopback::SendAll(fd, c.first, 1s));
        const auto deadline = Clock::now() + 2s;
        bool closed = false;
        for (size_t i = 0; !closed && Clock::now() < deadline; ++i) {
            if (!c.drip.empty()) ::send(fd, &c.drip[i % c.drip.size()], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            closed = loopback::ClosedWithin(fd, 50ms);
        }
        ::close(fd);
        EXPECT_EQ(closed, c.cut);
    }

    // A kept-alive connection is kept while it is used, within its idle limit, and closed after.
    loopback::Client http(Port());
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(http.Request("GET", "/geo/v1").has_value());
        ASSERT_TRUE(http.Open());
        std::this_thread::sleep_for(200ms);
    }
    const int idle = loopback::Connect(Port());
    ASSERT_TRUE(loopback::SendAll(idle, "GET /geo/v1 HTTP/1.1\r\nHost: x\r\n\r\n", 1s));
    const auto first = loopback::ReadSome(idle, 2s);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->rfind("HTTP/1.1 200", 0), 0u);
    EXPECT_FALSE(loopback::ClosedWithin(idle, 300ms));
    EXPECT_TRUE(loopback::ClosedWithin(idle, 2s));
    ::close(idle);
    // A body sent at a good pace is taken whole, however long it is.
    const std::string big(60000, 'x');
    const auto answer = http.Request("POST", "/auth/v1/register", big);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status, 400);  // read whole, then refused as no JSON
}

TEST_F(FrontLimitsTest, OneAddressCannotTakeEveryConnection) {
    server::web::FrontLimits limits;  // time limits far past the test's length
    limits.maxConnectionsPerAddress = 6;
    Start(limits);
    for (const bool ws : {false, true}) {
        SCOPED_TRACE(ws ? "WebSocket" : "HTTP");
        const int port = ws ? WsPort() : Port();
        std::vector<int> fds;
        for (int i = 0; i < 6; ++i) fds.push_back(loopback::Connect(port));
        // The server takes the six in before the next one comes (a loaded machine accepts late).
        std::this_thread::sleep_for(500ms);
        if (!ws) {
            // Six HTTP connections waiting for a request are idle: a seventh client behind the
            // same address is let in, and the newest idle one gives way to it.
            const int newcomer = loopback::Connect(port);
            ASSERT_TRUE(loopback::SendAll(newcomer, "GET /geo/v1 HTTP/1.1\r\nHost: x\r\n\r\n", 1s));
            const auto served = loopback::ReadSome(newcomer, 2s);
            ASSERT_TRUE(served.has_value());
            EXPECT_EQ(served->rfind("HTTP/1.1 200", 0), 0u) << *served;
            EXPECT_TRUE(loopback::ClosedWithin(fds.back(), 2s));
            ::close(fds.back());
            fds.back() = newcomer;
            // Every one of them busy (a head begun): now there is no room.
            for (int fd : fds) ASSERT_TRUE(loopback::SendAll(fd, "GET /geo/v1 HTTP/1.1\r\n", 1s));
            std::this_thread::sleep_for(200ms);
        }
        // The next from the same address is turned away at once (HTTP: told why) ...
        const int seventh = loopback::Connect(port);
        const auto told = loopback::ReadSome(seventh, 2s);
        if (!ws) {
            ASSERT_TRUE(told.has_value());
            EXPECT_EQ(told->rfind("HTTP/1.1 503", 0), 0u) << *told;
        }
        EXPECT_TRUE(loopback::ClosedWithin(seventh, 2s));
        ::close(seventh);
        // ... and when one of the six goes, its place is free again.
        ::close(fds.back());
        fds.pop_back();
        bool admitted = false;
        for (const auto deadline = Clock::now() + 2s; !admitted && Clock::now() < deadline;) {
            const int again = loopback::Connect(port);
            admitted = !loopback::ClosedWithin(again, 100ms);
            ::close(again);
        }
        EXPECT_TRUE(admitted);
        for (int fd : fds) ::close(fd);
    }
}

// The server's accepted sockets in this process, found by their local port.
std::vector<int> AcceptedSockets(int port) {
    std::vector<int> found;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_in local{}, peer{};
        socklen_t size = sizeof local;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 || local.sin_family != AF_INET) continue;
        size = sizeof peer;
        if (ntohs(local.sin_port) == port && ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) == 0) {
            found.push_back(fd);
        }
    }
    return found;
}

TEST_F(FrontLimitsTest, AnswersLeaveWithoutWaitingToCoalesce) {
    Start({});
    loopback::Client http(Port()), other(Port());
    ASSERT_TRUE(http.Request("GET", "/geo/v1").has_value());
    ASSERT_TRUE(other.Request("GET", "/").has_value());
    const int ws = loopback::Connect(WsPort());
    std::this_thread::sleep_for(50ms);
    for (const int port : {Port(), WsPort()}) {
        const auto sockets = AcceptedSockets(port);
        EXPECT_EQ(sockets.size(), port == Port() ? 2u : 1u);
        for (int fd : sockets) {
            int noDelay = 0;
            socklen_t size = sizeof noDelay;
            ASSERT_EQ(::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
            EXPECT_NE(noDelay, 0) << "port " << port;
        }
    }
    ::close(ws);
}

// ---------------------------------------------------------------------------------------------
// Board places, through the program, against a count of the better records.

struct Entry {
    std::string country;
    int32_t weight;
};

// One more than the records weighing more, on the whole board or the entry's country.
int64_t BruteForcePlace(const std::map<std::string, Entry>& board, const std::string& who, bool global) {
    const Entry& me = board.at(who);
    int64_t better = 0;
    for (const auto& [id, e] : board) {
        if (e.weight > me.weight && (global || e.country == me.country)) ++better;
    }
    return better + 1;
}

UserScore Record(int level, int stars, int endless, const std::string& country) {
    UserScore score;
    score.n = "player";
    score.c = level;
    score.d = stars;
    score.b = endless;
    score.idCountry = country;
    return score;
}

// Records written into the database before the server opens it (players who do not connect).
void FillBefore(const std::string& db, std::map<std::string, Entry>& board, int count) {
    auto opened = server::Store::Open(db);
    ASSERT_TRUE(opened) << opened.error;
    std::mt19937 random(11);
    const char* countries[] = {"vn", "us", "br"};
    opened.store->WithConnection([&](sqlite3* handle) {
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < count; ++i) {
            UserScore s = Record(static_cast<int>(random() % 12), static_cast<int>(random() % 3), 0, countries[i % 3]);
            s.k = "FILL" + std::to_string(i);
            s.weight = server::events::BoardWeight(s.c, s.d, s.b);  // few distinct weights: many ties
            const std::string bytes = server::backend::Write(s);
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(handle, "INSERT INTO leaderboard (player_id, country, weight, record, at_ms) VALUES (?1, ?2, ?3, ?4, ?5)",
                               -1, &insert, nullptr);
            sqlite3_bind_text(insert, 1, s.k.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, s.idCountry.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 3, s.weight);
            sqlite3_bind_blob(insert, 4, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 5, i);
            sqlite3_step(insert);
            sqlite3_finalize(insert);
            board[s.k] = {s.idCountry, s.weight};
        }
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    });
}

TEST(BoardPlaceTest, PlacesCountTheBetterRecordsThroughUpdatesTiesCountryMovesAndARestart) {
    const fs::path dir = TestDir();
    const std::string db = (dir / "server.sqlite").string();
    std::map<std::string, Entry> board;
    FillBefore(db, board, 300);

    struct Step {
        const char* id;
        int level, stars, endless;
        const char* country;
    };
    // In order: new records, ties with each other and with the filled ones, a record that rises,
    // one that falls, one that moves to another country, one sent again unchanged.
    const std::vector<Step> steps{
        {"place00001", 11, 2, 0, "vn"},    {"place00002", 11, 2, 0, "us"},  {"place00003", 5, 1, 0, "vn"},
        {"place00004", 0, 0, 0, "br"},     {"place00005", 160, 3, 9999, "vn"}, {"place00006", 5, 1, 0, "br"},
        {"place00003", 12, 0, 0, "vn"},    {"place00005", 1, 0, 0, "vn"},   {"place00002", 11, 2, 0, "br"},
        {"place00006", 5, 1, 0, "br"},     {"place00007", 6, 2, 7, "jp"},
    };
    std::map<std::string, Player> players;
    auto check = [&](loopback::Client& http, const std::string& when) {
        for (const auto& [id, p] : players) {
            SCOPED_TRACE(when + ": " + id);
            QueryLeaderboardRequest query;
            query.id = id;
            query.global = true;
            query.size = 100;
            const auto world = Send<QueryLeaderboardResponse>(http, p, query);
            ASSERT_EQ(world.status, 0);
            EXPECT_EQ(world.rank, std::to_string(BruteForcePlace(board, id, true)));
            query.global = false;
            query.idCountry = board.at(id).country;
            const auto home = Send<QueryLeaderboardResponse>(http, p, query);
            EXPECT_EQ(home.rank, std::to_string(BruteForcePlace(board, id, false)));
            GetUserScoreRequest card;
            card.id = id;
            const auto profile = Send<GetUserScoreResponse>(http, p, card);
            ASSERT_EQ(profile.status, 0);
            EXPECT_EQ(profile.rankGlobal, std::to_string(BruteForcePlace(board, id, true)));
            EXPECT_EQ(profile.rankCountry, std::to_string(BruteForcePlace(board, id, false)));
        }
    };
    {
        loopback::ServerProcess server(VOIDRUSH_SERVER_EXE, db, dir);
        ASSERT_TRUE(server.Ready());
        loopback::Client http(server.Port());
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            if (!players.count(s.id)) {
                auto p = Register(http, s.id);
                ASSERT_TRUE(p.has_value());
                ASSERT_EQ(p->id, s.id);
                players[s.id] = *p;
            }
            UpdateLeaderboardRequest update;
            update.score = Record(s.level, s.stars, s.endless, s.country);
            ASSERT_EQ(Send<UpdateLeaderboardResponse>(http, players[s.id], update).status, 0);
            board[s.id] = {s.country, server::events::BoardWeight(s.level, s.stars, s.endless)};
            check(http, "after step " + std::to_string(i));
        }
        EXPECT_EQ(server.Stop(), 0);
    }
    // The places are rebuilt from the database when the server starts again.
    loopback::ServerProcess again(VOIDRUSH_SERVER_EXE, db, dir);
    ASSERT_TRUE(again.Ready());
    loopback::Client http(again.Port());
    for (auto& [id, p] : players) ASSERT_TRUE(SignIn(http, p));
    check(http, "after a restart");
    again.Stop();
    fs::remove_all(dir);
}

}  // namespace
