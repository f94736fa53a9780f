// The boss tab of the level select: which boss it opens on, which difficulties a boss allows,
// what a slot without a boss says, and the first-win reward.
#include <gtest/gtest.h>

#include "enemies/banners/WaveDisplay.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/WaitScene.h"
#include "framework/localization/LocalizationManager.h"
#include "hangar/BossPicker.h"
#include "hangar/HangarTest.h"
#include "hangar/HangarUi.h"
#include "hangar/UIChooseLevel.h"
#include "liveops/UIRewardAll.h"
#include "profile/DecodeData.h"
#include "profile/StoredKeys.h"
#include "profile/SyncDataUtil.h"
#include "support/UiDriver.h"

namespace {

using engine::Prefs;
using testsupport::Click;

class BossPickerTest : public HangarTest {
protected:
    // The texts in English, loaded as the start-up loads them before any menu opens.
    void SetUp() override {
        HangarTest::SetUp();
        Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
        Localization::LocalizationManager::Instance();
        StepFrames(1);
    }
    OnlyBossTypeManager* OpenBossTab(int bossMet) {
        DecodeData::Set(GAMESTATE::LEVEL, 40);
        DecodeData::Set(GAMESTATE::LEVEL_BOSS, bossMet);
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
        StepFrames(1);
        EXPECT_TRUE(Click(UIChooseLevel::instance->btnBoss.get()));
        StepFrames(2);
        return OnlyBossTypeManager::instance.get();
    }
    static void Stars(int level, int stars) { Prefs::SetInt(stored_keys::STAR_BOSS + std::to_string(level), stars); }
    static std::string Message() {
        auto* d = DialogConfirm::Current();
        return d && d->IsShowed() ? d->textContent->text() : "";
    }
    static CheckBoss* Shown(OnlyBossTypeManager* p) {
        CheckBoss* shown = nullptr;
        for (auto& v : p->bossListView) {
            if (v && v->gameObject()->activeSelf()) {
                EXPECT_EQ(shown, nullptr) << "two boss views shown";
                shown = v.get();
            }
        }
        return shown;
    }
};

TEST_F(BossPickerTest, OpensOnTheLastBossMetWithItsDropsAgainstTheCap) {
    struct Case { int met; int slot; bool backShown; bool locked; };
    const Case cases[] = {{0, 0, false, true}, {4, 0, false, false}, {36, 8, true, false}, {160, 39, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.met);
        EngineTest::TearDown();
        SetUp();
        Prefs::SetInt(stored_keys::CRYSTAL_DROP + std::string("2") + std::to_string(4 * (c.slot + 1)), 2);
        auto* p = OpenBossTab(c.met);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->indexBossView, c.slot);
        EXPECT_EQ(p->txtLevelBoss->text(), std::to_string(c.slot + 1));
        EXPECT_EQ(p->back->gameObject()->activeSelf(), c.backShown);
        EXPECT_EQ(p->next->gameObject()->activeSelf(), c.slot != 39);
        CheckBoss* v = Shown(p);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->lvBoss, 4 * (c.slot + 1));
        EXPECT_EQ(v->activeObj->activeSelf(), c.locked);
        const std::string cap = std::to_string(SyncDataUtil::maxValueCr[static_cast<size_t>(c.slot)]);
        EXPECT_EQ(p->txtCurrentCrystal[0]->text(), "0/" + cap);
        EXPECT_EQ(p->txtCurrentCrystal[1]->text(), "2/" + cap);
        EXPECT_EQ(UIChooseBoss::instance->txtNameBoss->text(), WaveDisplay::BossName(c.slot + 1));
    }
}

