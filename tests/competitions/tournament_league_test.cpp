// The league choice as the player opens it: each league shows its badge and title, the player's
// own league says "Join" in the bright look and the others "View" in the dim one, and a league's
// button opens the tournament of that league.
#include <gtest/gtest.h>

#include <string>

#include "CompetitionsTest.h"
#include "engine/input/Device.h"
#include "hangar/DrawnFrame.h"
#include "hangar/TournamentHandler.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "profile/ItemManager.h"
#include "support/UiDriver.h"

namespace {

using competitionstest::CompetitionsTest;
using testsupport::FindUi;

class TournamentLeagueScene : public CompetitionsTest {};

TEST_F(TournamentLeagueScene, EachLeagueShowsItsBadgeAndTitleAndOnlyTheOwnLeagueSaysJoin) {
    ItemManager::tournamentLeague = 3;
    engine::SceneManager::LoadScene(scene_names::kTournamentLeague);
    StepFrames(3);
    engine::GameObject* root = engine::GameObject::Find(scene_names::kTournamentLeague);
    ASSERT_TRUE(root);
    const char* titles[] = {"Bronze League", "Silver League", "Gold League", "Platinum League", "Diamond League"};
    for (int league = 1; league <= 5; ++league) {
        SCOPED_TRACE("league " + std::to_string(league));
        const std::string button = "BtnLeague" + std::to_string(league);
        engine::Text* word = FindUi<engine::Text>(root, button + "/Word");
        engine::Text* champions = FindUi<engine::Text>(root, button + "/Champions");
        engine::Image* badge = FindUi<engine::Image>(root, button + "/Badge");
        ASSERT_TRUE(word && champions && badge);
        const bool own = league == 3;
        EXPECT_EQ(word->text(), own ? "Join" : "View");
        EXPECT_EQ(champions->text(), titles[league - 1]);
        EXPECT_EQ(badge->spriteName(), "icon.badge." + std::to_string(league - 1));
        EXPECT_FLOAT_EQ(champions->color().a, own ? 1.0f : 107.0f / 255.0f);
    }

    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(root, "BtnLeague5")));
    EXPECT_EQ(ItemManager::activeTourCP, static_cast<CPRange>(5));
    EXPECT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kTournament; }));
}

// The round's standing carries the badge of the league the player looks at, the own league or
// another one, in the on-going view the server's round opens.
TEST_F(TournamentLeagueScene, TheRoundsStandingShowsTheBadgeOfTheLeagueLookedAt) {
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ItemManager::tournamentLeague = 2;
    for (int league : {1, 2, 5}) {
        SCOPED_TRACE("league " + std::to_string(league));
        ItemManager::activeTourCP = static_cast<CPRange>(league);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kTournament));
        engine::GameObject* going = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            going = engine::GameObject::Find("Tournament/OnGoing");
            return going && going->activeInHierarchy();
        })) << "the server's round is on";
        StepFrames(2);
        const drawn::Frame frame = drawn::Frame::Now();
        engine::GameObject* badge = going->transform()->Find("League")->gameObject();
        EXPECT_EQ(frame.Pictures(badge), std::vector<std::string>{"icon.badge." + std::to_string(league - 1)});
        EXPECT_GT(frame.WidthDrawn(badge), 0.0f);
        for (int other = 0; other < 5; ++other) {
            if (other != league - 1) EXPECT_FALSE(frame.ShowsPicture("icon.badge." + std::to_string(other), going)) << other;
        }
        // The prize pool and each listed prize with the picture of the currency they pay in.
        const std::string unit = TournamentHandler::RewardBonusType() == BonusType::Crystal ? "icon.crystal" : "icon.gold";
        EXPECT_EQ(frame.Pictures(going->transform()->Find("RewardUnit")->gameObject()), std::vector<std::string>{unit});
        for (int row = 1; row <= TourConst::MAX_TOUR_TOP_USER; ++row) {
            engine::GameObject* line = going->transform()->Find("List/Row" + std::to_string(row))->gameObject();
            if (!line->activeInHierarchy()) continue;
            EXPECT_EQ(frame.Pictures(line->transform()->Find("RewardUnit")->gameObject()), std::vector<std::string>{unit}) << row;
        }
        // In the own league the play button shows its fee as a number beside the currency's
        // picture, never the currency's name in English.
        engine::GameObject* play = going->transform()->Find("BtnPlay")->gameObject();
        EXPECT_EQ(play->activeInHierarchy(), league == ItemManager::tournamentLeague);
        if (league == ItemManager::tournamentLeague) {
            EXPECT_EQ(frame.Pictures(play->transform()->Find("FeeUnit")->gameObject()), std::vector<std::string>{unit});
            const std::vector<std::string> words = frame.Texts(play);
            ASSERT_FALSE(words.empty());
            for (const std::string& w : words) {
                EXPECT_EQ(w.find_first_not_of("0123456789,"), std::string::npos) << "the fee reads " << w;
            }
        }
    }
}

}  // namespace
