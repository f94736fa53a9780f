// The world boss on the device against the real server: the start-up switch reads the boss and
// turns on its quest, a turn's damage lowers the shared hit points the device then shows, another
// player's damage counts as well, and the top list is read.
#include <gtest/gtest.h>

#include "../server/ClanPeer.h"
#include "CompetitionsTest.h"
#include "competitions/worldboss/WorldBossRequests.h"
#include "competitions/worldboss/WorldBossResults.h"
#include "framework/time/TimeFromToGoogle.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "profile/DecodeData.h"
#include "profile/ItemManager.h"
#include "services/FirebaseManager.h"

namespace {

using competitionstest::CompetitionsTest;
using namespace VaskClientLib::Message::Impl::WorldBoss;

class WorldBossTest : public CompetitionsTest {
protected:
    void SwitchOn() {
        DecodeData::Set(GAMESTATE::LEVEL, 8);
        ControlFirebaseDatabase control;
        control.isBossMode = 1;
        FirebaseManager::Instance()->HandleControl(control);
        Settle();
    }
};

TEST_F(WorldBossTest, TheSwitchReadsTheBossAndEveryPlayersDamageLowersTheSharedHitPoints) {
    engine::Prefs::SetInt(stored_keys::TYPE_BOSS_WORLD, 99);  // counters of an older boss
    engine::Prefs::SetInt(stored_keys::TOTAL_TURN_PLAY_BOSS_MODE, 0);
    ItemManager::totalDameBossWorld = 777.0f;
    SwitchOn();
    ASSERT_TRUE(GAMESTATE::isBossWorld);
    const WorldBossConfig boss = GAMESTATE::bossWorld;
    EXPECT_GT(boss.startHp, 0);
    EXPECT_EQ(boss.currHp, boss.startHp);
    EXPECT_EQ(DailyQuestManager::boss_Quest, 12);
    EXPECT_EQ(engine::Prefs::GetInt(GAMESTATE::PREF_ITEM_QUEST_ID + "2", 0), 12);
    // A new boss starts its counters anew.
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::TYPE_BOSS_WORLD, 0), boss.id);
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::TOTAL_TURN_PLAY_BOSS_MODE, 0), 3);
    EXPECT_EQ(ItemManager::totalDameBossWorld, 0.0f);

    // Another player hits the boss from their own device.
    servertest::ClanPeer other(server.url(), "OTHERPLAYR");
    DamageWorldBossRequest theirs;
    theirs.user = WorldBossUser{other.id, "Other", boss.id, 5000, 5000};
    ASSERT_EQ(other.Send<DamageWorldBossResponse>(theirs, "/api1/as/pack").status, 0);

    std::optional<bool> reported;
    PeyroRequestBehaviour::mPushDameUser->RequestDataBoss(WorldBossUser{kPlayer, "Ace", boss.id, 12000, 12000},
                                                          [&](bool ok) { reported = ok; });
    Settle();
    EXPECT_EQ(reported, true);
    EXPECT_EQ(GAMESTATE::bossWorld.currHp, boss.startHp - 17000) << "both players' damage";
    EXPECT_EQ(GAMESTATE::bossWorld.userCount, 2);

    // Above the boss's cap per turn: refused, and the device keeps the boss it had.
    reported.reset();
    PeyroRequestBehaviour::mPushDameUser->RequestDataBoss(
        WorldBossUser{kPlayer, "Ace", boss.id, 999999999, 999999999 + 12000}, [&](bool ok) { reported = ok; });
    Settle();
    EXPECT_EQ(reported, false);
    EXPECT_EQ(GAMESTATE::bossWorld.currHp, boss.startHp - 17000);

    std::optional<bool> listed;
    PeyroRequestBehaviour::mReadTopBossWorld->RequestTopBossWorld(kPlayer, boss.id, [&](bool ok) { listed = ok; });
    Settle();
    EXPECT_EQ(listed, true);
    ASSERT_EQ(GAMESTATE::usLB.size(), 2u);
    EXPECT_EQ(GAMESTATE::usLB[0].id, kPlayer);
    EXPECT_EQ(GAMESTATE::usLB[1].totalDamage, 5000);
}

TEST_F(WorldBossTest, EachResultScreenReportsItsTurnOnceAndShowsTheSharedHitPointsFall) {
    SwitchOn();
    ASSERT_TRUE(GAMESTATE::isBossWorld);
    const int64_t startHp = GAMESTATE::bossWorld.startHp;
    engine::Prefs::SetInt(stored_keys::TOTAL_TURN_PLAY_BOSS_MODE, 2);  // the first turn of a full stock of 3

    ItemManager::totalDameInTurn = 12345.0f;
    engine::GameObject::Create("lose")->AddComponent<UiLoseBossWorld>();
    StepFrames(1);
    Settle();
    EXPECT_EQ(GAMESTATE::bossWorld.currHp, startHp - 12345);
    EXPECT_EQ(ItemManager::totalDameBossWorld, 12345.0f);
    EXPECT_EQ(engine::Prefs::GetFloat(stored_keys::DAMGE_IN_BOS_WOLRD), 12345.0f);
    EXPECT_EQ(ItemManager::totalDameInTurn, 0.0f);
    EXPECT_EQ(AchivermentManager::playWorldBoss, 1);
    const DateTime next = TimeFromToGoogle::ReadTimeStamp(stored_keys::INTERVAL_TIME, DateTime{});
    EXPECT_NEAR((next - TimeFromToGoogle::Instance()->Now()).TotalSeconds(), 30 * 60, 5);

    ItemManager::totalDameInTurn = 1000.0f;
    engine::GameObject::Create("win")->AddComponent<UiWinBossWorld>();
    StepFrames(1);
    Settle();
    EXPECT_EQ(GAMESTATE::bossWorld.currHp, startHp - 13345);
    EXPECT_FALSE(GAMESTATE::isBossWorld);
    std::optional<bool> listed;
    PeyroRequestBehaviour::mReadTopBossWorld->RequestTopBossWorld(kPlayer, GAMESTATE::bossWorld.id, [&](bool ok) { listed = ok; });
    Settle();
    ASSERT_EQ(GAMESTATE::usLB.size(), 1u);
    EXPECT_EQ(GAMESTATE::usLB[0].totalDamage, 13345);
}

TEST_F(WorldBossTest, WithNoBossToFightTheSwitchLeavesTheWorldBossOff) {
    server.AdvanceClock(400 * 24 * 3600);  // past every seeded window
    SwitchOn();
    EXPECT_FALSE(GAMESTATE::isBossWorld);
    EXPECT_NE(DailyQuestManager::boss_Quest, 12);
}

TEST(UserLuckyTest, TheLuckyPlayerTextIsReadByItsNames) {
    const auto lucky = UserLucky::Parse(R"({"id":"P1","name":"Nia","idLukyReward":1})");
    ASSERT_TRUE(lucky);
    EXPECT_EQ(lucky->id, "P1");
    EXPECT_EQ(lucky->name, "Nia");
    EXPECT_EQ(lucky->idLukyReward, 1);
    EXPECT_FALSE(UserLucky::Parse(""));
    EXPECT_FALSE(UserLucky::Parse("[1]"));
    EXPECT_EQ(UserLucky::Parse(R"({"id":5})")->id, "");
}

}  // namespace
