// Two voidrush-server programs in front of the same players, sharing one PostgreSQL database and
// one Redis: what a client does through one node is what a client of the other sees. Chat and
// presence cross nodes; a board write through one shows in the next read through the other; saves
// racing through both keep the version rule; a gift code redeemed at once through both pays once.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <barrier>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ClanPeer.h"
#include "backend/messages/ExtMessages.h"
#include "backend/messages/LeaderboardMessages.h"
#include "backend/messages/ClanMessages.h"
#include "backend/messages/EventMessages.h"
#include "backend/messages/PvPMessages.h"
#include "backend/messages/SaveMessages.h"
#include "engine/net/WebSocket.h"
#include "server/events/Events.h"
#include "server/giftcodes/GiftCodes.h"
#include "server/http/VoidrushServer.h"
#include "server/pubsub/Redis.h"
#include "server/pvp/PvPPoints.h"
#include "server/store/PgConnection.h"
#include "server/store/Store.h"
#include "support/ChatBot.h"
#include "support/LoopbackHttp.h"
#include "support/PvPBot.h"
#include "support/VoidrushServer.h"
#include "pvp/PropTable.h"
#include "support/ServerProcess.h"
#include "support/StoreQuery.h"
#include "support/TestStores.h"
#include <ResourceDir.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using servertest::ClanPeer;
using namespace VaskClientLib::Message::Impl;
using VaskClientLib::Data::UserScore;
using VaskClientLib::Data::PvPUserScore;

constexpr const char* kApi = "/api1/as/pack";
constexpr const char* kWorld = "BDIDIDIDA0World";

