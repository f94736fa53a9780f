// The PvP hub as the player meets it, against the real server: each mode's checks and their
// messages, the bet popups' balance and combat-power checks, the room-filter look-up with its
// fallbacks, the waiting room the flow then loads, and the ways out (close button, back key).
#include <gtest/gtest.h>

#include "GameWithServer.h"
#include "chat/ChatHandler.h"
#include "chat/ChatPanelManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/input/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "hangar/HomeController.h"
#include "hangar/HomeWidgets.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "engine/Transform.h"
#include "framework/time/NetworkReachability.h"
#include "liveops/DialogInapp.h"
#include "profile/DecodeData.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "competitions/PVPPointCalculator.h"
#include "pvp/PVPRandomModeController.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/UIMultiplayer.h"
#include "pvp/UIPVPReward.h"
#include "pvp/UIQuickPlay.h"
#include "pvp/UserShipRoster.h"
#include "scenes/GameRegistry.h"
#include "social/Share.h"
#include "competitions/boards/BoardText.h"
#include "support/UiDriver.h"
#include "support/VoidrushServer.h"

namespace {

using testsupport::Click;

// Each test starts from one healthy profile and then changes what it is about: a level, a combat
// power, a wallet or the network switch. The tests press real buttons or call a click handler,
// step frames or wait on a condition, and then read the dialog, the popup or the next scene's
// name, so most expectations are what a player would see.
class PvPHub : public pvptest::GameWithServer {
protected:
    // The base set-up and the game start run first, so the profile values below are laid over a
    // started game. Level 10 clears the level 4 check and 80000 combat power clears the 70000 one,
    // yet 80000 stays under the 200000 that the full-skill bet asks for.
    void SetUp() override {
        GameWithServer::SetUp();
        StartGame("device-hub", "HUBPLAYER1");
        engine::Prefs::SetString(stored_keys::NAME_USER, "Pilot");
        DecodeData::Set(stored_keys::LEVEL, 10);
        ItemManager::combatPower = 80000;
        GoldInapp::UpdateGold(50000, CollectGold::PVPReward);
        // UpdateCrystal takes a change, not a total: this adds 20 to whatever the started game
        // already holds. The shortage test relies on the same rule to bring the wallet down to
        // one.
        GoldInapp::UpdateCrystal(20, CollectCrystal::PVPReward);
    }
    // What a bet button reads: its amount and the picture of its currency.
    static std::string StakeShownOn(engine::Button& button) {
        // The child is looked up by name. A button without a Price child reads as an empty string,
        // so the test fails on a readable comparison.
        engine::Transform* price = button.transform()->Find("Price");
        return price ? price->gameObject()->GetComponent<engine::Text>()->text() : "";
    }
    static std::string IconShownOn(engine::Button& button) {
        engine::Transform* icon = button.transform()->Find("Icon");
        return icon ? icon->gameObject()->GetComponent<engine::Image>()->spriteName() : "";
    }
    // Expected messages come from the same localization manager the game uses, so the comparisons
    // don't depend on the wording or the language. The value goes into the message, as 70000 does
    // for the combat-power text.
    static std::string Localized(const char* key, const std::string& value = "") {
        return Localization::LocalizationManager::Instance()->GetLocalizedValue(key, value, "");
    }
};

TEST_F(PvPHub, EachModeChecksItsConditionsAndShowsWhyItDoesNotOpen) {
    UIMultiplayer* hub = OpenHub();
    ASSERT_NE(hub, nullptr);

    // One row breaks one condition. The button is a pointer to member, so the table can name a
    // button without holding a hub; hub->*c.button then picks it from the open one.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        engine::Ref<engine::Button> UIMultiplayer::*button;
        std::string message;
    };
    // The row order matters for PVP1_PLAYED, which the loop doesn't reset. Row two sets it to 0,
    // row three back to 1 so that only the combat power is at fault, and row five to 0 again. The
    // power in row three is 69999, one below the limit, which pins the boundary.
    const Case cases[] = {
        {"one against one before level 4", [] { DecodeData::Set(stored_keys::LEVEL, 3); }, &UIMultiplayer::btnQuickMatch1vs1,
         Localized("msg_pass_x_lv_campaign_first", "4")},
        {"one against three before a first match", [] { engine::Prefs::SetInt(stored_keys::PVP1_PLAYED, 0); },
         &UIMultiplayer::btnQuickMatch1vs3, Localized("text_noti_play_pvp1_first")},
        {"two against two below 70000", [] { engine::Prefs::SetInt(stored_keys::PVP1_PLAYED, 1); ItemManager::combatPower = 69999; },
         &UIMultiplayer::btnQuickMatch2vs2, Localized("txt_cp_at_least_x", "70000")},
        {"the ranking offline", [] { NetworkReachability::SetReachable(false); }, &UIMultiplayer::btnPVPRanking,
         Localized("msg_check_internet")},
        {"the arena before a first match", [] { engine::Prefs::SetInt(stored_keys::PVP1_PLAYED, 0); }, &UIMultiplayer::btnArena,
         Localized("text_noti_play_pvp1_first")},
    };
    for (const Case& c : cases) {
        // Rows don't undo what they arranged, so level, power and network are restored before each
        // one. Without this, level 3 from the first row would still be in force when the next
        // button is pressed.
        DecodeData::Set(stored_keys::LEVEL, 10);
        ItemManager::combatPower = 80000;
        NetworkReachability::SetReachable(true);
        c.arrange();
        ASSERT_TRUE(Click((hub->*c.button).get())) << c.what;
        StepFrames(2);
        EXPECT_EQ(Dialog(), c.message) << c.what;
        EXPECT_EQ(UIQuickPlay1vs1::Current(), nullptr) << c.what;
        // The dialog has to go before the next row. Rows two and five expect the same text, so a
        // message left standing could pass for a new one.
        CloseDialog();
    }
    EXPECT_NE(NextScene(), "PvPRanking");
    EXPECT_NE(NextScene(), "ArenaHome");
}

