// The world boss on the device against the real server: the start-up switch reads the boss and
// turns on its quest, a turn's damage lowers the shared hit points the device then shows, another
// player's damage counts as well, and the top list is read.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "../server/ClanPeer.h"
#include "CompetitionsTest.h"
#include "competitions/GameManagerBossWord.h"
#include "backend/WorldBossRequests.h"
#include "competitions/worldboss/WorldBossResults.h"
#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "server/store/Store.h"
#include "round/TimeController.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "support/StoreQuery.h"
#include "support/UiDriver.h"
#include "framework/time/TimeFromToGoogle.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "profile/DecodeData.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "services/FirebaseManager.h"
#include "services/FBManager.h"
#include "social/SocialSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/DrawnFrame.h"
#include "support/FingerTap.h"
#include "framework/popups/PopupManager.h"
#include "engine/render/FrameDrawer.h"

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
    JoinWorldBossRequest join;
    join.bossId = boss.id;
    ASSERT_EQ(other.Send<JoinWorldBossResponse>(join, "/api1/as/pack").status, 0);
    DamageWorldBossRequest theirs;
    theirs.user = WorldBossUser{other.id, "Other", boss.id, 5000, 5000};
    ASSERT_EQ(other.Send<DamageWorldBossResponse>(theirs, "/api1/as/pack").status, 0);

    // This install never started a turn of this boss: its report joins the fight first.
    EXPECT_EQ(PeyroRequestBehaviour::mJoinBossWorld->joinedBossId(), 0);
    std::optional<bool> reported;
    PeyroRequestBehaviour::mPushDameUser->RequestDataBoss(WorldBossUser{kPlayer, "Ace", boss.id, 12000, 12000},
                                                          [&](bool ok) { reported = ok; });
    Settle();
    EXPECT_EQ(reported, true);
    EXPECT_EQ(PeyroRequestBehaviour::mJoinBossWorld->joinedBossId(), boss.id);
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

TEST_F(WorldBossTest, AReportTheServerHoldsNoTurnForLeavesTheTotalAndTellsThePlayer) {
    SwitchOn();
    ASSERT_TRUE(GAMESTATE::isBossWorld);
    const WorldBossConfig boss = GAMESTATE::bossWorld;
    // Every turn this player could hold is spent on the server: the stock, the video turn and
    // this period's bought turn.
    server.store().WithConnection([&](sqlite3* db) {
        const std::string sql = "INSERT INTO world_boss_turns (boss_id, player_id, turns, regain_at_ms, video_used,"
                                " bought_at_ms) VALUES (" + std::to_string(boss.id) + ", '" + kPlayer +
                                "', 0, " + std::to_string(server.clockUnixSeconds() * 1000 + 60000) + ", 1, " +
                                std::to_string(server.clockUnixSeconds() * 1000) + ")";
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    ItemManager::totalDameBossWorld = 4000.0f;
    ItemManager::totalDameInTurn = 5000.0f;
    const int gold = GoldInapp::gold;
    engine::GameObject::Create("lose")->AddComponent<UiLoseBossWorld>();
    StepFrames(1);
    Settle();
    EXPECT_EQ(GoldInapp::gold, gold) << "a refused report moves no gold";
    EXPECT_EQ(ItemManager::totalDameBossWorld, 4000.0f) << "the refused turn leaves the total";
    EXPECT_EQ(engine::Prefs::GetFloat(stored_keys::DAMGE_IN_BOS_WOLRD), 4000.0f);
    EXPECT_EQ(GAMESTATE::bossWorld.currHp, boss.startHp);
    ASSERT_NE(DialogConfirm::Current(), nullptr);
    EXPECT_EQ(DialogConfirm::Current()->textContent->text(),
              Localization::LocalizationManager::Instance()->GetLocalizedValue("msg_bossworld_no_turn"));
    DialogConfirm::Current()->OnClickOk();
    StepFrames(30);
}

// A turn through the real round scene: the boss of the server's type at the shared hit points,
// hits counted live, the turn's end reported to the server, and the way back to the lobby.
class WorldBossRoundTest : public WorldBossTest {
protected:
    GameManager* PlayTurn(int bossType) {
        SwitchOn();
        EXPECT_TRUE(GAMESTATE::isBossWorld);
        GAMESTATE::bossWorld.bossType = bossType;
        engine::Prefs::SetInt(stored_keys::TOTAL_TURN_PLAY_BOSS_MODE, 3);
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kBossWorldPlay));
        StepFrames(2);
        return GameManager::Instance.get();
    }
    static bool InReach(engine::GameObject& boss) {
        for (MGBaseModule* m : boss.GetComponentsInChildren<MGBaseModule>()) {
            if (m->enableDamage) return true;
        }
        return false;
    }
    // Beams the boss's last part that takes damage, as the ship's laser does, `times` times.
    static float Beam(engine::GameObject& boss, int times, float damage) {
        MGBaseModule* part = nullptr;
        for (MGBaseModule* m : boss.GetComponentsInChildren<MGBaseModule>()) {
            if (m->enableDamage && m->hp > damage * static_cast<float>(times)) part = m;
        }
        if (!part) return 0.0f;
        for (int i = 0; i < times; ++i) part->TakeDamageByLazer(damage, 0.0f);
        return damage * static_cast<float>(times);
    }
    static std::string Label(std::string_view path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<missing>";
    }
};