fs::path TempDir(const std::string& node) {
    const fs::path dir = fs::temp_directory_path() /
                         ("voidrush-nodes-" + std::to_string(::getpid()) + "-" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + node);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The chat's frames spoken directly to one node's WebSocket listener.
class NodeChat {
public:
    NodeChat(int wsPort, const std::string& token, const std::string& userId)
        : NodeChat("ws://127.0.0.1:" + std::to_string(wsPort), token, userId) {}
    NodeChat(const std::string& ws, const std::string& token, const std::string& userId)
        : ws_(engine::net::WebSocket::Connect(ws + "/chat/v1", std::size_t{1} << 20)) {
        Send({{"op", "hello"}, {"token", token}, {"appId", testsupport::kChatAppId}, {"version", "1.1"}, {"userId", userId}});
    }
    void Send(const json& frame) {
        const auto bytes = json::to_msgpack(frame);
        ws_->Send(std::string(bytes.begin(), bytes.end()));
    }
    // The first frame that arrived (waiting up to 10 s) for which `match` holds.
    std::optional<json> WaitFor(const std::function<bool(const json&)>& match) {
        std::optional<json> found;
        testsupport::PumpChatUntil(
            [&] {
                std::string bytes;
                while (ws_->Receive(bytes)) {
                    json f = json::from_msgpack(bytes, true, false);
                    if (!f.is_discarded()) frames_.push_back(std::move(f));
                }
                for (const auto& f : frames_)
                    if (match(f)) {
                        found = f;
                        return true;
                    }
                return false;
            },
            10'000);
        return found;
    }
    std::optional<json> WaitForOp(const std::string& op) {
        return WaitFor([&](const json& f) { return f.value("op", "") == op; });
    }
    std::optional<json> WaitForStatus(const std::string& user, int status) {
        return WaitFor([&](const json& f) {
            return f.value("op", "") == "status" && f.value("user", "") == user && f.value("status", -1) == status;
        });
    }
    void Close() { ws_->Close(); }

private:
    std::shared_ptr<engine::net::WebSocket> ws_;
    std::vector<json> frames_;
};

class MultiNode : public ::testing::Test {
protected:
    void SetUp() override {
        if (!store_.available()) GTEST_SKIP() << store_.why();
        std::string why;
        redis_ = testsupport::TestRedisUrl(why);
        if (redis_.empty()) GTEST_SKIP() << why;
    }
    // The database both nodes share, opened by the test itself (to seed it and read it back).
    server::Store& Shared() {
        if (!shared_) {
            auto opened = server::Store::Open(store_.address());
            EXPECT_TRUE(opened) << opened.error;
            shared_ = std::move(opened.store);
        }
        return *shared_;
    }
    // Starts the nodes `names` one after the other, or all at once (`together`), as an
    // orchestrator does.
    void StartNodes(const std::function<std::vector<std::string>(const std::string&)>& more = {},
                    const std::vector<std::string>& names = {"a", "b"}, bool together = false) {
        std::vector<std::unique_ptr<loopback::ServerProcess>> started(names.size());
        const auto start = [&](size_t i) {
            std::vector<std::string> args{"--pubsub", redis_, "--node", Named(names[i])};
            if (more)
                for (std::string& a : more(names[i])) args.push_back(std::move(a));
            started[i] = std::make_unique<loopback::ServerProcess>(VOIDRUSH_SERVER_EXE, store_.address(), TempDir(names[i]), args);
        };
        if (together) {
            std::vector<std::thread> threads;
            for (size_t i = 0; i < names.size(); ++i) threads.emplace_back(start, i);
            for (auto& t : threads) t.join();
        } else {
            for (size_t i = 0; i < names.size(); ++i) start(i);
        }
        for (size_t i = 0; i < names.size(); ++i) {
            ASSERT_TRUE(started[i]->Ready()) << "node " << names[i] << " did not start";
            nodes_.push_back(std::move(started[i]));
        }
    }
    // A node's name on the Redis, which the tests running at once share: each test process's own.
    static std::string Named(const std::string& node) { return node + "-" + std::to_string(::getpid()); }
    std::string Url(size_t node) const { return "http://127.0.0.1:" + std::to_string(nodes_[node]->Port()); }
    ClanPeer Player(size_t node, const std::string& id) {
        ClanPeer peer(Url(node), id);
        peer.endpoint = kApi;
        EXPECT_EQ(peer.id, id);
        return peer;
    }
    void TearDown() override {
        nodes_.clear();
        shared_.reset();
    }

    testsupport::TestStore store_{testsupport::StoreKind::Postgres};
    std::string redis_;
    std::unique_ptr<server::Store> shared_;
    std::vector<std::unique_ptr<loopback::ServerProcess>> nodes_;
};

// Posts `level` as the player's board record (country "vn" unless named); the answer's status.
int PostLevel(ClanPeer& who, int level, const std::string& country = "vn") {
    UpdateLeaderboardRequest update;
    UserScore score;
    score.n = who.id;
    score.c = level;
    score.d = 0;
    score.b = 0;
    score.idCountry = country;
    score.a = 0;
    score.k = "";
    update.score = score;
    return who.Send<UpdateLeaderboardResponse>(update).status;
}

TEST_F(MultiNode, ChatMessagesPrivateMessagesAndPresenceCrossFromOneNodeToTheOther) {
    StartNodes();
    ClanPeer ann = Player(0, "MNANNANN01"), bob = Player(1, "MNBOBBOB01"), cat = Player(1, "MNCATCAT01");
    NodeChat bobChat(nodes_[1]->WsPort(), bob.token, "MNBOBBOB01Bob");
    ASSERT_TRUE(bobChat.WaitForOp("connected"));
    bobChat.Send({{"op", "subscribe"}, {"channels", {kWorld}}, {"history", 0}});
    ASSERT_TRUE(bobChat.WaitForOp("subscribed"));
    bobChat.Send({{"op", "watch"}, {"add", {"MNANNANN01"}}, {"remove", json::array()}});
    ASSERT_TRUE(bobChat.WaitForStatus("MNANNANN01", 0)) << "Ann is not online anywhere yet";

    NodeChat annChat(nodes_[0]->WsPort(), ann.token, "MNANNANN01Ann");
    ASSERT_TRUE(annChat.WaitForOp("connected"));
    annChat.Send({{"op", "subscribe"}, {"channels", {kWorld}}, {"history", 0}});
    ASSERT_TRUE(annChat.WaitForOp("subscribed"));
    annChat.Send({{"op", "status"}, {"status", 1}, {"message", "flying"}});
    const auto online = bobChat.WaitForStatus("MNANNANN01Ann", 1);
    ASSERT_TRUE(online) << "Ann's presence reaches her watcher on the other node";
    EXPECT_EQ(online->value("message", ""), "flying");

    // A watcher who comes later, on the other node, reads her presence as it stands.
    NodeChat catChat(nodes_[1]->WsPort(), cat.token, "MNCATCAT01Cat");
    ASSERT_TRUE(catChat.WaitForOp("connected"));
    catChat.Send({{"op", "watch"}, {"add", {"MNANNANN01"}}, {"remove", json::array()}});
    EXPECT_TRUE(catChat.WaitForStatus("MNANNANN01Ann", 1));

    const std::string hello = testsupport::ChatPayload("hello from node a");
    annChat.Send({{"op", "publish"}, {"channel", kWorld}, {"payload", hello}});
    const auto message = bobChat.WaitFor([&](const json& f) {
        return f.value("op", "") == "messages" && f.value("channel", "") == kWorld && f["payloads"].size() == 1 &&
               f["payloads"][0] == hello;
    });
    ASSERT_TRUE(message) << "a message published on node a reaches the channel's subscriber on node b";
    EXPECT_EQ((*message)["senders"][0], "MNANNANN01Ann");

    const std::string note = testsupport::ChatPayload("hello back");
    bobChat.Send({{"op", "private"}, {"to", "MNANNANN01Ann"}, {"payload", note}});
    const auto reply = annChat.WaitFor([&](const json& f) { return f.value("op", "") == "private" && f.value("payload", "") == note; });
    ASSERT_TRUE(reply) << "a private message finds its partner on the other node";
    EXPECT_EQ(reply->value("sender", ""), "MNBOBBOB01Bob");

    annChat.Close();
    EXPECT_TRUE(bobChat.WaitForStatus("MNANNANN01Ann", 0)) << "leaving shows on the other node";
}

TEST_F(MultiNode, ABoardWriteThroughOneNodeShowsInTheNextReadThroughTheOther) {
    StartNodes();
    ClanPeer ann = Player(0, "mnboard001"), bob = Player(1, "mnboard002");
    const auto post = [](ClanPeer& who, int level) { EXPECT_EQ(PostLevel(who, level), 0); };
    const auto top = [](ClanPeer& who) {
        QueryLeaderboardRequest query;
        query.id = who.id;
        query.global = true;
        query.size = 10;
        const auto answer = who.Send<QueryLeaderboardResponse>(query);
        std::vector<std::string> order;
        for (const UserScore& s : answer.records.value_or(std::vector<UserScore>{})) order.push_back(s.k);
        return std::pair{order, answer.rank};
    };
    post(bob, 3);
    // Node b reads (and keeps) its board before node a writes.
    for (int read = 0; read < 2; ++read) EXPECT_EQ(top(bob).first, (std::vector<std::string>{"mnboard002"}));
    EXPECT_EQ(top(bob).second, "1");
    for (int level = 5; level <= 9; level += 2) {
        SCOPED_TRACE(level);
        post(ann, level);
        const auto [order, bobsPlace] = top(bob);
        EXPECT_EQ(order, (std::vector<std::string>{"mnboard001", "mnboard002"})) << "the write through a, read through b";
        EXPECT_EQ(bobsPlace, "2") << "the place, too, counts the other node's write";
    }
    post(bob, 20);
    EXPECT_EQ(top(ann), (std::pair{std::vector<std::string>{"mnboard002", "mnboard001"}, std::string("2")}));
}

// Each node writes through several connections at once: saves racing through one node keep the
// rule as saves racing through both do.
TEST_F(MultiNode, SavesRacingThroughOneNodeOrBothKeepTheVersionRule) {
    StartNodes();
    struct Case {
        const char* id;
        size_t first, second;
    };
    for (const Case& c : {Case{"MNSAVER001", 0, 1}, Case{"MNSAVER002", 1, 1}}) {
        SCOPED_TRACE(c.id);
        ClanPeer viaA = Player(c.first, c.id), viaB = Player(c.second, c.id);
        ASSERT_EQ(viaA.id, viaB.id) << "one install is one player on either node";
        constexpr int kRounds = 12;
        std::barrier start(2);
        std::atomic<int> accepted[kRounds] = {};
        std::string winner[kRounds][2];
        const auto saver = [&](ClanPeer& peer, int side) {
            for (int round = 0; round < kRounds; ++round) {
                SaveGameVersionedRequest request;
                const std::string data = "{\"round\":" + std::to_string(round) + ",\"side\":" + std::to_string(side) + "}";
                request.data = SavedDataVersioned{peer.id, data, round};
                start.arrive_and_wait();
                const auto answer = peer.Send<SaveGameVersionedResponse>(request);
                if (peer.httpStatus == 200 && answer.accepted) {
                    ++accepted[round];
                    winner[round][side] = data;
                }
                start.arrive_and_wait();  // both answered: the next round starts from one version
            }
        };
        std::thread a(saver, std::ref(viaA), 0), b(saver, std::ref(viaB), 1);
        a.join();
        b.join();
        for (int round = 0; round < kRounds; ++round) EXPECT_EQ(accepted[round].load(), 1) << "round " << round << " has one winner";
        LoadGameVersionedRequest load;
        load.id = viaB.id;
        const auto loaded = viaB.Send<LoadGameVersionedResponse>(load);
        ASSERT_TRUE(loaded.data);
        EXPECT_EQ(loaded.data->version, kRounds);
        const std::string& last = winner[kRounds - 1][0].empty() ? winner[kRounds - 1][1] : winner[kRounds - 1][0];
        EXPECT_EQ(loaded.data->data, std::optional<std::string>(last)) << "the save kept is the one acknowledged last";
    }
}

// A request waiting on the database (here a save behind its player's row, locked from outside)
// holds up no other connection: every other client of the node, whichever of its I/O threads took
// it, is answered meanwhile, its health check and another player's save alike.
TEST_F(MultiNode, ARequestWaitingOnTheDatabaseHoldsUpNoOtherConnection) {
    StartNodes([](const std::string&) { return std::vector<std::string>{"--threads", "4"}; }, {"a"});
    ClanPeer held = Player(0, "MNHELD0001"), other = Player(0, "MNFREE0001");
    Shared().WithDb([&](server::db::Connection& db) {
        std::string error;
        ASSERT_TRUE(db.Exec("BEGIN", error)) << error;
        ASSERT_TRUE(db.Exec("SELECT 1 FROM players WHERE id = 'MNHELD0001' FOR UPDATE", error)) << error;
    });
    std::atomic<bool> saved{false};
    std::thread saver([&] {
        SaveGameVersionedRequest save;
        save.data = SavedDataVersioned{held.id, "{\"held\":true}", 0};
        const auto answer = held.Send<SaveGameVersionedResponse>(save);
        EXPECT_EQ(held.httpStatus, 200);
        EXPECT_TRUE(answer.accepted) << "the save goes through once its row is free";
        saved = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the save is in, waiting on the row
    // More connections than the node has I/O threads: some share the waiting one's thread.
    std::vector<loopback::Client> clients;
    for (int i = 0; i < 12; ++i) clients.emplace_back(nodes_[0]->Port(), std::chrono::seconds(10));
    int answered = 0;
    for (auto& client : clients) {
        const auto answer = client.Request("GET", "/");
        if (answer && answer->status == 200) ++answered;
    }
    const bool savedMeanwhile = saved.load();
    SaveGameVersionedRequest free;
    free.data = SavedDataVersioned{other.id, "{\"free\":true}", 0};
    EXPECT_TRUE(other.Send<SaveGameVersionedResponse>(free).accepted);
    EXPECT_EQ(other.httpStatus, 200);
    const bool stillWaiting = !saved.load();
    Shared().WithDb([&](server::db::Connection& db) {
        std::string error;
        EXPECT_TRUE(db.Exec("COMMIT", error)) << error;
    });
    saver.join();
    EXPECT_EQ(answered, 12);
    EXPECT_FALSE(savedMeanwhile) << "the row was locked: the save had to wait";
    EXPECT_TRUE(stillWaiting) << "every other request was answered while the save still waited";
}

// Registrations that want one free id at once, through both nodes: taps of one install all end as
// that one player; taps of different installs give it to one and draw the others ids of their own;
// none is refused.
TEST_F(MultiNode, RegistrationsWantingOneFreeIdAtOnceGiveItOnce) {
    StartNodes();
    constexpr int kTaps = 12;
    struct Answer {
        int status = 0;
        std::string id;
        bool token = false;
    };
    const auto race = [&](const std::string& wanted, bool oneInstall) {
        std::vector<Answer> answers(kTaps);
        std::barrier start(kTaps);
        std::vector<std::thread> tappers;
        for (int i = 0; i < kTaps; ++i) {
            tappers.emplace_back([&, i] {
                const std::string install = oneInstall ? "install-" + wanted : "install-" + wanted + "-" + std::to_string(i);
                const json body{{"deviceId", "device-" + install},
                                {"installSecret", "secret-of-" + install + "-0123456789abcdef0123456789"},
                                {"wantedId", wanted}};
                httplib::Client http(Url(static_cast<size_t>(i) % nodes_.size()));
                start.arrive_and_wait();
                const auto res = http.Post("/auth/v1/register", body.dump(), "application/json");
                Answer& answer = answers[static_cast<size_t>(i)];
                answer.status = res ? res->status : -1;
                if (res && res->status == 200) {
                    const json doc = json::parse(res->body);
                    answer.id = doc.value("playerId", "");
                    answer.token = !doc.value("token", "").empty();
                }
            });
        }
        for (auto& t : tappers) t.join();
        return answers;
    };
    for (const Answer& a : race("MNWANTED01", true)) {
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.id, "MNWANTED01") << "every tap of the install is its one player";
        EXPECT_TRUE(a.token);
    }
    std::set<std::string> ids;
    int gotWanted = 0;
    for (const Answer& a : race("MNWANTED02", false)) {
        EXPECT_EQ(a.status, 200);
        EXPECT_TRUE(a.token);
        gotWanted += a.id == "MNWANTED02" ? 1 : 0;
        ids.insert(a.id);
    }
    EXPECT_EQ(gotWanted, 1) << "the free id went to one install";
    EXPECT_EQ(ids.size(), static_cast<size_t>(kTaps)) << "every other install has an id of its own";
    EXPECT_EQ(testsupport::QueryInt(Shared(), "SELECT count(*) FROM players WHERE id LIKE 'MNWANTED%'"), 2);
}

// A board read through one node while the other writes the board finds the reader's place every
// time: the node reads the places again from the rows without a moment of none.
TEST_F(MultiNode, BoardReadsThroughOneNodeWhileTheOtherWritesAlwaysFindThePlace) {
    StartNodes();
    const auto post = [](ClanPeer& who, int level) { return PostLevel(who, level); };
    ClanPeer writer = Player(0, "mnplaces00");
    constexpr int kReaders = 8, kReads = 30;
    std::vector<ClanPeer> readers;
    for (int i = 0; i < kReaders; ++i) {
        readers.push_back(Player(1, "mnplaces0" + std::to_string(i + 1)));
        ASSERT_EQ(post(readers.back(), 2), 0);
    }
    std::atomic<bool> done{false};
    std::thread writes([&] {
        for (int level = 3; !done.load(); level = level % 150 + 3) post(writer, level);
    });
    std::atomic<int> placeless{0}, failed{0};
    std::vector<std::thread> reads;
    for (ClanPeer& reader : readers) {
        reads.emplace_back([&] {
            for (int i = 0; i < kReads; ++i) {
                QueryLeaderboardRequest query;
                query.id = reader.id;
                query.global = true;
                query.size = 10;
                const auto answer = reader.Send<QueryLeaderboardResponse>(query);
                if (answer.status != 0) ++failed;
                else if (answer.rank.empty()) ++placeless;
            }
        });
    }
    for (auto& t : reads) t.join();
    done = true;
    writes.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(placeless.load(), 0) << "reads answered without the reader's place";
}

TEST_F(MultiNode, AGiftCodeRedeemedTwentyTimesAtOnceThroughBothNodesPaysOnce) {
    const fs::path codes = TempDir("codes") / "giftcodes.json";
    std::ofstream(codes) << R"([{"code": "ONCEONLY", "type": 0, "Tit": "one player once", "Set1": "{\"coin\": 500}"}])";
    std::string error;
    ASSERT_TRUE(server::giftcodes::SeedGiftCodes(Shared(), codes.string(), error)) << error;
    StartNodes();
    std::vector<ClanPeer> peers;
    for (int i = 0; i < 20; ++i) peers.push_back(Player(i % 2, "MNGIFT" + std::to_string(1000 + i)));
    std::barrier start(20);
    std::atomic<int> paid{0};
    std::vector<std::thread> redeemers;
    for (auto& peer : peers) {
        redeemers.emplace_back([&] {
            Ext::GetGiftcodeAwardRequest request;
            request.code = "ONCEONLY";
            start.arrive_and_wait();
            const auto answer = peer.Send<Ext::GetGiftcodeAwardResponse>(request);
            if (peer.httpStatus == 200 && answer.status == 0) ++paid;
        });
    }
    for (auto& t : redeemers) t.join();
    EXPECT_EQ(paid.load(), 1);
    EXPECT_EQ(testsupport::QueryInt(Shared(), "SELECT count(*) FROM gift_code_uses WHERE code = 'ONCEONLY'"), 1);
}

TEST_F(MultiNode, KillingOneNodeWhileBothTakeSavesLosesNoAcknowledgedSaveAndTheOtherKeepsServing) {
    StartNodes();
    constexpr int kPlayers = 6;
    std::vector<std::string> ids;
    for (int i = 0; i < kPlayers; ++i) ids.push_back("MNKILL" + std::to_string(1000 + i));
    std::array<std::atomic<int32_t>, kPlayers> acknowledged{};
    std::atomic<bool> killed{false};
    std::atomic<int> savedThroughBAfterKill{0};
    // Half the players save through a, half through b.
    std::vector<ClanPeer> peers;
    for (int i = 0; i < kPlayers; ++i) peers.push_back(Player(static_cast<size_t>(i % 2), ids[static_cast<size_t>(i)]));
    std::atomic<bool> stop{false};
    std::vector<std::thread> savers;
    for (int i = 0; i < kPlayers; ++i) {
        savers.emplace_back([&, i] {
            const size_t node = static_cast<size_t>(i % 2);
            ClanPeer& peer = peers[static_cast<size_t>(i)];
            for (int round = 0; !stop && round < 5000; ++round) {
                SaveGameVersionedRequest request;
                request.data = SavedDataVersioned{peer.id, "{\"gold\":" + std::to_string(round) + "}", acknowledged[static_cast<size_t>(i)].load()};
                const auto answer = peer.Send<SaveGameVersionedResponse>(request);
                if (peer.httpStatus == 200 && answer.accepted) {
                    acknowledged[static_cast<size_t>(i)] = answer.version;
                    if (node == 1 && killed) ++savedThroughBAfterKill;
                }
                if (node == 0 && killed) break;  // its node is gone
            }
        });
    }
    // Node a dies once every player has saved a few times, while the saves go on.
    const auto waitFor = [](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    };
    EXPECT_TRUE(waitFor([&] {
        for (const auto& a : acknowledged)
            if (a < 3) return false;
        return true;
    }));
    nodes_[0]->Kill();
    killed = true;
    EXPECT_TRUE(waitFor([&] { return savedThroughBAfterKill >= 10; })) << "node b kept taking saves";
    stop = true;
    for (auto& t : savers) t.join();

    nodes_[0] = std::make_unique<loopback::ServerProcess>(VOIDRUSH_SERVER_EXE, store_.address(), TempDir("a2"),
                                                          std::vector<std::string>{"--pubsub", redis_, "--node", Named("a")});
    ASSERT_TRUE(nodes_[0]->Ready()) << "node a starts again on the shared database";
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        ClanPeer peer = Player(0, ids[i]);
        LoadGameVersionedRequest load;
        load.id = peer.id;
        const auto loaded = peer.Send<LoadGameVersionedResponse>(load);
        ASSERT_EQ(peer.httpStatus, 200);
        if (acknowledged[i] == 0) continue;
        ASSERT_TRUE(loaded.data);
        EXPECT_GE(loaded.data->version, acknowledged[i].load()) << "every acknowledged save is there";
    }
}

