// A round's impact effects against the budget: the shipped game configuration caps both kinds,
// the pooled hit sparks and death blasts count themselves, and a full kind spawns nothing until
// its effects have gone back to the pool. Also the ship switch of a bonus pickup in PvP.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/effects/MGEffectManager.h"
#include "enemies/effects/MGImpactEffect.h"
#include "enemies/templates/EnemyTemplates.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/pool/Pool.h"
#include "framework/GameContext.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "profile/ItemManager.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPGameManager.h"
#include "pvp/RoomManager.h"
#include "round/BonusController.h"
#include "round/GameManager.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

namespace {

using engine::GameObject;
using IT = ImpactType;

class ImpactRound : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEnemyTemplates();
        auto* poolObj = GameObject::Create("Pools");
        poolObj->SetActive(false);
        poolObj->AddComponent<engine::Pool>()->poolName = PoolUtils::POOL_KEY;
        poolObj->SetActive(true);
        pool = engine::PoolManager::Find(PoolUtils::POOL_KEY);
        MGEffectManager::ForgetMaxima();
    }
    void TearDown() override {
        MGEffectManager::ForgetMaxima();
        EngineTest::TearDown();
    }
    // The round controller made as a round scene makes it; its first frame never runs.
    GameManager* Round() {
        auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->SetEnabled(false);
        return gm;
    }
    static engine::Transform* Hit(const char* name, IT kind) {
        return BulletController::SpawnImpact(name, {0.0f, 1.0f, 0.0f}, engine::Quaternion::identity(), kind);
    }

    engine::Pool* pool = nullptr;
};

