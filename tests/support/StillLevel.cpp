/*
 * Swaps a campaign level's templates for a level of one wave and plays it through the real scene
 * load. PlayStillRound calls PrepareStillRound for the templates and static round state, then
 * seeds the random generator, loads the scene and steps until the round is playing.
 */
#include "support/StillLevel.h"

#include <gtest/gtest.h>

#include <string>

#include "enemies/Enemy.h"
#include "enemies/spawners/BaseSpawner.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "framework/GameContext.h"
#include "player/Player.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "scenes/GameRegistry.h"

namespace testsupport {

namespace {

class StillWave : public BaseSpawner {
public:
    void StartSpawn() override {
        auto* g = engine::GameObject::Create("StillEnemy");
        g->transform()->SetPosition({0.0f, 4.0f, 0.0f});
        // Only the Enemy component is added, with no body, collider or movement of its own from
        // here; hp and maxHp are set together so that it starts at full health.
        Enemy* e = g->AddComponent<Enemy>();
        e->hp = e->maxHp = 10.0f;
    }
};

}  // namespace

void RegisterStillLevel(int level) {
    // The game ships every campaign level: this one takes the place of the shipped one.
    const std::string name = "Level" + std::to_string(level);
    engine::Resources::ReplaceTemplate(name, [level](engine::GameObject& root) {
        auto* lm = root.AddComponent<LevelManager>();
        // Matches the single wave path registered below; a higher number would need a template for
        // each further wave.
        lm->waveLength = 1;
        lm->level = level;
    });
    engine::Resources::ReplaceTemplate(LevelManager::CampaignWavePath(level, 1),
                                        [](engine::GameObject& root) { root.AddComponent<StillWave>(); });
}

void PrepareStillRound(int level) {
    // The game's own templates are registered first, so that the still level replaces them and not
    // the other way round.
    scenes::RegisterGame();
    RegisterStillLevel(level);
    GameContext::Instance()->isTutorial = false;
    GameManager::levelScene = level;
    GameManager::state = GameManager::State::StartGame;
}

void StillRoundTest::PlayStillRound(int level, uint32_t seed) {
    PrepareStillRound(level);
    // Seeded before the load, so that random draws made while the scene starts up come from this
    // seed too.
    engine::Random::InitState(seed);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
    ASSERT_TRUE(StepUntil([] { return GameManager::state == GameManager::State::Playing; }, 600));
    ASSERT_NE(Player::Instance.get(), nullptr);
    // The ship flies in; from here on it stands still.
    StepSeconds(6.0f);
}

}  // namespace testsupport