// The game's own room client, on two in-process servers that share the database and Redis: its
// quick play on the server without a room follows the answer to the server that holds one.
TEST_F(MultiNode, TheGamesRoomClientFollowsAQuickPlayToTheServerThatHoldsTheRoom) {
    const auto options = [&](const char* node) {
        testsupport::VoidrushServer::Options o;
        o.db = store_.address();
        o.pubsub = redis_;
        o.node = Named(node);
        return o;
    };
    testsupport::VoidrushServer first(options("a")), second(options("b"));
    testsupport::PvPBot host(first, "MNBOTHOST1"), guest(second, "MNBOTGUES1");
    ASSERT_TRUE(testsupport::PumpUntil([&] { return host.Ready() && guest.Ready(); }));
    PropTable props;
    props.Set("mode", 5);
    host.client().CreateRoom("", 2, 0, {}, props);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return host.Saw("joined"); }));
    // Until the room is in the directory (within a tick), the quick play finds nothing. The
    // tries are paced well under the rooms' frame limit, which cuts a client that floods it.
    for (int attempt = 0; attempt < 100 && !guest.Saw("joined"); ++attempt) {
        guest.notices.clear();
        guest.client().JoinRandomRoom(props, 2);
        testsupport::PumpUntil([&] { return guest.Saw("joined") || guest.Saw("joinRandomFailed"); }, 5000);
        if (!guest.Saw("joined")) testsupport::PumpUntil([] { return false; }, 200);
    }
    ASSERT_TRUE(guest.Saw("joined")) << "the quick play joined the room on the other server";
    EXPECT_FALSE(guest.Saw("ready")) << "the move to the other server is the client's own affair";
    EXPECT_EQ(guest.client().roomName(), host.client().roomName());
    EXPECT_TRUE(testsupport::PumpUntil([&] { return host.Saw("entered:2"); }));
}

