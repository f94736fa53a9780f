// The clan home screen as the game builds it, against the real in-process server: the own clan
// or the clans open to join, the unread badge's polling times, the donation steps and the popup
// stack that the close buttons and the back key unwind.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "ClanTestSupport.h"
#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanHomeManager.h"
#include "DrawnFrame.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"
#include "server/clans/Clans.h"
#include "server/store/Store.h"
#include "support/VoidrushServer.h"
#include "clans/ClanOperations.h"
#include "liveops/VipController.h"
#include "support/UiDriver.h"

namespace {

using clantest::Exec;

class ClanHomeTest : public clantest::ClanGameTest {
protected:
    void SetUp() override {
        ClanGameTest::SetUp();
        Seed();
    }
    ClanHomeManager* Open() {
        ClanHomeManager::BuildScene();
        StepFrames(1);
        Settle();
        return ClanHomeManager::Existing();
    }
};

TEST_F(ClanHomeTest, WithoutAClanItListsOpenClansAndTheBadgePollsAtTwoThenEveryThirtySeconds) {
    ClanHomeManager* home = Open();
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->myClan->activeSelf());
    EXPECT_TRUE(home->noClan->activeSelf());
    // The no-clan view's button opens the tab of clans to join.
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(engine::GameObject::Find("ClanHome"), "NoClan/BtnJoin")));
    Settle();
    EXPECT_EQ(home->clanState, ClanState::Clans);
    EXPECT_FALSE(home->noClan->activeInHierarchy());
    EXPECT_EQ(home->listClanFethRandom.size(), 2u) << "the seeded clans a level-1 player without gold may join";
    EXPECT_TRUE(home->clanRowObjects[0]->activeSelf());
    EXPECT_NE(engine::GameObject::Find("ClanHome/Clans/Suggested/Content/Clan1/BtnJoin"), nullptr) << "a listed clan's row can be tapped";
    EXPECT_FALSE(home->clanRowObjects[2]->activeSelf());

    // The first count 2 seconds after the screen was made, then one every 30 seconds.
    const float opened = ClanHomeManager::kFirstUnreadPoll - home->untilPoll;
    ASSERT_GE(opened, 0.0f);
    ASSERT_LT(opened, 1.0f) << "the screen's own requests took a second";
    EXPECT_EQ(home->unreadPolls, 0);
    StepSeconds(home->untilPoll - 0.1f);
    EXPECT_EQ(home->unreadPolls, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(home->unreadPolls, 1);
    Settle();
    EXPECT_EQ(home->unreadGlobal, 1) << "the welcome mail";
    EXPECT_EQ(home->txtUnread->text(), "1");
    EXPECT_TRUE(home->txtUnread->gameObject()->activeSelf());
    EXPECT_GT(home->untilPoll, ClanHomeManager::kUnreadPoll - 1.0f);
    StepSeconds(home->untilPoll - 0.1f);
    EXPECT_EQ(home->unreadPolls, 1);
    StepSeconds(0.2f);
    EXPECT_EQ(home->unreadPolls, 2);
}

TEST_F(ClanHomeTest, AMembersHomeShowsTheClanAndDonatesTheChosenSteps) {
    Exec(server->store(), "INSERT INTO clan_members VALUES ('PLAYERAAAA', 3, 'Kai', 1, 0, 0, 0, 0, 0)");
    Settle();
    bool read = false;
    PeyroRequestBehaviour::mReadClanInfor->Request([&](bool ok) { read = ok; }, [](const std::string&) {});
    Settle();
    ASSERT_TRUE(read);
    ClanHomeManager* home = Open();
    ASSERT_TRUE(home->myClan->activeSelf());
    EXPECT_EQ(home->clanName->text(), "Quiet Orbit");
    EXPECT_EQ(home->memberInfor->text(), "2/20");
    EXPECT_TRUE(home->isDonate);

    home->ShowDonate();
    EXPECT_TRUE(home->popupDonate->activeSelf());
    EXPECT_EQ(home->DonationClanGold(), 3) << "10000 gold and 1 crystal";
    // The boss fighters are read 5 seconds after the screen opened, then 10 seconds after each answer.
    ASSERT_LE(home->untilBossActive, ClanHomeManager::kFirstBossActivePoll);
    StepSeconds(home->untilBossActive - 0.2f);
    EXPECT_GT(home->untilBossActive, 0.0f);
    EXPECT_LT(home->untilBossActive, 0.5f) << "not read before its 5 seconds";
    StepSeconds(0.3f);
    Settle();
    EXPECT_FALSE(home->bossActiveInFlight);
    EXPECT_GT(home->untilBossActive, ClanHomeManager::kBossActivePoll - 1.0f) << "read, and the next in 10 seconds";
    for (int i = 0; i < 12; ++i) home->StepGold(1);
    for (int i = 0; i < 12; ++i) home->StepCrystal(1);
    EXPECT_EQ(home->DonationClanGold(), 30) << "100000 gold and 10 crystals";
    GoldInapp::UpdateGold(150000 - GoldInapp::gold, CollectGold::Cho);
    GoldInapp::UpdateCrystal(12 - GoldInapp::crystal, CollectCrystal::Cho);
    home->BtnDonate();
    home->BtnDonate();
    EXPECT_EQ(GoldInapp::gold, 150000) << "nothing goes before the server has taken the donation";
    Settle();
    EXPECT_EQ(GoldInapp::gold, 50000) << "one donation for two taps";
    EXPECT_EQ(GoldInapp::crystal, 2);
    EXPECT_FALSE(home->popupDonate->activeSelf()) << "the answer closes the popup";
    EXPECT_EQ(GAMESTATE::clanInfo.clanGold, 4 + 30);
    EXPECT_EQ(home->clanGoldInfor->text(), "34");
    EXPECT_FALSE(home->isDonate) << "one donation a day";
}

