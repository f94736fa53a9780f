// The start-up path from the first scene to the first screen, and the scene changes that set the
// play mode.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "framework/WaitScene.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/GameContext.h"
#include "scenes/shell/startup/LoadingController.h"
#include "liveops/AchivermentManager.h"
#include "liveops/LoadDataJson.h"
#include "player/Player.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "scenes/GameRegistry.h"
#include "services/FBManager.h"
#include "services/FBRemoteConfigManager.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"
#include "support/VoidrushServer.h"

namespace {

class StartupTest : public testsupport::EngineTest {
protected:
    // The remote configuration service is reset so that a case does not inherit what an earlier
    // one set up, and the game's scenes are registered because the cases load them by name.
    void SetUp() override {
        EngineTest::SetUp();
        FBRemoteConfigManager::ResetService();
        scenes::RegisterGame();
    }
    std::string Scene() const { return engine::SceneManager::GetActiveScene().name; }
    // Marks the stored player as one who has finished the tutorial. It has to be called before the
    // first scene loads, as start-up decides from this value where to go.
    void PassTutorial() { engine::Prefs::SetInt("firstTutorialPass", 1); }
};

TEST_F(StartupTest, EachScreenGetsItsBackKeyMeaning) {
    const std::vector<std::pair<std::string, int>> cases = {{"Home", 0}, {"ChoseLevel", 1}, {"Upgrade", 2}};
    for (const auto& [scene, type] : cases) {
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene));
        auto* back = engine::FindObjectOfType<EventBackButton>();
        ASSERT_NE(back, nullptr) << scene;
        EXPECT_EQ(back->type, type) << scene;
    }
    // The start-up scene carries no back key handler at all, unlike the screens above.
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("LoadStart"));
    EXPECT_EQ(engine::FindObjectOfType<EventBackButton>(), nullptr);
}

TEST_F(StartupTest, ReturningPlayerReachesHomeWithoutForcedLoad) {
    PassTutorial();
    // Written before the launch, because the counter is read from the store during start-up and
    // checked further down.
    engine::Prefs::SetInt("coutChickenKill", 112);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scenes::FirstSceneName()));
    StepSeconds(3.0f);
    EXPECT_EQ(Scene(), "Home");
    EXPECT_FALSE(log.Contains("ForceLoad"));
    // The first bar hands its progress (0.1 or 0.2) to the start-up bar.
    float handed = engine::Prefs::GetFloat("targetLoad", 0.0f);
    // Compared exactly, without a tolerance, so the number has to come through the store
    // unchanged.
    EXPECT_TRUE(handed == 0.1f || handed == 0.2f) << handed;
    // The default of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("loadAds", -1), 0);
    // Remote configuration answered: the cloud-save interval has its built-in value.
    EXPECT_EQ(GameContext::Instance()->syncGameProgessDuration, 300);
    // The achievement counters of earlier runs are read at start-up.
    EXPECT_EQ(AchivermentManager::coutChickenKill, 112);
    // Staying a long while never triggers the fallback either.
    StepSeconds(20.0f);
    // By now 23 seconds have passed, well beyond the fifteen after which the fallback would step
    // in.
    EXPECT_FALSE(log.Contains("ForceLoad"));
    // The social manager the start-up enabled, with its scene settings, is the one every later
    // scene's screens reach.
    FBManager* social = FBManager::Existing();
    ASSERT_NE(social, nullptr);
    EXPECT_TRUE(social->InitFacebook) << "the start-up's manager, not a bare stand-in";
    // Used as a mark: if a later scene brought its own manager, the flag read back through
    // Instance() below would not be this one.
    social->isLogin = true;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
    StepFrames(2);
    EXPECT_EQ(FBManager::Existing(), social);
    EXPECT_TRUE(FBManager::Instance()->isLogin);
}

TEST_F(StartupTest, SilentManagerIsOvertakenAfterFifteenSeconds) {
    PassTutorial();
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("LoadStart"));
    // One loader never reports: its object is gone before the managers are enabled.
    auto* json = engine::FindObjectOfType<LoadDataJson>(true);
    ASSERT_NE(json, nullptr);
    // Destroyed on the spot, not at the end of a frame, so the loader cannot be enabled and report
    // before it is gone.
    engine::DestroyImmediate(json->gameObject());
    // The two waits bracket the limit: nothing is forced at 14.5 seconds, and the error is logged
    // by 16. The last half second leaves time for the scene change.
    StepSeconds(14.5f);
    EXPECT_EQ(Scene(), "LoadStart");
    EXPECT_FALSE(log.Contains("ForceLoad"));
    StepSeconds(1.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ForceLoad"));
    StepSeconds(0.5f);
    EXPECT_EQ(Scene(), "Home");
}

