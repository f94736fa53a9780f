/*
 * Runs the small shared effects: a follower and a one-shot that both finish through BackToPool,
 * and a flame whose particles change the ship's temperature. The flame reads the shield type from
 * PlayerController and hands each change to Player.
 */
#include "enemies/effects/MGEffects.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/pool/Pool.h"
#include "engine/render/ParticleSystem.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/PoolUtils.h"
#include "player/Player.h"
#include "player/PlayerController.h"

namespace {

// Only an object the pool lists as spawned is despawned. One that was placed without the pool is
// merely hidden, so both kinds can share this path.
void BackToPool(engine::GameObject* g) {
    if (engine::Pool* pool = engine::PoolManager::Find(PoolUtils::POOL_KEY); pool && pool->IsSpawned(g)) {
        PoolUtils::Despawn(g->transform());
    } else {
        g->SetActive(false);
    }
}

}  // namespace

void MGEffectAttacher::LateUpdate() {
    if (target) {
        if (target->gameObject()->activeInHierarchy()) {
            transform()->SetPosition(target->position());
        } else {
            Detach();
            return;
        }
        // The frame after the time has run out.
        if (detachDelay > 0.0f) {
            detachDelay -= engine::Time::deltaTime();
        } else if (detachDelay > -1.0f) {
            // Reached with a delay of 0 or one that has just run below it; at exactly -1 neither
            // branch runs and the effect keeps following.
            Detach();
        }
    } else if (detachDelay > 0.0f) {
        Detach();
    }
}

void MGEffectAttacher::Detach() {
    // Delay and target are cleared before the return, so a reused object does not start out with
    // the old ones.
    detachDelay = -1.0f;
    target.Reset();
    BackToPool(gameObject());
}

void MGEffectOneShot::Play() {
    if (ps) ps->Play(true);
    if (!ac.empty()) {
        if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(ac);
    }
    // A hidden object starts no timer, so it is not returned from here.
    if (duration > 0.0f && gameObject()->activeInHierarchy()) StartCoroutine(ReturnLater(duration));
}

engine::Routine MGEffectOneShot::ReturnLater(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The flag is read after the wait, so a change made while the effect plays still counts.
    if (despawnOnFinish) BackToPool(gameObject());
}

void MGFlameParticle::Start() {
    if (!ps) ps = GetComponent<engine::ParticleSystem>();
    engine::ParticleSystem* sys = ps.get();
    if (!sys) return;
    // Only a starting capacity: a system of 1000 particles reserves 256 and the list may grow. The
    // lower bound keeps a negative value from becoming a huge size.
    enter.reserve(static_cast<size_t>(std::clamp(sys->main.maxParticles, 0, 256)));
    if (isEnemy) {
        Player* p = Player::Instance.get();
        if (p && p->col2D) {
            sys->trigger.enabled = true;
            sys->trigger.SetCollider(0, p->col2D.get());
        }
    }
}

void MGFlameParticle::OnParticleTrigger() {
    if (!isEnemy) return;
    engine::ParticleSystem* sys = ps.get();
    Player* p = Player::Instance.get();
    if (!sys || !p) return;
    const int n = sys->GetTriggerParticles(engine::ParticleSystemTriggerEventType::Enter, enter);
    // Starts from tempPerHit at each contact so that the halving does not add up: 3 becomes 1.5
    // against a Fire shield, and the next contact begins at 3 again.
    perHit = tempPerHit;
    if (PlayerController* pc = PlayerController::Instance.get()) {
        if ((perHit > 0.0f && pc->shieldType == ShieldType::Fire) || (perHit < 0.0f && pc->shieldType == ShieldType::Ice)) {
            perHit *= 0.5f;
        }
    }
    for (int i = 0; i < n; ++i) p->AddTempInFrame(perHit);
}
