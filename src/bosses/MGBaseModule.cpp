/*
 * Handles damage, death and visibility for one part of a boss. A health change comes in through
 * OnHpChanged, which adjusts the parent's total, may end the boss or advance its phase, and
 * returns the new value to its caller. Death goes from BossDes through DisableModule to its steps,
 * which can climb to the parent or the phase, and then down to the children through DesChildren.
 * Init must have linked the children to this module before any of that works, since the parent
 * link decides both where damage goes and how a module dies.
 */
#include "bosses/MGBaseModule.h"

#include <exception>

#include "bosses/MGArrays.h"
#include "bosses/MGAttach.h"
#include "bosses/MGBossController.h"
#include "bosses/MGTweens.h"
#include "bosses/hazards/MGCloaking.h"
#include "enemies/utility/MGProgressBar.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweening.h"
#include "player/BulletController.h"

namespace tw = engine::tween;

MGBossController* MGBaseModule::bossController() const {
    if (parentBossController) return parentBossController.get();
    // Before the controller's start-up has handed itself out, the nearest one above.
    return GetComponentInParent<MGBossController>();
}

void MGBaseModule::HideHealthBar() { ShowHealthBar(false); }

void MGBaseModule::ShowHealthBar(bool shown) {
    if (healthBar) healthBar->gameObject()->SetActive(shown);
}

// ---------------------------------------------------------------- hooks

void MGBaseModule::OnEnable() {
    Enemy::OnEnable();
    for (auto& t : awakeTweens) {
        if (t) t->PlayForward(true);
    }
    InitModule();
}

void MGBaseModule::InitModule() {
    MGBossController* bc = bossController();
    if (!bc) return;
    // The per-phase lists have to be set up before one is indexed below.
    bc->InitTmpDisabledShots();
    if (disableShotOnEnable < 0) return;
    // A phase below zero, before the first one has begun, counts as phase 0.
    const size_t p = static_cast<size_t>(std::max(bc->currentPhase, 0));
    if (p >= bc->tmpDisabledShots.size()) return;
    auto& list = bc->tmpDisabledShots[p].array;
    // Enabling can happen repeatedly, so the shot is added only if it is not listed yet.
    if (std::find(list.begin(), list.end(), disableShotOnEnable) == list.end()) list.push_back(disableShotOnEnable);
}

void MGBaseModule::Start() {
    Enemy::Start();
    // A bar that is already hidden stays hidden; the delay applies only to one that would show at
    // once.
    if (healthBar && healthBar->gameObject()->activeSelf() && hpBarEnableDelay > 0.0f) StartCoroutine(DelayHealthBar());
    Init();
}

engine::Routine MGBaseModule::DelayHealthBar() {
    ShowHealthBar(false);
    co_await engine::WaitForSeconds{hpBarEnableDelay};
    ShowHealthBar(true);
}

void MGBaseModule::Init() {
    for (auto& c : childModules) {
        if (c) c->parentModule = this;
    }
    if (!hitBox) hitBox = GetComponent<engine::Collider2D>();
    // A module whose object name contains "Flash" uses its own sprite as the hit overlay.
    if (!hitFlash && gameObject()->name().find("Flash") != std::string::npos) {
        hitFlash = GetComponent<engine::SpriteRenderer>();
    }
    if (hitFlash) hitFlash->color = COLOR_FLASH_OFF;
    if (hitFlash2) hitFlash2->color = COLOR_FLASH_OFF;
}

// ---------------------------------------------------------------- hit points

