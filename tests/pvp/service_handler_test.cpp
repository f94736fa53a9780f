// The game's link to the rooms against the real in-process server, with scripted opponents:
// matchmaking over the filter chain, the coded room, the sync codes in their order both ways, the
// level event and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "backend/identity/BackendIdentity.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "engine/net/WebRequest.h"
#include "framework/StoredKeys.h"
#include "pvp/PvPPhotonEventHandler.h"
#include "pvp/PvPPlayerEventHandler.h"
#include "services/AnalysticManager.h"
#include "../backend/BackendTestSupport.h"
#include "support/PvPBot.h"
#include "server/http/VoidrushServer.h"
#include "support/VoidrushServer.h"

namespace {

using testsupport::PvPBot;

// Stands in for the game on both callback interfaces and turns each callback into a line of text
// in one list. Nothing clears the list within a test, so a recorded line stays visible to later
// checks. The tests wait by polling it with Saw.
struct FlowRecorder : IPvPServiceEvents, IPvPEventInterface {
    std::vector<std::string> calls;
    void OnDisconnectFromPhoton() override { calls.push_back("disconnected"); }
    void JoinRoomFaild() override { calls.push_back("joinFailed"); }
    void PublishLocalPlayerData(bool) override { calls.push_back("publish"); }
    void OnLeftRoom() override { calls.push_back("leftRoom"); }
    void OnOpponentConnected(int actor) override { calls.push_back("entered:" + std::to_string(actor)); }
    void OnOpponentDisconnected(int, const PvPPlayerData& d) override { calls.push_back("left:" + d.id); }
    void OnParseJsonLevelData(const std::string& json) override { calls.push_back("level:" + json); }
    // The event is recorded by its enum number, so expectations such as "flow:7" depend on the
    // enum's numeric values. Renumbering the enum changes what the tests look for.
    void DispatchGameFlowEvent(PvPGameFlowEvent e) override { calls.push_back("flow:" + std::to_string(static_cast<int>(e))); }
    void StartLoadingGame(int delay) override { calls.push_back("loading:" + std::to_string(delay)); }
    void OnOpponentDeath(const PvPPlayerData& d) override { calls.push_back("death:" + d.id); }
    void OnOpponentDataChange(DataIn) override { calls.push_back("data"); }
    // Matches a whole entry, so "entered:2" is not satisfied by "entered:21". It tells neither how
    // often an entry was recorded nor in what order.
    bool Saw(const std::string& c) const { return std::find(calls.begin(), calls.end(), c) != calls.end(); }
};

// Joins the long-lived handler instances to a server and a recorder that last for one test. The
// handlers hold plain pointers to the recorder, so SetUp and TearDown have to attach and detach it
// in pairs.
class ServiceHandler : public backendtest::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        server = std::make_unique<testsupport::VoidrushServer>();
        server->UseForGame();
        engine::Device::SetDeviceUniqueIdentifier("device-pvp");
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Prefs::SetString(stored_keys::CURRENT_ID, "PLAYERGAME");
        handler = PvPPhotonEventHandler::Instance();
        handler->flow = &flow;
        PvPPlayerEventHandler::Instance()->eventInterface = &flow;
        // The instance is shared between tests, so a publish hook set earlier is dropped here.
        PvPPlayerEventHandler::Instance()->publish = nullptr;
    }
    void TearDown() override {
        // The recorder is a member of the fixture and dies with it, so both handlers must let go
        // of it here or they would keep a dangling pointer into the next test.
        handler->flow = nullptr;
        PvPPlayerEventHandler::Instance()->eventInterface = nullptr;
        BackendTest::TearDown();
        // Bots are locals of the test bodies and are already destroyed at this point, so the
        // server they were built on can go last.
        server.reset();
    }
    // Whether analytics got the event (with these parameters, when given).
    static bool Logged(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters = {}) {
        // Parameters must match as a whole list, in order. An empty list means the name alone
        // decides, so this cannot assert that an event carried no parameters.
        for (const auto& e : AnalysticManager::Instance()->events())
            if (e.name == name && (parameters.empty() || e.parameters == parameters)) return true;
        return false;
    }
    std::unique_ptr<PvPBot> Bot(const std::string& id) {
        auto bot = std::make_unique<PvPBot>(*server, id);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. A bot that never gets ready is reported as a failure but still
        // returned.
        EXPECT_TRUE(RunUntil([&] { return bot->Ready(); }));
        return bot;
    }
    PvPGameConfig Config(std::vector<int32_t> filters, int maxPlayer = 2) {
        PvPGameConfig c = PvPGameConfig::CreateGameConfig(maxPlayer, 100, BetType::Gold, "", PVPType::PvP1vs1, 3);
        // Set after the factory call, so the test's chain replaces whatever filters the factory
        // put there. The coded-room tests pass an empty chain.
        c.roomFilters = std::move(filters);
        return c;
    }
    std::unique_ptr<testsupport::VoidrushServer> server;
    PvPPhotonEventHandler* handler = nullptr;
    FlowRecorder flow;
};

