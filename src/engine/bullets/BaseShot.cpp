/*
 * Holds the steps that bullet patterns share: take a bullet, launch it, schedule its release, and
 * report the end. The shooting flag ties them together; the code here only reads and clears it, so
 * a derived pattern has to set it when its routine starts.
 */
#include "engine/bullets/BaseShot.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/BulletPool.h"
#include "engine/bullets/BulletTimer.h"
#include "engine/bullets/ShotEffects.h"

namespace engine::bullets {

void BaseShot::Awake() { BulletTimer::EnsureHooked(); }

// Deactivation stops the pattern's routines; without this the emitter would stay "shooting"
// and refuse every later shot.
void BaseShot::OnDisable() { shooting_ = false; }

void BaseShot::Shot() {
    if (shooting_) return;  // a refused shot shows no muzzle flash either
    if (!eachBulletEffects) PlayFiringEffects();
}

void BaseShot::StopShot() {
    StopAllCoroutines();
    shooting_ = false;
}

void BaseShot::PlayFiringEffects() {
    // Indexed walk: an effect may add components to this object.
    const auto& list = gameObject()->components();
    for (size_t i = 0; i < list.size(); ++i) {
        if (auto* fx = dynamic_cast<ShotEffects*>(list[i].get()); fx && fx->IsAlive()) fx->PlayFiringEffects(*this);
    }
}

Bullet* BaseShot::GetBullet(const Vector3& position, const Quaternion& rotation) {
    // Null goes back to the pattern, which may pass it straight on: launching and scheduling both
    // ignore a null bullet.
    if (bulletTemplate.empty()) return nullptr;
    return BulletPool::GetBullet(bulletTemplate, position, rotation);
}

void BaseShot::ShotBullet(Bullet* bullet, float speed, float angle, bool homing, Transform* homingTarget,
                          float homingAngleSpeed) {
    if (!bullet) return;
    // A speed of 2 with a speedMult of 1.5 launches at 3. Acceleration and homing speed are passed
    // on unscaled.
    bullet->Shot(this, speed * speedMult, angle, accelerationSpeed, homing, homingTarget, homingAngleSpeed);
    if (eachBulletEffects) PlayFiringEffects();
}

void BaseShot::AutoReleaseBullet(Bullet* bullet) {
    if (!bullet || !useAutoRelease || autoReleaseTime <= 0.0f) return;
    // Call this after ShotBullet, since a launch wipes any release time set earlier.
    bullet->SetAutoRelease(autoReleaseTime);
}

void BaseShot::FinishedShot() {
    if (GameObject* receiver = callbackReceiver.get(); receiver && !callbackMethod.empty())
        receiver->SendMessage(callbackMethod, {}, SendMessageOptions::DontRequireReceiver);
    // Cleared after the message, so the receiver's handler still finds the emitter shooting, but
    // before the effects, which find it free.
    shooting_ = false;
    if (!IsAlive()) return;  // the receiver may have removed the emitter
    const auto& list = gameObject()->components();
    for (size_t i = 0; i < list.size(); ++i) {
        if (auto* fx = dynamic_cast<ShotEffects*>(list[i].get()); fx && fx->IsAlive()) fx->OnShotFinished(*this);
    }
}

WaitUntil BaseShot::WaitShotDelay(float seconds) const { return BulletTimer::Wait(seconds * delayMult); }

Transform* BaseShot::ResolveTarget(Ref<Transform>& target, bool fromTag, std::string_view tag) {
    // The tag search runs only while the reference is empty; a target found is stored, so later
    // calls skip the search.
    if (!target && fromTag && !tag.empty()) {
        if (GameObject* g = GameObject::FindWithTag(tag)) target = g->transform();
    }
    return target.get();
}

}  // namespace engine::bullets
