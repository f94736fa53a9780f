// The bomb spawner of the real "Level" scene across a game over: in level 144 it runs whatever
// happens, in a ship-skin mission it stops while the revive is offered and starts again when
// play resumes, and elsewhere it never runs.
#include <gtest/gtest.h>

#include <string>

#include "enemies/Enemy.h"
#include "enemies/banners/WaveDisplay.h"
#include "enemies/spawners/SpawnBombLucky.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/ui/Button.h"
#include "framework/GameContext.h"
#include "player/Player.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/hud/DialogPauseAds.h"
#include "round/lives/UISaveMe.h"
#include "scenes/GameRegistry.h"
#include "services/CrossAdsManager.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"
#include "support/Round.h"
#include "support/StillLevel.h"

namespace {

using S = GameManager::State;

struct Case {
    const char* name;
    int level;
    bool skinMission;
    bool runs;             // from the start of play
    bool runsDuringOffer;  // while the revive is offered
};

class BombSpawnerRound : public testsupport::EngineTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const Case& c = GetParam();
        // Unlike a fresh start: a campaign round of the case's level, not yet started.
        testsupport::PrepareStillRound(c.level);
        ItemManager::isSpecialSkin = c.skinMission;
        DecodeData::Set(GAMESTATE::LEVEL, 1);
        DecodeData::Set(GAMESTATE::GOLD, 0);
        DecodeData::Set(GAMESTATE::CRYSTAl, 0);
        engine::Random::InitState(7);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    engine::GameObject* Ship() const { return GameManager::Instance->player.get(); }
    SpawnEnemyBomb* Spawner() const { return SpawnEnemyBomb::instance.get(); }
    // An enemy bullet on the ship; the round controller's next frame runs the game over.
    void LoseShip() { testsupport::LoseShip(Ship()); }
};

TEST_P(BombSpawnerRound, RunsByLevelAndMissionAcrossTheReviveOffer) {
    const Case& c = GetParam();
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
    StepUntil([] { return GameManager::state == S::Playing; }, 120);
    ASSERT_EQ(GameManager::state, S::Playing);
    ASSERT_NE(Spawner(), nullptr) << "the level scene carries the bomb spawner";
    EXPECT_EQ(Spawner()->running(), c.runs);
    StepSeconds(1.0f);

    LoseShip();
    UISaveMe* offer = UISaveMe::instance.get();
    ASSERT_TRUE(offer && offer->IsOffering());
    EXPECT_EQ(Spawner()->running(), c.runsDuringOffer);

    ASSERT_TRUE(offer->btnRelifeFree && offer->btnRelifeFree->gameObject()->activeInHierarchy());
    offer->btnRelifeFree->Press();
    StepFrames(1);
    DialogPauseAds* resume = DialogPauseAds::Current();
    ASSERT_TRUE(resume && resume->IsShowed());
    resume->ClickResume();
    EXPECT_EQ(Spawner()->running(), c.runs) << "play resumed";
    StepSeconds(3.5f);
    ASSERT_EQ(GameManager::state, S::Playing);
    // A fresh cycle waits at most 9 s before its bomb. A bomb may reuse a pooled one, so what
    // counts is a rise of the bombs out of the pool at any frame.
    engine::Pool* pool = engine::PoolManager::Find("Pools");
    auto out = [pool] { return pool ? pool->SpawnedCount("EnemyBomb") : 0; };
    int last = out();
    bool spawned = false;
    StepUntil([&] { return spawned; }, 550, [&] {
        const int now = out();
        spawned = spawned || now > last;
        last = now;
    });
    EXPECT_EQ(spawned, c.runs);
}

INSTANTIATE_TEST_SUITE_P(Levels, BombSpawnerRound,
                         ::testing::Values(Case{"Level144", 144, false, true, true},
                                           Case{"SkinMission", 145, true, true, false},
                                           Case{"OtherLevel", 145, false, false, false}),
                         testsupport::CaseName{});

}  // namespace
