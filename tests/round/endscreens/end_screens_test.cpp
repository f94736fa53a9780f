// The end of a campaign round in the real "Level" scene: the result flow opens the win or the
// lose screen with the round's gold and stars, credits the gold once, opens the next level on
// a first clear, and the screens' buttons lead into the round screen's ways out.
#include <gtest/gtest.h>

#include <string>

#include "enemies/Enemy.h"
#include "enemies/rocks/Stone.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/WaitScene.h"
#include "framework/GameContext.h"
#include "liveops/AchivermentManager.h"
#include "player/Player.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/results/RoundResults.h"
#include "scenes/GameRegistry.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"
#include "support/Round.h"

namespace {

constexpr const char* kWin = "UIGameplay/EndScreens/DialogWin";
constexpr const char* kLose = "UIGameplay/EndScreens/DialogLose";

class EndScreensTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        // Unlike a fresh start: a campaign round of level 1, not yet started.
        GameManager::levelScene = 1;
        GameManager::state = GameManager::State::StartGame;
        DecodeData::Set(GAMESTATE::LEVEL, 1);
        DecodeData::Set(GAMESTATE::GOLD, 1000);
        GoldInapp::gold = 1000;
    }

    void LoadRound() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
        StepFrames(1);
        ASSERT_NE(GameManager::Instance.get(), nullptr);
    }
    static GameManager& Round() { return *GameManager::Instance.get(); }
    static RoundResults& Results() { return *Round().GetComponent<RoundResults>(); }
    // The round ends in a win: the controller's entry, as its WaitWin timer calls it.
    void WinRound() {
        Round().Win();
        StepSeconds(0.5f);
    }
    void LoseRound() {
        Results().ShowLose();
        StepSeconds(0.5f);
    }

    static bool Shown(const std::string& path) { return engine::GameObject::Find(path) != nullptr; }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* obj = engine::GameObject::Find(path);
        engine::Text* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    static bool Press(const std::string& path) {
        engine::GameObject* obj = engine::GameObject::Find(path);
        engine::Button* button = obj ? obj->GetComponent<engine::Button>() : nullptr;
        return button && button->Press();
    }
    static int StoredGold() { return DecodeData::Get(GAMESTATE::GOLD, -1); }
    static int Stars(int level) { return DecodeData::Get(GAMESTATE::PASS_CAMPAIGN + std::to_string(level), 0); }
    static int Progress() { return DecodeData::Get(GAMESTATE::LEVEL, -1); }
};

TEST_F(EndScreensTest, PlayedWinOfLevelOneShowsTheWinScreenPaysOnceAndOpensLevelTwo) {
    LoadRound();
    const bool won = StepUntil([] { return GameManager::state == GameManager::State::Win; }, 150 * 60,
                               [] { testsupport::KillEverything(); });
    ASSERT_TRUE(won) << static_cast<int>(GameManager::state);
    StepSeconds(0.5f);

    ASSERT_TRUE(Shown(kWin));
    EXPECT_FALSE(Shown(kLose));
    EXPECT_TRUE(Shown(std::string(kWin) + "/Content"));
    // Level 1 on normal: 1100 gold, no boss part.
    EXPECT_EQ(GameManager::goldMake, 1100);
    EXPECT_EQ(TextAt(std::string(kWin) + "/Content/TxtTotalGold"), GoldInapp::FormatBalance(1100));
    EXPECT_EQ(TextAt(std::string(kWin) + "/Content/TxtGold"), GoldInapp::FormatBalance(1100));
    EXPECT_EQ(TextAt(std::string(kWin) + "/Content/TxtGoldBoss"), "0");
    EXPECT_NE(TextAt(std::string(kWin) + "/TxtLevel").find(" 1"), std::string::npos);
    EXPECT_EQ(Stars(1), 1);
    EXPECT_EQ(Progress(), 2);
    EXPECT_EQ(StoredGold(), 2100);

    // Nothing further is paid while the screen stays, whatever the round does meanwhile.
    StepSeconds(5.0f);
    Round().Win();
    EXPECT_EQ(StoredGold(), 2100);
    EXPECT_EQ(Round().winCount, 1);
    EXPECT_EQ(Progress(), 2);
}

struct ClearCase {
    const char* name;
    int level, difficulty, progress, storedStars;  // storedStars 0: never cleared
    int goldAfter, starsAfter, progressAfter;
};

class ClearBookkeeping : public EndScreensTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearBookkeeping, StarsProgressAndGold) {
    const ClearCase& c = GetParam();
    GameManager::levelScene = c.level;
    GameManager::difficultLevelCampaign = c.difficulty;
    DecodeData::Set(GAMESTATE::LEVEL, c.progress);
    if (c.storedStars) DecodeData::Set(GAMESTATE::PASS_CAMPAIGN + std::to_string(c.level), c.storedStars);
    LoadRound();
    WinRound();
    EXPECT_TRUE(Shown(kWin));
    EXPECT_EQ(StoredGold(), c.goldAfter);
    EXPECT_EQ(GoldInapp::gold, c.goldAfter);
    EXPECT_EQ(Stars(c.level), c.starsAfter);
    EXPECT_EQ(Progress(), c.progressAfter);
}

