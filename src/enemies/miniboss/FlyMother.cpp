/*
 * Flies an object between fixed points in a coroutine and, after each leg, releases a group of
 * small enemies until the allowed number of groups is reached. Awake fixes the route positions and
 * the loop period that Fly reads. SpawnGroup writes the dive plan into the shared
 * EnemyAttackDesign before it takes enemies from the pool and joins them to the wave above.
 */
#include "enemies/miniboss/FlyMother.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyAttackDesign.h"
#include "enemies/SpawnEnemy.h"
#include "enemies/miniboss/MiniBosses.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/tween/Tweening.h"
#include "framework/utils/PoolUtils.h"

namespace tw = engine::tween;

void FlyMother::Awake() {
    mTrans = transform();
    // One wait covers both the move and the pause after it: 2 + 2 = 4 s with the header's
    // defaults.
    wait1 = timeMove + timeWaitMove;
    savePosMove.clear();
    for (const auto& p : posMove) {
        if (p) savePosMove.push_back(p->position());
    }
}

void FlyMother::OnEnable() { StartCoroutine(Fly()); }

void FlyMother::Start() { miniboss::JoinWave(GetComponent<Enemy>(), this); }

engine::Routine FlyMother::Fly() {
    co_await engine::WaitForSeconds{timeStartMove};
    for (;;) {
        // An empty route skips the move but keeps the timing and the releases.
        if (!savePosMove.empty()) {
            const int i = engine::Random::Range(0, static_cast<int>(savePosMove.size()));
            tw::DOMove(mTrans.get(), savePosMove[static_cast<size_t>(i)], timeMove);
        }
        co_await engine::WaitForSeconds{wait1};
        if (countTimeSpawn < timeSpawnMini) {
            SpawnGroup();
            countTimeSpawn += 1;
        }
    }
}

void FlyMother::SpawnGroup() {
    const int a = engine::Random::Range(0, 5);
    const int b = engine::Random::Range(0, 2);
    if (EnemyAttackDesign* plan = EnemyAttackDesign::instance.get()) {
        plan->countEnemy = 0;
        plan->maxEnemyFly = miniEnemy;
        plan->goGroup = engine::Random::Range(0, 2);
        // A drawn route index applies only when goGroup is 1 and routes exist; otherwise it is -1.
        plan->typeFlyPath = plan->goGroup == 1 && !plan->path.empty()
                                ? engine::Random::Range(0, static_cast<int>(plan->path.size()))
                                : -1;
    }
    SpawnEnemy* wave = GetComponentInParent<SpawnEnemy>();
    const engine::Vector3 at = posSpawn ? posSpawn->position() : mTrans->position();
    for (int i = 0; i < miniEnemy; ++i) {
        Enemy* e = PoolUtils::Spawn<Enemy>("MiniEnemy", at, engine::Quaternion::identity());
        if (!e) continue;
        e->hp = static_cast<float>(miniEnemyHp);
        SpawnEnemy::count += 1;
        if (wave) wave->Join(e);
        if (e->posReturn && posSpawn) {
            e->posReturn->SetParent(posSpawn.get(), true);
            e->posReturn->SetPosition(at);
        }
        e->ownPosRandomFly = {};
        e->posRandomFly = &e->ownPosRandomFly;
        // When b is 1 the whole group shares type a; otherwise each enemy draws its own.
        e->typeEnemy = b == 1 ? a : engine::Random::Range(0, 5);
    }
}
