/*
 * Carries a pooled mine through intro, chase, arming and blast or expiry, and lets nearby mines
 * merge. OnEnable starts the timed steps as coroutines while Update follows the ship frame by
 * frame; the flags isIntro, triggered, exploded and expired decide what may still act. Separately,
 * one manager compares the mines pair by pair, adds its own pull to their positions and calls
 * Merge, which ends one mine through ActualExpire and raises the level of the other. Both endings
 * lead to Disposal, which hands the object to PoolUtils, so OnEnable has to reset what the last
 * life changed.
 */
#include "bosses/hazards/MGAttractMine.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweening.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "player/PlayerController.h"

namespace tw = engine::tween;
using engine::Vector3;

namespace {
void PlayClip(const engine::AudioClipRef& clip) {
    if (clip && SoundManager::instance) SoundManager::instance->PlaySoundFx(clip);
}
}  // namespace

void MGAttractMine::Awake() {
    born = engine::Time::realtimeSinceStartup();
    gameObject()->SetName("AttractMine " + std::to_string(born));
    // The unscaled values are kept because ApplyLevel overwrites those of playerBC; scaling from
    // the current ones would compound at each merge.
    if (playerBC) {
        baseBcDmg = playerBC->dmg;
        baseBcStunDur = playerBC->stunDuration;
    }
}

void MGAttractMine::OnEnable() {
    level = 1;
    isIntro = true;
    // A mine may be enabled many times, but the manager's list must hold it once, or it would be
    // paired with itself under two indices.
    if (!addedToAliveMines) {
        MGAttractMine_Manager::Instance()->aliveAtoms.emplace_back(this);
        addedToAliveMines = true;
    }
    if (targetPlayer && PlayerController::Instance) target = PlayerController::Instance->transform();
    triggered = exploded = expired = false;
    if (colExplosion) colExplosion->SetActive(false);
    SetColors(cNormal);
    if (psCore) psCore->Play(true);
    if (psGlow) psGlow->Play(true);
    ShowTether(false);
    StartCoroutine(Expiry());
    if (spriteContainer) {
        // A tween left from the last life would go on driving the scale, so it ends before the
        // reset.
        if (twnScaleFade.IsActive()) twnScaleFade.Kill();
        spriteContainer->SetLocalScale({0.1f, 0.1f, 0.1f});
    }
    if (scaleContainer) scaleContainer->SetLocalScale({1.0f, 1.0f, 1.0f});
    StartCoroutine(Intro());
}

void MGAttractMine::SetColors(const engine::Color& c) {
    if (psCore) psCore->main.startColor = c;
    if (psGlow) psGlow->main.startColor = c;
}

void MGAttractMine::ShowTether(bool show) {
    if (tetherLine) tetherLine->SetEnabled(show);
}

// isIntro is not tested, so a mine still in its intro can be pulled and merged.
bool MGAttractMine::TakesPart() const {
    return gameObject()->activeInHierarchy() && !triggered && !exploded && !expired;
}

// The lifetime counts from enabling, intro included. Trigger stops this wait, so an armed mine
// explodes instead of expiring.
engine::Routine MGAttractMine::Expiry() {
    co_await engine::WaitForSeconds{lifeTime};
    ActualExpire();
}

engine::Routine MGAttractMine::Intro() {
    // With an introTime of 1 the wait is 0.5 to 1.5 seconds, which spreads out mines spawned
    // together.
    introLength = introTime * engine::Random::Range(0.5f, 1.5f);
    co_await engine::WaitForSeconds{introLength};
    PlayClip(acSpawn);
    // Both endings hide the body, so a reused mine has to show it again.
    if (spriteContainer) spriteContainer->gameObject()->SetActive(true);
    ApplyLevel(false, 0.5f);
    isIntro = false;
}

void MGAttractMine::Update() {
    if (triggered || exploded || expired || isIntro || !target) return;
    const Vector3 here = transform()->position();
    const Vector3 to = target->position();
    dist = Vector3::Distance(here, to);
    const float dt = engine::Time::deltaTime();
    // The distance, taken before this frame's move, picks a band. With the default ranges a mine 3
    // units away drifts at attractSpeed, at 1.5 it moves at tetherSpeed with the line drawn, and
    // at 0.4 or less it can arm.
    if (dist > attractRange) {
        ShowTether(false);
        SetColors(cNormal);
        return;
    }
    if (dist > tetherRange) {
        transform()->SetPosition(Vector3::MoveTowards(here, to, dt * attractSpeed));
        ShowTether(false);
        SetColors(cFollow);
        return;
    }
    const Vector3 pulled = Vector3::MoveTowards(here, to, dt * tetherSpeed);
    transform()->SetPosition(pulled);
    if (tetherLine) {
        ShowTether(true);
        tetherLine->SetPositionCount(2);
        tetherLine->SetPosition(0, pulled);
        tetherLine->SetPosition(1, to);
    }
    // The repeat follows the length: 1.5 units over a textureLengthScale of 2 shows 0.75 of the
    // texture.
    tetherTexScale = {dist / textureLengthScale, 1.0f};
    tetherTexOffset.x -= dt * linkAnimSpeed;
    if (dist <= contactRange) {
        SetColors(cTriggered);
        // A body still growing (intro or merge) does not arm yet.
        if (!twnScaleFade.IsActive()) Trigger();
    } else {
        SetColors(cTether);
    }
}

void MGAttractMine::Trigger() {
    StopAllCoroutines();
    triggered = true;
    if (psTrigger) psTrigger->Play(true);
    PlayClip(acTrigger);
    StartCoroutine(ExplodeLater());
}