TEST_F(WorldBossRoundTest, ARunOutTurnCountsItsDamageOnTheServerAndLeadsBackToTheLobby) {
    GameManager* gm = PlayTurn(0);
    ASSERT_TRUE(gm);
    ASSERT_TRUE(gm->isBossWorld);
    // The turn joined the fight as it started, before any damage.
    Settle();
    EXPECT_EQ(PeyroRequestBehaviour::mJoinBossWorld->joinedBossId(), GAMESTATE::bossWorld.id);
    EXPECT_EQ(testsupport::QueryInt(server.store(), std::string("SELECT COUNT(*) FROM world_boss_players WHERE left = 0 AND"
                                                                " total_damage = 0 AND player_id = '") + kPlayer + "'"),
              1);
    const int64_t before = GAMESTATE::bossWorld.currHp;
    ASSERT_TRUE(gm->boss1 && gm->boss2);
    EXPECT_TRUE(gm->boss1->activeSelf()) << "type 0 fights the first boss";
    EXPECT_FALSE(gm->boss2->activeSelf());
    auto* boss = gm->boss1->GetComponentInChildren<MGBossController>();
    ASSERT_TRUE(boss);
    EXPECT_FLOAT_EQ(boss->maxHp, static_cast<float>(GAMESTATE::bossWorld.startHp)) << "the shared hit points";

    ASSERT_TRUE(StepUntil([&] { return InReach(*gm->boss1); }, 1800)) << "the boss comes into reach";
    ASSERT_EQ(Beam(*gm->boss1, 10, 1500.0f), 15000.0f);
    StepFrames(1);
    EXPECT_EQ(Label("UIGameplay/HUD/DameInTurn"), "Damage: 15,000") << "the figure says what it counts";
    // A part that ignores damage (its armour is up) adds nothing to the turn's damage.
    MGBaseModule* armoured = nullptr;
    for (MGBaseModule* m : gm->boss1->GetComponentsInChildren<MGBaseModule>()) {
        if (m->enableDamage && m->hp > 0.0f) armoured = m;
    }
    ASSERT_TRUE(armoured);
    armoured->enableDamage = false;
    const float hp = armoured->hp;
    armoured->TakeDamageByLazer(1500.0f, 0.0f);
    armoured->enableDamage = true;
    StepFrames(1);
    EXPECT_EQ(armoured->hp, hp);
    EXPECT_EQ(Label("UIGameplay/HUD/DameInTurn"), "Damage: 15,000") << "the figure says what it counts";

    // The turn's clock runs out: the loss screen reports the turn.
    gm->timeController->timebonus = GameManager::kWorldBossSeconds;
    ASSERT_TRUE(StepUntil([&] { return gm->uiGameplayController->dialogLose->activeInHierarchy(); }, 600));
    Settle();
    EXPECT_EQ(GAMESTATE::bossWorld.currHp, before - 15000) << "the server took the turn within its cap";
    EXPECT_EQ(ItemManager::totalDameBossWorld, 15000.0f);
    EXPECT_EQ(ItemManager::totalDameInTurn, 0.0f);
    auto* lost = gm->uiGameplayController->dialogLose->GetComponent<UiLoseBossWorld>();
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->txtTotalDame->text(), "15,000");
    EXPECT_FALSE(engine::GameObject::Find("UIGameplay/EndScreens/DialogLose/BtnReplay")) << "one way on";
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(gm->uiGameplayController->dialogLose.get(), "BtnLobby")));
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kBossWorldZurez; }));
}

// The back key in a turn: in play it pauses and resumes the turn without leaving it; once the
// turn's result shows, it leads back to the lobby as the result's own button does.
TEST_F(WorldBossRoundTest, TheBackKeyPausesTheTurnAndLeavesItsResultForTheLobby) {
    GameManager* gm = PlayTurn(0);
    ASSERT_TRUE(gm);
    auto back = [this] {
        engine::Input::InjectKey(engine::KeyCode::Escape);
        StepFrames(2);
    };
    ASSERT_TRUE(StepUntil([&] { return InReach(*gm->boss1) && gm->countMove >= 2; }, 1800));
    ASSERT_EQ(GameManager::state, GameManager::State::Playing);
    back();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the turn pauses";
    back();
    StepFrames(30);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "and resumes";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, scene_names::kBossWorldPlay);

    gm->timeController->timebonus = GameManager::kWorldBossSeconds;
    ASSERT_TRUE(StepUntil([&] { return gm->uiGameplayController->dialogLose->activeInHierarchy(); }, 600));
    Settle();
    back();
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kBossWorldZurez; }));
    EXPECT_EQ(ItemManager::totalDameInTurn, 0.0f);
}

