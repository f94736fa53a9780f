// A video reward asked for on the round's result screen is paid even when the scene changes
// while the video plays: the credit never depends on the screen that offered it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "framework/RewardRunner.h"
#include "framework/SceneNames.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "services/RewardedVideo.h"
#include "round/results/UIDoubleGold.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"

namespace {

using Offer = UIDoubleGold::Offer;

// Plays the round's real result screen against an ad layer that only queues: a shown video leaves
// its reward callback in playing, and nothing is paid until EarnPlayingVideos runs it. The first
// test presses an offer, leaves for home so the screen is destroyed, then runs the callback and
// compares the stored balances. The second puts a delayed RewardRunner step through the same scene
// change. SetUp registers the scenes and sets the round's static state, so it has to run before a
// scene is loaded.
class RewardAfterSceneChange : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        ItemManager::rate_spin_endgame = 0;
        GameManager::levelScene = 1;
        GameManager::state = GameManager::State::StartGame;
        DecodeData::Set(GAMESTATE::LEVEL, 10);
        DecodeData::Set(GAMESTATE::GOLD, 1000);
        DecodeData::Set(GAMESTATE::CRYSTAl, 50);
        GoldInapp::gold = 1000;
        GoldInapp::crystal = 50;
        // An ad layer whose video is still playing when the test moves on: the reward is earned
        // only when the test says so.
        RewardedVideo::show = [this](std::function<void()> onEarned) {
            playing.push_back(std::move(onEarned));
            return true;
        };
    }
    void EarnPlayingVideos() {
        // The queue is emptied before the callbacks run, so a callback that asks for another video
        // adds to a fresh list instead of the one being walked, and a second call pays nothing
        // again.
        auto earned = std::move(playing);
        playing.clear();
        for (auto& fn : earned) fn();
    }
    // The result screen's offer of the real round scene.
    UIDoubleGold* RoundOffer() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
        StepFrames(1);
        UIGameplay* screen = UIGameplay::instance.get();
        return screen ? screen->uiDoubleGold.get() : nullptr;
    }
    void LeaveForHome() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kHome));
        StepFrames(2);
    }

    std::vector<std::function<void()>> playing;
};

TEST_F(RewardAfterSceneChange, EarnedRewardIsPaidAfterTheResultScreenIsGone) {
    struct Case {
        const char* name;
        int goldMake;
        bool crystal;  // the crystal offer instead of what Show decides
        Offer offer;
        int gold, crystals;  // paid by the video
    };
    const Case cases[] = {
        {"doubling", 1500, false, Offer::DoubleGold, 1500, 0},
        {"maxBonus", 6000, false, Offer::BonusGoldMax, 1000, 0},
        {"crystal", 800, true, Offer::Crystal, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Balances carry over from case to case, so they are compared as differences: the first
        // case goes from 1000 gold to 2500, the second starts at 2500 and ends at 3500.
        const int goldBefore = DecodeData::Get(GAMESTATE::GOLD, -1);
        const int crystalsBefore = DecodeData::Get(GAMESTATE::CRYSTAl, -1);
        // Removed so that the key found at the end of the case was written by this reward and not
        // by the one before.
        engine::Prefs::DeleteKey(stored_keys::COUNT_DOWN_DOUBLE_GOLD);
        UIDoubleGold* ui = RoundOffer();
        ASSERT_NE(ui, nullptr);
        GameManager::goldMake = c.goldMake;
        if (c.crystal) ui->ShowCrystal();
        else ui->Show();
        ASSERT_EQ(ui->offer, c.offer);
        engine::Ref<engine::Button> button = c.offer == Offer::DoubleGold ? ui->btnDouble : ui->btnBonus;
        ASSERT_TRUE(button && button->Press());
        ASSERT_EQ(playing.size(), 1u);

        // The Ref tests false once its object is destroyed; the raw ui pointer must not be used
        // after LeaveForHome.
        engine::Ref<UIDoubleGold> screen(ui);
        LeaveForHome();
        ASSERT_FALSE(screen) << "the result screen went with its scene";
        EarnPlayingVideos();

        EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, -1), goldBefore + c.gold);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, -1), crystalsBefore + c.crystals);
        EXPECT_TRUE(engine::Prefs::HasKey(stored_keys::COUNT_DOWN_DOUBLE_GOLD)) << "the cooldown starts";
    }
}

TEST_F(RewardAfterSceneChange, LaterRewardStepsRunAcrossASceneChange) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
    int ran = 0;
    // The delay outlasts the two frames LeaveForHome steps, so the step is still waiting when the
    // scene changes; the count then also shows it ran once, not twice.
    RewardRunner::After(0.1f, [&ran] { ++ran; });
    LeaveForHome();
    StepSeconds(0.2f);
    EXPECT_EQ(ran, 1);
}

}  // namespace
