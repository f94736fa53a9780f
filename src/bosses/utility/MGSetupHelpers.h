#pragma once
// One-shot set-up helpers of templates: extra pool entries, a group of particle systems played
// together, and a child built from a template when the object is created.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/pool/Pool.h"

namespace engine {
class ParticleSystem;
}

// Hands further templates to the shared object pool when its object starts.
class MGExtraPool : public engine::Component {
public:
    std::vector<engine::PoolSettings> objsToPool;

    void Start() override { InitPool(); }
    // Entries without a template are skipped.
    void InitPool();
};

// Plays or stops several particle systems, each with its children, as one.
class MGParticleGroup : public engine::Component {
public:
    bool playOnEnable = false;
    std::vector<engine::Ref<engine::ParticleSystem>> pss;

    void OnEnable() override;
    void Play();
    void Stop();
};

// Where particles of a built child live: Custom keeps what the template says.
enum class MGParticleSimulationSpace : int { Local = 0, World = 1, Custom = 2 };

// Builds `prefab` as its child when created, placed at the parent's origin.
class MGInstantiateOnAwake : public engine::Component {
public:
    // Unset while it has no builder.
    engine::Template prefab;
    bool activateChildOnEnabled = false;
    MGParticleSimulationSpace psSimSpace = MGParticleSimulationSpace::Custom;
    engine::Ref<engine::GameObject> go;

    void Awake() override;
    void OnEnable() override;
};

