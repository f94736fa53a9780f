// Debuffs, their on-ship effects and screen overlays, and the frozen guns.
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "framework/sound/SoundManager.h"
#include "player/PlayerController.h"
#include "profile/GAMESTATE.h"

// Keeps timed debuffs in maps keyed by type: the time left, an on flag and a particle effect
// loaded on first use. ApplyDebuff starts or extends a debuff, DebuffCountdown wears the times
// down and hands an expired one to RemoveDebuff, and IsDebuffOn reads only the flag. Two of the
// debuffs also start a screen overlay. Frozen guns stay outside the maps, on a wait that
// WaitHideFrozen finishes or BreakFrozen cuts short.
void PlayerController::ApplyDebuff(PlayerDebuff type, float duration) {
    auto it = debuffDuration.find(type);
    // The longer time wins: 4 s applied with 6 s left changes nothing, while 8 s replaces the 6.
    if (it == debuffDuration.end() || duration > it->second) debuffDuration[type] = duration;
    debuffStatus[type] = true;
    if (debuffEffects.find(type) == debuffEffects.end()) {
        const std::string path = debuffEffectPath + DebuffName(type);
        engine::ParticleSystem* ps = nullptr;
        if (const engine::Template* tpl = engine::Resources::Load(path)) {
            engine::GameObject* go = engine::Instantiate(*tpl, transform());
            go->transform()->SetLocalPosition({});
            ps = go->GetComponentInChildren<engine::ParticleSystem>(true);
            if (!ps) engine::Log::Error("Debuff effect " + path + " has no particle system");
        }
        // A missing effect is remembered as none, so the debuff still works without its look.
        debuffEffects[type] = ps;
    }
    if (auto* ps = debuffEffects[type].get()) ps->Play();
    // DebuffCountdown walks this copy of the keys, so RemoveDebuff can write to the maps during
    // the walk.
    debuffKeys.clear();
    for (const auto& [k, v] : debuffDuration) debuffKeys.push_back(k);
    if (type == PlayerDebuff::Jammed) ShowScreenEffect(ScreenEffect::Frozen, duration);
    else if (type == PlayerDebuff::Disoriented) ShowScreenEffect(ScreenEffect::Blind, duration);
}

void PlayerController::RemoveDebuff(PlayerDebuff type) {
    debuffStatus[type] = false;
    // -1 marks the debuff as finished; DebuffCountdown skips that value, so the removal is not
    // repeated every frame.
    debuffDuration[type] = -1.0f;
    if (auto it = debuffEffects.find(type); it != debuffEffects.end() && it->second) it->second->Stop();
}

bool PlayerController::IsDebuffOn(PlayerDebuff type) const {
    auto it = debuffStatus.find(type);
    return it != debuffStatus.end() && it->second;
}

void PlayerController::ShowScreenEffect(ScreenEffect type, float duration) {
    if (screenEffects.find(type) == screenEffects.end()) {
        const std::string path = screenEffectPath + ScreenEffectName(type);
        engine::GameObject* go = nullptr;
        if (const engine::Template* tpl = engine::Resources::Load(path)) {
            engine::Camera* cam = engine::Camera::main();
            go = engine::Instantiate(*tpl, cam ? cam->transform() : nullptr);
            go->transform()->SetLocalPosition({});
        }
        // A failed load is stored as null as well, so later calls find the entry and do not try to
        // load again.
        screenEffects[type] = go;
    }
    engine::GameObject* overlay = screenEffects[type].get();
    if (!overlay) return;
    engine::Animator* anim = overlay->GetComponentInChildren<engine::Animator>(true);
    if (!anim) {
        engine::Log::Warning(std::string("Screen effect ") + ScreenEffectName(type) + " has no animator");
        return;
    }
    // The overlay animation is authored 9 s long; its speed stretches it over the debuff.
    if (duration > 0.0f) anim->SetSpeed(defaultDebuffDur / duration);
    // Starting from time 0 makes a repeated debuff replay its overlay from the beginning. A 4.5 s
    // debuff plays it at double speed.
    anim->Play("Effect", -1, 0.0f);
}

void PlayerController::DebuffCountdown() {
    const float dt = engine::Time::deltaTime();
    for (PlayerDebuff type : debuffKeys) {
        float& left = debuffDuration[type];
        // Removal comes one call after the time runs out: 0.01 s left minus a 0.016 s frame gives
        // -0.006, which the next call passes to RemoveDebuff.
        if (left > 0.0f) left -= dt;
        else if (left > -1.0f) RemoveDebuff(type);
    }
}

// Starts the 3 s thaw and keeps its handle for BreakFrozen. Neither isFrozen nor fxBeFrozen is
// switched on here; the wait only switches them off.
void PlayerController::StartCooldownFrozen() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(GAMESTATE::SOUND_BROKEN_GUN);
    frozenCoroutine = StartCoroutine(WaitHideFrozen());
}

engine::Routine PlayerController::WaitHideFrozen() {
    co_await engine::WaitForSeconds{3.0f};
    if (fxBeFrozen) fxBeFrozen->SetActive(false);
    isFrozen = false;
    frozenCoroutine = {};
}

void PlayerController::BreakFrozen() {
    if (!isFrozen || !frozenCoroutine) return;
    StopCoroutine(frozenCoroutine);
    frozenCoroutine = {};
    isFrozen = false;
    if (fxBeFrozen) fxBeFrozen->SetActive(false);
}