TEST_F(ImpactRound, ShippedConfigurationCapsBothKinds) {
    Round();
    EXPECT_GT(MGEffectManager::impactCountMax(IT::BulletImpact), 0);
    EXPECT_GT(MGEffectManager::impactCountMax(IT::DeadExplosion), 0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "maxImpactCount"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Game configuration"));
}

TEST_F(ImpactRound, PooledImpactsCountThemselvesAndAFullKindSpawnsNothing) {
    MGEffectManager::LoadMaxima(nlohmann::json::parse(R"({"maxImpactCount":{"BulletImpact":3,"DeadExplosion":2}})"));
    Round();
    struct Spawned {
        const char* name;
        IT kind;
    };
    // Every hit-spark template the bullets and enemies spawn counts as a spark.
    std::vector<engine::Transform*> sparks;
    for (const Spawned& s : {Spawned{"EffHitBull7", IT::BulletImpact}, Spawned{"EffHitBull10", IT::BulletImpact},
                             Spawned{"EffHitShield", IT::BulletImpact}, Spawned{"EffHitBull8", IT::BulletImpact},
                             Spawned{"EffBossHit", IT::BulletImpact}}) {
        if (engine::Transform* t = Hit(s.name, s.kind)) sparks.push_back(t);
    }
    EXPECT_EQ(sparks.size(), 3u);
    EXPECT_EQ(MGEffectManager::impactCount(IT::BulletImpact), 3);
    EXPECT_EQ(pool->SpawnedCount(), 3);

    ASSERT_NE(Hit("Explosion", IT::DeadExplosion), nullptr);
    ASSERT_NE(Hit("Explosion", IT::DeadExplosion), nullptr);
    EXPECT_EQ(Hit("Explosion", IT::DeadExplosion), nullptr);
    EXPECT_EQ(MGEffectManager::impactCount(IT::DeadExplosion), 2);
    EXPECT_EQ(pool->SpawnedCount("Explosion"), 2);

    // The effects go back to the pool after their second; the budget frees with them.
    StepSeconds(1.1f);
    EXPECT_EQ(pool->SpawnedCount(), 0);
    EXPECT_EQ(MGEffectManager::impactCount(IT::BulletImpact), 0);
    EXPECT_EQ(MGEffectManager::impactCount(IT::DeadExplosion), 0);
    // Reused copies count again.
    ASSERT_NE(Hit("Explosion", IT::DeadExplosion), nullptr);
    EXPECT_EQ(MGEffectManager::impactCount(IT::DeadExplosion), 1);
    EXPECT_EQ(pool->SpawnedCount("Explosion") + pool->DespawnedCount("Explosion"), 2);
    // A teleport flash is not an impact: it is neither counted nor refused.
    ASSERT_NE(Hit("FxEnemyTele", IT::BulletImpact), nullptr);
    EXPECT_EQ(MGEffectManager::impactCount(IT::BulletImpact), 0);
}

TEST_F(ImpactRound, ANewRoundStartsItsCountsAtZero) {
    MGEffectManager::LoadMaxima(nlohmann::json::parse(R"({"maxImpactCount":{"BulletImpact":2,"DeadExplosion":2}})"));
    Round();
    ASSERT_NE(Hit("EffHitBull7", IT::BulletImpact), nullptr);
    ASSERT_NE(Hit("EffHitBull7", IT::BulletImpact), nullptr);
    EXPECT_EQ(Hit("EffHitBull7", IT::BulletImpact), nullptr);
    Round();  // the next round's controller, while the old sparks still burn
    EXPECT_EQ(MGEffectManager::impactCount(IT::BulletImpact), 0);
    ASSERT_NE(Hit("EffHitBull7", IT::BulletImpact), nullptr);
    StepSeconds(1.1f);
    EXPECT_EQ(MGEffectManager::impactCount(IT::BulletImpact), 0);
}

// ---- a ship pickup switching ship in a match ----

class PvPShipSwitch : public ImpactRound {
protected:
    void SetUp() override {
        ImpactRound::SetUp();
        GameContext::Instance()->isTutorial = false;
        // Unlike a fresh start: ship 5 wears skin 2.
        ItemManager::indexSkinSpaceship5 = 2;
    }
    // A ship pickup of kind 4 (ship 5) touched by the player's collider.
    void Touch() {
        auto* bonus = pool->Spawn<BonusController>("Bonus", {0.0f, 2.0f, 0.0f}, engine::Quaternion::identity());
        ASSERT_NE(bonus, nullptr);
        bonus->SetType(4);
        GameObject* ship = GameObject::Create("Ship");
        ship->SetTag("Player");
        bonus->OnTriggerEnter2D(ship->AddComponent<engine::CircleCollider2D>());
    }
    static int Fired(int code) {
        const auto& ev = PvPGameFlowHandler::Instance()->firedEvents;
        return static_cast<int>(std::count(ev.begin(), ev.end(), code));
    }
};

TEST_F(PvPShipSwitch, MatchLearnsTheNewShipAndItsSkill) {
    struct Case {
        const char* name;
        bool multiPlayer, fourPvP, pvpTeam;
        bool told;
    };
    for (const Case& c : {Case{"oneOnOne", true, false, false, true}, Case{"fourPlayers", false, true, false, true},
                          Case{"teams", false, true, true, true}}) {
        auto* gm = GameObject::Create("PvPGameManager")->AddComponent<PvPGameManager>();
        gm->SetEnabled(false);
        gm->multiPlayer = c.multiPlayer;
        gm->fourPvP = c.fourPvP;
        gm->pvpTeam = c.pvpTeam;
        gm->playerData.ownedShip = 1;
        const int before = Fired(static_cast<int>(PvPSyncDataCode::GameDataChange));
        Touch();
        EXPECT_EQ(gm->playerData.ownedShip, 5) << c.name;
        EXPECT_EQ(gm->playerData.shipSkill, 2) << c.name;
        EXPECT_EQ(Fired(static_cast<int>(PvPSyncDataCode::GameDataChange)), before + 1) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PvPGameManager.playerData.shipSkill 2")) << c.name;
        engine::DestroyImmediate(gm->gameObject());
    }
}

TEST_F(PvPShipSwitch, OutsideAMatchNothingIsSent) {
    Round()->isCampaign = true;
    Touch();
    EXPECT_EQ(Fired(static_cast<int>(PvPSyncDataCode::GameDataChange)), 0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "shipSkill"));
}

TEST_F(PvPShipSwitch, SkillOfAShipIsItsSelectedSkin) {
    ItemManager::indexSkinSpaceship1 = 3;
    EXPECT_EQ(RoomManager::GetSkillSpaceShip(0), 3);
    EXPECT_EQ(RoomManager::GetSkillSpaceShip(4), 2);
    EXPECT_EQ(RoomManager::GetSkillSpaceShip(-1), 0);
    EXPECT_EQ(RoomManager::GetSkillSpaceShip(10), 0);
    ItemManager::indexSkinSpaceship1 = 0;
}

}  // namespace