TEST_F(ServiceHandler, MatchmakingWalksTheFilterChainThenWaitsUnderTheFirstFilter) {
    PvPGameConfig config = Config({11, 12, 13, 14, 15});
    // The search advances roomFilterIndex in the caller's own config, which is why the local
    // object can be checked afterwards.
    handler->JoinRandomRoom(config);
    ASSERT_TRUE(RunUntil([&] { return handler->client().InRoom(); }));
    // No room is waiting, so all five filters miss: five attempts, with the zero-based index
    // ending at 4. The same 4 is reported as FindQuality below.
    EXPECT_EQ(handler->randomJoinAttempts, 5);
    EXPECT_EQ(config.roomFilterIndex, 4);
    EXPECT_EQ(handler->client().roomProperties().Int("a2"), 11) << "the room carries the first filter of the chain";
    EXPECT_FALSE(handler->isJoiningRoom);
    EXPECT_TRUE(flow.Saw("publish"));
    EXPECT_TRUE(Logged("PVPMatchTwoPlayer", {{"StartFilter", "11"}, {"FindQuality", "4"}})) << "how far the search went";

    // An opponent looking under the first filter finds the waiting room.
    auto bot = Bot("pvpbot0001");
    bot->client().JoinRandomRoom(PvPPhotonEventHandler::CreateRoomProps(Config({11}), 0), 2);
    ASSERT_TRUE(RunUntil([&] { return bot->client().InRoom(); }));
    // The bot being in the room does not mean the game has heard of it yet, so the game's own
    // notice is awaited separately.
    ASSERT_TRUE(RunUntil([&] { return flow.Saw("entered:" + std::to_string(bot->client().localActor())); }));
    EXPECT_TRUE(handler->client().IsMasterClient());
}

TEST_F(ServiceHandler, AChainReachesARoomWaitingUnderALaterFilter) {
    auto bot = Bot("pvpbot0002");
    bot->client().CreateRoom("", 2, 1000, {"a2"}, PvPPhotonEventHandler::CreateRoomProps(Config({13}), 0));
    ASSERT_TRUE(RunUntil([&] { return bot->client().InRoom(); }));
    PvPGameConfig config = Config({11, 12, 13, 14});
    handler->JoinRandomRoom(config);
    ASSERT_TRUE(RunUntil([&] { return handler->client().InRoom(); }));
    // Filters 11 and 12 miss and 13 hits on the third attempt, so 14 is never tried.
    EXPECT_EQ(handler->randomJoinAttempts, 3);
    EXPECT_EQ(handler->client().roomName(), bot->client().roomName());

    // The master closes the room under a private key and sends the waves; the game reads the key
    // back and answers the level event as a non-master.
    ASSERT_TRUE(bot->client().IsMasterClient());
    // Starting from the current properties means only a2 changes and the others are sent back as
    // they were.
    PropTable closed = bot->client().roomProperties();
    // The key takes the slot that held filter 13, so a2 no longer carries the value that the
    // search matched.
    closed.Set("a2", 4242);
    // Sent before the level event. The key and the closed state are checked below without a
    // further wait, so they must have reached the game by the time loading starts.
    bot->client().SetRoomProperties(closed, false);
    bot->client().RaiseEvent(1, "[{\"L\":1,\"W\":2}]");
    ASSERT_TRUE(RunUntil([&] { return flow.Saw("loading:3"); }));
    EXPECT_TRUE(flow.Saw("level:[{\"L\":1,\"W\":2}]"));
    EXPECT_TRUE(flow.Saw("flow:7"));
    EXPECT_EQ(handler->GetPrivateKey(2), 4242);
    EXPECT_FALSE(handler->client().roomOpen());
}