// The rooms' frames spoken to a WebSocket address ("ws://HOST:PORT").
class NodeRooms {
public:
    NodeRooms(const std::string& ws, const std::string& token)
        : ws_(engine::net::WebSocket::Connect(ws + "/mp/v1", std::size_t{1} << 20)) {
        Send({{"op", "hello"}, {"token", token}, {"version", "mn-1"}});
    }
    void Send(const json& frame) {
        const auto bytes = json::to_msgpack(frame);
        ws_->Send(std::string(bytes.begin(), bytes.end()));
    }
    std::optional<json> WaitForOp(const std::set<std::string>& ops) {
        std::optional<json> found;
        testsupport::PumpChatUntil(
            [&] {
                std::string bytes;
                while (!found && ws_->Receive(bytes)) {
                    json f = json::from_msgpack(bytes, true, false);
                    if (!f.is_discarded() && ops.count(f.value("op", ""))) found = std::move(f);
                }
                return found.has_value();
            },
            10'000);
        return found;
    }

private:
    std::shared_ptr<engine::net::WebSocket> ws_;
};

TEST_F(MultiNode, AQuickPlayThroughOneNodeIsSentToTheOpenRoomTheOtherNodeHolds) {
    StartNodes();
    ClanPeer ann = Player(0, "MNROOMANN1"), bob = Player(1, "MNROOMBOB1");
    const std::string wsA = "ws://127.0.0.1:" + std::to_string(nodes_[0]->WsPort());
    const std::string wsB = "ws://127.0.0.1:" + std::to_string(nodes_[1]->WsPort());
    NodeRooms host(wsA, ann.token);
    ASSERT_TRUE(host.WaitForOp({"welcome"}));
    host.Send({{"op", "create"}, {"maxPlayers", 2}, {"props", {{"mode", 3}}}});
    const auto created = host.WaitForOp({"joined", "createFailed"});
    ASSERT_TRUE(created && created->value("op", "") == "joined");
    const std::string room = (*created)["room"].value("name", "");

    // Node b holds no room: its answer names node a's room and address (the directory catches up
    // within a tick of node a's, so the quick play is asked until it does).
    std::optional<json> answer;
    for (int attempt = 0; attempt < 100; ++attempt) {
        NodeRooms seeker(wsB, bob.token);
        ASSERT_TRUE(seeker.WaitForOp({"welcome"}));
        seeker.Send({{"op", "joinRandom"}, {"expected", {{"mode", 3}}}, {"maxPlayers", 2}});
        answer = seeker.WaitForOp({"joined", "joinRandomFailed"});
        ASSERT_TRUE(answer);
        if (answer->value("reason", "") == "elsewhere") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(answer->value("reason", ""), "elsewhere");
    EXPECT_EQ(answer->value("room", ""), room);
    EXPECT_EQ(answer->value("ws", ""), wsA);
    // A quick play asking for another mode is not sent there.
    {
        NodeRooms other(wsB, bob.token);
        ASSERT_TRUE(other.WaitForOp({"welcome"}));
        other.Send({{"op", "joinRandom"}, {"expected", {{"mode", 4}}}, {"maxPlayers", 2}});
        const auto none = other.WaitForOp({"joined", "joinRandomFailed"});
        ASSERT_TRUE(none);
        EXPECT_EQ(none->value("reason", ""), "noMatch");
    }

    NodeRooms guest(answer->value("ws", ""), bob.token);
    ASSERT_TRUE(guest.WaitForOp({"welcome"}));
    guest.Send({{"op", "join"}, {"name", room}});
    const auto joined = guest.WaitForOp({"joined", "joinFailed"});
    ASSERT_TRUE(joined && joined->value("op", "") == "joined") << "the player joins the room on its own node";
    EXPECT_TRUE(host.WaitForOp({"entered"})) << "the host sees the player from the other node come in";
}

// What slows down guessing counts the attempts made through every node together: a guesser the
// balancer spreads over both gets no more tries than through one.
TEST_F(MultiNode, GuessesAreCountedOverBothNodesTogether) {
    StartNodes([](const std::string&) { return std::vector<std::string>{"--dev-sign-in"}; });
    // The counts live in the Redis every case shares for their window: this run's guesser is a
    // player of its own, and the loopback address starts with no failures counted.
    static int run = 0;
    const std::string suffix = std::to_string(1'000'000 + (::getpid() * 10 + run++) % 1'000'000);
    ClanPeer guesser = Player(0, "MNGU" + suffix.substr(1));
    {
        std::string error;
        auto direct = server::pubsub::Redis::Connect(redis_, error);
        ASSERT_TRUE(direct) << error;
        for (const char* address : {"127.0.0.1", "::ffff:127.0.0.1"}) direct->Del(std::string("voidrush:attempts:signin:address:") + address);
    }
    std::vector<std::unique_ptr<NodeRooms>> rooms;
    for (size_t node = 0; node < 2; ++node) {
        rooms.push_back(std::make_unique<NodeRooms>("ws://127.0.0.1:" + std::to_string(nodes_[node]->WsPort()), guesser.token));
        ASSERT_TRUE(rooms.back()->WaitForOp({"welcome"}));
    }
    struct Case {
        const char* what;
        int limit;
        // One attempt through `node`: whether it was turned away for too many attempts.
        std::function<bool(size_t node)> limited;
    };
    const Case cases[] = {
        {"joins by room code, per player", 10,
         [&](size_t node) {
             rooms[node]->Send({{"op", "join"}, {"name", "NOSUCHROOM"}});
             const auto answer = rooms[node]->WaitForOp({"joinFailed"});
             EXPECT_TRUE(answer);
             return answer && answer->value("reason", "") == "tooManyAttempts";
         }},
        {"failed development sign-ins, per account", 10,
         [&](size_t node) {
             httplib::Client http(Url(node));
             const json body{{"provider", "gmail"}, {"subject", "mn-nobody-" + guesser.id}, {"clientId", "voidrush-game"},
                             {"secret", std::string(40, 's')}};
             const auto res = http.Post("/auth/v1/social/dev", body.dump(), "application/json");
             EXPECT_TRUE(res);
             if (res && res->status != 429) EXPECT_EQ(res->status, 403) << res->body;
             return res && res->status == 429;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < c.limit; ++i) EXPECT_FALSE(c.limited(static_cast<size_t>(i % 2))) << "attempt " << i + 1;
        EXPECT_TRUE(c.limited(0)) << "the attempts through b count on a";
        EXPECT_TRUE(c.limited(1)) << "the attempts through a count on b";
    }
}

// A node killed outright cannot withdraw its rooms: its heartbeat runs out and the other node
// stops sending players there (and clears what was left of them).
TEST_F(MultiNode, AKilledNodesOpenRoomsAreNoLongerOfferedByTheOther) {
    StartNodes();
    ClanPeer ann = Player(0, "MNDEADANN1"), bob = Player(1, "MNDEADBOB1");
    const std::string wsA = "ws://127.0.0.1:" + std::to_string(nodes_[0]->WsPort());
    const std::string wsB = "ws://127.0.0.1:" + std::to_string(nodes_[1]->WsPort());
    NodeRooms host(wsA, ann.token);
    ASSERT_TRUE(host.WaitForOp({"welcome"}));
    host.Send({{"op", "create"}, {"maxPlayers", 2}, {"props", {{"mode", 6}}}});
    const auto created = host.WaitForOp({"joined"});
    ASSERT_TRUE(created);
    const std::string room = (*created)["room"].value("name", "");
    const auto quickPlay = [&] {
        NodeRooms seeker(wsB, bob.token);
        EXPECT_TRUE(seeker.WaitForOp({"welcome"}));
        seeker.Send({{"op", "joinRandom"}, {"expected", {{"mode", 6}}}, {"maxPlayers", 2}});
        const auto answer = seeker.WaitForOp({"joined", "joinRandomFailed"});
        EXPECT_TRUE(answer);
        return answer ? answer->value("reason", "") : std::string("no answer");
    };
    const auto keepAsking = [&](const std::string& reason) {
        // Paced tries, for up to a minute: the directory and the heartbeat move within seconds.
        for (int attempt = 0; attempt < 300; ++attempt) {
            if (quickPlay() == reason) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    };
    ASSERT_TRUE(keepAsking("elsewhere")) << "node b offers node a's open room while a runs";
    nodes_[0]->Kill();
    EXPECT_TRUE(keepAsking("noMatch")) << "once a is gone, b no longer sends players to its room";
    std::string error;
    auto direct = server::pubsub::Redis::Connect(redis_, error);
    ASSERT_TRUE(direct) << error;
    for (const std::string& text : direct->HashValues("voidrush:rooms:mn-1"))
        EXPECT_NE(json::parse(text, nullptr, false).value("n", ""), room) << "the dead node's record is cleared from the directory";
}

// The game's own room client in a room of a node that is killed outright: the room ends for it
// as a closed room does (it leaves the room and is disconnected, which the game answers with its
// disconnected message and the way back to the PvP home), and a join of that room through the
// other node fails rather than hanging.
TEST_F(MultiNode, AKilledNodesRoomEndsForTheGamesRoomClientAndCannotBeJoinedThroughTheOther) {
    StartNodes();
    const std::string roomsA = "ws://127.0.0.1:" + std::to_string(nodes_[0]->WsPort()) + "/mp/v1";
    const std::string roomsB = "ws://127.0.0.1:" + std::to_string(nodes_[1]->WsPort()) + "/mp/v1";
    testsupport::PvPBot host(Url(0), roomsA, "MNGONEHOS1"), guest(Url(0), roomsA, "MNGONEGUE1");
    ASSERT_TRUE(testsupport::PumpUntil([&] { return host.Ready() && guest.Ready(); }));
    host.client().CreateRoom("", 2, 0, {}, PropTable{});
    ASSERT_TRUE(testsupport::PumpUntil([&] { return host.Saw("joined"); }));
    const std::string room = host.client().roomName();
    guest.client().JoinRoom(room);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return guest.Saw("joined") && host.Saw("entered:2"); }));

    nodes_[0]->Kill();
    for (testsupport::PvPBot* bot : {&host, &guest}) {
        SCOPED_TRACE(bot->playerId());
        EXPECT_TRUE(testsupport::PumpUntil([&] { return bot->Saw("leftRoom") && bot->Saw("disconnected"); }))
            << "the player's room ends with its node";
        EXPECT_FALSE(bot->client().InRoom());
    }
    guest.notices.clear();
    guest.Reconnect(roomsB);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return guest.Ready(); }));
    guest.client().JoinRoom(room);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return guest.Saw("joinFailed:notFound"); }))
        << "the room is gone for whoever asks for it again";
}

// Nodes on the shipped first-start data and one manual clock kept in the shared database, at the
// hour the seeded world boss and the PvP season run.
std::vector<std::string> SeededAtTheTestHour(const std::string&) {
    return {"--seed", std::string(VOIDRUSH_RESOURCE_DIR) + "/server", "--clock", "manual", "--start-time", "2026-01-15T10:00:00Z"};
}

// `count` calls of `call(i)` at once, each on its own thread; answers how many returned true.
int AtOnce(int count, const std::function<bool(int)>& call) {
    std::barrier start(count);
    std::atomic<int> yes{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            if (call(i)) ++yes;
        });
    for (auto& t : threads) t.join();
    return yes.load();
}