TEST_F(PvPHub, AGoldQuickMatchFallsBackToItsFilterAndLoadsTheWaitingRoom) {
    UIMultiplayer* hub = OpenHub();
    ASSERT_TRUE(Click(hub->btnQuickMatch1vs1.get()));
    // The popup is given thirty frames to open before it is read and pressed.
    StepFrames(30);
    UIQuickPlay1vs1* popup = UIQuickPlay1vs1::Current();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->showsGroup2) << "80000 combat power shows the second bet layout";
    // Opening the popup sets the player count: 2 here, 4 for the one-against-three popup further
    // down.
    EXPECT_EQ(ItemManager::maxPlayer, 2);
    // The third gold button stakes 10,000, and says so.
    const std::string shown = StakeShownOn(*popup->btnGold5000);
    EXPECT_EQ(IconShownOn(*popup->btnGold5000), "IconGold");
    ASSERT_TRUE(Click(popup->btnGold5000.get()));
    // The server has no traffic balance for this install: the one-against-one fallback filter.
    ASSERT_TRUE(RunUntil([] { return NextScene() == "RoomPVP2"; }));
    // Config is an optional that is empty until a match has been handed on, so has_value is
    // asserted before its fields are read.
    const auto config = PvPGameFlowHandler::Instance()->Config();
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->bet, 10000);
    // The label was read before the click because the popup, and its button with it, is gone by
    // now. The member's name is no guide to the stake: btnGold5000 shows 10,000 in this layout and
    // bets 10000.
    EXPECT_EQ(shown, "10,000");
    EXPECT_EQ(config->betType, BetType::Gold);
    EXPECT_EQ(config->pvpType, PVPType::PvP1vs1);
    EXPECT_EQ(config->roomFilters, std::vector<int32_t>{1011});
    // Starting a one-against-one match sets the mark that the one-against-three and arena buttons
    // ask for, so this is what unlocks them.
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::PVP1_PLAYED, 0), 1);
    EXPECT_EQ(UIQuickPlay1vs1::Current(), nullptr) << "the popup closed before the match started";
}

TEST_F(PvPHub, ARandomShipMatchFliesAnOwnedShipWhenTheServerAssignsNone) {
    // The window has to be open before the bet is placed. With it open the same hub button leads
    // to PVP1vs1Random instead of the plain PvP1vs1 of the test above.
    PVPRandomModeController::Instance()->Init(true, 60'000);
    UIMultiplayer* hub = OpenHub();
    ASSERT_TRUE(Click(hub->btnQuickMatch1vs1.get()));
    StepFrames(30);
    ASSERT_TRUE(Click(UIQuickPlay1vs1::Current()->btnGold1000.get()));
    ASSERT_TRUE(RunUntil([] { return NextScene() == "RoomPVP2"; }));
    const auto config = PvPGameFlowHandler::Instance()->Config();
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->pvpType, PVPType::PVP1vs1Random);
    // In this mode the single room filter carries the ship's number, where the plain match carried
    // its fallback filter.
    ASSERT_EQ(config->roomFilters.size(), 1u);
    const int ship = config->roomFilters[0];
    EXPECT_TRUE(user_ship::hasShip(user_ship::CreateData(), ship)) << ship;
    // Ship numbers count from 1 but pvpRandomShip counts from 0, so ship 5 is kept as 4.
    EXPECT_EQ(ItemManager::pvpRandomShip, ship - 1);
}