TEST_F(BossPickerTest, DifficultiesFollowTheBossMetAndItsStars) {
    struct Case { int met; int stars; int difficulty; const char* message; };
    const Case cases[] = {
        {0, 0, 1, "msg_boss_not_discovered"}, {4, 0, 1, nullptr},
        {4, 0, 2, "msg_defeat_boss_easy"},    {4, 1, 2, nullptr},
        {0, 1, 2, "msg_defeat_boss_easy"},    {4, 1, 3, "msg_defeat_boss_medium"},
        {4, 2, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.met) + " met, " + std::to_string(c.stars) + " stars, difficulty " +
                     std::to_string(c.difficulty));
        EngineTest::TearDown();
        SetUp();
        Stars(4, c.stars);
        GameManager::difficultLevelBoss = 0;
        ASSERT_NE(OpenBossTab(c.met), nullptr);
        auto* ui = UIChooseBoss::instance.get();
        engine::Button* buttons[] = {ui->btnEasy.get(), ui->btnMedium.get(), ui->btnHard.get()};
        ASSERT_TRUE(Click(buttons[c.difficulty - 1]));
        StepFrames(1);
        if (c.message) {
            const std::string expected = c.difficulty == 1 ? hangar::Localize(c.message) : hangar::Localize(c.message, "1");
            EXPECT_EQ(Message(), expected);
            EXPECT_EQ(GameManager::difficultLevelBoss, 0);
            EXPECT_NE(WaitScene::Instance()->nameSceneNext, "LoadingBoss");
        } else {
            EXPECT_EQ(Message(), "");
            EXPECT_EQ(GameManager::levelScene, 4);
            EXPECT_EQ(GameManager::difficultLevelBoss, c.difficulty);
            EXPECT_EQ(WaitScene::Instance()->nameSceneNext, "LoadingBoss");
        }
    }
}

TEST_F(BossPickerTest, ASlotWithoutABossSaysSoAndStartsNothing) {
    // Every boss met and beaten: only the game's content decides what plays.
    for (int n = 1; n <= 40; ++n) Stars(4 * n, 3);
    auto* p = OpenBossTab(160);
    ASSERT_NE(p, nullptr);
    int withBoss = 0;
    for (int slot = 39; slot >= 0; --slot) {
        SCOPED_TRACE(slot);
        CheckBoss* v = Shown(p);
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(p->indexBossView, slot);
        const bool hasBoss = v->HasBoss();
        const int level = v->lvBoss;
        EXPECT_EQ(v->emptyObj->activeSelf(), !hasBoss);
        // A shipped boss starts its round and the level select goes away: only the last slot
        // (level 4, a boss in every build) is started; the others are counted.
        if (hasBoss && slot > 0) {
            ++withBoss;
        } else {
            ASSERT_TRUE(Click(UIChooseBoss::instance->btnHard.get()));
            if (hasBoss) {
                ++withBoss;
                EXPECT_EQ(WaitScene::Instance()->nameSceneNext, "LoadingBoss");
                EXPECT_EQ(GameManager::levelScene, level);
                break;
            }
            StepFrames(1);
            EXPECT_EQ(Message(), hangar::Localize("msg_coming_soon"));
            EXPECT_NE(WaitScene::Instance()->nameSceneNext, "LoadingBoss");
            DialogConfirm::Current()->OnClickYes();
            StepSeconds(0.3f);
        }
        if (slot > 0) {
            ASSERT_TRUE(Click(p->back.get()));
            StepFrames(2);
        }
    }
    // Level 4 ends in a boss in every build of the game.
    EXPECT_GE(withBoss, 1);
}

TEST_F(BossPickerTest, ArrowsMoveOneSlotPerSettledClick) {
    auto* p = OpenBossTab(36);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Click(p->next.get()));
    // The second press arrives before the previous view has been put away: ignored.
    ASSERT_TRUE(Click(p->next.get()));
    EXPECT_EQ(p->indexBossView, 9);
    StepFrames(2);
    EXPECT_FALSE(p->checkClick);
    EXPECT_EQ(Shown(p), p->bossListView[9].get());
    ASSERT_TRUE(Click(p->back.get()));
    StepSeconds(0.6f);
    EXPECT_EQ(p->indexBossView, 8);
    EXPECT_EQ(Shown(p), p->bossListView[8].get());
    EXPECT_FLOAT_EQ(p->bossListView[8]->transform()->localPosition().x, 0.0f);
    EXPECT_EQ(p->txtLevelBoss->text(), "9");
}

