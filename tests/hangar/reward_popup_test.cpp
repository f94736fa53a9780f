// The shared reward popup as the weekly-quest claims show it: the reveal, the result rows, the
// claim and back key, and the doubled-reward offer that pays only for a watched video.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "hangar/HangarTest.h"
#include "hangar/UIChooseLevel.h"
#include "hangar/UICustomItem.h"
#include "liveops/UIRewardAll.h"
#include "liveops/WeekyQuestManager.h"
#include "profile/DecodeData.h"
#include "support/UiDriver.h"

namespace {

using testsupport::Click;

class RewardPopupTest : public HangarTest {
protected:
    DateTime now = *DateTime::FromParts(2026, 3, 10, 12, 0, 0);
    void SetUp() override {
        HangarTest::SetUp();
        ItemManager::trustedNow = [this] { return now; };
        ItemManager::rate_Weeky_X2Reward = 0;
        DecodeData::Set(GAMESTATE::LEVEL, 20);
    }
    // Quest q finished and open to claim, with no VIP.
    void Finished(int q) {
        engine::Prefs::SetInt("CurrentWeekyQuest", q);
        engine::Prefs::SetInt("CurrentWeek", 2);
        ItemManager::SetItemWeekyQuest(WeekyQuestManager::Quest(q)->target);
        ItemManager::WriteTimestamp("TimeWeekyQuest", now + TimeSpan::FromWholeSeconds(3 * 86400));
        ItemManager::WriteTimestamp("TimeWaittingQuest", now - TimeSpan::FromWholeSeconds(1));
        ItemManager::WriteTimestamp("CountDownWeekyQuest", now);
        engine::Prefs::SetInt("vipUpdate1", 1);
        DecodeData::Set(GAMESTATE::VIP, 0);
        ItemManager::vip = 0;
    }
    // The level select's claim button, or the loadout's.
    engine::Button* Claim(bool onLoadout) {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
        StepFrames(1);
        if (!onLoadout) return UIChooseLevel::instance->btnClaimQuest.get();
        EXPECT_TRUE(Click(UIChooseLevel::instance->listLevel[4]->button.get()));
        StepFrames(2);
        auto* p = UICustomItem::Current();
        return p ? p->btnClaim.get() : nullptr;
    }
    // Seeds the stream so that the next coin flip of the doubled-reward rule comes up 1.
    static void SeedCoinFlipOne() {
        for (unsigned seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            if (engine::Random::Range(0, 2) == 1) {
                engine::Random::InitState(seed);
                return;
            }
        }
    }
    static bool Shows(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }
    static std::string Row(UIRewardAll& p, size_t i) {
        if (!Shows(p.itemReward[i].row)) return "(hidden)";
        return p.itemReward[i].txtValue->text();
    }
};

// The claim credits the quest's reward and the scene's reward popup shows it: the reveal for
// 1.2 s, then the tickets and the gold or crystals on the result panel; the claim button closes it.
TEST_F(RewardPopupTest, WeeklyClaimShowsItsRewardOnThePopup) {
    struct Case {
        const char* name;
        int quest;
        bool onLoadout;
        std::string tickets, currency;
    };
    const Case cases[] = {
        {"gold quest, level select", 3, false, "x2", "4,000"},
        {"gold quest, loadout", 9, true, "x4", "10,000"},
        {"crystal quest, level select", 11, false, "x5", "x20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        SetUp();
        Finished(c.quest);
        engine::Button* claim = Claim(c.onLoadout);
        ASSERT_NE(claim, nullptr);
        UIRewardAll* popup = UIRewardAll::instance.get();
        ASSERT_NE(popup, nullptr) << "the scene holds the reward popup";
        ASSERT_TRUE(Click(claim));
        EXPECT_TRUE(Shows(popup->uiReward)) << "the reveal plays first";
        EXPECT_FALSE(Shows(popup->uiRewardResult));
        StepSeconds(1.0f);
        EXPECT_FALSE(Shows(popup->uiRewardResult)) << "still revealing";
        StepSeconds(0.3f);
        EXPECT_FALSE(Shows(popup->uiReward));
        ASSERT_TRUE(Shows(popup->uiRewardResult));
        EXPECT_EQ(Row(*popup, 0), c.tickets);
        EXPECT_EQ(Row(*popup, 1), c.currency);
        EXPECT_EQ(Row(*popup, 2), "(hidden)");
        EXPECT_FALSE(Shows(popup->btnVideoX2->gameObject())) << "no doubled offer at rate 0";
        ASSERT_TRUE(Click(popup->btnClaim.get()));
        EXPECT_FALSE(Shows(popup->uiRewardResult)) << "the claim button is the way out";
    }
}

// While the reveal plays, the gold received counts up under its icons, paced by its clip; a skip
// ends the count at what was received.
TEST_F(RewardPopupTest, TheRevealCountsTheGoldUpAndASkipEndsTheCount) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "watched");
        EngineTest::TearDown();
        SetUp();
        Finished(3);
        engine::Button* claim = Claim(false);
        ASSERT_NE(claim, nullptr);
        UIRewardAll* popup = UIRewardAll::instance.get();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(Click(claim));
        engine::Transform* t = popup->uiReward->transform()->Find("TxtCount");
        ASSERT_NE(t, nullptr);
        auto* count = t->gameObject()->GetComponent<engine::Text>();
        StepSeconds(0.3f);
        EXPECT_NE(count->text(), "4,000") << "still counting";
        if (skip) {
            engine::Input::InjectKey(engine::KeyCode::Escape);
            StepFrames(2);
            EXPECT_TRUE(Shows(popup->uiRewardResult));
        } else {
            StepSeconds(0.85f);
            EXPECT_TRUE(Shows(popup->uiReward)) << "the count ends within the reveal";
        }
        EXPECT_EQ(count->text(), "4,000");
    }
}

