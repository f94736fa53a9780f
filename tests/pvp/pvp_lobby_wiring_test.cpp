// The PvP lobby's joints, against the real server: one reachability check behind every online
// entry, the hub's join and create buttons reaching the join popup and the coded room, the arena
// record after an arena match, the hourly board refresh when the hub opens, and a clan
// tournament match's end.
#include <gtest/gtest.h>

#include <set>

#include "GameWithServer.h"
#include "backend/PvPBehaviours.h"
#include "backend/RequestMananger.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/input/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/time/DateTime.h"
#include "framework/time/DateTimeUtils.h"
#include "framework/time/NetworkReachability.h"
#include "hangar/HomeController.h"
#include "profile/DecodeData.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "pvp/MultiChoseLevel.h"
#include "pvp/OwnerRank.h"
#include "pvp/MultiDialogWinLose.h"
#include "pvp/PVPArenaControler.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPGameManager.h"
#include "pvp/RandomShip.h"
#include "pvp/RoomCodes.h"
#include "pvp/RoomManager.h"
#include "pvp/UIArenaHome.h"
#include "pvp/UIMultiplayer.h"
#include "pvp/UIQuickPlay.h"
#include "services/FBManager.h"
#include "support/UiDriver.h"

namespace {

using testsupport::Click;

// One id serves the game start, GAMESTATE::user_id and the arena board look-up. If they differed,
// the board would be asked about someone other than the player who sent the record.
constexpr const char* kMe = "LOBBYME001";

// The fixture puts a player past the first-match and level checks, so a refusal in these tests
// points to the network and not to the profile. Tests then set only the arena, clan or ship state
// they are about.
class PvPLobby : public pvptest::GameWithServer {
protected:
    void SetUp() override {
        GameWithServer::SetUp();
        StartGame("device-lobby", kMe);
        GAMESTATE::user_id = kMe;
        engine::Prefs::SetString(stored_keys::NAME_USER, "Pilot");
        engine::Prefs::SetInt(stored_keys::PVP1_PLAYED, 1);
        DecodeData::Set(stored_keys::LEVEL, 10);
        ItemManager::combatPower = 50000;
        GoldInapp::UpdateGold(50000, CollectGold::PVPReward);
    }
    static std::string Offline() {
        return Localization::LocalizationManager::Instance()->GetLocalizedValue("msg_check_internet");
    }
    // A popup counts as showing only if it exists and its whole chain of parents is active, so a
    // destroyed popup and a hidden one both read as not showing.
    static bool Showing(engine::Component* popup) { return popup && popup->gameObject()->activeInHierarchy(); }
};

TEST_F(PvPLobby, EveryOnlineEntryAsksTheOneReachabilitySwitch) {
    struct Entry {
        const char* name;
        std::function<void()> press;
    };
    // The rows only describe the presses; nothing runs until the loop calls them, after the switch
    // has gone off. An ASSERT that fails inside one of these functions leaves that function alone,
    // and the loop's own checks still follow.
    const std::vector<Entry> entries = {
        {"the hub's join button", [this] { Click(OpenHub()->btnJoin1vs1.get()); }},
        {"the hub's create button", [this] { Click(OpenHub()->btnCreate1vs1.get()); }},
        {"the arena's play button",
         [this] {
             // The arena is marked as joined before its scene loads, so the play button is stopped
             // by the network and not by a missing entry.
             engine::Prefs::SetInt(stored_keys::JOIN_ARENA, 1);
             ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ArenaHome"));
             StepFrames(2);
             auto* progress = engine::FindObjectOfType<UIArenaProgress>();
             ASSERT_NE(progress, nullptr);
             progress->OnClickPlay();
         }},
        {"the home's PvP button",
         [this] {
             ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
             StepFrames(2);
             ASSERT_NE(HomeController::Existing(), nullptr);
             HomeController::Existing()->ClickMultiplayer();
         }},
        {"the rooms' own check", [] { EXPECT_FALSE(RoomManager::CheckConnection()); }},
        {"the social sign-in",
         [] {
             FBManager::Instance()->login();
             EXPECT_FALSE(FBManager::Instance()->isLogin);
         }},
        {"the social sign-out",
         [] {
             // The signed-in state is forced so that a refused sign-out can be seen: the flag has
             // to stay true. It is put back afterwards because the manager is shared with whatever
             // runs later.
             FBManager::Instance()->isLogin = true;
             FBManager::Instance()->Logout();
             EXPECT_TRUE(FBManager::Instance()->isLogin) << "still signed in";
             FBManager::Instance()->isLogin = false;
         }},
    };
    // The device's radio says online; the switch the game keeps says offline: every entry stops.
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        NetworkReachability::SetReachable(false);
        // Cleared before the press, so that an empty name afterwards means this entry asked for no
        // scene.
        WaitScene::Instance()->nameSceneNext.clear();
        e.press();
        StepFrames(3);
        EXPECT_EQ(Dialog(), Offline());
        EXPECT_FALSE(Showing(UIDialogJoin::Current()));
        EXPECT_FALSE(Showing(UIQuickPlay1vs1::Current()));
        EXPECT_EQ(NextScene(), "");
        CloseDialog();
    }
    // And the other way round: the switch says online, so the rooms go ahead.
    NetworkReachability::SetReachable(true);
    // The two sources are swapped. If the rooms asked the device instead of the switch, this call
    // would fail where the earlier rows would have gone through.
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_TRUE(RoomManager::CheckConnection());
    // CheckConnection raises the offline message itself, as its row above shows, so success also
    // means that no dialog appeared.
    EXPECT_EQ(Dialog(), "");
}

