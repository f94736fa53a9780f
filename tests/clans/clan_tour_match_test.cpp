// A clan-tournament match through the game's real path against the real in-process server and
// a scripted opponent: the tournament screen's play button, random matchmaking in the
// tournament's waiting room, the match scene, the match key taken at the start and the result
// pushed with it at the end, and the way back to the tournament.
#include <gtest/gtest.h>

#include <memory>

#include "ClanTestSupport.h"
#include "clans/ClanActivities.h"
#include "clans/ClanActivityScreens.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/time/NetworkReachability.h"
#include "profile/DecodeData.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "pvp/MultiDialogWinLose.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPGameManager.h"
#include "pvp/PvPPhotonEventHandler.h"
#include "pvp/PvPPlayerEventHandler.h"
#include "pvp/RoomManager.h"
#include "scenes/GameRegistry.h"
#include "server/clans/ClanTour.h"
#include "support/PvPBot.h"
#include "support/StoreQuery.h"
#include "support/UiDriver.h"

namespace {

using clantest::Exec;

// Each test starts with the tournament running and a second player already connected. SetUp brings
// up the game and its request registry, joins the scripted opponent to the same in-process server,
// and reads the tournament's settings before the test body begins.
class ClanTourMatchTest : public clantest::ClanGameTest {
protected:
    void SetUp() override {
        ClanGameTest::SetUp();
        scenes::RegisterGame();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        NetworkReachability::SetReachable(true);
        StepFrames(1);
        clantest::LeadMoons(server->store());
        // The handler is a single shared instance, so a publish hook set on it elsewhere would
        // still be in place here. Clearing it lets the match use the handler's own route.
        PvPPlayerEventHandler::Instance()->publish = nullptr;
        // The request registry outlives the scenes, as the game's does.
        engine::DontDestroyOnLoad(PeyroRequestBehaviour::Existing()->gameObject());
        bot = std::make_unique<testsupport::PvPBot>(*server, "TOURBOT001");
        ASSERT_TRUE(RunUntil([&] { return bot->Ready(); }));
        // The answer lands in the shared request object's config, so Settle has to run before the
        // config is looked at. A season that isn't running stops the test here, not later at the
        // play button.
        PeyroRequestBehaviour::mReadClanTourConfig->Request();
        Settle();
        ASSERT_TRUE(PeyroRequestBehaviour::mReadClanTourConfig->config.ontime) << "the server's season runs";
    }
    // The opponent was built on the base fixture's server, so it goes before the base class tears
    // down.
    void TearDown() override {
        bot.reset();
        ClanGameTest::TearDown();
    }
    // Plays one sync message from the opponent. ApplyCode writes the change into the opponent's
    // own property table, then the whole table is published, so what earlier calls wrote goes out
    // again with each later one.
    void BotSends(PvPSyncDataCode code, PropValue data = {}) {
        PvPPlayerEventHandler::ApplyCode(table, static_cast<int>(code), std::move(data));
        bot->client().SetPlayerProperties(table);
    }
    static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }
    int64_t Query(const std::string& sql) { return testsupport::QueryInt(server->store(), sql); }

    std::unique_ptr<testsupport::PvPBot> bot;
    PropTable table = PvPPlayerEventHandler::FreshCache();
};

