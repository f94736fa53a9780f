// The modular boss as a whole: its shield, its stun, its death animation and its break-up.
#include <exception>

#include "bosses/MGBossController.h"
#include "bosses/MGBossMove.h"
#include "bosses/MGShield.h"
#include "bosses/utility/MGSpin.h"
#include "enemies/BossMove.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/bullets/BaseShot.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/BulletPool.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweening.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/MGUtils.h"
#include "round/GameManager.h"

namespace tw = engine::tween;

namespace {

// Runs on the round controller, which outlives the boss: the fragments and the explosion go
// four seconds after the death.
engine::Routine RemoveDebris(std::vector<engine::Ref<engine::GameObject>> debris) {
    // The references are a by-value parameter, so the coroutine owns its copy after the caller's
    // local vector is gone. Each is tested again after the wait.
    co_await engine::WaitForSeconds{4.0f};
    for (auto& g : debris) {
        if (g) engine::Destroy(g.get());
    }
}

}  // namespace

void MGBossController::EngageShield(bool engaged) {
    if (shield) shield->Engage(engaged);
    if (anim && anim->HasParameter("isShielded")) anim->SetBool("isShielded", engaged);
}

void MGBossController::ApplyStun(float duration) {
    Enemy::ApplyStun(duration);
    // The speed map doubles as the stunned flag. A second stun before RemoveStun stops here,
    // because another pass would record the frozen speeds of 0 and the disabled spins as the state
    // to restore.
    if (!preStun_animSpeed.empty()) return;
    for (auto& ps : psStunned) {
        if (ps) ps->Play();
    }
    for (auto& a : anims) {
        if (!a) continue;
        preStun_animSpeed[a.get()] = a->speed();
        a->SetSpeed(0.0f);
    }
    // A boss without animators still counts as stunned.
    if (preStun_animSpeed.empty()) preStun_animSpeed[nullptr] = 0.0f;
    preStun_mGSpins.clear();
    for (auto& s : mGSpins) {
        if (!s) continue;
        // Remembers the spins that were running, so that RemoveStun does not switch on one that
        // was off before the stun.
        if (s->enabled()) preStun_mGSpins.push_back(s);
        s->zeroOnEnable = false;
        s->zeroOnDisable = false;
        s->SetEnabled(false);
    }
    if (mgBossMove) mgBossMove->StopMoving(false);
    preStun_usingBeam = isUsingBeam;
    // While this is true Decide queues waypoint moves instead of starting them. The old value is
    // saved first because the flag may already be set.
    isUsingBeam = true;
    if (mgBossMove && mgBossMove->miniMove) preStun_miniMoveMult = mgBossMove->miniMove->speedMult;
    preStun_psLifePlaying.clear();
    for (auto& ps : psLife) {
        if (ps && ps->isPlaying()) {
            preStun_psLifePlaying.push_back(ps);
            ps->Stop();
        }
    }
    for (auto& g : activateOnStunned) {
        if (g) g->SetActive(true);
    }
    for (auto& g : deactivateOnStunned) {
        if (g) g->SetActive(false);
    }
    if (asStunned) {
        // A fade-out left from the previous RemoveStun would go on lowering the volume and then
        // stop the sound that starts here.
        if (twnAsStunned.IsActive()) twnAsStunned.Kill(false);
        asStunned->SetVolume(0.5f);
        asStunned->Play();
    }
    if (!acStunStart.empty()) SoundManager::Instance()->PlaySoundFx(acStunStart);
}

