/*
 * Builds, plays and stops one particle trail that matches the owner's element number. InitTrail
 * creates or replaces the trail object, and ActivateTrail plays or stops it, building it first
 * when there is none. A timed run is a coroutine that calls back into ActivateTrail, and
 * stopRoutine_ holds at most one such pending stop.
 */
#include "enemies/effects/MGElementalTrail.h"

#include "enemies/EnemyRecords.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"

// The check comes before the cast and relies on None being the lowest and Oil the highest value of
// the enumeration.
ElementType MGElementalTrail::element() const {
    if (elemType < static_cast<int>(ElementType::None) || elemType > static_cast<int>(ElementType::Oil)) {
        return ElementType::None;
    }
    return static_cast<ElementType>(elemType);
}

std::string MGElementalTrail::TrailName(ElementType e) { return std::string(TRAIL_NAME_PREFIX) + ElementTypeName(e); }

void MGElementalTrail::Awake() { InitTrail(); }

void MGElementalTrail::OnEnable() {
    if (activateOnEnabled) ActivateTrail(true, -1.0f);
}

void MGElementalTrail::InitTrail() {
    const ElementType e = element();
    if (e == ElementType::None && elemType != 0) {
        engine::Log::Warning("MGElementalTrail: element " + std::to_string(elemType) + " is unknown; no trail");
    }
    const std::string want = TrailName(e);
    if (engine::ParticleSystem* ps = psElemTrail.get()) {
        // The object's name records which element it was built for, so an equal name means there
        // is nothing to do. Otherwise the old trail goes, even when the new element is none.
        if (ps->gameObject()->name() == want) return;
        engine::Destroy(ps->gameObject());
        psElemTrail = nullptr;
    }
    if (e == ElementType::None) return;
    const std::string path = std::string(kResourcePrefix) + want;
    if (!engine::Resources::HasTemplate(path)) {
        engine::Log::Warning("MGElementalTrail: no trail template " + path);
        return;
    }
    engine::GameObject* go = engine::Instantiate(*engine::Resources::Load(path), transform());
    if (!go) return;
    go->SetName(want);
    go->transform()->SetPosition(transform()->position());
    engine::ParticleSystem* ps = go->GetComponent<engine::ParticleSystem>();
    if (!ps) ps = go->GetComponentInChildren<engine::ParticleSystem>(true);
    if (!ps) {
        engine::Log::Warning("MGElementalTrail: " + path + " has no particle system");
        // Without a particle system nothing would refer to the new object, so it is removed
        // instead of being left under the owner.
        engine::Destroy(go);
        return;
    }
    psElemTrail = ps;
}

void MGElementalTrail::ActivateTrail(bool isOn, float durationSeconds) {
    // Builds only when there is no trail. After elemType changes on an object that has one,
    // InitTrail must be called to swap it.
    if (!psElemTrail) InitTrail();
    // The new value stays stored: after a start with 2, a start with -1 runs for 2 seconds again.
    if (durationSeconds >= 0.0f) duration = durationSeconds;
    // A newer start or an explicit stop supersedes a pending timed stop.
    if (stopRoutine_) StopCoroutine(stopRoutine_);
    stopRoutine_ = {};
    engine::ParticleSystem* ps = psElemTrail.get();
    if (!ps) return;
    if (!isOn) {
        ps->Stop(true);
        return;
    }
    ps->Play(true);
    if (duration > 0.0f && gameObject()->activeInHierarchy()) stopRoutine_ = StartCoroutine(DelayStopTrail(duration));
}

engine::Routine MGElementalTrail::DelayStopTrail(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The handle is cleared first because ActivateTrail stops whatever routine it finds there,
    // which would be this one while it is still running.
    stopRoutine_ = {};
    ActivateTrail(false, -1.0f);
}

void MGElementalTrail::Clear() {
    if (engine::ParticleSystem* ps = psElemTrail.get()) ps->Clear(true);
}

bool MGElementalTrail::isPlaying() const {
    const engine::ParticleSystem* ps = psElemTrail.get();
    // Tells whether new particles are being emitted, so it can be false while older ones are still
    // fading.
    return ps && ps->isEmitting();
}