TEST_F(PvPHub, FourPlayerBetsCheckTheBalanceBeforeTheCombatPower) {
    // The one-against-three button refuses players without a first match, so the mark is set
    // before the hub is used.
    engine::Prefs::SetInt(stored_keys::PVP1_PLAYED, 1);
    UIMultiplayer* hub = OpenHub();
    ASSERT_TRUE(Click(hub->btnQuickMatch1vs3.get()));
    StepFrames(30);
    UIQuickPlay1vs3* popup = UIQuickPlay1vs3::Current();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ItemManager::maxPlayer, 4);

    // Enough crystals, 69,999 combat power: the 70,000 message, and the popup stays.
    ItemManager::combatPower = 69999;
    // Only the power is short here, so this click reaches the second check. The last click of the
    // test fails both checks and shows which one speaks first.
    ASSERT_TRUE(Click(popup->btnCrystal2.get()));
    StepFrames(2);
    EXPECT_EQ(Dialog(), Localized("txt_cp_at_least_x", "70000"));
    CloseDialog();
    // The same pointer, not just some popup: a refusal for low power must neither close nor
    // rebuild it, and the next click goes through this pointer.
    ASSERT_EQ(UIQuickPlay1vs3::Current(), popup);
    // The full-skill bet below 200,000: its own message, and full skill stays off.
    ItemManager::combatPower = 199999;
    ASSERT_TRUE(Click(popup->btnCrystal7.get()));
    StepFrames(2);
    EXPECT_EQ(Dialog(), Localized("txt_cp_at_least_x", "200000"));
    // The full-skill flag must not be left on by a refused bet, or it would still be set for the
    // next one.
    EXPECT_FALSE(ItemManager::isPvpFullSkill);
    CloseDialog();
    // Too few crystals: the shortage dialog comes first, after the popup closed, whatever the power.
    ItemManager::combatPower = 100;
    // The change is worked out from the current balance so that exactly one crystal remains: a
    // wallet of 20 gets -20 + 1 = -19 and ends at 1.
    GoldInapp::UpdateCrystal(-GoldInapp::crystal + 1, SpendCrystal::PvP);
    ASSERT_TRUE(Click(popup->btnCrystal2.get()));
    ASSERT_TRUE(RunUntil([] { return Dialog() == Localized("msg_not_enough_crystal"); }));
    EXPECT_EQ(UIQuickPlay1vs3::Current(), nullptr);
    EXPECT_FALSE(PvPGameFlowHandler::Instance()->Config().has_value()) << "no match was handed on";
}

TEST_F(PvPHub, TheHomesPvPEntryReadsTheRandomShipWindowOnceThenOpensTheHub) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
    StepFrames(2);
    HomeController* home = HomeController::Existing();
    ASSERT_NE(home, nullptr);
    // The starting point the test needs: a later Init changes nothing, so a controller already set
    // up would prove nothing about the home button.
    EXPECT_FALSE(PVPRandomModeController::Instance()->IsInitialize());
    home->ClickMultiplayer();
    // The test server's clock stands before the day's random-ship window, so the window reads closed.
    ASSERT_TRUE(RunUntil([] { return NextScene() == "EndLessChose"; }));
    // Initialized and open are separate states. A window read as closed still counts as read.
    EXPECT_TRUE(PVPRandomModeController::Instance()->IsInitialize());
    EXPECT_FALSE(PVPRandomModeController::Instance()->IsRandomShipOpening());
}

TEST_F(PvPHub, TheCloseButtonAndTheBackKeyLeadHome) {
    UIMultiplayer* hub = OpenHub();
    ASSERT_TRUE(Click(hub->btnClose.get()));
    EXPECT_EQ(NextScene(), "Home");

    // The hub is opened a second time so that the back key is tried on a fresh one, not on the one
    // already told to leave.
    OpenHub();
    // The close button has already left "Home" here. Unless it is cleared, the check after the
    // back key would pass even if the key did nothing.
    WaitScene::Instance()->nameSceneNext.clear();
    EventBackButton* back = engine::FindObjectOfType<EventBackButton>();
    ASSERT_NE(back, nullptr);
    back->HandlerClick();
    EXPECT_EQ(NextScene(), "Home");
}

