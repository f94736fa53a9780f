// What the result screens show and decide on their own: the half-then-doubled total of the
// permanent double-gold purchase, the wave/boss split, the ship-unlock popup, the doubling
// offer's level gate, the endless stage-win reward and the campaign-level hook.
#include <gtest/gtest.h>

#include "framework/screenkit/ScreenKit.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "framework/GameContext.h"
#include "liveops/AchivermentManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/endscreens/EndScreensLayout.h"
#include "round/endscreens/UIEndgameController.h"
#include "round/endscreens/UIEndlessManager.h"
#include "round/endscreens/UIEndlessWin.h"
#include "framework/localization/LocalizationManager.h"
#include "round/results/UIDoubleGold.h"
#include "scenes/GameRegistry.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

namespace {

class ScreenTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        // Unlike a fresh start: a campaign round of level 1, not yet started.
        GameManager::levelScene = 1;
        GameManager::state = GameManager::State::StartGame;
        DecodeData::Set(GAMESTATE::LEVEL, 1);
        DecodeData::Set(GAMESTATE::GOLD, 0);
    }
    void LoadRound() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
        StepFrames(1);
    }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* obj = engine::GameObject::Find(path);
        engine::Text* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
};

TEST_F(ScreenTest, DoubleGoldOwnersSeeHalfTheTotalThenTheCountUpToAll) {
    engine::Prefs::SetInt("x2Gold", 1);
    LoadRound();
    GameManager::Instance->Win();
    StepFrames(1);
    const std::string total = "UIGameplay/EndScreens/DialogWin/Content/TxtTotalGold";
    ASSERT_EQ(GameManager::goldMake, 2200);
    StepSeconds(0.5f);
    EXPECT_EQ(TextAt(total), GoldInapp::FormatBalance(1100));
    StepSeconds(1.6f);  // the automatic doubling starts 2 s after the screen opened
    StepSeconds(1.6f);  // and counts for 1.5 s
    EXPECT_EQ(TextAt(total), GoldInapp::FormatBalance(2200));
}

// A lone result panel outside a round, enabled by hand.
class PanelTest : public ScreenTest {
protected:
    UIEndgameController* screen = nullptr;
    void MakePanel(bool isWin) {
        auto* panel = engine::GameObject::Create("Panel");
        panel->SetActive(false);
        screen = panel->AddComponent<UIEndgameController>();
        screen->isWin = isWin;
        screen->ui = engine::GameObject::Create("Content", panel->transform());
        for (auto [field, name] : {std::pair{&UIEndgameController::txtGold, "Gold"},
                                   std::pair{&UIEndgameController::txtGoldBoss, "Boss"},
                                   std::pair{&UIEndgameController::txtTotalGold, "Total"}}) {
            screen->*field = engine::GameObject::Create(name, panel->transform())->AddComponent<engine::Text>();
        }
    }
    void Open() {
        screen->gameObject()->SetActive(true);
        StepSeconds(0.5f);
    }
};

TEST_F(PanelTest, WaveGoldIsTheTotalLessTheBossPartUnlessThatIsNotBelowIt) {
    struct Case {
        int total, boss;
        int waves;
    };
    for (const Case c : {Case{2200, 400, 1800}, Case{400, 400, 400}, Case{300, 500, 300}}) {
        MakePanel(true);
        GameManager::goldMake = c.total;
        GameManager::goldBossMake = c.boss;
        Open();
        EXPECT_EQ(screen->txtGold->text(), GoldInapp::FormatBalance(c.waves)) << c.total << "/" << c.boss;
        EXPECT_EQ(screen->txtGoldBoss->text(), GoldInapp::FormatBalance(c.boss));
        EXPECT_EQ(screen->txtTotalGold->text(), GoldInapp::FormatBalance(c.total));
        // Closing the panel clears it for the next round.
        screen->gameObject()->SetActive(false);
        EXPECT_EQ(screen->txtTotalGold->text(), "0");
        engine::Destroy(screen->gameObject());
        StepFrames(1);
    }
}

TEST_F(PanelTest, WinningAShipLevelAnnouncesTheShipOnce) {
    std::vector<int> popups;
    UIEndgameController::showShipUnlocked = [&popups](int ship) { popups.push_back(ship); };
    GameManager::levelScene = 9;
    MakePanel(true);
    Open();
    EXPECT_EQ(popups, std::vector<int>{4});
    EXPECT_EQ(engine::Prefs::GetInt("ShipRecommendNew4", 0), 1);
    EXPECT_TRUE(screen->ui->activeSelf());

    screen->gameObject()->SetActive(false);
    Open();
    EXPECT_EQ(popups, std::vector<int>{4});
    EXPECT_EQ(ItemManager::shipRecommend, 0);

    // A ship already owned is not announced; nor is anything on a lost round or the trial.
    DecodeData::Set("SpaceShipDC5", 1);
    GameManager::levelScene = 17;
    screen->gameObject()->SetActive(false);
    Open();
    GameManager::levelScene = 25;
    screen->isWin = false;
    screen->gameObject()->SetActive(false);
    Open();
    EXPECT_EQ(ItemManager::shipRecommend, 0);
    GameManager::levelScene = 0;
    screen->isWin = true;
    screen->gameObject()->SetActive(false);
    Open();
    EXPECT_FALSE(screen->ui->activeSelf());
    EXPECT_EQ(popups, std::vector<int>{4});
}