TEST_F(ServiceHandler, SyncCodesTravelInTheirOrderBothWays) {
    auto bot = Bot("pvpbot0003");
    bot->client().CreateRoom("", 2, 1000, {"a2"}, PvPPhotonEventHandler::CreateRoomProps(Config({21}), 0));
    ASSERT_TRUE(RunUntil([&] { return bot->client().InRoom(); }));
    PvPGameConfig config = Config({21});
    handler->JoinRandomRoom(config);
    ASSERT_TRUE(RunUntil([&] { return handler->client().InRoom(); }));

    auto& sync = *PvPPlayerEventHandler::Instance();
    PvPPlayerData me;
    me.id = "PLAYERGAME";
    sync.InitData();
    sync.SetData(PvPPlayerData::CreateData(me));
    // A rematch request goes out as 11, 13 and 3, back to back.
    sync.SendSyncData(11, PvPPlayerData::CreateData(me));
    // Codes 13 and 3 go out without a player record; only 11 carries one.
    sync.SendSyncData(13);
    sync.SendSyncData(3);
    const std::string actor = std::to_string(handler->client().localActor());
    // Each code has to arrive as its own update. If the three were merged into the latest value,
    // the bot would never count three and this wait would time out.
    ASSERT_TRUE(RunUntil([&] { return bot->propsOrder.size() >= 3; }));
    EXPECT_EQ(bot->propsOrder, (std::vector<std::string>{actor + ":11", actor + ":13", actor + ":3"}));

    // The bot dies: the game decodes the death record it published.
    PvPPlayerData theirs;
    theirs.id = "pvpbot0003";
    PropTable death;
    death.Set("c", 8);
    death.Set("f", 1);
    // The same record goes under g and h, so the expected id is the same whichever of them is
    // decoded.
    death.Set("g", PvPPlayerData::CreateData(theirs));
    death.Set("h", PvPPlayerData::CreateData(theirs));
    bot->client().SetPlayerProperties(death);
    ASSERT_TRUE(RunUntil([&] { return flow.Saw("death:pvpbot0003"); }));

    // Leaving keeps the place: the game's callback runs once, on the left-room notice.
    int leaves = 0;
    handler->LeaveRoom([&] { ++leaves; });
    ASSERT_TRUE(RunUntil([&] { return leaves == 1; }));
    // Uses the actor number saved while the game was still in the room.
    ASSERT_TRUE(RunUntil([&] { return bot->Saw("left:" + actor); }, 3.0)) << "after the time-to-live the opponent sees the leave";
    handler->Disconnect();
    ASSERT_TRUE(RunUntil([&] { return flow.Saw("disconnected"); }));
    // Checked again after the disconnect, to show that it does not run the leave callback a second
    // time.
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(Logged("TrackingEventMyPvPDissconected", {{"PlayerId", "PLAYERGAME"}}));
    EXPECT_FALSE(Logged("OnConnectionFail")) << "a disconnect the game asked for is no failure";
}

