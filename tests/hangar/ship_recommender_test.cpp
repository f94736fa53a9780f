// The ship recommender: its level bands, the third-start and fifth-loss suggestions, the card
// turn on the sixth start, and both places the game asks it: the loadout's start and the
// campaign round's lose screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "hangar/HangarTest.h"
#include "hangar/ShipRecommender.h"
#include "hangar/ShipRules.h"
#include "hangar/UIChooseLevel.h"
#include "hangar/UICustomItem.h"
#include "liveops/UIRecommnedGun.h"
#include "profile/DecodeData.h"
#include "round/RoundScreens.h"
#include "round/results/RoundResults.h"
#include "support/UiDriver.h"

namespace {

// A suggested ship is its number, and -1 means no suggestion. Starts and losses add up inside the
// shared recommender, so within a test each call depends on the ones before it.
class ShipRecommenderTest : public HangarTest {
protected:
    ShipRecommender& R() { return *ShipRecommender::Instance(); }
};

TEST_F(ShipRecommenderTest, LevelBandsByDifficulty) {
    struct Case { int level, mode, ship; };
    // The rows sit on both sides of band edges. Mode 0 changes ship on the round ten (19 gives 4,
    // 20 gives 5), while modes 1 and 2 change one level later (10 gives 4 and 11 gives 5 in mode
    // 1). Below the first band and above level 100 the answer is -1.
    const Case cases[] = {
        {9, 0, -1},  {10, 0, 4}, {19, 0, 4},  {20, 0, 5},  {69, 0, 9}, {70, 0, 10}, {100, 0, 10}, {101, 0, -1},
        {1, 1, 4},   {10, 1, 4}, {11, 1, 5},  {60, 1, 9},  {61, 1, 10}, {100, 1, 10}, {101, 1, -1}, {0, 1, -1},
        {1, 2, 5},   {10, 2, 5}, {11, 2, 6},  {50, 2, 9},  {51, 2, 10}, {101, 2, -1},
        {25, 7, 7},  // any other mode reads the Crazy column
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShipRecommender::BandShip(c.level, c.mode), c.ship) << "level " << c.level << " mode " << c.mode;
    }
}

TEST_F(ShipRecommenderTest, ABandShipIsSuggestedOnlyWhenItBeatsEveryOwnedShip) {
    EXPECT_EQ(ShipRecommender::GetSuitableShip(9, 1, 0), 4) << "ships 1 to 3 only";
    // Ship 4 is exactly the band's ship for level 9 in mode 1, so owning it leaves nothing better
    // to suggest.
    hangar::ship::SetOwned(4);
    EXPECT_EQ(ShipRecommender::GetSuitableShip(9, 1, 0), -1);
    EXPECT_EQ(ShipRecommender::GetSuitableShip(25, 0, 0), 5);
    // Ship 5 itself is still not owned here. The suggestion goes away because the band's ship must
    // be higher than the best owned one, not merely missing.
    hangar::ship::SetOwned(6);
    EXPECT_EQ(ShipRecommender::GetSuitableShip(25, 0, 0), -1) << "a higher ship is owned";
}