// The combat-power help opens from its button and closes; a hub reached from a match that the
// chat started opens the chat again on the real chat service, and clears the hand-over.
TEST_F(PvPHub, TheCombatPowerHelpOpensAndAMatchFromTheChatReopensTheChat) {
    UIMultiplayer* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(Click(hub->btnHelpCp.get()));
    StepFrames(20);
    ASSERT_NE(PanelCPInfo::Current(), nullptr);
    EXPECT_TRUE(PanelCPInfo::Current()->IsShowed());
    {
        // The number is named and each league says where it starts, under a title and a line on
        // what the leagues are for.
        PanelCPInfo* info = PanelCPInfo::Current();
        EXPECT_EQ(info->txtCombatPower->text(), screenkit::Thousands(ItemManager::combatPower));
        EXPECT_EQ(info->txtNameLeague[0]->text(), screenkit::Localize("txt_cp_info_league", "1", "0"));
        // The first league starts at 0 and has no entry in combatList, so the list runs one
        // behind: league 5 is label index 4 and takes its start from combatList[3].
        EXPECT_EQ(info->txtNameLeague[4]->text(),
                  screenkit::Localize("txt_cp_info_league", "5", screenkit::Thousands(static_cast<int64_t>(info->combatList[3]))));
        for (const char* part : {"Title", "TxtAbout"}) {
            engine::Transform* t = info->transform()->Find(part);
            ASSERT_NE(t, nullptr) << part;
            auto* text = t->gameObject()->GetComponent<engine::Text>();
            ASSERT_NE(text, nullptr) << part;
            // The part is wrapped in a std::string because comparing two const char pointers with
            // == would compare addresses, not letters.
            EXPECT_EQ(text->text(), screenkit::Localize(std::string(part) == "Title" ? "txt_cp_info_title" : "txt_cp_info_about"));
        }
    }
    ASSERT_TRUE(Click(PanelCPInfo::Current()->btnClose.get()));
    StepFrames(40);
    // A closed panel may be gone or merely hidden; both count.
    EXPECT_TRUE(PanelCPInfo::Current() == nullptr || !PanelCPInfo::Current()->IsShowed());
    ChatPanelManager* panel = ChatPanelManager::Instance.get();
    ASSERT_NE(panel, nullptr) << "the hub has its chat panel";
    // These frames give the panel a chance to open by mistake before the check that it stayed
    // closed.
    StepFrames(30);
    EXPECT_FALSE(panel->isShowed) << "a hub opened from home leaves the chat closed";

    // The flag is set before the hub opens, because the hub reads it and clears it while opening.
    ItemManager::fromChat = true;
    OpenHub();
    EXPECT_FALSE(ItemManager::fromChat) << "the hand-over is used once";
    // The panel is fetched again, since opening another hub may have replaced the one held from
    // before.
    panel = ChatPanelManager::Instance.get();
    ASSERT_NE(panel, nullptr);
    // Both conditions must hold in the same step: the panel is shown and the chat service has
    // accepted the connection. The limit of 1800 steps leaves room for a real connection.
    ASSERT_TRUE(StepUntil([panel] { return panel->isShowed && ChatHandler::Instance()->IsConnected(); }, 1800))
        << "the chat opens again where the player left it";
}

TEST_F(PvPHub, TheArenaBoardsShareButtonSharesItsRankingText) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kArenaLeaderBoard));
    StepFrames(2);
    // The list of sheets keeps growing, so the test counts from where it stands and expects
    // exactly one more.
    const size_t before = Share::sheets().size();
    ASSERT_TRUE(Click(testsupport::FindButton(engine::GameObject::Find("ArenaLeaderBoard"), "btnShare")));
    StepFrames(2);
    ASSERT_EQ(Share::sheets().size(), before + 1);
    EXPECT_EQ(Share::sheets().back().body, std::string(" Hey, This is my Arena ranking in Voidrush \n") + boards::kGamePageUrl);
}

TEST_F(PvPHub, TheSeasonButtonOpensTheRewardsOnlyOnline) {
    UIMultiplayer* hub = OpenHub();
    // The network goes off only after the hub has opened, so the message can come only from the
    // season button.
    NetworkReachability::SetReachable(false);
    hub->ClickNewSeason();
    StepFrames(2);
    EXPECT_EQ(Dialog(), Localized("msg_check_internet"));
    EXPECT_EQ(UIPVPReward::Current(), nullptr);
    CloseDialog();
    NetworkReachability::SetReachable(true);
    hub->ClickNewSeason();
    StepFrames(2);
    ASSERT_NE(UIPVPReward::Current(), nullptr);
    EXPECT_TRUE(UIPVPReward::Current()->IsShowed());
}