float MGBaseModule::OnHpChanged(float delta) {
    // Only damage is scaled; healing passes unchanged. A hit of -10 with a multiplier of 0.5 takes
    // 5 from this module and 5 from its parent.
    if (delta < 0.0f) delta *= dmgRecvMult;
    const float r = hp + delta;
    // The parent's total follows directly, without running its own hooks.
    if (parentModule) parentModule->hp += delta;
    MGBossController* bc = bossController();
    if (delta < 0.0f) {
        FlashOnHit();
        // The parent's total was lowered without its hooks, so the boss's death is tested here,
        // after that subtraction.
        if (bc && bc != this && !bc->modulesCanDie && bc->hp <= 0.0f) bc->BossDes();
    }
    // A share of 0 turns this off, and so does a current phase equal to myPhase. With a share of
    // 0.5 and 200 maximum hit points, 100 left does nothing and 99 moves the boss on one phase.
    if (bc && percToChangePhase != 0.0f && myPhase >= 0 && myPhase != bc->currentPhase && maxHp != 0.0f &&
        r / maxHp < percToChangePhase) {
        bc->ChangePhase(bc->currentPhase + 1);
    }
    return r;
}

void MGBaseModule::AddHealth(float delta) {
    Enemy::AddHealth(delta);
    // Counts the amount as passed in, before dmgRecvMult: a hit of 10 adds 10 even if the module
    // loses 5.
    if (delta < 0.0f) damageTaken += -delta;
}

void MGBaseModule::FlashOnHit() {
    if (!hitFlash) return;
    // A cloaked boss shows no hit.
    if (MGBossController* bc = bossController(); bc && bc->cloak && bc->cloak->isCloaked) return;
    auto flash = [](engine::Ref<engine::SpriteRenderer>& sr, tw::Tween& twn) {
        // A running fade is ended first, or two tweens would write the same alpha.
        if (twn.IsActive()) twn.Kill(false);
        sr->color = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
        engine::Ref<engine::SpriteRenderer> target = sr;
        twn = tw::Float(1.0f, 0.0f, 0.2f, [target](float a) {
            // The sprite can be destroyed during the fade, so the reference is tested at each
            // step.
            if (target) target->color.a = a;
        });
        twn.SetTarget(sr.get());
    };
    flash(hitFlash, twnFlash);
    if (hitFlash2 && hitFlash2->gameObject()->activeInHierarchy()) flash(hitFlash2, twnFlash2);
}

// ---------------------------------------------------------------- death

void MGBaseModule::BossDes() {
    if (!canDie) return;
    // Only a module without a parent takes the ordinary enemy death; the others are disabled in
    // place.
    if (parentModule) DisableModule(true);
    else Enemy::BossDes();
    DesChildren();
}

void MGBaseModule::DisableModule(bool nonRemote) {
    if (isDead) return;
    // Set before the steps because a critical module can kill its parent, whose DesChildren comes
    // back to this module and must skip it.
    isDead = true;
    if (hitBox) hitBox->SetEnabled(false);
    // The module is already marked dead with its hit box off, so a failing step cannot leave it
    // open to hits, and BossDes still goes on to the children.
    try {
        DisableModuleSteps(nonRemote);
    } catch (const std::exception& e) {
        engine::Log::Error("> EXCEPTION: DisableModule: " + gameObject()->name() + " :: " + e.what());
    }
}

