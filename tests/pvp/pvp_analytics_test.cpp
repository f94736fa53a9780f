// The match's analytics reach the server's sink under their exact names: the hidden handicap and
// a chat challenge as a real waiting room fills with a scripted opponent and the game loads, and
// the replay and chat agreements after a match, with who asked first.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameWithServer.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/input/Device.h"
#include "engine/ui/Button.h"
#include "framework/backkey/EventManager.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/localization/LocalizationManager.h"
#include "platform/analytics/AnalyticsUploader.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "pvp/InGameChatManager.h"
#include "pvp/PVPDifficultController.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPGameManager.h"
#include "pvp/PvPPhotonEventHandler.h"
#include "pvp/PvPPlayerEventHandler.h"
#include "pvp/RoomManager.h"
#include "scenes/GameRegistry.h"
#include "server/analytics/AnalyticsSink.h"
#include "services/AnalysticManager.h"
#include "support/EngineTest.h"
#include "support/PvPBot.h"
#include "support/UiDriver.h"
#include "support/VoidrushServer.h"

namespace {

// The sink's events of that name, each as its parameters.
std::vector<nlohmann::json> SinkEvents(testsupport::VoidrushServer& server, const std::string& name) {
    std::vector<nlohmann::json> out;
    // The events keep the order in which the store returns them, which the tests rely on when they
    // take the last one or compare the first with the second. Parameters are stored as JSON text,
    // and text that does not parse throws and fails the test.
    for (const auto& e : server::analytics::Events(server.store()))
        if (e.name == name) out.push_back(nlohmann::json::parse(e.params));
    return out;
}

// Fixture for tests that need a running server and a started game. The base SetUp has to run
// before StartGame, and PlayRoomAgainst then takes the player from quick play through to the game
// scene.
class PvPRoomAnalytics : public pvptest::GameWithServer {
protected:
    void SetUp() override {
        GameWithServer::SetUp();
        StartGame("device-pvp-analytics", "PLAYERGAME");
        engine::Prefs::SetString(stored_keys::NAME_USER, "Pilot");
        PvPPlayerEventHandler::Instance()->publish = nullptr;
        PvPGameFlowHandler::Instance()->SetPhotoEventCallback(PVPMode::PVPSingle);
    }
    void TearDown() override {
        // The flag is static and would carry over into the next test, where a match without a
        // challenge would then count as one from chat.
        ItemManager::fromChat = false;
        GameWithServer::TearDown();
    }
    // Quick play into the waiting room; a scripted opponent with `winPoint` fills it, and the
    // room is left for the game.
    void PlayRoomAgainst(const std::string& botId, int bet, int winPoint) {
        // The gold is set both in the stored profile and in the running total, so the two agree.
        // 5000 covers the bets of 1000 and 100 used here.
        DecodeData::Set(GAMESTATE::GOLD, 5000);
        GoldInapp::gold = 5000;
        PvPGameConfig config = PvPGameConfig::CreateGameConfig(2, bet, BetType::Gold, "", PVPType::PvP1vs1, 3);
        config.roomFilters = {31};
        auto* facade = PvPGameFlowHandler::Instance();
        facade->QuickPlay(config);
        WaitScene::Instance()->LoadScene(scene_names::kRoomPVP2);
        // The player has to be in the room before the bot searches, or the bot would have no room
        // to join.
        ASSERT_TRUE(RunUntil([] { return PvPPhotonEventHandler::Instance()->client().InRoom(); }));
        testsupport::PvPBot bot(*server, botId);
        ASSERT_TRUE(RunUntil([&] { return bot.Ready(); }));
        // The bot searches with properties built from the player's own configuration, so its
        // random join matches the room that quick play has just opened.
        bot.client().JoinRandomRoom(PvPPhotonEventHandler::CreateRoomProps(*facade->Config(), 0), 2);
        ASSERT_TRUE(RunUntil([&] { return bot.client().InRoom(); }));
        PvPPlayerData opponent;
        opponent.id = opponent.name = botId;
        opponent.cp = 500;
        opponent.pvpPoint = 120;
        // This is the value the handicap is measured against: the game compares it with the
        // player's own winPoint.
        opponent.winPoint = winPoint;
        // The opponent's record is written into an empty property table under the room data code
        // and then published as the bot's own player properties. That is how the game learns who
        // has joined and with which values.
        PropTable table = PvPPlayerEventHandler::FreshCache();
        PvPPlayerEventHandler::ApplyCode(table, static_cast<int>(PvPSyncDataCode::RoomDataChange), PvPPlayerData::CreateData(opponent));
        bot.client().SetPlayerProperties(table);
        // The bot is a local object, so this wait also keeps it in the room until the scene has
        // changed. It goes away when the helper returns.
        ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name != scene_names::kRoomPVP2; }, 20.0))
            << "the room is left for the game";
    }
};

TEST_F(PvPRoomAnalytics, AChallengeFromChatWithAHandicapIsReportedAsTheRoomFillsAndTheGameLoads) {
    PVPDifficultController::Instance()->winPoint = 41;
    ItemManager::fromChat = true;
    // A fatal assertion inside the helper ends only the helper. This wrapper stops the test as
    // well, so that it does not go on to wait for events that cannot come.
    ASSERT_NO_FATAL_FAILURE(PlayRoomAgainst("pvpstats001", 1000, 10));
    // Flush sends the collected events without waiting for the uploader's own moment. Arrival at
    // the sink still takes time, so the test keeps running until the event shows up.
    analytics::AnalyticsUploader::Flush();
    ASSERT_TRUE(RunUntil([&] { return !SinkEvents(*server, "JoinPvPFromChat").empty(); }));
    // The handicap is read once, without a wait of its own, so it must have arrived by the time
    // the chat event has.
    const auto handicap = SinkEvents(*server, "PVPDifficultControl");
    ASSERT_FALSE(handicap.empty());
    EXPECT_EQ(handicap.back()["PVP"], 2);
    // The percentage is sent as text, while the mode and the bet are sent as numbers. A numeric
    // 15.5 would not compare equal here.
    EXPECT_EQ(handicap.back()["PercentageHPAdded"], "15.5") << "(41 - 10) x 0.5";
    EXPECT_EQ(SinkEvents(*server, "JoinPvPFromChat").back()["Award"], 1000) << "the bet";
}