void MGBossController::RemoveStun() {
    Enemy::RemoveStun();
    if (preStun_animSpeed.empty()) return;
    for (auto& ps : psStunned) {
        if (ps) ps->Stop();
    }
    for (auto& a : anims) {
        if (!a) continue;
        if (auto it = preStun_animSpeed.find(a.get()); it != preStun_animSpeed.end()) a->SetSpeed(it->second);
    }
    preStun_animSpeed.clear();
    for (auto& s : preStun_mGSpins) {
        if (s) s->SetEnabled(true);
    }
    preStun_mGSpins.clear();
    // isUsingBeam is still true at this point, so Decide does not start a waypoint move at once.
    // Unless it picks a jump, it queues the move, and Update starts it after the flag below has
    // been restored to false.
    if (mgBossMove) mgBossMove->OnCompleteMove();
    isUsingBeam = preStun_usingBeam;
    if (mgBossMove && mgBossMove->miniMove) mgBossMove->miniMove->speedMult = preStun_miniMoveMult;
    for (auto& ps : preStun_psLifePlaying) {
        if (ps && std::find(psLife.begin(), psLife.end(), ps) != psLife.end()) ps->Play();
    }
    preStun_psLifePlaying.clear();
    for (auto& g : activateOnStunned) {
        if (g) g->SetActive(false);
    }
    for (auto& g : deactivateOnStunned) {
        if (g) g->SetActive(true);
    }
    if (asStunned) {
        // The tween callbacks hold this reference and not the boss, so they touch no member of a
        // boss destroyed during the 0.3 second fade.
        engine::Ref<engine::AudioSource> src = asStunned;
        twnAsStunned = tw::Float(asStunned->volume(), 0.0f, 0.3f, [src](float v) {
                           if (src) src->SetVolume(v);
                       }).OnComplete([src] {
            if (src) src->Stop();
        });
    }
}

// With a death animation the first call just starts it and returns. The actual death needs a
// second call, which finds isPlayingDieAnim set and goes on to the base class.
void MGBossController::BossDes() {
    if (hasDieAnim && !isPlayingDieAnim) {
        PlayDieAnim();
        return;
    }
    MGBaseModule::BossDes();
}

void MGBossController::PlayDieAnim() {
    isPlayingDieAnim = true;
    if (anim) anim->Play("Die", -1, 0.0f);
    if (mgBossMove && mgBossMove->miniMove) mgBossMove->miniMove->SetEnabled(false);
    // Must be set before StopMoving(true), which asks Decide for the next move: with the flag on,
    // a waypoint move is queued and not started on a dying boss.
    isUsingBeam = true;
    if (mgBossMove) {
        mgBossMove->StopMoving(true);
        mgBossMove->SetEnabled(false);
    }
}

// The break-up may throw, but the error is logged and the base class still finishes the death.
// Both arguments are ignored in favour of fixed ones.
void MGBossController::ObjBossDes(bool, float) {
    try {
        ObjBossDesSteps();
    } catch (const std::exception& e) {
        engine::Log::Error("EXCEPTION > ObjBossDes: " + gameObject()->name() + " :: " + e.what());
    }
    Enemy::ObjBossDes(true, 0.01f);
}

void MGBossController::ObjBossDesSteps() {
    // These three steps search below the boss's own object, so they come before the pieces are
    // moved out to their fragments, where a component would no longer be found.
    ReleaseAllAnimOverrides();
    StopAllWeapons();
    StopAllMovements();
    for (auto& a : anims) {
        if (a) a->SetEnabled(false);
    }
    engine::Transform* c = parentDes ? parentDes->transform() : transform()->parent();
    std::vector<engine::Ref<engine::GameObject>> debris;
    for (auto& piece : deadExpPieces) {
        if (!piece) continue;
        engine::GameObject* frag = engine::GameObject::Create("Fragment - " + piece->name());
        // The fragment is placed at the visual centre before the piece is attached; the other way
        // round, moving it would drag the piece along. Force, spin and shrinking then act around
        // that centre and not around the piece's own pivot.
        frag->transform()->SetPosition(GetCenterOfObject(piece.get()));
        piece->transform()->SetParent(frag->transform(), true);
        piece = frag;
    }
    (void)removeMaskOnDes;  // sprite masks are not simulated: nothing to stop interacting with
    for (auto& frag : deadExpPieces) {
        if (!frag) continue;
        auto* body = frag->GetComponent<engine::Rigidbody2D>();
        if (!body) body = frag->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(expGrav);
        const float fx = MGUtils::GetRandomPosOrNeg(0.5f, 1.0f);
        const float fy = MGUtils::GetRandomPosOrNeg(0.5f, 1.0f);
        const float k = engine::Random::Range(0.7f, 1.0f);
        // With fx 0.8, fy -0.6, expForce 10 and k 0.9 the impulse is (7.2, -5.4).
        body->AddForce(engine::Vector2{fx, fy} * (expForce * k), engine::ForceMode2D::Impulse);
        const bool positive = engine::Random::value() > 0.5f;
        const float torque = positive ? engine::Random::Range(expTorque[0], expTorque[1])
                                      : engine::Random::Range(-expTorque[0], -expTorque[1]);
        body->AddTorque(torque, engine::ForceMode2D::Impulse);
        // A fragment of scale 1 shrinks to 0.001 on all three axes, taking the same 4 seconds that
        // RemoveDebris waits before destroying it.
        const float s = 0.001f * frag->transform()->localScale().x;
        tw::DOScale(frag->transform(), engine::Vector3{s, s, s}, 4.0f).SetEase(tw::Ease::InQuad);
        debris.push_back(frag);
    }
    if (effectDeadExplosion) {
        // One level above c, so the explosion is not a child of the object that goes with the
        // boss.
        engine::Transform* holder = c ? c->parent() : nullptr;
        effectDeadExplosion->transform()->SetParent(holder, true);
        effectDeadExplosion->gameObject()->SetActive(true);
        debris.emplace_back(effectDeadExplosion->gameObject());
    }
    if (GameManager* gm = GameManager::Instance.get(); gm && !debris.empty()) gm->StartCoroutine(RemoveDebris(debris));
}

