// The level select's tournament widget, its login prompt, where the map scrolls to and how its
// first frames store what they work out.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hangar/HangarPrompts.h"
#include "hangar/HangarTest.h"
#include "hangar/HangarUi.h"
#include "hangar/TournamentHandler.h"
#include "hangar/UIChooseLevel.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "services/FBManager.h"
#include "support/UiDriver.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using testsupport::Click;

// The map is opened with the profile already written; tournament events are raised afterwards,
// when the screen is there to hear them.
class LevelWidgetsTest : public HangarTest {
protected:
    UIChooseLevel* Open() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
        StepFrames(1);
        return UIChooseLevel::instance.get();
    }
    // Asks for the active scene anew on each call, so a loop can poll it while a change of scene
    // is under way.
    std::string Scene() const { return engine::SceneManager::GetActiveScene().name; }
};

TEST_F(LevelWidgetsTest, TournamentLineFollowsTheClientsEvents) {
    DecodeData::Set(GAMESTATE::LEVEL, 20);
    auto* s = Open();
    struct Step {
        std::function<void()> raise;
        const char* stateKey;
        const char* clock;  // expected clock text
        bool open;
    };
    // The steps build on one another and their order matters. The three ticks set both the state
    // line and the clock; the four state changes after them touch the state line alone, so the
    // clock keeps 07:08:09 from the last tick.
    const Step steps[] = {
        {[] { TournamentHandler::RaiseRewardTimeTick("01:02:03"); }, "title_ongoing", "01:02:03", true},
        {[] { TournamentHandler::RaiseStartTimeTick("04:05:06"); }, "txt_next_tour", "04:05:06", false},
        {[] { TournamentHandler::RaiseEndTimeTick("07:08:09"); }, "title_onrewarding", "07:08:09", true},
        {[] { TournamentHandler::RaiseState(EventState::Ended); }, "txt_no_tour", "07:08:09", false},
        {[] { TournamentHandler::RaiseState(EventState::OnGoing); }, "title_ongoing", "07:08:09", true},
        {[] { TournamentHandler::RaiseState(EventState::Coming); }, "txt_next_tour", "07:08:09", false},
        {[] { TournamentHandler::RaiseState(EventState::OnRewarding); }, "title_onrewarding", "07:08:09", true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.stateKey);
        step.raise();
        // Read right after the event with no frame stepped, so the screen has to update its texts
        // within the event itself.
        EXPECT_EQ(s->TournamentState->text(), screenkit::Localize(step.stateKey));
        EXPECT_EQ(s->TournamentClock->text(), step.clock);
        EXPECT_EQ(s->btnTournament->IsInteractable(), step.open);
    }
    // A screen that is gone hears nothing.
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
    StepFrames(1);
    // Nothing is asserted afterwards: the point is that the event can be raised once the screen's
    // labels are gone.
    TournamentHandler::RaiseState(EventState::Ended);
}

TEST_F(LevelWidgetsTest, MissingTournamentConfigIsReadAgainEveryFiveSeconds) {
    DecodeData::Set(GAMESTATE::LEVEL, 20);
    int reads = 0;
    TournamentHandler::readConfig = [&reads](std::function<void(const TournamentConfig*)> answer) {
        // The answer is a pointer, so the configuration is a local static, built once and still
        // alive after the callback has returned.
        static const TournamentConfig config = [] {
            TournamentConfig c;
            c.date = "2026/01/15";
            c.numTour = 1;
            c.startTime = "01:00:00";
            c.playDur = 60;
            c.rewardDur = 15;
            return c;
        }();
        ++reads;
        // The first two reads answer with null and the third with the configuration.
        answer(reads < 3 ? nullptr : &config);
    };
    auto* s = Open();
    s->ReadTournamentConfig();
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(log.Contains("WaitToTryReloadTournamentConfig"));
    // The retry is due 5 s after a failed read: at 4.5 s there is still one read, at 5.5 s two,
    // and at 10.5 s three.
    StepSeconds(4.5f);
    EXPECT_EQ(reads, 1);
    StepSeconds(1.0f);
    EXPECT_EQ(reads, 2);
    EXPECT_FALSE(TournamentHandler::initialized);
    StepSeconds(5.0f);
    EXPECT_EQ(reads, 3);
    ASSERT_TRUE(TournamentHandler::initialized);
    EXPECT_EQ(TournamentHandler::initId.size(), 10u) << "a random id, stored for the next time";
    EXPECT_EQ(engine::Prefs::GetString("currentID", ""), TournamentHandler::initId);
    // Long enough for two more retries if the timer were still running.
    StepSeconds(10.0f);
    EXPECT_EQ(reads, 3) << "no reads once a configuration arrived";
}