TEST_F(PvPRoomAnalytics, WithoutAGapOrAChallengeNeitherIsReported) {
    PVPDifficultController::Instance()->winPoint = 0;
    ASSERT_NO_FATAL_FAILURE(PlayRoomAgainst("pvpstats002", 100, 30));  // above the own: no bonus
    // An empty result proves nothing while uploads may still be on their way. The marker is logged
    // after the room has been played, so once it has arrived, the absence of the other two events
    // means something.
    AnalysticManager::Instance()->LogEvent("Marker");
    analytics::AnalyticsUploader::Flush();
    ASSERT_TRUE(RunUntil([&] { return !SinkEvents(*server, "Marker").empty(); }));
    EXPECT_TRUE(SinkEvents(*server, "PVPDifficultControl").empty());
    EXPECT_TRUE(SinkEvents(*server, "JoinPvPFromChat").empty());
}

TEST_F(PvPRoomAnalytics, JoiningAnArenaRunReportsItsPlayMode) {
    // The level, the earlier match, the combat power and the crystals are all set before the scene
    // loads, so the arena home starts out with a player who can join.
    DecodeData::Set(stored_keys::LEVEL, 10);
    engine::Prefs::SetInt(stored_keys::PVP1_PLAYED, 1);
    ItemManager::combatPower = 100000;
    GoldInapp::UpdateCrystal(5, CollectCrystal::PvP);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ArenaHome"));
    // The frames let the new scene's objects start up before the event is triggered. An event
    // raised earlier could find no listener.
    StepFrames(2);
    EventManager::TriggerEvent(EventName::JoinArena);
    ASSERT_EQ(WaitScene::Instance()->nameSceneNext, "ArenaHome") << "the run started";
    analytics::AnalyticsUploader::Flush();
    // PlayArena serves as the signal that the upload has arrived. PlayMode is then read once and
    // checked for being empty, because back() on an empty vector is undefined.
    ASSERT_TRUE(RunUntil([&] { return !SinkEvents(*server, "PlayArena").empty(); }));
    const auto modes = SinkEvents(*server, "PlayMode");
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.back()["Mode"], "PvPArena");
}

// After a match: the opponent's published agreement, then the player's press of the same button.
class PvPRoundAnalytics : public testsupport::EngineTest {
protected:
    // This is a separate method and not SetUp because the test calls it again for each case, after
    // the engine has been reset. It builds a new round and chat each time and points the game at
    // the same server.
    void Start() {
        server.UseForGame();
        Localization::LocalizationManager::Instance();
        PvPPlayerEventHandler::Instance()->publish = nullptr;
        round = engine::GameObject::Create("GameManager")->AddComponent<PvPGameManager>();
        round->multiPlayer = true;
        chat = InGameChatManager::Build(*engine::GameObject::Create("Canvas"));
        StepFrames(1);
    }
    // The server belongs to the fixture and lives through both cases, so its sink is not replaced
    // between them. Looking events up by name keeps the cases apart.
    testsupport::VoidrushServer server;
    // These plain pointers do not own their objects. After an engine reset they must not be used
    // until Start has assigned them again.
    PvPGameManager* round = nullptr;
    InGameChatManager* chat = nullptr;
};

TEST_F(PvPRoundAnalytics, EachAgreementIsReportedWithWhoAskedItFirst) {
    struct Case {
        const char* event;
        bool replay;
    };
    const Case cases[] = {{"ReplayInGame", true}, {"GoChatInGame", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // The framework has already run SetUp once, so each case first tears that down and sets up
        // again. The calls stay paired, since the framework's final TearDown closes the last case.
        EngineTest::TearDown();
        EngineTest::SetUp();
        Start();
        PvPPlayerData opponent;
        opponent.id = opponent.name = "OPP";
        opponent.localPosIndex = 1;
        // Exactly one of the two agreements is set, so an event under the case's name can come
        // only from the matching request.
        opponent.replayAfterMath = c.replay;
        opponent.chatAfterMacth = !c.replay;
        opponent.chatSenderID = "chat-of-opp";
        // The first slot holds no record and the opponent sits at index 1, in line with
        // localPosIndex.
        round->OnSomePlayerDataChangeEvent({std::nullopt, opponent}, DataIn::Game, {});
        // The same record again announces nothing new.
        round->OnSomePlayerDataChangeEvent({std::nullopt, opponent}, DataIn::Game, {});
        ASSERT_TRUE(testsupport::Click((c.replay ? chat->replayAfterMatchButton : chat->goChatAfterMatchButton).get()));
        analytics::AnalyticsUploader::Flush();
        ASSERT_TRUE(StepUntil([&] { return SinkEvents(server, c.event).size() == 2; }, 60));
        // The wait ends as soon as two events are there. Two more frames give a surplus third one
        // a chance to arrive before the count is checked again.
        StepFrames(2);
        const auto events = SinkEvents(server, c.event);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0]["State"], 2) << "the opponent asked";
        EXPECT_EQ(events[1]["State"], 1) << "then this player";
    }
}

}  // namespace