TEST_F(WorldBossRoundTest, TheModularBossCountsItsPartsAndItsEndWinsTheTurn) {
    GameManager* gm = PlayTurn(1);
    ASSERT_TRUE(gm);
    const int64_t before = GAMESTATE::bossWorld.currHp;
    EXPECT_FALSE(gm->boss1->activeSelf());
    ASSERT_TRUE(gm->boss2->activeSelf()) << "any other type fights the second boss";
    ASSERT_TRUE(StepUntil([&] { return InReach(*gm->boss2); }, 1800));
    ASSERT_EQ(Beam(*gm->boss2, 4, 2500.0f), 10000.0f);
    StepFrames(1);
    EXPECT_EQ(Label("UIGameplay/HUD/DameInTurn"), "Damage: 10,000") << "the parts' damage";

    // The boss's end (its object going away) wins the turn.
    gm->boss2->GetComponentInChildren<MGBossController>()->gameObject()->SetActive(false);
    ASSERT_TRUE(StepUntil([&] { return gm->uiGameplayController->dialogWin->activeInHierarchy(); }, 900));
    Settle();
    EXPECT_EQ(GAMESTATE::bossWorld.currHp, before - 10000);
    EXPECT_FALSE(GAMESTATE::isBossWorld) << "the boss is gone for this run";
    EXPECT_EQ(ItemManager::totalDameBossWorld, 10000.0f);
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(gm->uiGameplayController->dialogWin.get(), "BtnLobby")));
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kBossWorldZurez; }));
}

TEST_F(WorldBossTest, WithNoBossToFightTheSwitchLeavesTheWorldBossOff) {
    server.AdvanceClock(400 * 24 * 3600);  // past every seeded window
    SwitchOn();
    EXPECT_FALSE(GAMESTATE::isBossWorld);
    EXPECT_NE(DailyQuestManager::boss_Quest, 12);
}

// As a player meets it: a social login at campaign level 6, the operators' switch on and a boss
// running on the server, the game started from its first scene: the home screen shows the
// world boss's button, and a tap on it opens the lobby.
TEST_F(WorldBossTest, TheHomeScreenShowsTheButtonOfARunningBossAfterStartUp) {
    server.PutNode("Control", R"({"isBossMode":1})");
    DecodeData::Set(GAMESTATE::LEVEL, 6);
    // The player signed in with the social network (an earlier run's login holds).
    ASSERT_EQ(testsupport::HandSeededAccountToThisInstall(server, "100001"), "");
    FBManager::Instance()->OnLoginClick([](bool) {});
    ASSERT_TRUE(social::SocialSdk::loginDialog().open);
    social::SocialSdk::AcceptLogin("100001", "", "");
    Settle();
    ASSERT_TRUE(FBManager::Instance()->isLogin);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scenes::FirstSceneName()));
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kHome; }, 120.0));
    Settle();
    StepSeconds(2.0f);
    ASSERT_TRUE(GAMESTATE::isBossWorld) << "the launch read the running boss";
    engine::GameObject* holder = engine::GameObject::Find("BossWorldButton");
    ASSERT_NE(holder, nullptr);
    auto* button = holder->GetComponentInChildren<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->gameObject()->activeInHierarchy()) << "the button shows on Home";
    EXPECT_GT(testsupport::DrawnFrame::Now().AlphaOf(button->gameObject()->GetComponent<engine::Image>()), 0.0f)
        << "and is drawn";
    // The home screen's greeting popups closed, nothing lies over it: a finger on its middle
    // lands on it.
    while (VASKPlugins::PopupManager* m = VASKPlugins::PopupManager::Instance()) {
        if (!m->SequenceHidePopup()) break;
        StepSeconds(0.5f);
    }
    engine::FrameDrawer drawer;
    bool reachable = false;
    for (const auto& t : drawer.Touchables()) {
        if (t.object != button->gameObject()) continue;
        const engine::Vector2 middle{t.bounds.x + t.bounds.width * 0.5f, t.bounds.y + t.bounds.height * 0.5f};
        engine::GameObject* hit = drawer.ElementAt(middle);
        reachable = hit && (hit == button->gameObject() || hit->transform()->IsChildOf(button->transform()));
    }
    EXPECT_TRUE(reachable) << "a finger reaches the button";
    ASSERT_TRUE(testsupport::FingerTap(button));
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kBossWorldZurez; }))
        << "the tap opens the lobby";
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
