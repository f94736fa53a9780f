// The way from the home screen into a campaign round, tap by tap, as a new and a returning
// player take it.
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "hangar/HangarTest.h"
#include "hangar/HomeController.h"
#include "hangar/UIChooseLevel.h"
#include "hangar/UICustomItem.h"
#include "profile/DecodeData.h"
#include "support/CaseName.h"
#include "support/UiDriver.h"

namespace {

using testsupport::Click;
using testsupport::FindButton;

// Fixture for walking between scenes; the waits compare the active scene's name.
class PathTest : public HangarTest {
protected:
    std::string Scene() const { return engine::SceneManager::GetActiveScene().name; }
    // Steps until the scene is active (at most a few seconds of game time).
    bool StepUntilScene(const std::string& name) {
        // Gives up after 600 steps and returns false, so a tap that leads nowhere fails the test
        // instead of hanging it.
        return StepUntil([&] { return Scene() == name; }, 600);
    }
};

struct PathCase {
    const char* name;
    int storedLevel;  // 0: nothing stored
    // Applied only when a level is stored; the new profiles leave it unset.
    int dayTotalPlay;
    bool tutorial;
    int expectedLevel;
};

class HomeToRound : public PathTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(HomeToRound, ByTaps) {
    const PathCase& c = GetParam();
    // A new profile must start from what the game assumes without stored values, so nothing is
    // written for it.
    if (c.storedLevel) {
        DecodeData::Set(GAMESTATE::LEVEL, c.storedLevel);
        // Marks the levels below the stored one as passed: for 12 these are 1 to 11, which leaves
        // 12 as the next to clear.
        for (int l = 1; l < c.storedLevel; ++l) DecodeData::Set(GAMESTATE::PASS_CAMPAIGN + std::to_string(l), 1);
        // A replay of an older profile left stars on the level to clear next.
        DecodeData::Set(GAMESTATE::PASS_CAMPAIGN + std::to_string(c.storedLevel), 2);
        engine::Prefs::SetInt("DayTotalPlay", c.dayTotalPlay);
        ItemManager::countGoHome = 3;
    }
    GameContext::Instance()->isTutorial = c.tutorial;

    // The profile is in place before the home screen loads, so the screen starts from it as it
    // would for a player.
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
    StepFrames(2);
    auto* home = HomeController::Instance();
    ASSERT_TRUE(Click(FindButton(home->gameObject(), "BtnPlay")));
    ASSERT_TRUE(StepUntilScene("ChoseLevel"));
    EXPECT_FALSE(ItemManager::isHome);
    StepFrames(2);

    auto* screen = UIChooseLevel::instance.get();
    ASSERT_NE(screen, nullptr);
    // For the returning profile this is GroupCampaign/Levels/Level12/Btn.
    const std::string path = "GroupCampaign/Levels/Level" + std::to_string(c.expectedLevel) + "/Btn";
    ASSERT_TRUE(Click(FindButton(screen->gameObject(), path)));
    StepFrames(2);
    auto* loadout = UICustomItem::Current();
    ASSERT_NE(loadout, nullptr);
    // The returning profile has 2 stored for this level, and that must not move the selection past
    // the first difficulty.
    EXPECT_EQ(loadout->index, 0) << "the level to clear opens on Medium";
    ASSERT_TRUE(Click(FindButton(loadout->gameObject(), "BtnStart")));
    ASSERT_TRUE(StepUntilScene("Level"));
    // The round has to receive the level that was tapped, along with the difficulty and the mode,
    // not just load the scene.
    EXPECT_EQ(GameManager::levelScene, c.expectedLevel);
    EXPECT_EQ(GameManager::difficultLevelCampaign, 0);
    EXPECT_EQ(ItemManager::PlayMode, GamePlayMode::Campaign);
}

// The case names contain spaces, which gtest does not accept in test names, so a name generator
// goes with them.
INSTANTIATE_TEST_SUITE_P(Profiles, HomeToRound,
                         ::testing::Values(PathCase{"new profile", 0, 0, false, 1},
                                           PathCase{"new profile still in the tutorial", 0, 0, true, 1},
                                           PathCase{"returning profile", 12, 6, false, 12}),
                         testsupport::CaseName{});

}  // namespace