// One value of the remote tutorial setting and the scene in which a new player has to end up with
// it.
struct TutorialCase {
    std::string tutorialControl;
    std::string expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// TutorialCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const TutorialCase& c, std::ostream* os) { *os << "tutorialControl " << c.tutorialControl; }

// StartupTest is already a test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class NewPlayerTest : public StartupTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(NewPlayerTest, NewPlayerGoesToTheTutorialScene) {
    testsupport::VoidrushServer server;
    // The value is set and the server put to use before the first scene loads, because start-up
    // asks for the configuration on its own and picks the scene from the answer.
    server.SetRemoteConfig({{"tutorial_control", GetParam().tutorialControl}});
    server.UseForRemoteConfig();
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scenes::FirstSceneName()));
    StepSeconds(3.0f);
    EXPECT_EQ(Scene(), GetParam().expected);
    // A start-up that went well logs nothing at error level: an error line means a fault.
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

// Settings 0 and 1 both lead straight into the level; only 2 opens the level choice first.
INSTANTIATE_TEST_SUITE_P(ByTutorialControl, NewPlayerTest,
                         ::testing::Values(TutorialCase{"0", "Level"}, TutorialCase{"1", "Level"},
                                           TutorialCase{"2", "ChoseLevel"}),
                         testsupport::CaseName{});

TEST_F(StartupTest, PassingTheTutorialRoundOpensHomeOnTheNextLaunch) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scenes::FirstSceneName()));
    StepSeconds(3.0f);
    ASSERT_EQ(Scene(), "Level");
    // The flag shows that the level was opened as the tutorial round, which the scene name alone
    // does not tell.
    EXPECT_TRUE(GameContext::Instance()->isTutorial);
    // The tutorial round's win screen ends the tutorial from its home button.
    Player::PassFirstToutorial();
    EXPECT_EQ(engine::Prefs::GetInt("firstTutorialPass", 0), 1);
    // A second launch over the same store.
    engine::World::Reset();
    // The reset clears the world but leaves the stored values, so this launch has only
    // firstTutorialPass to tell it that the tutorial is over.
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scenes::FirstSceneName()));
    StepSeconds(3.0f);
    EXPECT_EQ(Scene(), "Home");
}

TEST_F(StartupTest, PlayerWithCampaignProgressIsNotInTheTutorial) {
    // The tutorial flag is left unset on purpose: stored campaign progress alone must be enough to
    // reach Home.
    DecodeData::Set(GAMESTATE::LEVEL, 3);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scenes::FirstSceneName()));
    StepSeconds(3.0f);
    EXPECT_EQ(Scene(), "Home");
}

TEST_F(StartupTest, StartupBarClimbsAndHoldsBelowOneUntilLoaded) {
    // The first argument says whether the player is still in the tutorial. If not, the tutorial
    // setting is ignored, so even 2 gives Home.
    EXPECT_EQ(LoadingController::StartupTarget(false, 2), "Home");
    EXPECT_EQ(LoadingController::StartupTarget(true, 2), "ChoseLevel");
    EXPECT_EQ(LoadingController::StartupTarget(true, 0), "Level");

    engine::Prefs::SetFloat("targetLoad", 0.2f);
    PassTutorial();
    // Stretches the background load to 30 frames. The case steps 21 at most, so the bar can be
    // watched while the load is still under way.
    engine::SceneManager::SetBackgroundLoadFrames(30);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("LoadStart"));
    auto* bar = engine::FindObjectOfType<LoadingController>();
    ASSERT_NE(bar, nullptr);
    StepFrames(1);
    // The bar takes up the handed-over 0.2 instead of starting from zero, so the player does not
    // see it jump back.
    EXPECT_FLOAT_EQ(bar->imageFill->fillAmount(), 0.2f);
    float last = bar->imageFill->fillAmount();
    for (int i = 0; i < 20 && engine::SceneManager::GetActiveScene().name == "LoadStart"; ++i) {
        StepFrames(1);
        // Looked up again after every frame, because a scene change would destroy the bar and
        // leave the old pointer dangling.
        if (auto* b = engine::FindObjectOfType<LoadingController>()) {
            EXPECT_GE(b->imageFill->fillAmount(), last);
            EXPECT_LE(b->imageFill->fillAmount(), 0.99f);
            last = b->imageFill->fillAmount();
        }
    }
    // Twenty frames are enough for the climb from 0.2 to the cap, where the bar waits for the
    // load.
    EXPECT_FLOAT_EQ(last, 0.99f);
    // The setting is static and is put back for later cases: those that allow ten frames for a
    // load would not get there with 30.
    engine::SceneManager::SetBackgroundLoadFrames(3);
}

struct ModeCase {
    std::string scene;
    GamePlayMode expected;
};

