// The after-round video offer: which offer a round gets, and that without a video nothing is
// paid, while an earned video pays exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/results/GoldDoubleView.h"
#include "services/RewardedVideo.h"
#include "round/results/UIDoubleGold.h"
#include "scenes/GameRegistry.h"
#include "services/AnalysticManager.h"
#include "support/EngineTest.h"

namespace {

using Offer = UIDoubleGold::Offer;

// Tests the offer component alone, without loading a scene. The component reads its clocks through
// callbacks that return this fixture's fields, so a test moves time by assigning to now or
// sinceStart.
class DoubleGoldTest : public testsupport::EngineTest {
protected:
    UIDoubleGold* ui = nullptr;
    DateTime now = *DateTime::FromParts(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc);
    float sinceStart = 1000.0f;

    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        // Unlike a fresh start: no wheel unless a test asks for it.
        ItemManager::rate_spin_endgame = 0;
        // Level 10 lies in the lowest band, with a chance of 100 and a start delay of 180 seconds.
        // As sinceStart is 1000, the delay has passed and an offer does not depend on luck.
        DecodeData::Set(GAMESTATE::LEVEL, 10);
        DecodeData::Set(GAMESTATE::GOLD, 1000);
        GoldInapp::gold = 1000;

        auto* go = engine::GameObject::Create("DoubleGold");
        ui = go->AddComponent<UIDoubleGold>();
        ui->trustedNow = [this] { return now; };
        ui->deviceNow = [this] { return now; };
        ui->secondsSinceStart = [this] { return sinceStart; };
        ui->btnDouble = MakeButton("BtnDouble");
        ui->btnBonus = MakeButton("BtnBonus");
        ui->txtDoubleGold = engine::GameObject::Create("TxtDouble")->AddComponent<engine::Text>();
        ui->txtBonusGold = engine::GameObject::Create("TxtBonus")->AddComponent<engine::Text>();
    }

    static engine::Button* MakeButton(const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        // Buttons start switched off, so an active one proves that Show() turned it on.
        go->SetActive(false);
        return go->AddComponent<engine::Button>();
    }
    static int StoredGold() { return DecodeData::Get(GAMESTATE::GOLD, -1); }
    static bool Active(const engine::Ref<engine::Button>& b) { return b->gameObject()->activeSelf(); }
    // An ad layer whose every video is watched to the end.
    static void VideosEarned() {
        // The reward callback runs inside the call, before it returns, so tests can check the
        // balance straight after the press.
        RewardedVideo::show = [](std::function<void()> onEarned) {
            onEarned();
            return true;
        };
    }
};

TEST_F(DoubleGoldTest, BaseGoldAndBands) {
    ui->GetBaseGold();
    EXPECT_EQ(ui->gold, 1000);  // 2000 / 10 * 5, whole hundreds
    // Each row holds a level, the chance and the start delay in seconds. The levels sit at band
    // edges: 25 and 26, 80 and 81, and 121.
    const std::vector<std::tuple<int, int, int>> bands = {
        {0, 100, 180}, {25, 100, 180}, {26, 85, 300}, {80, 70, 420}, {81, 55, 540}, {121, 40, 660}};
    for (auto [level, chance, delay] : bands) {
        DecodeData::Set(GAMESTATE::LEVEL, level);
        EXPECT_EQ(ui->GetRandomRateButton(), chance) << level;
        EXPECT_EQ(ui->GetTimeStartShowButton(), delay) << level;
    }
}

TEST_F(DoubleGoldTest, StartDelaySettingMustHoldFiveNumbers) {
    EXPECT_EQ(UIDoubleGold::ParseStartDelays("1,2,3,4,5"), (std::array<int, 5>{1, 2, 3, 4, 5}));
    // One bad entry rejects the whole list: all five defaults come back, with no mixing of parsed
    // and default values.
    for (const char* bad : {"", "1,2,3,4", "1,2,3,4,5,6", "1,,3,4,5", "a,2,3,4,5", "1,2,3,4,-5"}) {
        EXPECT_EQ(UIDoubleGold::ParseStartDelays(bad), (std::array<int, 5>{180, 300, 420, 540, 660})) << bad;
    }
}