struct OfferCase {
    int progress, difficulty;
    bool offered;
};
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << "progress " << c.progress << " difficulty " << c.difficulty;
}

class DoublingOfferGate : public ScreenTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(DoublingOfferGate, OpensFromLevelFourOrOnHarderDifficulties) {
    const OfferCase& c = GetParam();
    DecodeData::Set(GAMESTATE::LEVEL, c.progress);
    DecodeData::Set(GAMESTATE::PASS_CAMPAIGN + std::string("1"), 3);
    GameManager::difficultLevelCampaign = c.difficulty;
    LoadRound();
    UIDoubleGold* doubling = UIGameplay::instance->uiDoubleGold.get();
    ASSERT_NE(doubling, nullptr);
    // Long after start-up, so the offer's own start delay is not what decides.
    doubling->secondsSinceStart = [] { return 1.0e6f; };
    GameManager::Instance->Win();
    StepSeconds(0.5f);
    const bool offered = doubling->btnBonus->gameObject()->activeSelf() ||
                         doubling->btnDouble->gameObject()->activeSelf() || doubling->isShowSpinEndgame;
    EXPECT_EQ(offered, c.offered);
}

INSTANTIATE_TEST_SUITE_P(Levels, DoublingOfferGate,
                         ::testing::Values(OfferCase{3, 0, false}, OfferCase{4, 0, true}, OfferCase{2, 1, true}),
                         testsupport::CaseName{});

TEST_F(ScreenTest, EndlessStageWinGrantsThePassedMilestoneOnly) {
    auto* root = engine::GameObject::Create("Screen");
    engine::GameObject* panel = game_round::BuildEndlessWinPanel(*root);
    auto* screen = panel->GetComponent<UIEndlessWin>();
    GameManager::goldMake = 300;
    GameManager::goldBossMake = 100;
    engine::Prefs::SetInt("SaveGameNew", 1);
    // Stage 1 won: the saved milestone moved on to 2; the reward is the first milestone's.
    const EndlessRewardInfo expected = EndlessLevelGenerator::Instance()->GetRewardInfo(0);
    EndlessLevelGenerator::SaveMileStone();
    ASSERT_EQ(EndlessLevelGenerator::GetSaveMileStone(), 2);
    const int gold0 = GoldInapp::gold, crystal0 = GoldInapp::crystal;
    panel->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(static_cast<int>(screen->rewardInfo.type), static_cast<int>(expected.type));
    EXPECT_EQ(screen->rewardInfo.quality, expected.quality);
    const auto type = static_cast<size_t>(expected.type);
    EXPECT_TRUE(screen->groupReward[type]->activeSelf());
    EXPECT_EQ(screen->rewardQualityTexts[type]->text(), "x" + GoldInapp::FormatBalance(expected.quality));
    for (size_t i = 0; i < screen->groupReward.size(); ++i) {
        if (i != type) {
            EXPECT_FALSE(screen->groupReward[i]->activeSelf()) << i;
        }
    }
    EXPECT_EQ(screen->goldWave->text(), GoldInapp::FormatBalance(200));
    // The stage's own gold was paid by the round; only the milestone reward lands here.
    const bool paysGold = expected.type == EndlessRewardType::Gold;
    const bool paysCrystal = expected.type == EndlessRewardType::Crystal;
    EXPECT_EQ(GoldInapp::gold, gold0 + (paysGold ? expected.quality : 0));
    EXPECT_EQ(GoldInapp::crystal, crystal0 + (paysCrystal ? expected.quality : 0));

    screen->claimBtn->Press();
    EXPECT_EQ(engine::Prefs::GetInt("SaveGameNew", -1), 0);
}

TEST_F(ScreenTest, CampaignLevelHookWritesOnlyWhenALevelWasPassed) {
    // A counter nobody loaded must not rewrite a stored level.
    DecodeData::Set(GAMESTATE::LEVEL, 7);
    AchivermentManager::timesKillboss += 1;
    AchivermentManager::UpdateData();
    EXPECT_EQ(DecodeData::Get(GAMESTATE::LEVEL, -1), 7);

    AchivermentManager::PassCampaignLevel();
    EXPECT_EQ(DecodeData::Get(GAMESTATE::LEVEL, -1), 8);
    EXPECT_EQ(AchivermentManager::levelPassCampaignMode, 7);

    // A pass during the tutorial stores nothing.
    GameContext::Instance()->isTutorial = true;
    AchivermentManager::PassCampaignLevel();
    EXPECT_EQ(DecodeData::Get(GAMESTATE::LEVEL, -1), 8);
}

