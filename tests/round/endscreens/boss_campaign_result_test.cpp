// The end of a boss-mode round in the real "BossCampaign" scene: its result screen prices the
// boss's gold from the stars earned there, pays it half a second later, counts the star, and pays
// nothing for a loss.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/endscreens/DialogBossCampaign.h"
#include "round/results/RoundResults.h"
#include "scenes/GameRegistry.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

namespace {

// The tests tell which result screen opened by looking for these paths: the one for the other
// outcome must not be found.
constexpr const char* kWin = "UIGameplay/EndScreens/DialogWin";
constexpr const char* kLose = "UIGameplay/EndScreens/DialogLose";

class BossCampaignResultTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        GameManager::state = GameManager::State::StartGame;
        DecodeData::Set(GAMESTATE::LEVEL, 20);
        DecodeData::Set(GAMESTATE::GOLD, 1000);
        // The stored and the running balance start out equal, so 1000 + reward is the right sum
        // for the payout.
        GoldInapp::gold = 1000;
    }

    // The level and difficulty are statics that have to be set before the scene loads. The helper
    // returns void because gtest's ASSERT macros leave the function with a plain return.
    void LoadBossRound(int level, int difficulty) {
        GameManager::levelScene = level;
        GameManager::difficultLevelBoss = difficulty;
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("BossCampaign"));
        StepFrames(1);
        ASSERT_NE(GameManager::Instance.get(), nullptr);
        ASSERT_TRUE(GameManager::Instance->bossCampaign);
    }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* obj = engine::GameObject::Find(path);
        engine::Text* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    static int StoredGold() { return DecodeData::Get(GAMESTATE::GOLD, -1); }
    static int Stars(int level) { return engine::Prefs::GetInt(stored_keys::STAR_BOSS + std::to_string(level), 0); }
};

// A win is a first clear while the stars held are below the difficulty: 1 star on Medium (2) or on
// Hard (3) still is, 2 stars on Medium is a replay. A first clear adds one star, a replay none.
struct BossWinCase {
    const char* name;
    int level, difficulty, stars;
    bool x2Gold;
    int reward, starsAfter;
};

class BossWin : public BossCampaignResultTest, public ::testing::WithParamInterface<BossWinCase> {};

// The tenth is cut to a whole number before doubling: 625 / 10 gives 62, and with double gold 124,
// not 125. Hard pays 1.5 x 500 = 750.
TEST_P(BossWin, PaysTheBossGoldOnceAndCountsTheStar) {
    const BossWinCase& c = GetParam();
    engine::Prefs::SetInt(stored_keys::STAR_BOSS + std::to_string(c.level), c.stars);
    engine::Prefs::SetInt(stored_keys::X2_GOLD, c.x2Gold ? 1 : 0);
    LoadBossRound(c.level, c.difficulty);
    GameManager::Instance->Win();
    // Stops short of the half second, when the screen already shows the price but the balance must
    // still be 1000.
    StepSeconds(0.3f);
    ASSERT_NE(engine::GameObject::Find(kWin), nullptr) << "no win screen";
    EXPECT_EQ(engine::GameObject::Find(kLose), nullptr);
    EXPECT_EQ(TextAt(std::string(kWin) + "/Content/TxtTotalGold"), "+" + GoldInapp::FormatBalance(c.reward));
    EXPECT_EQ(StoredGold(), 1000) << "paid before the half second";
    StepSeconds(1.0f);
    EXPECT_EQ(StoredGold(), 1000 + c.reward);
    EXPECT_EQ(Stars(c.level), c.starsAfter);
    // Waits well past the payout to catch a second one.
    StepSeconds(3.0f);
    EXPECT_EQ(StoredGold(), 1000 + c.reward) << "paid twice";
}

// Boss 3 (level 12) on Medium: 1.25 x (3 x 100 + 200) for a first clear, a tenth for a replay.
INSTANTIATE_TEST_SUITE_P(
    Cases, BossWin,
    ::testing::Values(BossWinCase{"FirstClearOfMedium", 12, 2, 0, false, 625, 1},
                      BossWinCase{"ReplayOfMediumPaysATenth", 12, 2, 2, false, 62, 2},
                      BossWinCase{"FirstClearDoubled", 12, 2, 1, true, 1250, 2},
                      BossWinCase{"ReplayDoubled", 12, 2, 3, true, 124, 3},
                      BossWinCase{"HardWithOneStarIsAFirstClear", 12, 3, 1, false, 750, 2}),
    testsupport::CaseName{});

TEST_F(BossCampaignResultTest, ALossPaysNothingAndLeavesTheStars) {
    // One star on difficulty 2 would make a win a first clear, so a star wrongly counted for the
    // loss would show up as 2.
    engine::Prefs::SetInt(stored_keys::STAR_BOSS + std::string("4"), 1);
    LoadBossRound(4, 2);
    GameManager::Instance->GetComponent<RoundResults>()->ShowLose();
    // Far longer than the half second a win takes to pay, so a payout for the loss would have
    // landed by now.
    StepSeconds(2.0f);
    ASSERT_NE(engine::GameObject::Find(kLose), nullptr) << "no lose screen";
    EXPECT_EQ(StoredGold(), 1000);
    EXPECT_EQ(Stars(4), 1);
}

}  // namespace
