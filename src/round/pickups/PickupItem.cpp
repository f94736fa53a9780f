/*
 * Moves a pickup through its life: pop, free fall, pull to the ship, reward, back to the pool. The
 * trigger callback only raises isMoveToPlayer; Update acts on it from then on, and isDone makes
 * sure that just one of the many overlapping moves starts the collecting. Both flags and the
 * velocity are reset in OnEnable because copies are reused, and subclasses supply Collect and
 * decide when to call Pop.
 */
#include "round/pickups/PickupItem.h"

#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "framework/utils/PoolUtils.h"
#include "player/Player.h"
#include "round/GameManager.h"

// At x = 2.7 or beyond the sideways part lies in -0.2..0, at -2.7 or below in 0..0.2, and between
// them it may go either way. Pop uses only x and y, so at speed 5 the upward impulse is 3.5.
engine::Vector3 PickupItem::PopDirection(float x) {
    float side = 0.0f;
    if (x >= kEdgeX) side = engine::Random::Range(-kSideways, 0.0f);
    else if (x <= -kEdgeX) side = engine::Random::Range(0.0f, kSideways);
    else side = engine::Random::Range(-kSideways, kSideways);
    return {side, 0.7f, 1.0f};
}

void PickupItem::Awake() {
    mTrans = transform();
    rBody = GetComponent<engine::Rigidbody2D>();
}

void PickupItem::OnEnable() {
    isMoveToPlayer = false;
    isDone = false;
    // A reused copy must not carry the fall of its last life into the next.
    if (engine::Rigidbody2D* rb = rBody.get()) rb->SetVelocity({0.0f, 0.0f});
}

void PickupItem::OnDisable() {
    // Moves still running would otherwise finish on a parked copy and collect it again once it
    // is reused.
    engine::tween::Kill(transform());
}

void PickupItem::Pop() {
    posJump = PopDirection(transform()->position().x);
    if (engine::Rigidbody2D* rb = rBody.get()) {
        rb->AddForce(engine::Vector2{posJump.x, posJump.y} * speed, engine::ForceMode2D::Impulse);
    }
}

// The ship is looked up once and kept; the search repeats only while the reference is empty. The
// round's own player object takes precedence over the Player singleton.
engine::GameObject* PickupItem::Ship() {
    if (!playerObj) {
        if (GameManager* gm = GameManager::Instance.get(); gm && gm->player) playerObj = gm->player;
        else if (Player* p = Player::Instance.get()) playerObj = p->gameObject();
    }
    return playerObj.get();
}

void PickupItem::Update() {
    if (!isMoveToPlayer) {
        if (transform()->position().y <= kFallOutY) ReturnToPool();
        return;
    }
    engine::GameObject* ship = Ship();
    if (!ship) return;
    auto move = engine::tween::DOMove(transform(), ship->transform()->position(), kPullSeconds);
    move.SetEase(engine::tween::Ease::OutQuint);
    // Lucky pickups start waitCollect in the first pulled frame, so their 0.5 s runs alongside the
    // pull. The others wait until the first move completes, then a further 0.01 s.
    if (CollectWhenPulled()) {
        if (!isDone) StartCollect();
        return;
    }
    // The callback holds a Ref and checks it again, since the pickup may be gone, parked or
    // already collecting by the time this move ends.
    engine::Ref<PickupItem> self(this);
    move.OnComplete([self] {
        PickupItem* p = self.get();
        if (!p || p->isDone || !p->gameObject()->activeInHierarchy()) return;
        p->StartCollect();
    });
}

void PickupItem::OnTriggerEnter2D(engine::Collider2D* other) {
    // Further contacts during the pull are ignored; otherwise they would clear isDone and let the
    // reward be paid twice.
    if (!other || isMoveToPlayer || !other->CompareTag("Player")) return;
    isMoveToPlayer = true;
    isDone = false;
}

void PickupItem::StartCollect() {
    isDone = true;
    StartCoroutine(CollectRoutine());
}

engine::Routine PickupItem::CollectRoutine() {
    co_await engine::WaitForSeconds{waitCollect};
    Collect();
    ReturnToPool();
}

void PickupItem::ReturnToPool() {
    engine::Pool* pool = engine::PoolManager::Find(PoolUtils::POOL_KEY);
    // A copy that the pool does not list as spawned, such as one placed directly in a scene, is
    // just switched off.
    if (pool && pool->IsSpawned(gameObject())) {
        PoolUtils::Despawn(transform());
    } else {
        gameObject()->SetActive(false);
    }
}