TEST_F(ScreenTest, AchievementCountersAreStoredOnTopOfEarlierRuns) {
    // An earlier run stored these; this run's counters were never loaded and hold only what
    // this run added.
    engine::Prefs::SetInt("timesVictoryCampaign", 5);
    engine::Prefs::SetInt("timesPlayEndless", 2);
    engine::Prefs::SetInt("maxStagePassEndless", 4);
    AchivermentManager::timesVictoryCampaign = AchivermentManager::timesPlayEndless = 0;
    AchivermentManager::maxStagePassEndless = 0;

    AchivermentManager::timesVictoryCampaign += 1;
    AchivermentManager::UpdateData();
    EXPECT_EQ(engine::Prefs::GetInt("timesVictoryCampaign", -1), 6);
    EXPECT_EQ(engine::Prefs::GetInt("timesPlayEndless", -1), 2);
    EXPECT_EQ(engine::Prefs::GetInt("maxStagePassEndless", -1), 4);

    // Merged once: later calls store the counters as they are.
    AchivermentManager::timesPlayEndless += 1;
    AchivermentManager::UpdateData();
    EXPECT_EQ(engine::Prefs::GetInt("timesVictoryCampaign", -1), 6);
    EXPECT_EQ(engine::Prefs::GetInt("timesPlayEndless", -1), 3);

    // A reload (after a restored profile) takes what is stored.
    engine::Prefs::SetInt("timesPlayEndless", 9);
    AchivermentManager::LoadData();
    EXPECT_EQ(AchivermentManager::timesPlayEndless, 9);
    EXPECT_EQ(AchivermentManager::timesVictoryCampaign, 6);
}

}  // namespace

namespace {

class ProgressPanelTest : public ScreenTest {
protected:
    UIEndlessManager* panel = nullptr;
    void SetUp() override {
        ScreenTest::SetUp();
        // The captions compared below are real words, not the missing-key text.
        Localization::LocalizationManager::Instance()->LoadLocalizedText("English");
        auto* obj = engine::GameObject::Create("Progress");
        obj->SetActive(false);
        panel = obj->AddComponent<UIEndlessManager>();
        auto text = [obj](const char* name) {
            return engine::GameObject::Create(name, obj->transform())->AddComponent<engine::Text>();
        };
        panel->startPoint = text("Start");
        panel->targetPoint = text("Target");
        panel->endlessPoint = text("Points");
        panel->stateButtonText = text("State");
        for (size_t i = 0; i < panel->groupReward.size(); ++i) {
            panel->groupReward[i] = engine::GameObject::Create("Reward", obj->transform());
            panel->rewardQualityTexts[i] = text("Amount");
        }
    }
    static std::string Lang(std::string_view key) {
        return Localization::LocalizationManager::Instance()->GetLocalizedValue(key);
    }
};

TEST_F(ProgressPanelTest, ShowsTheNextMilestonesRewardAndRewindsOnceAllArePassed) {
    // Milestone 1 pays 3000 gold: large amounts read without the "x".
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(panel->rewardQualityTexts[0]->text(), GoldInapp::FormatBalance(3000));
    EXPECT_TRUE(panel->groupReward[0]->activeSelf());
    EXPECT_FALSE(panel->groupReward[1]->activeSelf());
    EXPECT_EQ(panel->targetPoint->text(),
              screenkit::Localize(std::string_view("msg_wave"), std::to_string(EndlessLevelGenerator::stageMileStones[0])))
        << "the bar's end names the milestone's wave";

    // Milestone 2 pays one crystal.
    EndlessLevelGenerator::SaveMileStone();
    panel->CheckProgress();
    EXPECT_EQ(panel->rewardQualityTexts[1]->text(), "x1");
    EXPECT_TRUE(panel->groupReward[1]->activeSelf());
    EXPECT_FALSE(panel->groupReward[0]->activeSelf());

    // Every milestone passed: back to the last one, and from the next check on the caption
    // offers a replay.
    engine::Prefs::SetInt("mileStoneWave", EndlessLevelGenerator::kStages + 1);
    engine::Prefs::SetInt("highestEndlessWave", 40);
    panel->CheckProgress();
    EXPECT_EQ(EndlessLevelGenerator::GetSaveMileStone(), EndlessLevelGenerator::kStages);
    EXPECT_EQ(EndlessLevelGenerator::GetHighestWave(), 0);
    EXPECT_TRUE(EndlessLevelGenerator::IsResetFinalMilstone());
    EXPECT_NE(panel->stateButtonText->text(), Lang("pvp_button_replay"));
    panel->CheckProgress();
    EXPECT_EQ(panel->stateButtonText->text(), Lang("pvp_button_replay"));
}

}  // namespace