engine::Routine MGAttractMine::ExplodeLater() {
    co_await engine::WaitForSeconds{explosionDelay};
    Explode();
}

void MGAttractMine::Explode() {
    if (exploded) return;
    exploded = true;
    if (spriteContainer) spriteContainer->gameObject()->SetActive(false);
    if (psExplosion) psExplosion->Play(true);
    if (colExplosion) colExplosion->SetActive(true);
    PlayClip(acExplosion);
    if (psCore) psCore->Stop(true);
    ShowTether(false);
    // Disposal must start after this call, or it would be stopped with the rest and the mine would
    // not go back to the pool.
    StopAllCoroutines();
    StartCoroutine(Disposal());
}

void MGAttractMine::ActualExpire() {
    expired = true;
    if (psCore) psCore->Stop(true);
    ShowTether(false);
    StartCoroutine(Disposal());
    if (spriteContainer) {
        if (twnScaleFade.IsActive()) twnScaleFade.Kill();
        engine::Ref<engine::Transform> body = spriteContainer;
        twnScaleFade = tw::DOScale(spriteContainer.get(), 0.001f, 0.3f).OnComplete([body] {
            if (body) body->gameObject()->SetActive(false);
        });
    }
}

// With a blast collider set, the object goes back after 0.25 + disableDelay, 2.25 seconds by
// default, which outlasts the 0.3 second shrink in ActualExpire.
engine::Routine MGAttractMine::Disposal() {
    if (colExplosion) {
        // The explosion hurts for a quarter of a second only.
        co_await engine::WaitForSeconds{0.25f};
        if (colExplosion) colExplosion->SetActive(false);
    }
    co_await engine::WaitForSeconds{disableDelay};
    PoolUtils::Despawn(transform(), false);
}

// Level 1 gives the base values. At level 3 with the default rates the body scales to 1 + 0.2 * 2
// = 1.4 and scaleContainer to 2, a base damage of 10 becomes 10 * 3 + 10 * 1 * 2 = 50, and the
// stun triples. The instant flag concerns the body alone.
void MGAttractMine::ApplyLevel(bool instant, float tweenDur) {
    const float lv = static_cast<float>(level - 1);
    if (spriteContainer) {
        const float s = 1.0f + levelRateSprite * lv;
        if (instant) {
            spriteContainer->SetLocalScale({s, s, s});
        } else {
            if (twnScaleFade.IsActive()) twnScaleFade.Kill();
            twnScaleFade = tw::DOScale(spriteContainer.get(), s, tweenDur).SetEase(tw::Ease::OutElastic);
        }
    }
    if (scaleContainer) {
        const float r = 1.0f + levelRate * lv;
        scaleContainer->SetLocalScale({r, r, r});
    }
    if (playerBC) {
        playerBC->dmg = baseBcDmg * static_cast<float>(level) + baseBcDmg * bcDmgLevelBonus * lv;
        playerBC->stunDuration = baseBcStunDur * static_cast<float>(level);
    }
}

// Levels add up, so 2 and 1 make 3. The survivor keeps its own expiry time, and ActualExpire
// leaves the other's level untouched for the sum.
void MGAttractMine::Merge(MGAttractMine* other) {
    if (!other) return;
    other->ActualExpire();
    level += other->level;
    ApplyLevel(false, 0.4f);
    PlayClip(acMerge);
}

// ---------------------------------------------------------------- manager

MGAttractMine_Manager* MGAttractMine_Manager::Instance() {
    if (!instance) {
        engine::GameObject* g = engine::GameObject::Create("MGAttractMine_Manager");
        instance = g->AddComponent<MGAttractMine_Manager>();
    }
    return instance.get();
}

void MGAttractMine_Manager::Awake() {
    if (!instance) instance = this;
}

void MGAttractMine_Manager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the live manager.
    if (instance.get() == this) instance = nullptr;
}

void MGAttractMine_Manager::CalculateAttraction() {
    const float dt = engine::Time::deltaTime();
    // Pulls gather in newPos while distances are read from the unmoved transforms, so one mine's
    // pull does not shift the distances measured for the next. Starting from the current position
    // keeps what Update has already moved.
    for (auto& m : aliveAtoms) {
        if (m) m->newPos = m->transform()->position();
    }
    const size_t n = aliveAtoms.size();
    for (size_t i = 0; i < n; ++i) {
        MGAttractMine* a = aliveAtoms[i].get();
        if (!a || !a->TakesPart()) continue;
        for (size_t j = 0; j < n; ++j) {
            MGAttractMine* b = aliveAtoms[j].get();
            if (j == i || !b || !b->TakesPart()) continue;
            if (!a->TakesPart()) break;
            const Vector3 pa = a->transform()->position();
            const float d2 = (pa - b->transform()->position()).sqrMagnitude();
            // Compared as squares: a contactRange of 0.4 gives a limit of 0.32, or about 0.57
            // units.
            if (d2 <= 2.0f * a->contactRange * a->contactRange) {
                // The older or the higher-level mine absorbs the other. If a is neither, the pair
                // waits for the turn with the roles swapped; mines equal in both do not merge.
                if (a->born < b->born || a->level > b->level) a->Merge(b);
            } else if (d2 <= a->attractRange * a->attractRange) {
                const float speed = d2 > a->tetherRange * a->tetherRange ? a->attractSpeed : a->tetherSpeed;
                // Mines pull each other at a quarter of the speed used toward the ship, and the
                // pulls of several neighbours add up.
                b->newPos = Vector3::MoveTowards(b->newPos, pa, dt * 0.25f * speed);
            }
        }
    }
    for (auto& m : aliveAtoms) {
        if (m && m->TakesPart()) m->transform()->SetPosition(m->newPos);
    }
}