TEST_F(PvPLobby, TheHubsJoinButtonOpensTheJoinPopupAndItsCloseButtonLeavesTheHubAsItWas) {
    UIMultiplayer* hub = OpenHub();
    ASSERT_TRUE(Click(hub->btnJoin1vs1.get()));
    // The server allows this device to play: the popup opens.
    ASSERT_TRUE(RunUntil([] { return Showing(UIDialogJoin::Current()); })) << Dialog();
    UIDialogJoin* popup = UIDialogJoin::Current();
    EXPECT_TRUE(popup->isShowed);
    // The popup gets half a second to open before its close button is pressed, and the same again
    // to go away.
    StepSeconds(0.5f);
    ASSERT_TRUE(Click(popup->btnClose.get()));
    StepSeconds(0.5f);
    // Current is asked again because closing may have destroyed the popup; the earlier pointer
    // must not be used after that.
    UIDialogJoin* left = UIDialogJoin::Current();
    EXPECT_TRUE(!left || !left->isShowed);
    EXPECT_NE(UIMultiplayer::instance.get(), nullptr);
    EXPECT_EQ(NextScene(), "");
}

TEST_F(PvPLobby, ACreatedRoomCarriesACodeWhoseFirstDigitNamesItsStake) {
    UIMultiplayer* hub = OpenHub();
    ASSERT_TRUE(Click(hub->btnCreate1vs1.get()));
    ASSERT_TRUE(RunUntil([] { return Showing(UIQuickPlay1vs1::Current()); }));
    ASSERT_TRUE(Click(UIQuickPlay1vs1::Current()->btnGold3000.get()));
    ASSERT_TRUE(RunUntil([] { return NextScene() == "RoomPVP2"; }));
    const auto config = PvPGameFlowHandler::Instance()->Config();
    ASSERT_TRUE(config.has_value());
    // The length is checked on the text, since turning the code into a number would hide a leading
    // zero.
    ASSERT_EQ(config->password.size(), 6u) << config->password;
    // The code is decoded back into a stake and compared with the bet, so the two can't drift
    // apart: whoever types the code plays for the amount the creator chose.
    EXPECT_EQ(RoomCodeFactory::RoomCodeToCoin(std::stoi(config->password)), config->bet);
    EXPECT_EQ(config->roomFilters, UIQuickPlay1vs1::GetCreateRoomFilter());
}