TEST_F(LevelWidgetsTest, TournamentEntryAsksForALoginFirst) {
    DecodeData::Set(GAMESTATE::LEVEL, 20);
    auto* s = Open();
    ASSERT_TRUE(Click(s->btnTournament.get()));
    StepFrames(2);
    auto* prompt = PopupLoginFB::Current();
    ASSERT_NE(prompt, nullptr);
    // The social network already holds a login: the prompt's login takes it up, and once the
    // profile reply has been handled the entry goes on to the tournament.
    engine::Prefs::SetString(stored_keys::SOCIAL_SDK_USER, "100001");
    ASSERT_TRUE(Click(prompt->btnLogin.get()));
    EXPECT_TRUE(FBManager::Instance()->isLogin);
    EXPECT_NE(Scene(), "Tournament") << "not before the profile has arrived";
    // The reply is delivered by hand, which lets the check above see the moment between login and
    // profile.
    FBManager::Instance()->OnProfileReply("", R"({"id":"100001","name":"Aria"})");
    // Polls for up to 300 frames and stops as soon as the scene is there; running out is caught by
    // the expectation that follows.
    for (int i = 0; i < 300 && Scene() != "Tournament"; ++i) StepFrames(1);
    EXPECT_EQ(Scene(), "Tournament");
    // The login lives in a shared instance, so it is taken back for the tests that follow.
    FBManager::Instance()->isLogin = false;
}

TEST_F(LevelWidgetsTest, MapJumpsAndSlidesToTheLevelOfInterest) {
    struct Case {
        const char* name;
        int level;
        bool back, firstTime;
        int recommended, played;
        int jump;   // item jumped to, -1 none
        int slide;  // item slid to, -1 none
    };
    // The jump and slide values are item indexes from 0. A first visit at level 40 jumps to 40 -
    // 30 = 10 and slides to 39. After a round on level 12 the map jumps to 8 and slides to 12, but
    // after level 160 it slides to 159, the last item.
    const Case cases[] = {
        {"back with a recommendation", 30, true, false, 20, 0, 16, 20},
        {"back below level 5", 4, true, false, 20, 0, -1, -1},
        {"first visit, level 40", 40, false, true, 0, 0, 10, 39},
        {"first visit, last level", 160, false, true, 0, 0, 130, 158},
        {"after a round", 30, false, false, 0, 12, 8, 12},
        {"after the last level", 160, false, false, 0, 160, 156, 159},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        SetUp();
        DecodeData::Set(GAMESTATE::LEVEL, c.level);
        ItemManager::isBackSelectLV = c.back;
        ItemManager::levelShowRecommend = c.recommended;
        GAMESTATE::scrollLevelFirstTime = c.firstTime;
        GAMESTATE::recordlevelPlay = c.played;
        // Open() is not used here because the height has to be read before the first frame runs.
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
        auto* s = UIChooseLevel::instance.get();
        // Kept for the row without a jump, whose height must stay near this one.
        const float start = s->level->transform()->position().y;
        StepFrames(1);
        const float afterJump = s->level->transform()->position().y;
        // The slide has taken its first step in the same frame; items lie 1.5 apart, and one frame of a slide moves less than one.
        EXPECT_NEAR(afterJump, c.jump < 0 ? start : s->ItemHeight(c.jump), 1.0f);
        EXPECT_EQ(s->slideTarget, c.slide);
        StepSeconds(2.5f);
        EXPECT_FLOAT_EQ(s->level->transform()->position().y, c.slide < 0 ? afterJump : s->ItemHeight(c.slide));
        EXPECT_FALSE(ItemManager::isBackSelectLV) << "the flag acts once";
    }
    // The table leaves this static at false, so it is set again for whatever runs next.
    GAMESTATE::scrollLevelFirstTime = true;
}

// The profile, the language and the map all store what they work out in the map's first
// frames: one sync per frame at most, each frame's writes durable once it ends.
TEST_F(LevelWidgetsTest, FirstFramesOfTheMapSyncAtMostOncePerFrame) {
    DecodeData::Set(GAMESTATE::LEVEL, 40);
    // With no stored language, one has to be worked out and saved during these frames, which adds
    // to the writes being counted.
    engine::Prefs::DeleteKey(stored_keys::LANGUAGE);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
    uint64_t most = 0, total = 0;
    for (int f = 0; f < 30; ++f) {
        const uint64_t before = engine::Prefs::syncCount();
        StepFrames(1);
        const uint64_t made = engine::Prefs::syncCount() - before;
        most = std::max(most, made);
        total += made;
        // A batch still open here would mean that the frame's writes had not been completed by its
        // end.
        EXPECT_FALSE(engine::Prefs::batchOpen()) << "frame " << f;
    }
    // Without this, a run that never synced at all would satisfy the limit below.
    EXPECT_GT(total, 0u);
    EXPECT_LE(most, 1u);
    EXPECT_NE(engine::Prefs::GetInt(stored_keys::LANGUAGE, -1), -1);
}

}  // namespace
