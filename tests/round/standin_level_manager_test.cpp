// A round whose level manager was asked for before the level was built: the early call makes a
// stand-in host, and everything that reads the wave afterwards (the lose screen's gold, the
// revive offer, the daily quests) must read the level's own manager, not the stand-in.
#include <gtest/gtest.h>

#include "enemies/Enemy.h"
#include "enemies/rocks/Stone.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/results/RoundResults.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"

namespace {

class EarlyLevelManagerCall : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        GameManager::levelScene = 1;
        GameManager::state = GameManager::State::StartGame;
        DecodeData::Set(GAMESTATE::LEVEL, 1);
        DecodeData::Set(GAMESTATE::GOLD, 1000);
        GoldInapp::gold = 1000;
    }
    static GameManager& Round() { return *GameManager::Instance.get(); }
    // The level's own manager: the one the level template built, never a base's stand-in.
    static LevelManager* LevelsOwn() {
        for (LevelManager* lm : engine::FindObjectsOfType<LevelManager>()) {
            if (lm->gameObject()->name().rfind("(singleton)", 0) != 0) return lm;
        }
        return nullptr;
    }
    static void KillEverything() {
        auto alive = GameManager::aliveEnemies;
        for (const auto& e : alive) {
            if (e && e->hp > 0.0f) e->TakeDamageByLazer(1.0e7f, 100.0f);
        }
        for (Stone* s : engine::FindObjectsOfType<Stone>()) s->TakeDamageByLaser(1.0e7f);
    }
    // Plays with the pilot until the level's own manager runs wave `wave` (1-based count).
    bool PlayToWave(int wave, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            KillEverything();
            StepFrames(1);
            if (LevelManager* lm = LevelsOwn(); lm && lm->GetWave() >= wave) return true;
        }
        return false;
    }
};

TEST_F(EarlyLevelManagerCall, LostCampaignRoundPaysForTheWavesOfTheLevelsOwnManager) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
    // Asked for before the level exists, as a widget's first frame may do.
    engine::Ref<LevelManager> early = LevelManager::Instance();
    ASSERT_EQ(LevelsOwn(), nullptr) << "the level is built after the scene";
    EXPECT_EQ(early->gameObject()->name(), "(singleton)LevelManager");
    ASSERT_TRUE(PlayToWave(3, 90.0f));
    LevelManager* own = LevelsOwn();
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(early) << "the stand-in is still live, so a look-up by type could find it";
    EXPECT_EQ(LevelManager::Instance(), own);
    EXPECT_EQ(LevelManager::Existing(), own);
    const int wave = own->GetWave();

    Round().GetComponent<RoundResults>()->ShowLose();
    StepSeconds(0.5f);
    // Level 1 pays 1100 / 100 per wave cleared.
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, -1), 1000 + (wave - 1) * 11) << "wave " << wave;
}

}  // namespace