TEST_F(ShipRecommenderTest, ThirdStartSuggestsFiveLossesSuggestAgainSixthStartTurnsToCards) {
    // Before any level's third start a result counts nothing.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(R().GetRecommendShip(25, 0, 0, false), -1);
    EXPECT_EQ(R().levelLoseCounters[25], 0);

    // The first two starts only count. The third gives ship 5, the band for level 25 in mode 0,
    // which beats the owned ships 1 to 3.
    EXPECT_EQ(R().GetRecommendShipOnStart(25, 0, 0), -1);
    EXPECT_EQ(R().GetRecommendShipOnStart(25, 0, 0), -1);
    EXPECT_EQ(R().GetRecommendShipOnStart(25, 0, 0), 5) << "the third start";
    EXPECT_FALSE(R().IsShouldRecommendCard(25));
    StepSeconds(1.1f);
    EXPECT_EQ(R().currentShip, -1) << "a suggestion is pending for a second";

    // No time passes in this loop, so losses 5 and 10 both suggest ship 5 and the one from loss 10
    // is still pending when the next start asks.
    for (int loss = 1; loss <= 10; ++loss) {
        EXPECT_EQ(R().GetRecommendShip(25, 0, 0, false), loss % 5 == 0 ? 5 : -1) << "loss " << loss;
    }
    EXPECT_EQ(R().GetRecommendShipOnStart(25, 0, 0), 5) << "the last loss's suggestion waits for the next start";
    // More than a second has to pass here, or the pending ship would still be there for the checks
    // that follow.
    StepSeconds(1.1f);
    EXPECT_EQ(R().GetRecommendShip(25, 0, 0, true), -1);
    EXPECT_EQ(R().levelLoseCounters[25], 0) << "a win starts the count again";
    // Four losses leave the count one short of a suggestion, so the zero read after the sixth
    // start can only come from that start's reset.
    for (int loss = 1; loss <= 4; ++loss) EXPECT_EQ(R().GetRecommendShip(25, 0, 0, false), -1);

    EXPECT_EQ(R().GetRecommendShipOnStart(25, 0, 0), -1);
    EXPECT_FALSE(R().IsShouldRecommendCard(25)) << "the fifth start";
    EXPECT_EQ(R().GetRecommendShipOnStart(25, 0, 0), -1);
    EXPECT_TRUE(R().IsShouldRecommendCard(25)) << "the sixth start";
    EXPECT_EQ(R().levelLoseCounters[25], 0);
    EXPECT_EQ(R().GetRecommendShip(25, 0, 0, false), -1) << "no ship while a card is suggested";
    StepSeconds(1.1f);
    // The seventh start, after the wait, gives neither a ship nor a card.
    EXPECT_EQ(R().GetRecommendShipOnStart(25, 0, 0), -1);
    EXPECT_FALSE(R().IsShouldRecommendCard(25));
}

TEST_F(ShipRecommenderTest, TheLoadoutsThirdStartOfALevelOffersTheBandsShip) {
    DecodeData::Set(GAMESTATE::LEVEL, 13);
    DecodeData::Set(GAMESTATE::PASS_CAMPAIGN + std::string("12"), 0);  // plays Medium
    // The scene is loaded again on each pass, yet the starts still add up to three because the
    // count does not live in the scene.
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
        StepFrames(1);
        // The list counts from zero, so index 11 is level 12, whose Medium band is ship 4.
        ASSERT_TRUE(testsupport::Click(UIChooseLevel::instance->listLevel[11]->button.get()));
        StepFrames(2);
        UICustomItem* loadout = UICustomItem::Current();
        ASSERT_NE(loadout, nullptr);
        ASSERT_EQ(GameManager::difficultLevelCampaign, 0);
        ASSERT_TRUE(testsupport::Click(loadout->btnStart.get()));
        StepSeconds(0.3f);
        UIRecommnedGun* gun = UIRecommnedGun::Current();
        // The first two starts go straight on to the loading scene. The third stops at the
        // suggestion popup instead.
        if (start < 3) {
            EXPECT_EQ(gun, nullptr);
            EXPECT_EQ(WaitScene::Instance()->nameSceneNext, "Loading");
            continue;
        }
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->type, TypeRecommend::SHIP);
        EXPECT_EQ(ItemManager::shipRecommend, 4);
    }
}

TEST_F(ShipRecommenderTest, TheFifthLossOfALevelShowsTheSuggestionOnTheLoseScreen) {
    GameContext::Instance()->isTutorial = false;
    DecodeData::Set(GAMESTATE::LEVEL, 30);
    GameManager::difficultLevelCampaign = 0;
    GameManager::levelScene = 25;
    // Losses count only after a level's third start, so the three starts come first. The wait
    // after them lets their own suggestion lapse before the first loss.
    for (int i = 0; i < 3; ++i) R().GetRecommendShipOnStart(25, 0, 0);  // the loadout's starts
    StepSeconds(1.1f);
    for (int loss = 1; loss <= 5; ++loss) {
        SCOPED_TRACE(loss);
        GameManager::state = GameManager::State::StartGame;
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
        StepFrames(1);
        // The lose screen is asked for directly, so no round has to be played out to record a
        // loss.
        GameManager::Instance->GetComponent<RoundResults>()->ShowLose();
        StepFrames(2);
        ASSERT_TRUE(UIGameplay::instance && UIGameplay::instance->uiRecommend);
        EXPECT_EQ(UIGameplay::instance->uiRecommend->activeSelf(), loss == 5);
    }
}

}  // namespace