TEST_F(MultiNode, ASeasonPayoutReadsTheSamePointsThroughEitherNodeAndPaysEachStageOnce) {
    StartNodes(SeededAtTheTestHour);
    std::vector<ClanPeer> sessions;
    for (int i = 0; i < 8; ++i) sessions.push_back(Player(static_cast<size_t>(i % 2), "MNSEASON01"));
    UpdatePvPLeaderboardRequest post;
    PvPUserScore score;
    score.id = "pvp-MNSEASON01";
    score.userId = "MNSEASON01";
    score.nickname = "MNSEASON01";
    score.pvpPoint = 0;
    post.score = score;
    ASSERT_EQ(sessions[0].Send<UpdatePvPLeaderboardResponse>(post).status, 0);
    // The points its refereed matches left it: 120 reach the season's first two stages.
    const std::string give = "UPDATE pvp_scores SET pvp_point = 120, badge = " +
                             std::to_string(server::pvp::LeagueBadge(server::pvp::LeagueLevel(120))) +
                             " WHERE player_id = 'MNSEASON01'";
    Shared().WithDb([&](server::db::Connection& db) {
        std::string error;
        ASSERT_TRUE(db.Exec(give.c_str(), error)) << error;
    });
    const int paid = AtOnce(8, [&](int i) {
        ClaimPvPRewardRequest claim;
        claim.id = "MNSEASON01";
        const auto answer = sessions[static_cast<size_t>(i)].Send<ClaimPvPRewardResponse>(claim);
        EXPECT_EQ(sessions[static_cast<size_t>(i)].httpStatus, 200);
        return answer.status == 0 && answer.accept;
    });
    EXPECT_EQ(paid, 2) << "eight claims at once through both nodes pay the two stages once each";
    for (size_t node = 0; node < 2; ++node) {
        SCOPED_TRACE(node);
        ReadPvPUserScoreRequest read;
        read.id = "MNSEASON01";
        const auto answer = sessions[node].Send<ReadPvPUserScoreResponse>(read);
        ASSERT_EQ(answer.status, 0);
        EXPECT_EQ(answer.claimed, 2);
        ASSERT_TRUE(answer.mine);
        EXPECT_EQ(answer.mine->pvpPoint, 120);
        ClaimPvPRewardRequest again;
        again.id = "MNSEASON01";
        EXPECT_FALSE(sessions[node].Send<ClaimPvPRewardResponse>(again).accept);
    }
}

TEST_F(MultiNode, WorldBossTurnsAndDamageAreCountedOnceAcrossNodes) {
    using namespace VaskClientLib::Message::Impl::WorldBoss;
    StartNodes(SeededAtTheTestHour);
    ClanPeer cheatA = Player(0, "MNBOSSCHT1"), cheatB = Player(1, "MNBOSSCHT1");
    ClanPeer annA = Player(0, "MNBOSSANN1"), bobB = Player(1, "MNBOSSBOB1");
    const auto config = cheatA.Send<ReadWorldBossConfigResponse>(ReadWorldBossConfigRequest{});
    ASSERT_TRUE(config.boss);
    const int32_t bossId = config.boss->id;
    const int64_t startHp = config.boss->currHp;
    const auto join = [&](ClanPeer& who) {
        JoinWorldBossRequest request;
        request.bossId = bossId;
        return who.Send<JoinWorldBossResponse>(request).status;
    };
    const auto hit = [&](ClanPeer& who, int64_t damage, int64_t total) {
        DamageWorldBossRequest request;
        request.user = WorldBossUser{who.id, who.id + " name", bossId, damage, total};
        request.size = 20;
        return who.Send<DamageWorldBossResponse>(request);
    };
    for (ClanPeer* who : {&cheatA, &annA, &bobB}) ASSERT_EQ(join(*who), 0);

    // One player's turns are one stock on both nodes: reports at the cap, alternately through a
    // and b, count only as many turns as the player holds.
    constexpr int64_t kCap = 2000000;
    constexpr int kHeld = server::events::kBossTurnCap + 2;  // the stock, the video turn, one bought
    int counted = 0;
    for (int turn = 1; turn <= 2 * kHeld; ++turn) {
        const auto answer = hit(turn % 2 ? cheatA : cheatB, kCap, kCap * turn);
        if (answer.status == 0) ++counted;
        else EXPECT_EQ(answer.status, static_cast<int32_t>(VaskClientLib::Data::EventStt::NO_TURN_LEFT)) << "turn " << turn;
    }
    EXPECT_EQ(counted, kHeld);

    // The same report sent through both nodes at once counts once.
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        AtOnce(2, [&](int i) { return hit(i ? bobB : annA, 1000, 1000 * round).status == 0; });
    }
    // Two players at once, one through each node, both count.
    AtOnce(2, [&](int i) {
        ClanPeer& who = i ? bobB : annA;
        return hit(who, 500, 4000 + 500).status == 0;
    });
    const int64_t expected = startHp - kHeld * kCap - 2 * (4000 + 500);
    for (ClanPeer* via : {&annA, &bobB}) {
        const auto now = via->Send<ReadWorldBossConfigResponse>(ReadWorldBossConfigRequest{});
        ASSERT_TRUE(now.boss);
        EXPECT_EQ(now.boss->currHp, expected) << "the boss's hit points read alike through either node";
    }
    EXPECT_EQ(testsupport::QueryInt(Shared(), "SELECT total_damage FROM world_boss_players WHERE player_id = 'MNBOSSCHT1'"), kHeld * kCap);
    EXPECT_EQ(testsupport::QueryInt(Shared(), "SELECT sum(total_damage) FROM world_boss_players WHERE player_id IN "
                                              "('MNBOSSANN1', 'MNBOSSBOB1')"),
              2 * (4000 + 500));
}

TEST_F(MultiNode, ClanRulesHoldUnderRacesThroughBothNodes) {
    StartNodes();
    const auto peer = [&](size_t node, const std::string& id) {
        ClanPeer p(Url(node), id);  // the clans' own endpoint
        EXPECT_EQ(p.id, id);
        return p;
    };
    const auto create = [](ClanPeer& who, const std::string& name) {
        Clan::CreateClanRequest request;
        request.name = who.id + " name";
        Clan::ClanInfo clan;
        clan.name = name;
        request.clan = clan;
        return who.Send<Clan::CreateClanResponse>(request).status;
    };
    const auto clanOf = [](ClanPeer& who) {
        const auto own = who.Send<Clan::ReadClanInfoResponse>(Clan::ReadClanInfoRequest{});
        return own.clan ? own.clan->clanId : -1;
    };
    const auto ask = [](ClanPeer& who, int32_t clanId) {
        Clan::AskJoinClanRequest request;
        request.name = who.id + " name";
        request.clanId = clanId;
        return who.Send<Clan::AskJoinClanResponse>(request).status;
    };
    const auto pending = [](ClanPeer& leader) {
        Clan::FetchJoinClanRequest fetch;
        fetch.limit = 50;
        const auto list = leader.Send<Clan::FetchJoinClanResponse>(fetch);
        return list.records && !list.records->empty() ? list.records->front().reqId.value_or("") : std::string();
    };
    const auto approve = [](ClanPeer& leader, const std::string& reqId) {
        Clan::ApproveJoinClanRequest request;
        request.reqId = reqId;
        request.accept = true;
        return leader.Send<Clan::ApproveJoinClanResponse>(request).status;
    };
    const auto rows = [&](const std::string& sql) { return testsupport::QueryInt(Shared(), sql); };

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::string r = std::to_string(round);
        // One player founding two clans at once, one through each node: one clan.
        ClanPeer founderA = peer(0, "MNCFOUND0" + r), founderB = peer(1, "MNCFOUND0" + r);
        EXPECT_EQ(AtOnce(2, [&](int i) { return create(i ? founderB : founderA, "Race" + r + "n" + std::to_string(i)) == 0; }), 1);
        EXPECT_EQ(rows("SELECT count(*) FROM clan_members WHERE player_id = 'MNCFOUND0" + r + "'"), 1);
        EXPECT_EQ(rows("SELECT count(*) FROM clans WHERE name LIKE 'Race" + r + "n%'"), 1) << "no clan is left without its founder";

        // Two leaders approving the same player at once, one through each node: one clan.
        ClanPeer leaderA = peer(0, "MNCLEADA0" + r), leaderB = peer(1, "MNCLEADB0" + r);
        ClanPeer askerA = peer(0, "MNCASKER0" + r);
        ASSERT_EQ(create(leaderA, "Left" + r), 0);
        ASSERT_EQ(create(leaderB, "Right" + r), 0);
        ASSERT_EQ(ask(askerA, clanOf(leaderA)), 0);
        ASSERT_EQ(ask(askerA, clanOf(leaderB)), 0);
        const std::string reqA = pending(leaderA), reqB = pending(leaderB);
        EXPECT_EQ(AtOnce(2, [&](int i) { return approve(i ? leaderB : leaderA, i ? reqB : reqA) == 0; }), 1);
        EXPECT_EQ(rows("SELECT count(*) FROM clan_members WHERE player_id = 'MNCASKER0" + r + "'"), 1);

        // The leader handing the clan to two members at once, through both nodes: one hand-over;
        // the other comes from a member by then and is refused. One leader remains.
        ClanPeer memberA = peer(0, "MNCMEMBA0" + r), memberB = peer(1, "MNCMEMBB0" + r);
        const int32_t clan = clanOf(leaderA);
        for (ClanPeer* m : {&memberA, &memberB}) {
            ASSERT_EQ(ask(*m, clan), 0);
            ASSERT_EQ(approve(leaderA, pending(leaderA)), 0);
        }
        ClanPeer leaderViaB = peer(1, "MNCLEADA0" + r);
        EXPECT_EQ(AtOnce(2,
                         [&](int i) {
                             Clan::RelinquishLeaderRequest handOver;
                             handOver.successorUserId = i ? memberB.id : memberA.id;
                             return (i ? leaderViaB : leaderA).Send<Clan::RelinquishLeaderResponse>(handOver).status == 0;
                         }),
                  1);
        EXPECT_EQ(rows("SELECT count(*) FROM clan_members WHERE clan_id = " + std::to_string(clan) +
                       " AND role = " + std::to_string(static_cast<int>(Clan::MemberType::LEADER))),
                  1);
    }
}