TEST_F(BossPickerTest, FirstWinRewardIsPaidOnceAndStored) {
    struct Case { int slot; const char* claimKey; const char* shown; int gold, crystal, normal, epic; };
    const Case cases[] = {
        {0, "ClaimChestBoss0", "1000", 1000, 0, 0, 0},
        {3, "ClaimChestBoss3", "x1", 0, 0, 0, 1},
        {17, "ClaimChestBoss1000", "x3", 0, 3, 0, 0},
        {18, "ClaimChestBoss17", "x2", 0, 0, 2, 0},
        {20, "ClaimChestBoss19", "6000", 6000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EngineTest::TearDown();
        SetUp();
        const int level = 4 * (c.slot + 1);
        Stars(level, 1);
        auto* p = OpenBossTab(level);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->indexBossView, c.slot);
        UIRewardBoss* r = p->uiRewardBoss.get();
        ASSERT_TRUE(r->objReward->activeSelf());
        EXPECT_TRUE(r->attention);
        engine::Text* shown = c.gold ? r->txtGold.get() : c.crystal ? r->txtCrystal.get()
                                                        : c.normal ? r->txtNormal.get() : r->txtEpic.get();
        EXPECT_EQ(shown->text(), c.shown);
        const int gold0 = DecodeData::Get(GAMESTATE::GOLD, 0), crystal0 = DecodeData::Get(GAMESTATE::CRYSTAl, 0);
        const int normal0 = ItemManager::GetNormalChest(), epic0 = ItemManager::GetEpicChest();
        ASSERT_TRUE(Click(r->btnClaimReward.get()));
        StepFrames(1);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0) - gold0, c.gold);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0) - crystal0, c.crystal);
        EXPECT_EQ(ItemManager::GetNormalChest() - normal0, c.normal);
        EXPECT_EQ(ItemManager::GetEpicChest() - epic0, c.epic);
        EXPECT_EQ(Prefs::GetInt(c.claimKey, 0), 1);
        EXPECT_FALSE(r->objReward->activeSelf());
        // The reward popup shows what was paid.
        ASSERT_NE(UIRewardAll::instance.get(), nullptr);
        // Opening the tab again keeps the reward put away and pays nothing more.
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(1);
        p = OpenBossTab(level);
        EXPECT_FALSE(p->uiRewardBoss->objReward->activeSelf());
        p->uiRewardBoss->ClickClaimReward();
        EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0) - gold0, c.gold);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0) - crystal0, c.crystal);
    }
}

TEST_F(BossPickerTest, UnbeatenBossOffersItsRewardWithoutTheClaim) {
    auto* p = OpenBossTab(8);
    ASSERT_NE(p, nullptr);
    UIRewardBoss* r = p->uiRewardBoss.get();
    EXPECT_TRUE(r->objReward->activeSelf());
    EXPECT_FALSE(r->btnClaimReward->IsInteractable());
    EXPECT_FALSE(r->attention);
    EXPECT_EQ(r->txtNormal->text(), "x1");
}

TEST_F(BossPickerTest, DropChancesAndTheHelpPopup) {
    for (int subscribed : {0, 1}) {
        SCOPED_TRACE(subscribed);
        EngineTest::TearDown();
        SetUp();
        Prefs::SetInt(stored_keys::CRYSTAL_SUBCRIPTION, subscribed);
        ASSERT_NE(OpenBossTab(4), nullptr);
        auto* ui = UIChooseBoss::instance.get();
        const char* chances[2][3] = {{"20", "30", "40"}, {"30", "45", "60"}};
        engine::Text* texts[] = {ui->txtEasyPercentDrop.get(), ui->txtMediumPercentDrop.get(), ui->txtHardPercentDrop.get()};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(texts[i]->text(), hangar::Localize("msg_drop", chances[subscribed][i]));
            EXPECT_EQ(texts[i]->color().g == 0.0f, subscribed == 1);
        }
    }
    ASSERT_TRUE(Click(UIChooseBoss::instance->btnHelpBoss.get()));
    StepFrames(2);
    auto* help = UIHelpBoss::Current();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(Click(help->btnClose.get()));
    StepSeconds(0.5f);
    EXPECT_EQ(UIHelpBoss::Current(), nullptr);
}

}  // namespace