engine::Vector3 MGBossController::GetCenterOfObject(engine::GameObject* go) const {
    if (!go) return engine::Vector3::zero();
    engine::SpriteRenderer* sr = go->GetComponent<engine::SpriteRenderer>();
    if (!sr) {
        if (engine::Transform* t = go->transform()->Find("Sprite")) sr = t->gameObject()->GetComponent<engine::SpriteRenderer>();
    }
    engine::Vector3 center = engine::Vector3::zero();
    if (sr) {
        center = sr->bounds().center;
    } else {
        bool first = true;
        for (engine::SpriteRenderer* r : go->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            const engine::Vector3 cc = r->bounds().center;
            // A running average in which later renderers weigh more: centres at x 2, 4 and 8 give
            // 3 and then 5.5.
            if (first || center == engine::Vector3::zero()) center = cc;
            else center = (center + cc) * 0.5f;
            first = false;
        }
    }
    // The zero vector stands for "no centre found", so a sprite centred exactly on the origin also
    // falls back to the object's position.
    return center == engine::Vector3::zero() ? go->transform()->position() : center;
}

void MGBossController::StopAllWeapons() {
    const auto shots = gameObject()->GetComponentsInChildren<engine::bullets::BaseShot>(true);
    for (auto* s : shots) {
        if (s->isActiveAndEnabled()) s->SetEnabled(false);
    }
    // A broken boss leaves no shots of its own in the air: they go back to the pool.
    engine::Transform* pool = engine::bullets::BulletPool::root();
    if (!pool || shots.empty()) return;
    // Bullets are collected first and released after the walk, so the loop does not depend on what
    // Release does to the pool's children.
    std::vector<engine::bullets::Bullet*> mine;
    for (engine::Transform* t : pool->children()) {
        auto* b = t->gameObject()->GetComponent<engine::bullets::Bullet>();
        if (b && b->isShooting() && std::find(shots.begin(), shots.end(), b->parentShot()) != shots.end()) mine.push_back(b);
    }
    for (auto* b : mine) b->Release();
}

void MGBossController::StopAllMovements() {
    for (auto* m : gameObject()->GetComponentsInChildren<BossMove>(false)) m->SetEnabled(false);
    for (auto* m : gameObject()->GetComponentsInChildren<BossMinimove>(false)) m->SetEnabled(false);
}

void MGBossController::ReleaseAllAnimOverrides() {
    for (auto* m : gameObject()->GetComponentsInChildren<MGBaseModule>(true)) m->ReleaseAnimOverride();
}

void MGBossController::ShakeOnce(float from, float to, float dur) {
    if (!shakeOnceTarget) return;
    // A repeated call restarts the shake instead of leaving two tweens to fight over the same y.
    if (twnShakeOnce.IsActive()) twnShakeOnce.Kill(false);
    engine::Vector3 p = shakeOnceTarget->localPosition();
    p.y = from;
    shakeOnceTarget->SetLocalPosition(p);
    twnShakeOnce = tw::DOLocalMoveY(shakeOnceTarget.get(), to, dur);
}
