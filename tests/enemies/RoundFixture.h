#pragma once
// A small round for enemy tests: the object pool "Pools" with the enemy templates and stand-in
// effect and pickup templates, a playing round controller, a player ship at (0, -5) (its
// controller disabled so it neither moves nor fires), a spawner at the origin, and helpers to
// spawn an enemy from its template the way the wave spawner does and to hit it with a player
// bullet.
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyRecords.h"
#include "enemies/flight/EnemyFlyObject.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/Pool.h"
#include "player/BulletController.h"
#include "player/PlayerController.h"
#include "round/GameManager.h"
#include "support/EngineTest.h"

namespace enemytest {

class RoundFixture : public testsupport::EngineTest {
protected:
    void SetUp() override;

    // A record that shoots nothing, drops nothing and has `hp` health.
    static EnemyObject Record(int hp);
    // A straight path from (x, 8) down to (x, y) in `duration` seconds.
    static EnemyFlyObject StraightPath(float x, float y, float duration);

    // Takes `tpl` from the pool under the spawner and sets it up like the wave spawner.
    Enemy* Spawn(const EnemyObject& rec, const EnemyFlyObject& fly, const char* tpl = "EnemyNew",
                 float timeFlyEnd = 0.0f);
    // A player bullet delivered at once to the enemy's trigger handlers, its flight's too
    // (testsupport::PlayerBullet places one that the physics delivers).
    BulletController* HitWith(Enemy* e, float dmg, int kind = 0);

    int Spawned(const char* tpl) const;

    engine::Pool* pool = nullptr;
    GameManager* round = nullptr;
    PlayerController* player = nullptr;
    engine::GameObject* spawner = nullptr;
};

}  // namespace enemytest