// The season button carries a badge while a league the player has reached still owes its
// progress reward; the hub looks when it opens.
TEST_F(PvPHub, TheSeasonButtonShowsABadgeWhileALeagueRewardIsUnclaimed) {
    struct Case {
        const char* what;
        int level;
        std::vector<int> claimed;
        bool badge;
    };
    // Rewards begin at league 2. At level 5 the player is owed 2, 3, 4 and 5, so claiming 2 and 3
    // leaves a badge and claiming all four removes it. Levels 0 and 1 owe nothing even with no
    // claims.
    const Case cases[] = {
        {"level 5, 4 unclaimed", 5, {2, 3}, true},
        {"level 5, all claimed", 5, {2, 3, 4, 5}, false},
        {"level 1", 1, {}, false},
        {"level 0", 0, {}, false},
    };
    ItemManager::on_off_pvp_season = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Claims are stored under one key for each league and outlast a row. Without the wipe, the
        // four claims of row two would still be there for the rows after it.
        for (int i = 0; i < 16; ++i) engine::Prefs::DeleteKey(stored_keys::REWARD_PVP_RANK + std::to_string(i));
        for (int i : c.claimed) ItemManager::SetRewardPVPRank(i);
        DecodeData::Set(stored_keys::PVP_POINT, PVPPointCalculator::PointDatas[static_cast<size_t>(c.level)]);
        // Claims and points must be in place before this call, because the badge is decided as the
        // hub opens. That is why each row opens its own hub.
        UIMultiplayer* hub = OpenHub();
        ASSERT_NE(hub, nullptr);
        ASSERT_TRUE(hub->notiRewardPVP);
        EXPECT_EQ(hub->notiRewardPVP->activeInHierarchy(), c.badge);
    }
}

// Plain roster functions need neither server nor game, so this test stands outside the fixture.
TEST(PvPRandomShipRoster, MasksGrowAndDrawsPickOwnedShips) {
    UserShip roster;
    roster.skins.assign(10, 0);
    // Ship n sets bit n - 1: ships 1, 2 and 5 give 1 + 2 + 16 = 19. The highest set bit is the
    // fifth, which makes 5 the highest ship.
    for (int ship : {1, 2, 5}) user_ship::setShip(roster, ship);
    EXPECT_EQ(roster.ships, 19);
    EXPECT_EQ(user_ship::getHighestShipId(roster), 5);
    // Draws are random, so the test repeats them and checks only that each result is an owned
    // ship, not how often it comes up.
    for (int i = 0; i < 50; ++i) {
        const int r = user_ship::getRandomShip(roster);
        EXPECT_TRUE(r == 1 || r == 2 || r == 5) << r;
    }
    // The roster starts with ten skin slots. Ship 12 needs index 11, so the list must grow to
    // twelve before the value is stored.
    user_ship::setSkin(roster, 12, 2);
    ASSERT_EQ(roster.skins.size(), 12u);
    EXPECT_EQ(roster.skins[11], 2);
    EXPECT_EQ(user_ship::LeadingZeros(0), 32);
    EXPECT_EQ(user_ship::LeadingZeros(1), 31);
    // The top bit makes this int negative. The count must look at the bits and not at the sign,
    // which gives 0.
    EXPECT_EQ(user_ship::LeadingZeros(static_cast<int>(0x80000000u)), 0);
    // An empty roster draws 0, which is no ship, as ships count from 1.
    EXPECT_EQ(user_ship::getRandomShip(UserShip{}), 0);
}

TEST_F(PvPHub, TheRandomShipWindowOpensOncePerRunAndClosesOnItsClock) {
    PVPRandomModeController* window = PVPRandomModeController::Instance();
    int timeouts = 0;
    // Only the second callback is wanted: it runs when the window times out. The returned id is
    // the handle for taking the listener off again.
    const int id = window->AddListeners(nullptr, [&] { ++timeouts; });
    window->Init(true, 1000);
    EXPECT_TRUE(window->IsRandomShipOpening());
    window->Init(false, 0);
    EXPECT_TRUE(window->IsRandomShipOpening()) << "a second Init changes nothing";
    // The time-out is called directly, so the test doesn't wait for the clock it was given.
    window->OnTimeOut();
    EXPECT_FALSE(window->IsRandomShipOpening());
    EXPECT_EQ(timeouts, 1);
    // The listener holds a reference to the local counter while the controller outlives this
    // function, so it has to come off before the test returns.
    window->RemoveListeners(id);
}

}  // namespace