TEST_F(ServiceHandler, CodedRoomsAndTheVersionSetting) {
    EXPECT_EQ(PvPPhotonEventHandler::GameVersion(), "1.25");
    engine::Prefs::SetInt(stored_keys::PHOTON_VERSION, 3);
    EXPECT_EQ(PvPPhotonEventHandler::GameVersion(), "3");
    // Put back to 0 before the first connection, so the room checks below do not run under version
    // 3.
    engine::Prefs::SetInt(stored_keys::PHOTON_VERSION, 0);

    PvPGameConfig wrong = Config({}, 2);
    wrong.password = "100777";
    handler->JoinRoomWithCode(wrong);
    ASSERT_TRUE(RunUntil([&] { return flow.Saw("joinFailed"); }));
    // The flag must drop after a failed join too; the same handler goes on to create a room next.
    EXPECT_FALSE(handler->isJoiningRoom);

    PvPGameConfig coded = Config({}, 2);
    coded.password = "100778";
    handler->CreateRoomWithCode(coded);
    ASSERT_TRUE(RunUntil([&] { return handler->client().InRoom(); }));
    // The password itself becomes the room name, so the bot can join by the code alone, with no
    // filter.
    EXPECT_EQ(handler->client().roomName(), "100778");
    auto bot = Bot("pvpbot0004");
    bot->client().JoinRoom("100778");
    ASSERT_TRUE(RunUntil([&] { return bot->client().InRoom(); }));
}

// The notices of a match's connection go to analytics under their own names: an opponent who
// leaves, then the service itself going away under a connected player (a failure with its cause,
// then the player's own disconnect with the player's id on the service).
TEST_F(ServiceHandler, AnOpponentLeavingAndALostConnectionAreReportedUnderTheirNames) {
    PvPGameConfig coded = Config({}, 2);
    coded.password = "100779";
    handler->CreateRoomWithCode(coded);
    ASSERT_TRUE(RunUntil([&] { return handler->client().InRoom(); }));
    auto bot = Bot("pvpbot0005");
    bot->client().JoinRoom("100779");
    ASSERT_TRUE(RunUntil([&] { return bot->client().InRoom(); }));
    ASSERT_TRUE(RunUntil([&] { return flow.Saw("entered:" + std::to_string(bot->client().localActor())); }));
    // A baseline taken with both players present, so the event awaited below can only come from
    // the bot leaving.
    EXPECT_FALSE(Logged("TrackingEventOpponentPvPDissconected"));

    ASSERT_TRUE(bot->client().LeaveRoom(false));
    ASSERT_TRUE(RunUntil([&] { return Logged("TrackingEventOpponentPvPDissconected"); }, 5.0)) << "the opponent left";
    EXPECT_FALSE(Logged("OnConnectionFail")) << "the player's own connection holds";

    // Copied while connected, for comparison after the connection is gone. An empty id would make
    // that comparison meaningless, hence the assertion.
    const std::string me = handler->client().playerId();
    ASSERT_FALSE(me.empty());
    server->server().Stop();
    ASSERT_TRUE(RunUntil([&] { return flow.Saw("disconnected"); }, 10.0));
    // Searched by hand because the cause text is not fixed: the test needs exactly one parameter,
    // named Cause, with some text in it, which Logged cannot express.
    const auto failed = std::find_if(AnalysticManager::Instance()->events().begin(), AnalysticManager::Instance()->events().end(),
                                     [](const auto& e) { return e.name == "OnConnectionFail"; });
    ASSERT_NE(failed, AnalysticManager::Instance()->events().end());
    ASSERT_EQ(failed->parameters.size(), 1u);
    EXPECT_EQ(failed->parameters[0].first, "Cause");
    EXPECT_FALSE(failed->parameters[0].second.empty());
    EXPECT_TRUE(Logged("TrackingEventMyPvPDissconected", {{"PlayerId", me}}));
    EXPECT_FALSE(Logged("PhotonMaxCCUReach")) << "a service that went away was not full";
}

}  // namespace
