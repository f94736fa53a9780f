/*
 * Set-up code driven by component callbacks: it registers pool entries, starts or stops a list of
 * particle systems, and builds a child under its own transform. References are resolved again at
 * each use, so empty ones are passed over.
 */
#include "bosses/utility/MGSetupHelpers.h"

#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "framework/utils/PoolUtils.h"

void MGExtraPool::InitPool() {
    for (const engine::PoolSettings& entry : objsToPool) {
        if (entry.templatePath.empty()) continue;
        PoolUtils::AddToPool(entry);
    }
}

void MGParticleGroup::OnEnable() {
    if (playOnEnable) Play();
}

void MGParticleGroup::Play() {
    for (const auto& ref : pss) {
        if (engine::ParticleSystem* ps = ref.get()) ps->Play(true);
    }
}

void MGParticleGroup::Stop() {
    for (const auto& ref : pss) {
        if (engine::ParticleSystem* ps = ref.get()) ps->Stop(true);
    }
}

void MGInstantiateOnAwake::Awake() {
    // Without a builder nothing is created and go is left as it was, which OnEnable tolerates.
    if (!prefab.build) return;
    engine::GameObject* child = engine::Instantiate(prefab, transform());
    if (!child) return;
    engine::Transform* t = child->transform();
    // Replaces the template's own local placement, so the child takes on the parent's position,
    // rotation and scale.
    t->SetLocalPosition({});
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    go = child;
    // The headless particle systems have no simulation space to set: their particles are only
    // counted, so where they would live changes nothing here.
}

void MGInstantiateOnAwake::OnEnable() {
    if (!activateChildOnEnabled) return;
    if (engine::GameObject* child = go.get()) child->SetActive(true);
}