TEST_F(DoubleGoldTest, DoublingOfferWithoutVideoPaysNothing) {
    GameManager::goldMake = 1500;
    ui->Show();
    ASSERT_EQ(ui->offer, Offer::DoubleGold);
    EXPECT_EQ(ui->txtDoubleGold->text(), "+1,500");
    ASSERT_TRUE(Active(ui->btnDouble));

    ui->btnDouble->Press();
    StepFrames(2);
    EXPECT_EQ(StoredGold(), 1000);
    EXPECT_TRUE(Active(ui->btnDouble));  // the offer stays and can be pressed again
    // The click is counted even though no video played and nothing was paid.
    EXPECT_EQ(ItemManager::GetCountClickVideoReward(), 1);
    EXPECT_EQ(ItemManager::checkWatchVideoBonus, 0);
    DialogConfirm* dialog = DialogConfirm::Current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShowed());
}

TEST_F(DoubleGoldTest, EarnedDoublingPaysTheRoundGoldOnceMore) {
    GameManager::goldMake = 1500;
    // Three earlier passes are stored so that the check below can see an earned video clear them.
    ItemManager::SetTurnDontWatchVideo(3);
    ui->Show();
    VideosEarned();
    ui->btnDouble->Press();
    // 1000 in store plus the round's 1500. The earned video also starts a cooldown of 600 seconds
    // from the current time.
    EXPECT_EQ(StoredGold(), 2500);
    EXPECT_FALSE(Active(ui->btnDouble));
    EXPECT_EQ(ItemManager::checkWatchVideoBonus, 2);
    EXPECT_EQ(ItemManager::GetTurnDontWatchVideo(), 0);
    EXPECT_EQ(ItemManager::ReadTimestamp("CountDownDoubleGold", now), now.AddSeconds(600));
    ui->btnDouble->Press();  // hidden: a second press pays nothing
    EXPECT_EQ(StoredGold(), 2500);
}

TEST_F(DoubleGoldTest, LargeRoundGoldGetsTheMaxBonusDespiteCooldown) {
    GameManager::goldMake = 6000;
    // A cooldown with 100 seconds left holds back the small bonus, as the next test shows, but not
    // the large one.
    ItemManager::WriteTimestamp("CountDownDoubleGold", now.AddSeconds(100));
    ItemManager::SetTurnDontWatchVideo(20);
    ui->Show();
    EXPECT_EQ(ui->offer, Offer::BonusGoldMax);
    EXPECT_EQ(ui->gold, 2000);  // one more base amount per 20 passes
    EXPECT_EQ(ItemManager::checkWatchVideoBonus, 0);
    ui->btnBonus->Press();
    // No video layer is set yet, so the first press pays nothing and leaves the button usable. The
    // second press earns the video and pays 1000 + 2000.
    EXPECT_EQ(StoredGold(), 1000);
    VideosEarned();
    ui->btnBonus->Press();
    EXPECT_EQ(StoredGold(), 3000);
}

