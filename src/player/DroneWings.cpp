#include "player/DroneWings.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "framework/utils/PoolUtils.h"

void DroneWings::SetInfo(float time) {
    engine::GameObject* wings = mTrans ? mTrans->gameObject() : nullptr;
    for (;;) {
        firstMove = false;
        randomX = engine::Random::Range(-kEdge, kEdge);
        newPos = {randomX, -1.5f, 0.0f};
        timeCooldown = time;
        if (auto* b = box.get()) b->SetEnabled(true);
        waitHide = 1.2f;
        if (wings && wings->activeSelf()) {
            // New wings replace shown ones at once, with a hit flash where the old ones stood.
            wings->SetActive(false);
            PoolUtils::Spawn("EffHitBull8", mTrans->position(), engine::Quaternion::identity());
            continue;
        }
        break;
    }
    if (!wings) return;
    wings->SetActive(true);
    mTrans->SetPosition(newPos);
    SweepTo(kEdge);
}

void DroneWings::SweepTo(float x) {
    engine::tween::Kill(mTrans.get());
    engine::tween::DOMoveX(mTrans.get(), x, kCrossing);
    heading_ = x > 0.0f ? 1 : -1;
}

// Runs on the wings object, so only while the wings are shown.
void DroneWings::Update() {
    if (!mTrans || !mTrans->gameObject()->activeInHierarchy()) return;
    sec -= engine::Time::deltaTime();
    if (sec <= 0.0f) {
        sec = 1.0f;
        timeCooldown -= 1.0f;
        if (timeCooldown <= 0.0f) {
            StartCoroutine(HideWings());
            timeCooldown = 20.0f;
        }
    }
    if (!firstMove) {
        SweepTo(2.21f);
        firstMove = true;
    }
    // Each edge turns the sweep once (a new tween only when the heading changes).
    const float x = mTrans->position().x;
    if (x <= -kEdge && heading_ != 1) SweepTo(kEdge);
    else if (x >= kEdge && heading_ != -1) SweepTo(-kEdge);
}

engine::Routine DroneWings::HideWings() {
    if (auto* b = box.get()) b->SetEnabled(false);
    if (auto* a = anim.get()) a->SetTrigger("WingClose");
    co_await engine::WaitForSeconds{waitHide};
    if (mTrans) mTrans->gameObject()->SetActive(false);
}