// The back key first skips the reveal, then claims, and only then reaches the screen.
TEST_F(RewardPopupTest, BackKeySkipsTheRevealThenClaims) {
    Finished(2);
    engine::Button* claim = Claim(false);
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(Click(claim));
    UIRewardAll* popup = UIRewardAll::instance.get();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Shows(popup->uiReward));
    engine::Input::InjectKey(engine::KeyCode::Escape);
    StepFrames(2);
    EXPECT_FALSE(Shows(popup->uiReward));
    EXPECT_TRUE(Shows(popup->uiRewardResult)) << "skipping shows the result at once";
    engine::Input::InjectKey(engine::KeyCode::Escape);
    StepFrames(2);
    EXPECT_FALSE(Shows(popup->uiRewardResult));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "ChoseLevel") << "the key only closed the popup";
    StepSeconds(1.5f);
    EXPECT_FALSE(Shows(popup->uiRewardResult)) << "a skipped reveal does not come back";
}

// The doubled-reward offer shows its button; without a rewarded video the press tells the player
// so, closes the result, and the double is never paid. A watched video pays it once.
TEST_F(RewardPopupTest, DoubleOfferPaysOnlyForAWatchedVideo) {
    ItemManager::rate_Weeky_X2Reward = 100;
    Finished(2);
    const int reward = WeekyQuestManager::Quest(2)->reward2;
    engine::Button* claim = Claim(false);
    ASSERT_NE(claim, nullptr);
    SeedCoinFlipOne();
    ASSERT_TRUE(Click(claim));
    UIRewardAll* popup = UIRewardAll::instance.get();
    ASSERT_NE(popup, nullptr);
    StepSeconds(1.3f);
    ASSERT_TRUE(Shows(popup->uiRewardResult));
    ASSERT_TRUE(Shows(popup->btnVideoX2->gameObject())) << "the double is on offer";
    ASSERT_TRUE(Click(popup->btnVideoX2.get()));
    StepSeconds(0.5f);
    EXPECT_FALSE(Shows(popup->uiRewardResult));
    DialogConfirm* told = DialogConfirm::Current();
    ASSERT_NE(told, nullptr) << "the player is told there is no video";
    EXPECT_EQ(told->textContent->text(),
              Localization::LocalizationManager::Instance()->GetLocalizedValue(std::string_view("msg_video_invalid")));
    StepSeconds(1.0f);
    EXPECT_EQ(GoldInapp::gold, reward) << "no video, no double";
    EXPECT_FALSE(popup->videoX2Done) << "the offer is spent";
}

// What a result row reads for each kind of amount, and a reveal alone that cannot be skipped.
TEST_F(RewardPopupTest, RowsReadByKindAndARevealAloneEndsByItself) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
    StepFrames(1);
    UIRewardAll* popup = UIRewardAll::instance.get();
    ASSERT_NE(popup, nullptr);
    struct Case {
        const char* name;
        std::function<void()> show;
        std::string row0;
    };
    const Case cases[] = {
        {"gold", [popup] { popup->ShowGold(1500, false); }, "1,500"},
        {"crystals", [popup] { popup->ShowCrystal(10, false); }, "x10"},
        {"event coins", [popup] { popup->ShowItem({reward_kind::COIN_EVENT}, {2500}); }, "2,500"},
        {"power items", [popup] { popup->ShowItem({reward_kind::ITEM_POWER}, {3}); }, "x3"},
        {"an unlock (the English title_unlock)", [popup] { popup->ShowItem({20}, {0}); }, "Unlock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        StepSeconds(1.3f);
        EXPECT_EQ(Row(*popup, 0), c.row0);
        popup->ClickClaim();
    }
    popup->ShowOnlyAnim(reward_kind::GOLD);
    EXPECT_TRUE(Shows(popup->uiReward));
    popup->ClickSkipAnim();
    EXPECT_TRUE(Shows(popup->uiReward)) << "a reveal alone cannot be skipped";
    StepSeconds(1.3f);
    EXPECT_FALSE(Shows(popup->uiReward));
    EXPECT_FALSE(Shows(popup->uiRewardResult)) << "and never shows the result panel";
}

}  // namespace