TEST_F(DoubleGoldTest, SmallRoundGoldGetsTheMinBonusUnlessGatedOut) {
    GameManager::goldMake = 800;

    sinceStart = 100.0f;  // a fresh start at level 10 waits 180 s
    ui->Show();
    EXPECT_EQ(ui->offer, Offer::None);

    // The start delay is over now, but a cooldown with 30 seconds left still blocks the offer.
    // Moving the clock on by 31 seconds clears it.
    sinceStart = 1000.0f;
    ItemManager::WriteTimestamp("CountDownDoubleGold", now.AddSeconds(30));
    ui->Show();
    EXPECT_EQ(ui->offer, Offer::None);

    now = now.AddSeconds(31);
    ui->Show();
    ASSERT_EQ(ui->offer, Offer::BonusGoldMin);
    EXPECT_EQ(ui->gold, 1000);
    EXPECT_EQ(ui->txtBonusGold->text(), "1,000");
    EXPECT_EQ(ItemManager::checkWatchVideoBonus, 1);

    // Leaving without the video counts one pass.
    ui->CheckTurnDontWatchVideo();
    EXPECT_EQ(ItemManager::GetTurnDontWatchVideo(), 1);
    // Clearing this mark along with counting the pass ends the open offer; it was 1 while the
    // small bonus was waiting.
    EXPECT_EQ(ItemManager::checkWatchVideoBonus, 0);
    EXPECT_EQ(StoredGold(), 1000);
}

TEST_F(DoubleGoldTest, PassesLowerTheChanceToAFloor) {
    GameManager::goldMake = 800;
    // Each pass takes 5 off the chance: 100 - 4 * 5 = 80 and 100 - 18 * 5 = 10. For 40 passes the
    // sum would be negative, so the floor of 10 applies.
    for (auto [passes, chance] : std::vector<std::pair<int, float>>{{0, 100}, {4, 80}, {18, 10}, {40, 10}}) {
        ItemManager::SetTurnDontWatchVideo(0);
        if (passes) ItemManager::SetTurnDontWatchVideo(passes);
        ui->Show();
        EXPECT_FLOAT_EQ(ui->percentShow, chance) << passes;
    }
}

TEST_F(DoubleGoldTest, WheelTakesThePlaceOfABonus) {
    GameManager::goldMake = 800;
    ItemManager::rate_spin_endgame = 100;
    // The wheel's rate is 100, yet it is held back while this time lies ahead, and the ordinary
    // bonus is offered instead. Once the clock passes it, the wheel takes over.
    ItemManager::WriteTimestamp("TimeSkipSpin", now.AddSeconds(60));
    ui->Show();
    EXPECT_EQ(ui->offer, Offer::BonusGoldMin);
    EXPECT_FALSE(ui->isShowSpinEndgame);

    now = now.AddSeconds(61);
    ui->Show();
    EXPECT_EQ(ui->offer, Offer::SpinWheel);
    EXPECT_TRUE(ui->isShowSpinEndgame);
}

TEST_F(DoubleGoldTest, NothingInTheTutorial) {
    GameContext::Instance()->isTutorial = true;
    GameManager::goldMake = 1500;
    ui->Show();
    EXPECT_EQ(ui->offer, Offer::None);
    EXPECT_FALSE(Active(ui->btnDouble));
}

TEST_F(DoubleGoldTest, CountUpEndsOnTheDoubledValue) {
    auto* go = engine::GameObject::Create("GoldView");
    GoldDoubleView* view = go->AddComponent<GoldDoubleView>();
    view->txtGold = go->AddComponent<engine::Text>();
    GameManager::goldMake = 1500;
    view->RunDouble();
    StepSeconds(0.75f);
    // The label groups its digits with commas, and std::stoi would stop at the first one and read
    // "2,250" as 2, so they are removed first.
    const int half = std::stoi([&] {
        std::string t = view->txtGold->text();
        t.erase(std::remove(t.begin(), t.end(), ','), t.end());
        return t;
    }());
    // The count runs from 1500 to 3000, so its midpoint is 2250. The wide range leaves room for
    // frame timing.
    EXPECT_GT(half, 2000);
    EXPECT_LT(half, 2500);
    StepSeconds(1.0f);
    EXPECT_FALSE(view->run);
    EXPECT_EQ(view->txtGold->text(), "3,000");

    // The permanent double gold counts from half the total to the total.
    GameManager::goldMake = 3000;
    view->AutoRunDouble();
    StepSeconds(2.0f);
    EXPECT_EQ(view->txtGold->text(), "3,000");
}

}  // namespace