// The realtime tree keeps no listeners of its own (the game reads it when it needs it), so what
// crosses nodes is its rows: a tag read through one node holds through the other, and writers
// racing through both with the same tag have one winner.
TEST_F(MultiNode, TheRealtimeTreesCompareAndSetHoldsAcrossNodes) {
    StartNodes();
    constexpr int kWriters = 8;
    std::vector<ClanPeer> writers;
    for (int i = 0; i < kWriters; ++i) writers.push_back(Player(static_cast<size_t>(i % 2), "MNTREE000" + std::to_string(i)));
    const std::string board = "/rtdb/v1/PvPLeaderboard_V8/PvPGlobalLeaderboard.json";
    const auto entry = [](const std::string& id, int points) {
        return json{{"id", id}, {"nickname", "n" + id}, {"userId", id}, {"badge", "Gold"}, {"stars", 3}, {"pvpPoint", points}, {"rank", 0}};
    };
    httplib::Client readA(Url(0)), readB(Url(1));
    const auto empty = readA.Get(board);
    ASSERT_TRUE(empty);
    const std::string tag = empty->get_header_value("ETag");
    const auto viaB = readB.Get(board);
    ASSERT_TRUE(viaB);
    EXPECT_EQ(viaB->get_header_value("ETag"), tag) << "both nodes tag the same value alike";

    // This run's points tell its writes from an earlier run's on the same database.
    const int mark = 1000 + static_cast<int>(::getpid() % 100000) * 10;
    std::array<int, kWriters> statuses{};
    const int won = AtOnce(kWriters, [&](int i) {
        ClanPeer& who = writers[static_cast<size_t>(i)];
        httplib::Client http(Url(static_cast<size_t>(i % 2)));
        const httplib::Headers headers{{"Authorization", "Bearer " + who.token}, {"If-Match", tag}};
        const auto res = http.Put(board, headers, json{{who.id, entry(who.id, mark + i)}}.dump(), "application/json");
        statuses[static_cast<size_t>(i)] = res ? res->status : -1;
        return res && res->status == 200;
    });
    EXPECT_EQ(won, 1) << "one write with the tag read wins; the others were made on a value gone by";
    for (int status : statuses) EXPECT_TRUE(status == 200 || status == 412) << status;
    const auto afterA = readA.Get(board), afterB = readB.Get(board);
    ASSERT_TRUE(afterA && afterB);
    const json after = json::parse(afterA->body);
    EXPECT_EQ(after, json::parse(afterB->body));
    int ours = 0;
    for (const auto& [id, e] : after.items()) {
        const int points = e.value("pvpPoint", 0);
        if (points >= mark && points < mark + kWriters) ++ours;
    }
    EXPECT_EQ(ours, 1) << "the board holds the one write that won";
}

// The first-start data's counts in the shipped seed folder.
size_t SeededClans() {
    std::ifstream in(std::string(VOIDRUSH_RESOURCE_DIR) + "/server/clans.json");
    return json::parse(in).at("clans").size();
}

// An orchestrator starts its nodes together on a database none of them has seen: every node comes
// up, and the first-start data goes in once.
TEST_F(MultiNode, NodesStartedTogetherOnAFreshDatabaseAllComeUpAndPutTheFirstStartDataInOnce) {
    StartNodes(SeededAtTheTestHour, {"a", "b", "c"}, true);
    ASSERT_EQ(nodes_.size(), 3u);
    EXPECT_EQ(testsupport::QueryInt(Shared(), "SELECT count(*) FROM clans"), static_cast<int64_t>(SeededClans()));
    EXPECT_EQ(testsupport::QueryInt(Shared(), "SELECT count(*) FROM world_bosses"), 1);
    for (size_t node = 0; node < nodes_.size(); ++node) {
        SCOPED_TRACE(node);
        ClanPeer who = Player(node, "MNTOGETHR" + std::to_string(node));
        const auto boss = who.Send<WorldBoss::ReadWorldBossConfigResponse>(WorldBoss::ReadWorldBossConfigRequest{});
        EXPECT_EQ(who.httpStatus, 200);
        EXPECT_TRUE(boss.boss) << "every node serves the seeded boss";
    }
}

struct Ranks {
    std::string global, country;
    bool operator==(const Ranks&) const = default;
};
Ranks RanksOf(ClanPeer& via, const std::string& id) {
    GetUserScoreRequest read;
    read.id = id;
    const auto answer = via.Send<GetUserScoreResponse>(read);
    return {answer.rankGlobal, answer.rankCountry};
}

