// The end-of-round upgrade hint through a real campaign round: after the fifth lost round of a
// level the ship recommender names a ship and the lose screen shows that ship's icon with a way
// into the upgrades; other lost rounds, and won ones, show no hint; a closed result hides it.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "round/RoundScreens.h"
#include "engine/ui/Text.h"
#include "framework/screenkit/ScreenKit.h"
#include "engine/audio/AudioSource.h"
#include "framework/sound/SoundManager.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/SceneNames.h"
#include "framework/GameContext.h"
#include "hangar/ShipRecommender.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/endscreens/UIRecommendInGame.h"
#include "round/lives/UISaveMe.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

constexpr int kLevel = 3;

class RecommendInGameTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        DecodeData::Set(GAMESTATE::LEVEL, kLevel);
        // The player was already pointed at a ship once on this level, as the loadout does.
        ShipRecommender* recommender = ShipRecommender::Instance();
        recommender->isFistRecommended = true;
        recommender->levelLoseCounters[kLevel] = 0;
    }
    // A campaign round of the level, ended by a loss with the revive declined (or by a win).
    UIRecommendInGame* EndRound(bool win) {
        GameManager::levelScene = kLevel;
        GameManager::difficultLevelCampaign = 1;  // hard: the band's ship is the fourth
        GameManager::state = GameManager::State::StartGame;
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kLevel));
        StepFrames(2);
        GameManager* gm = GameManager::Instance.get();
        if (!gm) return nullptr;
        if (win) {
            gm->Win();
        } else {
            gm->GameOver();
            StepFrames(2);
            if (UISaveMe* offer = UISaveMe::instance.get(); offer && offer->IsOffering()) offer->ClickSkip();
        }
        engine::Ref<engine::GameObject>& panel = win ? gm->uiGameplayController->dialogWin : gm->uiGameplayController->dialogLose;
        EXPECT_TRUE(StepUntil([&] { return panel && panel->activeInHierarchy(); }, 600));
        StepSeconds(1.0f);
        return gm->uiGameplayController->uiRecommend->GetComponent<UIRecommendInGame>();
    }
    static bool Shown(const UIRecommendInGame* hint) {
        return hint && hint->panelRecommend && hint->panelRecommend->activeInHierarchy();
    }
};

TEST_F(RecommendInGameTest, TheFifthLossOfALevelShowsTheNamedShipAndLeadsToTheUpgrades) {
    for (int loss = 1; loss < ShipRecommender::LOSE_COUNT_MAX; ++loss) {
        SCOPED_TRACE(loss);
        UIRecommendInGame* hint = EndRound(false);
        ASSERT_TRUE(hint);
        EXPECT_FALSE(Shown(hint)) << "no ship named yet";
    }
    UIRecommendInGame* hint = EndRound(false);
    ASSERT_TRUE(hint);
    ASSERT_TRUE(Shown(hint));
    // The first hard band's ship, stronger than any owned.
    const int ship = 4;
    EXPECT_EQ(hint->iconRecommend->spriteName(), hint->listIcon[static_cast<size_t>(ship - 1)]);

    // Closing the result hides the hint with it.
    GameManager::Instance->uiGameplayController->dialogLose->SetActive(false);
    EXPECT_FALSE(Shown(hint));
    GameManager::Instance->uiGameplayController->dialogLose->SetActive(true);
    hint->ShowRecommend(ship);
    ASSERT_TRUE(testsupport::Click(hint->btnRecommend.get()));
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kUpgrade; }, 600));
}

TEST_F(RecommendInGameTest, AWonRoundShowsNoHintAndAShipOutsideTheRosterShowsNothing) {
    ShipRecommender::Instance()->levelLoseCounters[kLevel] = ShipRecommender::LOSE_COUNT_MAX - 1;
    UIRecommendInGame* hint = EndRound(true);
    ASSERT_TRUE(hint);
    EXPECT_FALSE(Shown(hint)) << "a win resets the level's losses";
    EXPECT_EQ(ShipRecommender::Instance()->levelLoseCounters[kLevel], 0);
    for (int ship : {0, 11}) {
        hint->ShowRecommend(ship);
        EXPECT_FALSE(Shown(hint)) << ship;
    }
}

TEST_F(RecommendInGameTest, TheLoseResultPlaysTheDefeatTuneWhileItIsUp) {
    EndRound(false);
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    engine::AudioSource* music = sound->musicSource.get();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->clip);
    EXPECT_EQ(music->clip->name, GAMESTATE::MUSIC_DEFEAT);
    EXPECT_TRUE(music->isPlaying()) << "the lose result is not silent";
}

TEST_F(RecommendInGameTest, EachResultSaysFirstWhetherTheRoundWasWonOrLost) {
    for (const bool win : {true, false}) {
        EndRound(win);
        UIGameplay* hud = GameManager::Instance->uiGameplayController.get();
        engine::GameObject* panel = (win ? hud->dialogWin : hud->dialogLose).get();
        engine::Transform* title = panel->transform()->Find("TxtTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->gameObject()->activeInHierarchy());
        EXPECT_EQ(title->gameObject()->GetComponent<engine::Text>()->text(), screenkit::Localize(win ? "popup_victory" : "popup_defeat"));
    }
}

}  // namespace