TEST_F(PvPLobby, AnArenaMatchTakesItsResultAndSendsTheRunAsItNowStandsToTheArenaBoard) {
    engine::Prefs::SetInt(stored_keys::JOIN_ARENA, 1);
    // Eleven wins is one short of the end of the run, so the next win is the one that finishes it.
    // Two hearts leave room for a loss.
    ItemManager::SetArenaWin(11);
    ItemManager::SetArenaRemainHeart(2);
    ItemManager::pvpMode = PvPMode::PVPArena;
    const PvPPlayerData record = RoomManager::CreatePlayerData(2, false);
    EXPECT_EQ(record.arenaWin, 11) << "the waiting room's record carries the run";
    EXPECT_EQ(record.arenaRemainHeart, 2);

    auto* facade = PvPGameFlowHandler::Instance();
    // The match type goes in before any round is played, so that the results below are taken as
    // arena results.
    facade->PVPController()->InitData(PvPGameConfig::CreateGameConfig(2, 0, BetType::Crystal, "", PVPType::PVPArena, 3));
    // Plays one round to the given result. The manager gets a frame before the event is sent, and
    // Settle lets what the event started finish. The object is then removed so that the second
    // round starts with a manager of its own.
    const auto play = [&](PvPGameFlowEvent result) {
        auto* round = engine::GameObject::Create("GameManager")->AddComponent<PvPGameManager>();
        round->multiPlayer = true;
        StepFrames(1);
        facade->DispatchGameFlowEvent(result);
        Settle();
        round->gameObject()->SetActive(false);
        engine::Destroy(round->gameObject());
        StepFrames(1);
    };
    // Reads the player's entry back from the server instead of trusting local values.
    const auto board = [&] {
        // There are two layers here: the outer optional is empty until the reply arrives, the
        // inner one when the reply brings no records.
        std::optional<ReadTopPvPArenaBehaviour::Records> records;
        auto* read = RequestMananger::Instance()->gameObject()->AddComponent<ReadTopPvPArenaBehaviour>();
        read->Request(kMe, [&](const ReadTopPvPArenaBehaviour::Records& r, const std::optional<std::string>&) { records = r; });
        EXPECT_TRUE(RunUntil([&] { return records.has_value(); }));
        EXPECT_TRUE(records && *records && (*records)->size() == 1u);
        // Without a record an empty one is returned, so the caller's comparisons fail in plain
        // sight and the test can go on.
        return records && *records && !(*records)->empty() ? (**records)[0] : VaskClientLib::Data::PvPArenaRecord{};
    };

    play(PvPGameFlowEvent::WinGame);
    EXPECT_EQ(PVPArenaControler().GetTotalWin(), 12);
    VaskClientLib::Data::PvPArenaRecord mine = board();
    EXPECT_EQ(mine.win, 12) << "the win that ends the run reaches the board";
    // The lose field carries the hearts still left, not the number of defeats: 2 after a win, 1
    // after the loss below.
    EXPECT_EQ(mine.lose, 2);
    EXPECT_EQ(mine.nickname, "Pilot");
    EXPECT_EQ(mine.userId, kMe);

    ItemManager::SetArenaWin(3);
    play(PvPGameFlowEvent::LoseGame);
    EXPECT_EQ(PVPArenaControler().GetRemainHeart(), 1);
    mine = board();
    // The board follows the run as it stands and doesn't keep the best one: 3 replaces the 12 sent
    // before.
    EXPECT_EQ(mine.win, 3);
    EXPECT_EQ(mine.lose, 1) << "hearts left after the loss";
}

TEST_F(PvPLobby, TheHubRefreshesThePlayersBoardEntryAtMostOnceAnHour) {
    using Clock = DateTime;
    struct Case {
        const char* name;
        std::optional<double> storedHoursAgo;  // none: never refreshed
        bool passes;
    };
    for (const Case& c : {Case{"never refreshed", std::nullopt, true}, Case{"half an hour ago", 0.5, false},
                          Case{"two hours ago", 2.0, true}}) {
        SCOPED_TRACE(c.name);
        // The time is stored under the sync key with "date" added, so the full name is needed to
        // remove it. Each row starts without the time stored by the row before.
        engine::Prefs::DeleteKey(std::string(MultiChoseLevel::kSyncKey) + "date");
        if (c.storedHoursAgo) {
            // Hours become seconds counted back from now: 0.5 gives 1800 seconds ago, which is
            // inside the hour, and 2.0 gives 7200, which is past it.
            DataTimeUtils::SetDate(MultiChoseLevel::kSyncKey, Clock::DeviceNow().AddSeconds(-*c.storedHoursAgo * 3600));
        }
        // This question has a side effect: when the hour has passed, it stores the present time.
        // The second call must therefore say no in every row, so asking twice before one send
        // would lose the send.
        EXPECT_EQ(MultiChoseLevel::IsSendTimePassed(), c.passes);
        EXPECT_FALSE(MultiChoseLevel::IsSendTimePassed()) << "the time just stored holds for an hour";
    }

    // Opening the hub sends the record; the server then lists the player under it.
    engine::Prefs::DeleteKey(std::string(MultiChoseLevel::kSyncKey) + "date");
    // The device's total is set to 450 so that it can be told apart from the 0 the server is
    // expected to list.
    DecodeData::Set(GAMESTATE::PVP_POINT, 450);
    OpenHub();
    std::optional<QueryPvPLeaderboardBehaviour::Records> records;
    VaskClientLib::Data::PvPUserScore me = pvp_rank::OwnerRank();
    // The query goes out only when nothing else is in flight, so the record the hub is sending
    // isn't overtaken. Later passes wait for the reply, and the loop ends once records is filled.
    ASSERT_TRUE(RunUntil([&] {
        if (engine::net::WebRequest::InFlight() == 0 && !records) {
            RequestMananger::Instance()->QueryPvPLeaderboardBehaviour->RequestLeaderboard(
                true, me, [&](const auto& r, const auto&) { records = r; }, true);
        }
        return records.has_value();
    }));
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ((*records)[0].nickname, "Pilot");
    EXPECT_EQ((*records)[0].pvpPoint, 0) << "the board holds the points of refereed matches, not the device's total";
}