INSTANTIATE_TEST_SUITE_P(Clears, ClearBookkeeping,
                         ::testing::Values(
                             // A first clear pays in full, stores a star and opens the next level.
                             ClearCase{"first clear", 1, 0, 1, 0, 1000 + 1100, 1, 2},
                             ClearCase{"first clear of level 5", 5, 0, 5, 0, 1000 + 1500, 1, 6},
                             // A replay pays a tenth and leaves the progress where it is.
                             ClearCase{"replay", 1, 0, 2, 1, 1000 + 110, 1, 2},
                             ClearCase{"replay far behind", 3, 0, 9, 1, 1000 + 130, 1, 9},
                             // A replay at the difficulty of its stars pays in full and earns the next star.
                             ClearCase{"replay earns a star", 1, 1, 4, 1, 1000 + 1300, 2, 4}),
                         testsupport::CaseName{});

TEST_F(EndScreensTest, ReplayingLevelOneAfterItsFirstClearDoesNotSkipAhead) {
    LoadRound();
    WinRound();
    ASSERT_EQ(Progress(), 2);
    // The same level again in a fresh round.
    GameManager::levelScene = 1;
    LoadRound();
    WinRound();
    EXPECT_EQ(Progress(), 2);
    // A progress hook from elsewhere (a kill, a wave) leaves the opened level alone.
    AchivermentManager::coutChickenKill += 1;
    AchivermentManager::UpdateData();
    EXPECT_EQ(Progress(), 2);
}

TEST_F(EndScreensTest, LostRoundShowsTheLoseScreenWithItsGold) {
    ItemManager::shipRecommend = 5;
    LoadRound();
    Results().waveSource = [] { return 6; };
    LoseRound();
    EXPECT_TRUE(Shown(kLose));
    EXPECT_FALSE(Shown(kWin));
    // Five waves cleared of level 1: 5 x (1100 / 100).
    EXPECT_EQ(StoredGold(), 1000 + 55);
    EXPECT_EQ(TextAt(std::string(kLose) + "/Content/TxtTotalGold"), GoldInapp::FormatBalance(55));
    EXPECT_EQ(Progress(), 1);
    EXPECT_EQ(Stars(1), 0);
    // A lost round never keeps a recommended ship.
    EXPECT_EQ(ItemManager::shipRecommend, 0);
}

TEST_F(EndScreensTest, TutorialCountsAsPassedOnlyWhenWon) {
    // A fresh profile: no campaign level stored yet.
    engine::Prefs::DeleteKey(GAMESTATE::LEVEL);
    engine::Prefs::DeleteKey(DecodeData::PlainKey(GAMESTATE::LEVEL));
    ASSERT_TRUE(Player::IsFirstToutorial());
    GameContext::Instance()->isTutorial = true;
    GameManager::levelScene = 0;

    // Lost: back to the hangar, and the tutorial stays ahead.
    LoadRound();
    LoseRound();
    StepSeconds(2.0f);
    EXPECT_FALSE(Shown(kLose));
    EXPECT_TRUE(Player::IsFirstToutorial());

    // Won: the win screen leads only home, and home ends the tutorial with level 1 open.
    LoadRound();
    WinRound();
    ASSERT_TRUE(Shown(kWin));
    EXPECT_EQ(GameManager::goldMake, 1000);
    EXPECT_FALSE(Shown(std::string(kWin) + "/BtnNext"));
    EXPECT_FALSE(Shown(std::string(kWin) + "/BtnReplay"));
    EXPECT_TRUE(Player::IsFirstToutorial());
    ASSERT_TRUE(Press(std::string(kWin) + "/BtnHome"));
    EXPECT_EQ(Progress(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("firstTutorialPass", 0), 1);
    EXPECT_FALSE(GameContext::Instance()->isTutorial);
}

struct ButtonCase {
    const char* name;
    bool win;
    const char* button;
    int levelAfter;          // GameManager::levelScene after the press
    const char* sceneAfter;  // the scene asked for, "" when the replay opens the loadout
};

class ResultButtons : public EndScreensTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ResultButtons, ReachTheRoundScreensWayOut) {
    const ButtonCase& c = GetParam();
    GameManager::levelScene = 2;
    DecodeData::Set(GAMESTATE::LEVEL, 2);
    LoadRound();
    if (c.win) WinRound();
    else LoseRound();
    const std::string path = std::string(c.win ? kWin : kLose) + "/" + c.button;
    ASSERT_TRUE(Press(path)) << path;
    EXPECT_EQ(GameManager::levelScene, c.levelAfter);
    const std::string asked = WaitScene::Instance()->nameSceneNext;
    if (*c.sceneAfter) {
        EXPECT_EQ(asked, c.sceneAfter);
    } else {
        EXPECT_TRUE(asked.empty() || asked == "ChoseLevel") << asked;
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, ResultButtons,
                         ::testing::Values(ButtonCase{"WinHome", true, "BtnHome", 2, "Home"},
                                           ButtonCase{"WinNext", true, "BtnNext", 3, "ChoseLevel"},
                                           ButtonCase{"WinReplay", true, "BtnReplay", 2, ""},
                                           ButtonCase{"LoseHome", false, "BtnHome", 2, "Home"},
                                           ButtonCase{"LoseReplay", false, "BtnReplay", 2, ""}),
                         testsupport::CaseName{});

}  // namespace
