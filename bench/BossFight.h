#pragma once
// The start of a boss-mode fight for the boss benchmarks: a fresh world, fixed seed and clock,
// boss mode on one boss level at one difficulty, a ship that cannot be hit, stepped until the
// boss has flown in and the round plays; and the live enemy-bullet count.
#include "bosses/MGBossController.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/BulletPool.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"

namespace bench {

// The live boss once it plays, or nullptr when it never came within 20 s.
inline MGBossController* StartBossFight(int bossLevel, int difficulty, uint32_t seed) {
    engine::World::Reset();
    engine::Random::InitState(seed);
    engine::Clock::SetFixed(*engine::Clock::FromParts(2026, 1, 15, 10, 0, 0, 0), 0);
    engine::Prefs::UseMemory();
    scenes::RegisterGame();
    GameContext::Instance()->isTutorial = false;
    GameManager::state = GameManager::State::StartGame;
    DecodeData::Set(GAMESTATE::LEVEL, 6);
    GameManager::levelScene = bossLevel;
    GameManager::difficultLevelBoss = difficulty;
    if (!engine::SceneManager::LoadSceneImmediate("BossCampaign")) return nullptr;
    ItemManager::isInvi = true;
    for (int i = 0; i < 60 * 20; ++i) {
        MGBossController* c = MGBossController::instance.get();
        if (c && c->started() && c->gameObject()->activeInHierarchy() &&
            GameManager::state == GameManager::State::Playing) {
            return c;
        }
        engine::World::Step();
    }
    return nullptr;
}

inline int LiveEnemyBullets() {
    int n = 0;
    for (engine::Transform* t : engine::bullets::BulletPool::root()->children()) {
        auto* b = t->gameObject()->GetComponent<engine::bullets::Bullet>();
        if (b && b->isShooting()) ++n;
    }
    return n;
}

}  // namespace bench