TEST_F(PvPLobby, AClanTournamentWinCountsForThePlayerAndTheClanAtOnce) {
    // The dialog takes its clan tournament side from this match type, which is why the type is set
    // before a dialog is built.
    PvPGameFlowHandler::Instance()->PVPController()->InitData(
        PvPGameConfig::CreateGameConfig(2, 0, BetType::Gold, "", PVPType::PVP1vs1ClanTour, 3));
    GAMESTATE::clanTourInfo.mine.winCount = 4;
    GAMESTATE::clanTourInfo.myClan.winCount = 40;
    auto* canvas = engine::GameObject::Create("Results");
    // The win runs first and the loss second against the same counters: 4 becomes 5 and 40 becomes
    // 41, then both must stay. A result counted twice, or a counted loss, would show in the
    // totals.
    for (const bool win : {true, false}) {
        MultiDialogWinLose* dialog = MultiDialogWinLose::Build(*canvas, win);
        dialog->gameObject()->SetActive(true);
        StepFrames(1);
        EXPECT_TRUE(dialog->isClanTour);
        Settle();
    }
    EXPECT_EQ(GAMESTATE::clanTourInfo.mine.winCount, 5) << "the win counted once, the loss not";
    EXPECT_EQ(GAMESTATE::clanTourInfo.myClan.winCount, 41);
}

TEST_F(PvPLobby, TheWaitingRoomShufflesTheRandomShipAndStopsOnTheAssignedOneAtThree) {
    ItemManager::pvpRandomShip = 4;  // ship 5
    RoomManager::BuildScene(2, false);
    StepFrames(1);
    RoomManager* room = engine::FindObjectOfType<RoomManager>();
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->randomShip.get(), nullptr);
    RandomShip* reveal = room->randomShip.get();
    EXPECT_FALSE(reveal->gameObject()->activeSelf()) << "hidden until the room shows it";
    room->ShowRandomShip();
    EXPECT_TRUE(reveal->gameObject()->activeSelf());
    // A set keeps each picture once, so its size is the number of different pictures seen. At
    // least three in 120 frames rules out a still image.
    std::set<int> seen;
    for (int i = 0; i < 120; ++i) {
        StepFrames(1);
        seen.insert(reveal->shownPicture);
    }
    EXPECT_GE(seen.size(), 3u) << "the picture shuffles";
    for (int p : seen) EXPECT_TRUE(p >= 1 && p <= 10) << p;
    // The countdown is tried on both sides of its limit: 4 must leave the flag off, and 3 turns it
    // on and fixes the picture.
    room->OnDelayCountdownTick(4);
    EXPECT_FALSE(ItemManager::enableShowRandomShip);
    room->OnDelayCountdownTick(3);
    EXPECT_TRUE(ItemManager::enableShowRandomShip);
    // The picture counts from 1 and pvpRandomShip from 0, so the stored 4 shows picture 5.
    EXPECT_EQ(reveal->shownPicture, 5);
    StepFrames(30);
    EXPECT_EQ(reveal->shownPicture, 5) << "stopped on the assigned ship";

    // A rematch shows the ship at once, without the shuffle.
    ItemManager::isReplayPvP = true;
    reveal->RandomShipAnimate();
    StepFrames(30);
    EXPECT_EQ(reveal->shownPicture, 5);
    // The argument counts from 0 as well, so 0 shows picture 1. It also shows that the picture
    // follows the argument and not the ship assigned earlier.
    reveal->StopRandomShip(0);
    EXPECT_EQ(reveal->shownPicture, 1);
}

}  // namespace