TEST_F(StartupTest, LoadSceneSetsPlayModeFromLoadingSceneNames) {
    const ModeCase cases[] = {
        {"LoadingEndLess", GamePlayMode::Endless},     {"LoadingGameTournament", GamePlayMode::Tournament},
        {"LoadingEndLessMulti", GamePlayMode::PVP},    {"LoadingEvent", GamePlayMode::Event},
        {"Loading", GamePlayMode::Campaign},           {"LoadingBoss", GamePlayMode::BossCampaign},
    };
    for (const auto& c : cases) {
        // Survival is not an expected result in the table, so a call that leaves the mode alone
        // cannot pass by luck.
        ItemManager::PlayMode = GamePlayMode::Survival;
        // No frame runs before the check, so the mode has to be set inside the call and not when
        // the scene opens.
        WaitScene::Instance()->LoadScene(c.scene);
        EXPECT_EQ(ItemManager::PlayMode, c.expected) << c.scene;
    }
    ItemManager::PlayMode = GamePlayMode::BossWorld;
    // Names have to match in full and in case: "loading" is not "Loading", and a name that merely
    // begins with it, such as "Loading4PlayerGame", leaves the mode as it was.
    for (const char* other : {"Home", "loading", "Loading4PlayerGame", "LoadingSurvivalGame", ""}) {
        WaitScene::Instance()->LoadScene(other);
        EXPECT_EQ(ItemManager::PlayMode, GamePlayMode::BossWorld) << other;
    }
}

// A loading scene, the play scene it must open, and the PvP flag that has to go with it.
struct FlagCase {
    std::string loadingScene;
    std::string playScene;
    bool isPvP;
};

TEST_F(StartupTest, EachLoadingSceneLoadsItsPlayScene) {
    const FlagCase cases[] = {
        {"Loading", "Level", false},
        {"LoadingEndLess", "EndLess", false},
        {"LoadingBoss", "BossCampaign", false},
        {"LoadingEndLessMulti", "MultiPlayerGame", true},
        {"Loading4PlayerGame", "4PlayerGame", true},
        {"Loading4PlayerTeamGame", "4PlayerTeamGame", true},
        {"LoadingGameTournament", "GameTournament", false},
        {"LoadingEvent", "LevelEvent", false},
        {"LoadingClanEndLessMulti", "ClanMultiPlayerGame", true},
        {"LoadingMultiClanTour", "MultiClanTour", true},
        {"LoadingSurvivalGame", "SurvivalGame", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(c.loadingScene));
        StepFrames(1);
        // Read after a single frame, while the load has ten more to finish, so the flag must be
        // settled when the loading scene starts.
        EXPECT_EQ(GAMESTATE::isPvP, c.isPvP) << c.loadingScene;
        StepFrames(10);
        EXPECT_EQ(Scene(), c.playScene) << c.loadingScene;
    }
}

TEST_F(StartupTest, EarlierFlagWins) {
    // Needs no game object or scene, because the choice depends only on the flags of the
    // controller.
    LoadingController lc;
    lc.multi = true;
    lc.tournament = true;
    auto choice = lc.ChoosePlayScene();
    EXPECT_EQ(choice.scene, "MultiPlayerGame");
    // The tournament scene goes with a false flag, so both fields of the result show that multi
    // won.
    EXPECT_TRUE(choice.isPvP);
}

TEST_F(StartupTest, ForcedOverlayStaysUpAfterTheLoadUntilHidden) {
    auto* ws = WaitScene::Instance();
    // Asking for the overlay before the load is what makes it forced: the end of the load then
    // leaves it up, and only HideLoading takes it down.
    ws->ShowLoading();
    // A plain screen: the home screen hides the overlay itself when it opens.
    ws->LoadScene("Vip");
    StepFrames(10);
    ASSERT_EQ(Scene(), "Vip");
    EXPECT_TRUE(ws->loadingShown());
    ws->HideLoading();
    EXPECT_FALSE(ws->loadingShown());

    // The same call without ShowLoading first: the load puts the overlay up at once and removes it
    // when done, so the earlier forcing must not linger.
    ws->LoadScene("Card");
    EXPECT_TRUE(ws->loadingShown());
    StepFrames(10);
    EXPECT_FALSE(ws->loadingShown());
}

TEST_F(StartupTest, PurchaseOverlayHidesItselfAfterThirtySeconds) {
    auto* ws = WaitScene::Instance();
    ws->ShowProcessInapp();
    EXPECT_TRUE(ws->inappShown());
    StepSeconds(29.9f);
    EXPECT_TRUE(ws->inappShown());
    // Brings the total to 30.1 seconds, just past the limit that 29.9 stayed under.
    StepSeconds(0.2f);
    EXPECT_FALSE(ws->inappShown());
}

}  // namespace