void MGBaseModule::DisableModuleSteps(bool nonRemote) {
    MGBossController* bc = bossController();
    if (bc && bc->currentPhase >= 0 &&
        static_cast<size_t>(bc->currentPhase) < phaseDisableAnimOverride.size()) {
        if (MGAttachTransform* o = phaseDisableAnimOverride[static_cast<size_t>(bc->currentPhase)].get()) {
            // Remembered so that ReleaseAnimOverride can switch it off again.
            currentAnimOverride = o;
            o->SetEnabled(true);
        }
    }
    // A remote death skips the explosion, the burning and the parent's notice, but still runs the
    // critical check at the end.
    if (nonRemote) {
        // The impact budget may refuse the explosion; the module dies all the same.
        if (engine::Transform* fx = BulletController::SpawnImpact("Explosion", transform()->position(),
                                                                  engine::Quaternion::identity(),
                                                                  ImpactType::DeadExplosion)) {
            fx->SetLocalScale({4.0f, 4.0f, 4.0f});
        }
        if (burnOnDes) {
            // The effect is created once and kept; later deaths replay it.
            if (prefabBurning && !effectBurning) {
                engine::GameObject* b = engine::Instantiate(*prefabBurning, transform());
                if (b) {
                    b->transform()->SetLocalPosition(engine::Vector3::zero());
                    if (placeholderBurning) b->transform()->SetPosition(placeholderBurning->position());
                    effectBurning = b->GetComponent<engine::ParticleSystem>();
                }
            }
            if (effectBurning) {
                effectBurning->main.maxParticles = maxBurnParticles;
                effectBurning->Play();
            }
        }
    }
    if (objDisabled) objDisabled->SetActive(true);
    if (!onlyDisableOnDead) gameObject()->SetActive(false);
    if (nonRemote && parentModule) parentModule->OnChildDie(this);
    if (hpBoss) {
        engine::Transform* t = hpBoss->transform()->parent();
        if (t && t->parent()) t->parent()->gameObject()->SetActive(false);
    }
    ShowHealthBar(false);
    if (weapon) weapon->SetActive(false);
    for (auto& c : disableOnDes) {
        if (c) c->SetEnabled(false);
    }
    for (auto& g : deactivateOnDes) {
        if (g) g->SetActive(false);
    }
    for (auto& g : activateOnDes) {
        if (g) g->SetActive(true);
    }
    if (isCritical) {
        // With three phases, a critical part directly under the boss ends phase 0 or 1, while in
        // phase 2 it kills the parent. The size is cast before subtracting so that an empty list
        // gives -1 instead of wrapping.
        if (bc && parentModule.get() == bc && bc->currentPhase < static_cast<int>(bc->phaseShots.size()) - 1) {
            bc->KillCurrentPhase(false);
        } else if (parentModule) {
            parentModule->BossDes();
        }
    }
}

void MGBaseModule::DesChildren() {
    for (auto& ref : childModules) {
        MGBaseModule* c = ref.get();
        if (!c || c->isDead || c->hp <= 0.0f) continue;
        // Written directly, so the loss is not subtracted from this module's total as ordinary
        // damage would be. canDie is forced because BossDes refuses to run without it.
        c->hp = 0.0f;
        c->canDie = true;
        c->CheckDie();
    }
}

void MGBaseModule::Kill(bool to1HP) {
    if (hp <= 0.0f) return;
    SetHealth(to1HP ? 1.0f : 0.0f);
    CheckDie();
}

void MGBaseModule::ApplyStun(float duration) {
    MGBossController* bc = bossController();
    // Stunning any part stuns the whole boss. The comparison keeps the controller from forwarding
    // to itself.
    if (bc && bc != this) bc->ApplyStun(duration);
    else Enemy::ApplyStun(duration);
}

// ---------------------------------------------------------------- visibility

void MGBaseModule::Hide() {
    // A dead module is left as it is, so a wreck that stays on screen is not hidden.
    if (!isDead && gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void MGBaseModule::Unhide() { gameObject()->SetActive(true); }

void MGBaseModule::ShowHitBox(bool isShown) {
    // A dead module can have its hit box switched off again but never on.
    if (isShown && isDead) return;
    if (hitBox) hitBox->SetEnabled(isShown);
    MGBossController* bc = bossController();
    ShowHealthBar(isShown && !(bc && bc->hideHealthBars));
}

void MGBaseModule::ReleaseAnimOverride() {
    if (!currentAnimOverride) return;
    currentAnimOverride->SetEnabled(false);
    currentAnimOverride.Reset();
}

void MGBaseModule::Multi_SetModuleData(const MGModuleData& mData) {
    // Set without the hooks, so there is no flash, phase change or change to the parent's total.
    // The maximum only grows: 150 over a maximum of 100 raises both to 150, while 40 leaves it at
    // 100.
    hp = mData.hp;
    if (mData.hp > maxHp) maxHp = mData.hp;
}