// A board write through any node moves that one member's places on every node: the global board
// and the country boards, the one it left among them. Each node reads the written member's row
// again by its key, never the whole board: a row put in the store past the board's routes (as no
// server does) stays out of every node's places until the nodes are started again.
TEST_F(MultiNode, ABoardWriteMovesItsMembersPlacesOnEveryNodeByItsOwnRowAlone) {
    StartNodes({}, {"a", "b", "c"});
    ClanPeer ann = Player(0, "mnmoves001"), bob = Player(1, "mnmoves002"), cat = Player(2, "mnmoves003");
    ASSERT_EQ(PostLevel(ann, 5, "vn"), 0);
    ASSERT_EQ(PostLevel(bob, 7, "vn"), 0);
    ASSERT_EQ(PostLevel(cat, 3, "us"), 0);
    Shared().WithDb([&](server::db::Connection& db) {
        std::string error;
        ASSERT_TRUE(db.Exec("INSERT INTO leaderboard (player_id, country, weight, record, at_ms) SELECT 'mnhidden01', 'us',"
                            " 900000000, record, 0 FROM leaderboard WHERE player_id = 'mnmoves001'",
                            error))
            << error;
    });
    struct Step {
        const char* what;
        size_t via;  // the node the write goes through
        ClanPeer* who;
        int level;
        const char* country;
        Ranks ann, bob, cat;  // as every node reads them after it
    };
    const Step steps[] = {
        {"ann moves to us, above bob", 0, &ann, 8, "us", {"1", "1"}, {"2", "1"}, {"3", "2"}},
        {"bob passes her", 1, &bob, 9, "vn", {"2", "1"}, {"1", "1"}, {"3", "2"}},
        {"cat passes both, through the third node", 2, &cat, 10, "us", {"3", "2"}, {"2", "1"}, {"1", "1"}},
        {"ann goes back to vn, above everyone", 0, &ann, 11, "vn", {"1", "1"}, {"3", "2"}, {"2", "1"}},
        {"ann drops to us, through another node", 1, &ann, 4, "us", {"3", "2"}, {"2", "1"}, {"1", "1"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ClanPeer writer = Player(step.via, step.who->id);
        ASSERT_EQ(PostLevel(writer, step.level, step.country), 0);
        for (size_t node = 0; node < nodes_.size(); ++node) {
            SCOPED_TRACE(node);
            ClanPeer reader = Player(node, "mnmovesrd" + std::to_string(node));
            EXPECT_EQ(RanksOf(reader, ann.id), step.ann);
            EXPECT_EQ(RanksOf(reader, bob.id), step.bob);
            EXPECT_EQ(RanksOf(reader, cat.id), step.cat);
        }
    }
    EXPECT_EQ(RanksOf(ann, "mnhidden01"), (Ranks{"", ""})) << "no node read the board again";
}

// A Redis of the test's own, to stop and start again.
class OwnRedis {
public:
    explicit OwnRedis(const fs::path& dir) : dir_(dir), port_(0) {}
    ~OwnRedis() { Signal(SIGKILL); }
    bool Start(int port) {
        port_ = port;
        const std::string command = "redis-server --bind 127.0.0.1 --port " + std::to_string(port) +
                                    " --save '' --appendonly no --daemonize yes --dir " + dir_.string() + " --pidfile " +
                                    (dir_ / "redis.pid").string() + " --logfile " + (dir_ / "redis.log").string();
        if (std::system(command.c_str()) != 0) return false;
        std::string error;
        for (int i = 0; i < 100; ++i) {
            if (server::pubsub::Redis::Connect(Url(), error)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    std::string Url() const { return "redis://127.0.0.1:" + std::to_string(port_); }
    int Port() const { return port_; }
    // Sends `signal` to it (SIGSTOP: it hangs; SIGCONT: it goes on; SIGKILL: it is gone).
    void Signal(int signal) {
        std::ifstream in(dir_ / "redis.pid");
        pid_t pid = 0;
        if (!(in >> pid) || pid <= 0) return;
        ::kill(pid, signal);
        if (signal == SIGKILL) {
            for (int i = 0; i < 100 && ::kill(pid, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            fs::remove(dir_ / "redis.pid");
        }
    }

private:
    fs::path dir_;
    int port_;
};

bool HaveRedisServer() { return std::system("command -v redis-server >/dev/null 2>&1") == 0; }

int FreePort();

// Without Redis, hanging or gone, the nodes go on answering from what they have: board writes and
// reads, saves, and chat among one node's players; once it is back, each node's boards catch up
// with the writes made through the other meanwhile, and chat crosses between them again.
TEST_F(MultiNode, WithRedisAwayTheNodesKeepServingAndCatchUpWhenItIsBack) {
    if (!HaveRedisServer()) GTEST_SKIP() << "redis-server is not installed";
    struct Case {
        const char* what;
        int away, back;  // signals; SIGKILL then a new Redis on the same port for "gone"
    };
    const Case cases[] = {{"hanging", SIGSTOP, SIGCONT}, {"gone and started again", SIGKILL, 0}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++round;
        OwnRedis redis(TempDir("redis" + std::to_string(round)));
        ASSERT_TRUE(redis.Start(FreePort()));
        redis_ = redis.Url();
        nodes_.clear();
        StartNodes();
        const std::string tag = std::to_string(round);
        ClanPeer ann = Player(0, "mnaway00" + tag + "a"), cat = Player(0, "mnaway00" + tag + "c");
        ClanPeer bob = Player(1, "mnaway00" + tag + "b");
        // Each round's records above the last round's.
        const int base = 20 * round;
        ASSERT_EQ(PostLevel(ann, base + 3), 0);
        ASSERT_EQ(PostLevel(bob, base + 5), 0);
        ASSERT_EQ(RanksOf(bob, ann.id).global, "2");
        NodeChat annChat(nodes_[0]->WsPort(), ann.token, ann.id + "Ann"), catChat(nodes_[0]->WsPort(), cat.token, cat.id + "Cat");
        NodeChat bobChat(nodes_[1]->WsPort(), bob.token, bob.id + "Bob");
        for (NodeChat* chat : {&annChat, &catChat, &bobChat}) {
            ASSERT_TRUE(chat->WaitForOp("connected"));
            chat->Send({{"op", "subscribe"}, {"channels", {kWorld}}, {"history", 0}});
            ASSERT_TRUE(chat->WaitForOp("subscribed"));
        }
        const auto heard = [](NodeChat& chat, const std::string& payload) {
            return chat.WaitFor([&](const json& f) {
                return f.value("op", "") == "messages" && f["payloads"].size() == 1 && f["payloads"][0] == payload;
            });
        };

        redis.Signal(c.away);
        ASSERT_EQ(PostLevel(ann, base + 9), 0) << "a board write through a";
        for (int i = 0; i < 5; ++i) {
            QueryLeaderboardRequest query;
            query.id = bob.id;
            query.global = true;
            query.size = 10;
            const auto answer = bob.Send<QueryLeaderboardResponse>(query);
            EXPECT_EQ(bob.httpStatus, 200);
            EXPECT_EQ(answer.status, 0);
            EXPECT_FALSE(answer.rank.empty()) << "b reads its board as it stands";
        }
        for (ClanPeer* saver : {&ann, &bob}) {
            SaveGameVersionedRequest save;
            save.data = SavedDataVersioned{saver->id, "{\"away\":true}", 0};
            const auto answer = saver->Send<SaveGameVersionedResponse>(save);
            EXPECT_EQ(saver->httpStatus, 200);
            EXPECT_TRUE(answer.accepted);
        }
        const std::string local = testsupport::ChatPayload("while redis is away " + tag);
        annChat.Send({{"op", "publish"}, {"channel", kWorld}, {"payload", local}});
        EXPECT_TRUE(heard(catChat, local)) << "chat among one node's players goes on";

        if (c.back) redis.Signal(c.back);
        else ASSERT_TRUE(redis.Start(redis.Port()));
        const bool caughtUp = testsupport::PumpUntil([&] { return RanksOf(bob, ann.id).global == "1"; }, 10'000);
        EXPECT_TRUE(caughtUp) << "b's board has a's write made while Redis was away";
        bool crossed = false;
        for (int attempt = 0; attempt < 10 && !crossed; ++attempt) {
            const std::string again = testsupport::ChatPayload("redis is back " + tag + "/" + std::to_string(attempt));
            annChat.Send({{"op", "publish"}, {"channel", kWorld}, {"payload", again}});
            crossed = bobChat.WaitFor([&](const json& f) {
                return f.value("op", "") == "messages" && f["payloads"].size() == 1 && f["payloads"][0] == again;
            }).has_value();
        }
        EXPECT_TRUE(crossed) << "chat crosses the nodes again";
        nodes_.clear();
    }
}

// Three purchases of a turn at once, each with its own id, through three nodes: one is priced and
// the player pays once.
TEST_F(MultiNode, TurnPurchasesAtOnceThroughThreeNodesArePricedOnce) {
    using namespace VaskClientLib::Message::Impl::WorldBoss;
    StartNodes(SeededAtTheTestHour, {"a", "b", "c"});
    for (int player = 1; player <= 4; ++player) {
        const std::string id = "MNBUYER00" + std::to_string(player);
        SCOPED_TRACE(id);
        std::vector<ClanPeer> sessions;
        for (size_t node = 0; node < 3; ++node) sessions.push_back(Player(node, id));
        const auto config = sessions[0].Send<ReadWorldBossConfigResponse>(ReadWorldBossConfigRequest{});
        ASSERT_TRUE(config.boss);
        std::atomic<int> priced{0}, answered{0};
        AtOnce(3, [&](int i) {
            JoinWorldBossRequest buy;
            buy.bossId = config.boss->id;
            buy.buyPrice = 5000;
            buy.buyId = "purchase-" + std::to_string(i);
            const auto answer = sessions[static_cast<size_t>(i)].Send<JoinWorldBossResponse>(buy);
            if (sessions[static_cast<size_t>(i)].httpStatus == 200) ++answered;
            if (answer.status == 0 && answer.boughtPrice > 0) ++priced;
            return true;
        });
        EXPECT_EQ(answered.load(), 3);
        EXPECT_EQ(priced.load(), 1);
        EXPECT_EQ(testsupport::QueryInt(Shared(), "SELECT count(*) FROM world_boss_purchases WHERE player_id = '" + id + "'"), 1);
    }
}

// A node runs under a name of its own: a second node started with the name of one running is
// refused with the reason, and the name is free once its node stops.
TEST_F(MultiNode, ASecondNodeWithTheNameOfOneRunningIsRefusedAndTheNameIsFreeOnceItStops) {
    StartNodes();
    const auto second = [&] {
        server::ServerOptions options;
        options.db = store_.address();
        options.pubsub = redis_;
        options.node = Named("a");
        options.wsListen = "";
        return server::VoidrushServer::Start(options);
    };
    {
        const auto refused = second();
        EXPECT_FALSE(refused);
        EXPECT_NE(refused.error.find("another node named '" + Named("a") + "'"), std::string::npos) << refused.error;
    }
    EXPECT_EQ(nodes_[0]->Stop(), 0);
    const auto taken = second();
    EXPECT_TRUE(taken) << taken.error;
}

// A port no one listens on now (the kernel's pick, let go at once).
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size);
    ::close(fd);
    return ntohs(at.sin_port);
}

// HAProxy with the repository's own configuration, its addresses in its environment; stopped by
// its process id.
class LoadBalancer {
public:
    explicit LoadBalancer(const std::vector<std::string>& settings) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.insert(env.end(), settings.begin(), settings.end());
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string exe = "haproxy", foreground = "-db", file = "-f", config = std::string(VOIDRUSH_SOURCE_DIR) + "/deploy/haproxy/voidrush.cfg";
        std::vector<char*> argv{exe.data(), foreground.data(), file.data(), config.data(), nullptr};
        if (posix_spawnp(&pid_, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    }
    ~LoadBalancer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    bool Started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

bool HaveHaproxy() { return std::system("command -v haproxy >/dev/null 2>&1") == 0; }

TEST_F(MultiNode, TwoNodesBehindHaproxyServeHttpChatAndRoomsAndOneCarriesOnWhenTheOtherIsKilled) {
    if (!HaveHaproxy()) GTEST_SKIP() << "haproxy is not installed (scripts/deps installs it)";
    const int lbHttp = FreePort(), lbWs = FreePort();
    const std::string front = "http://127.0.0.1:" + std::to_string(lbHttp);
    const std::string wsFront = "ws://127.0.0.1:" + std::to_string(lbWs);
    StartNodes([&](const std::string& name) {
        return std::vector<std::string>{"--public-http", front, "--public-ws", wsFront + "/node/" + name};
    });
    LoadBalancer haproxy({"VOIDRUSH_LB_HTTP=127.0.0.1:" + std::to_string(lbHttp), "VOIDRUSH_LB_WS=127.0.0.1:" + std::to_string(lbWs),
                          "VOIDRUSH_NODE_A_HTTP=127.0.0.1:" + std::to_string(nodes_[0]->Port()),
                          "VOIDRUSH_NODE_A_WS=127.0.0.1:" + std::to_string(nodes_[0]->WsPort()),
                          "VOIDRUSH_NODE_B_HTTP=127.0.0.1:" + std::to_string(nodes_[1]->Port()),
                          "VOIDRUSH_NODE_B_WS=127.0.0.1:" + std::to_string(nodes_[1]->WsPort())});
    ASSERT_TRUE(haproxy.Started());
    httplib::Client lb(front);
    lb.set_connection_timeout(std::chrono::seconds(5));
    bool up = false;
    for (int i = 0; i < 200 && !up; ++i) {
        const auto res = lb.Get("/");
        up = res && res->status == 200;
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(up) << "HAProxy answers in front of the nodes";

    // Both nodes answer through the one front, each telling clients the front's addresses.
    std::map<std::string, std::string> wsOf;
    for (int i = 0; i < 8; ++i) {
        const auto res = lb.Get("/v1/discovery");
        ASSERT_TRUE(res && res->status == 200);
        const auto doc = json::parse(res->body);
        EXPECT_EQ(doc.value("http", ""), front);
        wsOf[doc.value("node", "")] = doc.value("ws", "");
    }
    ASSERT_EQ(wsOf.size(), 2u) << "requests are spread over both nodes";
    EXPECT_EQ(wsOf[Named("a")], wsFront + "/node/a");

    // The chat through the front, whichever node each connection lands on.
    ClanPeer ann(front, "MNLBANN001"), bob(front, "MNLBBOB001");
    ann.endpoint = bob.endpoint = kApi;
    NodeChat bobChat(wsFront, bob.token, "MNLBBOB001Bob");
    ASSERT_TRUE(bobChat.WaitForOp("connected"));
    bobChat.Send({{"op", "subscribe"}, {"channels", {kWorld}}, {"history", 0}});
    ASSERT_TRUE(bobChat.WaitForOp("subscribed"));
    NodeChat annChat(wsFront, ann.token, "MNLBANN001Ann");
    ASSERT_TRUE(annChat.WaitForOp("connected"));
    const std::string hello = testsupport::ChatPayload("through the front");
    annChat.Send({{"op", "subscribe"}, {"channels", {kWorld}}, {"history", 0}});
    ASSERT_TRUE(annChat.WaitForOp("subscribed"));
    annChat.Send({{"op", "publish"}, {"channel", kWorld}, {"payload", hello}});
    EXPECT_TRUE(bobChat.WaitFor([&](const json& f) { return f.value("op", "") == "messages" && f["payloads"][0] == hello; }));

    // A room made on node a, found by a quick play on node b, joined through the front's path to a.
    NodeRooms host(wsOf[Named("a")], ann.token);
    ASSERT_TRUE(host.WaitForOp({"welcome"}));
    host.Send({{"op", "create"}, {"maxPlayers", 2}, {"props", {{"mode", 7}}}});
    ASSERT_TRUE(host.WaitForOp({"joined"}));
    std::optional<json> answer;
    for (int attempt = 0; attempt < 100; ++attempt) {
        NodeRooms seeker(wsOf[Named("b")], bob.token);
        ASSERT_TRUE(seeker.WaitForOp({"welcome"}));
        seeker.Send({{"op", "joinRandom"}, {"expected", {{"mode", 7}}}, {"maxPlayers", 2}});
        answer = seeker.WaitForOp({"joined", "joinRandomFailed"});
        ASSERT_TRUE(answer);
        if (answer->value("reason", "") == "elsewhere") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(answer->value("ws", ""), wsOf[Named("a")]);
    NodeRooms guest(answer->value("ws", ""), bob.token);
    ASSERT_TRUE(guest.WaitForOp({"welcome"}));
    guest.Send({{"op", "join"}, {"name", answer->value("room", "")}});
    const auto joined = guest.WaitForOp({"joined", "joinFailed"});
    EXPECT_TRUE(joined && joined->value("op", "") == "joined");

    // One client address holds at most 256 connections at once over the whole front.
    {
        std::vector<int> held;
        const auto open = [&] {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in at{};
            at.sin_family = AF_INET;
            at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            at.sin_port = htons(static_cast<uint16_t>(lbHttp));
            EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
            return fd;
        };
        // Each answered request proves its connection was taken and is still held.
        const auto answered = [](int fd) {
            const std::string ask = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
            if (::send(fd, ask.data(), ask.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(ask.size())) return false;
            timeval wait{10, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            char head[12] = {};
            return ::recv(fd, head, sizeof head, MSG_WAITALL) == static_cast<ssize_t>(sizeof head) &&
                   std::string_view(head, 12) == "HTTP/1.1 200";
        };
        // The test's own clients may hold a kept-alive connection or two besides.
        int turnedAway = -1;
        for (int i = 0; i < 300 && turnedAway < 0; ++i) {
            const int fd = open();
            held.push_back(fd);
            if (!answered(fd)) turnedAway = i;
        }
        EXPECT_GE(turnedAway, 250);
        EXPECT_LE(turnedAway, 256) << "past 256 connections one address is turned away";
        for (int fd : held) ::close(fd);
    }

    // Node a dies: every request through the front is still answered, by node b.
    nodes_[0]->Kill();
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const auto res = lb.Get("/v1/discovery");
        ASSERT_TRUE(res) << "no answer through the front";
        EXPECT_EQ(res->status, 200);
        if (res->status == 200) {
            EXPECT_EQ(json::parse(res->body).value("node", ""), Named("b"));
        }
    }
}

}  // namespace

namespace {

// What a node is told about the others is refused, with the reason, before it listens, when it
// could send anything off this machine, show a secret in the process list or break the discovery
// document.
TEST(NodeOptions, AddressesANodeCannotUseAreRefusedBeforeItListens) {
    struct Case {
        const char* what;
        void (*set)(server::ServerOptions&);
        const char* says;
    };
    const Case cases[] = {
        {"a Redis off loopback", [](server::ServerOptions& o) { o.pubsub = "redis://10.1.2.3:6379"; }, "not on a loopback address"},
        {"a Redis named by host name", [](server::ServerOptions& o) { o.pubsub = "redis://cache.example:6379"; }, "not on a loopback address"},
        {"a password in the address", [](server::ServerOptions& o) { o.pubsub = "redis://:hunter2@127.0.0.1:6379"; }, "password"},
        {"a database number", [](server::ServerOptions& o) { o.pubsub = "redis://127.0.0.1:6379/3"; }, "nothing after it"},
        {"a port out of range", [](server::ServerOptions& o) { o.pubsub = "redis://127.0.0.1:70000"; }, "port"},
        {"no Redis there", [](server::ServerOptions& o) { o.pubsub = "redis://127.0.0.1:1"; o.node = "a"; }, "cannot connect"},
        {"a pub/sub without a node name", [](server::ServerOptions& o) { o.pubsub = "redis://127.0.0.1:1"; }, "--pubsub needs --node"},
        {"a public http address of another scheme", [](server::ServerOptions& o) { o.publicHttp = "ftp://front.example"; }, "http://"},
        {"a public ws address with a line break", [](server::ServerOptions& o) { o.publicWs = "ws://front.example/\nX: y"; }, "character"},
        {"a node name with a space", [](server::ServerOptions& o) { o.node = "node a"; }, "--node"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server::ServerOptions options;
        c.set(options);
        const auto started = server::VoidrushServer::Start(options);
        EXPECT_FALSE(started);
        EXPECT_NE(started.error.find(c.says), std::string::npos) << started.error;
        EXPECT_EQ(started.error.find("hunter2"), std::string::npos) << "the secret is not repeated";
    }
}

// The store's and the Redis's addresses take and refuse the same hosts and ports, for the same
// reasons: one rule keeps both on this machine.
TEST(NodeOptions, TheStoreAndTheRedisAddressesReadTheirHostAndPortAlike) {
    struct Case {
        const char* hostPort;
        const char* host;  // nullptr: refused
        int port;          // 0: the scheme's own
        const char* says;
    };
    const Case cases[] = {
        {"127.0.0.1:7001", "127.0.0.1", 7001, ""},
        {"127.8.9.10", "127.8.9.10", 0, ""},
        {"localhost:7002", "127.0.0.1", 7002, ""},
        {"[::1]:7003", "::1", 7003, ""},
        {"[::1]", "::1", 0, ""},
        {"10.0.0.5:7004", nullptr, 0, "not on a loopback address"},
        {"db.example:7005", nullptr, 0, "not on a loopback address"},
        {"[::1:7006", nullptr, 0, "] is missing"},
        {"[::1]x7007", nullptr, 0, "nothing may follow the host"},
        {"127.0.0.1:0", nullptr, 0, "port"},
        {"127.0.0.1:65536", nullptr, 0, "port"},
        {"127.0.0.1:12ab", nullptr, 0, "port"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostPort);
        const auto redis = server::pubsub::ParseRedisUrl(std::string("redis://") + c.hostPort);
        const auto pg = server::db::ParsePostgresUrl(std::string("postgresql://game@") + c.hostPort + "/voidrush");
        if (!c.host) {
            EXPECT_NE(redis.error.find(c.says), std::string::npos) << redis.error;
            EXPECT_NE(pg.error.find(c.says), std::string::npos) << pg.error;
            continue;
        }
        ASSERT_EQ(redis.error, "");
        ASSERT_EQ(pg.error, "");
        EXPECT_EQ(redis.host, c.host);
        EXPECT_EQ(pg.host, c.host);
        EXPECT_EQ(redis.port, c.port ? c.port : 6379);
        EXPECT_EQ(pg.port, c.port ? c.port : 5432);
    }
}

}  // namespace