// The members fighting the clan boss now are listed on the clan home, best score first, from the
// server's answer; the list follows each new read.
TEST_F(ClanHomeTest, TheMembersFightingTheBossNowAreListedFromEachRead) {
    Exec(server->store(), "INSERT INTO clan_members VALUES ('PLAYERAAAA', 3, 'Kai', 1, 0, 0, 0, 0, 0)");
    Settle();
    bool read = false;
    PeyroRequestBehaviour::mReadClanInfor->Request([&](bool ok) { read = ok; }, [](const std::string&) {});
    Settle();
    ASSERT_TRUE(read);
    ClanHomeManager* home = Open();
    ASSERT_TRUE(home->myClan->activeSelf());
    const auto shownRows = [&] {
        std::vector<std::string> out;
        for (ViewUserActive* row : home->listActive) {
            if (row && row->gameObject()->activeInHierarchy()) out.push_back(row->txtName->text() + " " + row->txtScore->text());
        }
        return out;
    };
    StepSeconds(home->untilBossActive + 0.1f);
    Settle();
    EXPECT_TRUE(shownRows().empty()) << "nobody fights the boss yet";

    // Two members join today's boss fight (still in it: an open fight long after the cut-off).
    Exec(server->store(),
         "INSERT INTO clan_boss_fighters SELECT 'PLAYERBBBB', day, 3, 'Nova', 1250000, 1, 1, 4102444800 FROM clan_bosses WHERE clan_id = 3;"
         "INSERT INTO clan_boss_fighters SELECT 'PLAYERCCCC', day, 3, 'Rook', 980, 1, 1, 4102444800 FROM clan_bosses WHERE clan_id = 3");
    StepSeconds(home->untilBossActive + 0.1f);
    Settle();
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"Nova 1,250,000", "Rook 980"}));
    EXPECT_NE(engine::GameObject::Find("ClanHome/MyClan/BossActive/List/Content/Active1/TxtScore"), nullptr);

    Exec(server->store(), "DELETE FROM clan_boss_fighters WHERE player_id = 'PLAYERBBBB'");
    StepSeconds(home->untilBossActive + 0.1f);
    Settle();
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"Rook 980"})) << "a member who left the fight leaves the list";
}

TEST_F(ClanHomeTest, TheBackKeyClosesTheTopPopupFirstAndEveryPopupHasAClose) {
    ClanHomeManager* home = Open();
    home->ReadTopClan();
    Settle();
    ASSERT_TRUE(home->popupTopClan->activeSelf());
    ASSERT_NE(engine::GameObject::Find("ClanHome/PopupTopClan/BtnClose"), nullptr);
    home->ShowCreatClan();
    ASSERT_TRUE(home->popupCreatClan->activeSelf());
    ASSERT_NE(engine::GameObject::Find("ClanHome/PopupCreatClan/BtnClose"), nullptr);
    home->BackAction();
    EXPECT_FALSE(home->popupCreatClan->activeSelf()) << "the top popup closes first";
    EXPECT_TRUE(home->popupTopClan->activeSelf());
    home->BackAction();
    EXPECT_FALSE(home->popupTopClan->activeSelf());
    EXPECT_TRUE(home->popup.empty());
}

// A member's own-clan panel draws the clan's emblem, rank, description, the level and fee it asks,
// the member's clan gold and, per source, the clan points brought in today against its cap.
TEST_F(ClanHomeTest, TheOwnClanPanelDrawsItsFiguresAndTheDaysContributions) {
    Exec(server->store(),
         "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
         " clan_point, clan_gold, max_size) VALUES (50, 'Stars', 0, 3, 1, 0, 0, 'We fly at dawn', 10, 20000, 0, 100, 20);"
         "INSERT INTO clan_members VALUES ('PLAYERAAAA', 50, 'Kai', 0, 0, 1000, 345, 0, 0);");
    // Points the member brought in today, as the game sends them from a quest and a PvP win.
    bool sent = false;
    PeyroRequestBehaviour::mContributeClanPoint->Request(ClanPointSupply::DailyQuest, 350, [&](bool ok) { sent = ok; },
                                                         [](const std::string&) {});
    Settle();
    ASSERT_TRUE(sent);
    PeyroRequestBehaviour::mContributeClanPoint->Request(ClanPointSupply::PvP, 40, [](bool) {}, [](const std::string&) {});
    Settle();
    bool read = false;
    PeyroRequestBehaviour::mReadClanInfor->Request([&](bool ok) { read = ok; }, [](const std::string&) {});
    Settle();
    ASSERT_TRUE(read);
    engine::Prefs::DeleteKey(ClanHomeManager::kFirstTimeOpenClan);
    ClanHomeManager* home = Open();
    ASSERT_TRUE(home->myClan->activeInHierarchy());
    StepFrames(1);
    for (const char* shown : {"Stars", "We fly at dawn", "20,000", "345", "350/600", "0/4400", "0/600", "40/1000", "0/4000"}) {
        EXPECT_TRUE(clanframe::ShowsTextIn(home->myClan, shown)) << shown;
    }
    ASSERT_FALSE(GAMESTATE::rankClan.empty());
    EXPECT_TRUE(clanframe::ShowsTextIn(home->myClan, GAMESTATE::rankClan)) << "the rank as the server gave it";
    const auto pictures = clanframe::PicturesIn(home->myClan);
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), GAMESTATE::Instance()->GetAvatarClan(3, 1)), pictures.end())
        << "the clan's emblem";
    EXPECT_EQ(engine::Prefs::GetInt(ClanHomeManager::kFirstTimeOpenClan, 0), 1);
}

}  // namespace
