#include "enemies/rocks/StoneBullet.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweening.h"
#include "framework/utils/PoolUtils.h"
#include "round/GameManager.h"

namespace tw = engine::tween;

void StoneBullet::Awake() {
    if (!mTrans) mTrans = transform();
}

void StoneBullet::Start() {
    GameManager* gm = GameManager::Instance.get();
    engine::GameObject* player = gm && gm->player ? gm->player.get() : engine::GameObject::Find("Character");
    if (player) playerTrans = player->transform();
}

void StoneBullet::OnEnable() {
    isFire = false;
    timeWait = 0.0f;
}

void StoneBullet::StartMove(const engine::Vector3& pos) { tw::DOMove(mTrans.get(), pos, kGlideSeconds); }

void StoneBullet::Update() {
    timeWait += engine::Time::deltaTime();
    if (timeWait < kWaitSeconds) return;
    if (!isFire) {
        target = {engine::Random::Range(-5.0f, 5.0f), -9.0f, 0.0f};
        isFire = true;
        tw::Kill(mTrans.get());
    }
    // Each frame the fall restarts as a fresh 1.6-s move from wherever the shard is, and only
    // its first frame ever counts: the shard closes by that frame's share of the distance, fast
    // at first and slower as it nears the target. Computed here directly instead of leaving one
    // new tween per frame behind.
    const float share = tw::Evaluate(tw::kDefaultEase, engine::Time::deltaTime() / kFallTweenSeconds);
    const engine::Vector3 p = mTrans->position();
    mTrans->SetPosition(p + (target - p) * share);
}

void StoneBullet::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    const engine::Vector3 p = mTrans->position();
    if (other->CompareTag("flore") || other->CompareTag("destroyall")) {
        PoolUtils::Despawn(mTrans.get(), false);
    } else if (other->CompareTag("shield")) {
        PoolUtils::Despawn(mTrans.get(), false);
        PoolUtils::Spawn("EffHitBull8", p, engine::Quaternion::identity());
    } else if (other->CompareTag("bull")) {
        PoolUtils::Despawn(other->transform(), false);
        PoolUtils::Spawn("EffBossHit", p, engine::Quaternion::identity());
    }
}