TEST_F(ClanTourMatchTest, APlayedMatchTakesItsKeyPushesItsWinOnceAndLeadsBackToTheTournament) {
    const int cost = server::clans::kTourGoldCost;
    // Gold is held both in the stored value and in the running counter, and both are set to the
    // same sum. Three times the cost leaves exactly twice the cost after one bet, so a bet taken
    // twice or not at all would show.
    DecodeData::Set(GAMESTATE::GOLD, cost * 3);
    GoldInapp::gold = cost * 3;
    WaitScene::Instance()->LoadScene(scene_names::kClanTour);
    ClanTourManager* tour = nullptr;
    // The wait also stores the pointer: the lambda assigns the manager it finds to tour and ends
    // once that is not null.
    ASSERT_TRUE(RunUntil([&] { return (tour = ClanTourManager::Existing()) != nullptr; }));
    StepFrames(2);
    ASSERT_TRUE(RunUntil([&] {
        StepSeconds(0.1f);
        return tour->btnPlay->activeSelf() && PvPPhotonEventHandler::Instance()->client().IsConnectedAndReady();
    })) << "the play button once the multiplayer service is reached: " << tour->btnPlay->activeSelf()
        << PvPPhotonEventHandler::Instance()->client().IsConnectedAndReady();

    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(tour->btnPlay, "")));
    ASSERT_TRUE(RunUntil([&] { return Scene() == scene_names::kRoomClanTour && engine::FindObjectOfType<RoomManager>(); }));
    const auto& config = PvPGameFlowHandler::Instance()->Config();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->pvpType, PVPType::PVP1vs1ClanTour);
    EXPECT_EQ(config->bet, cost);
    EXPECT_TRUE(config->password.empty()) << "random matchmaking";
    // The player has to be in the room before the opponent asks for a random one, or there would
    // be no room for the opponent to find.
    ASSERT_TRUE(RunUntil([&] { return PvPPhotonEventHandler::Instance()->client().InRoom(); }));

    // The opponent's search uses the properties built from the player's own match config, so the
    // two sides look for the same kind of room.
    bot->client().JoinRandomRoom(PvPPhotonEventHandler::CreateRoomProps(*config, 0), 2);
    ASSERT_TRUE(RunUntil([&] { return bot->client().InRoom(); })) << "the opponent finds the tournament's room";
    PvPPlayerData botRecord;
    botRecord.id = bot->playerId();
    botRecord.name = "Rival";
    botRecord.cp = 500;
    BotSends(PvPSyncDataCode::RoomDataChange, PvPPlayerData::CreateData(botRecord));
    ASSERT_TRUE(RunUntil([&] { return engine::FindObjectOfType<PvPGameManager>() != nullptr; }, 30.0));
    EXPECT_EQ(Scene(), scene_names::kMultiClanTour);
    EXPECT_EQ(GoldInapp::gold, cost * 2) << "the match flow takes the bet";

    // The old key is remembered before the opponent reports it has loaded, because that report
    // lets the match start. Taken later, it might already be the new key and the wait for a change
    // would never end.
    const int keyBefore = GAMESTATE::keyGamePlay;
    BotSends(PvPSyncDataCode::LoadGamePlayCompleted, 1);
    ASSERT_TRUE(RunUntil([&] { return engine::FindObjectOfType<PvPGameManager>()->isGameStarted; }, 30.0));
    ASSERT_TRUE(RunUntil([&] { return GAMESTATE::keyGamePlay != keyBefore; })) << "the start takes a match key";
    const int key = GAMESTATE::keyGamePlay;
    // A result of 0 shows that the server has the key and that it is not spent yet. The same query
    // has to give 1 once the result is pushed.
    EXPECT_EQ(Query("SELECT used FROM clan_tour_keys WHERE key = " + std::to_string(key)), 0);

    const int mineBefore = GAMESTATE::clanTourInfo.mine.winCount;
    // The same record is sent again, now marked as defeated, first as changed game data and then
    // with the death message. The opponent loses, so the player's dialog must show a win.
    botRecord.isDefeat = true;
    BotSends(PvPSyncDataCode::GameDataChange, PvPPlayerData::CreateData(botRecord));
    BotSends(PvPSyncDataCode::Death, PvPPlayerData::CreateData(botRecord));
    MultiDialogWinLose* dialog = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        StepSeconds(0.1f);
        dialog = MultiDialogWinLose::Showing();
        return dialog != nullptr;
    }, 30.0));
    EXPECT_TRUE(dialog->isWin);
    EXPECT_TRUE(dialog->isClanTour);
    ASSERT_TRUE(RunUntil([&] { return Query("SELECT used FROM clan_tour_keys WHERE key = " + std::to_string(key)) == 1; }))
        << "the result goes out with the match's key";
    EXPECT_EQ(Query("SELECT wins FROM clan_tour_players WHERE player_id = 'PLAYERAAAA'"), 1);
    EXPECT_EQ(GAMESTATE::clanTourInfo.mine.winCount, mineBefore + 1);

    ASSERT_TRUE(testsupport::Click(dialog->closeBtn.get()));
    ASSERT_TRUE(RunUntil([&] { return Scene() == scene_names::kClanTour; }));
    EXPECT_FALSE(PvPPhotonEventHandler::Instance()->client().InRoom());
    Settle();
    // The same count as before, asked again after leaving the room, returning to the tournament
    // and settling. A second push on the way back would have had time to raise it to 2.
    EXPECT_EQ(Query("SELECT wins FROM clan_tour_players WHERE player_id = 'PLAYERAAAA'"), 1) << "pushed once";
}

// A tournament match with no room to go back to ends on its own screen: its button leads on into
// the running tournament (its boards read from the server first), and its back button and the
// back key lead to the clan home, so the player is never left on it.
TEST_F(ClanTourMatchTest, TheMatchsEndScreenLeadsOnIntoTheTournamentAndBackToTheClan) {
    // Loads the end screen and reports whether it became the active scene. The three ways out
    // below each leave that screen, so it is opened afresh before each one.
    const auto open = [&] {
        WaitScene::Instance()->LoadScene(scene_names::kClanFightHome);
        return RunUntil([&] { return Scene() == scene_names::kClanFightHome; });
    };
    ASSERT_TRUE(open());
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(engine::GameObject::Find("ClanFightHome"), "BtnClanTour")));
    EXPECT_TRUE(RunUntil([&] { return Scene() == scene_names::kClanTour; })) << "still on " << Scene();

    ASSERT_TRUE(open());
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(engine::GameObject::Find("ClanFightHome"), "BtnBack")));
    EXPECT_TRUE(RunUntil([&] { return Scene() == scene_names::kClanHome; })) << "still on " << Scene();

    ASSERT_TRUE(open());
    StepFrames(2);
    engine::Input::InjectKey(engine::KeyCode::Escape);
    EXPECT_TRUE(RunUntil([&] { return Scene() == scene_names::kClanHome; })) << "still on " << Scene();
}

}  // namespace
