#pragma once
// Scripted break-ups that throw pieces of a boss away with impulses and shrink them: a ring of
// pieces blown apart (MGRingBlowPhysic), and the two-phase wing boss's script that tears its
// wings off one at a time, charges and blows the rest off in one explosion (MGBossES2019_P0_P1).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
class MGBossController;

class MGRingBlowPhysic : public engine::Component {
public:
    engine::AudioClipRef acInit;
    engine::Ref<MGBossController> owner;
    float stunDuration = 0.0f;
    engine::Ref<engine::ParticleSystem> psBlow;
    engine::AudioClipRef acBlow;
    float blowDelay = 0.0f;
    bool destroyPiecesOnComplete = true;
    bool isBlownOnEnable = false;
    bool isNonCircle = false;
    std::vector<engine::Ref<engine::GameObject>> pieces;
    std::vector<float> expTorque{2.0f, 3.0f};
    float expForce = 4.0f;
    float expGrav = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> deactivateObjs;
    float destroyDelay = 0.0f;
    engine::Ref<engine::GameObject> destroyObj;

    void Awake() override;
    void OnEnable() override;
    void Blow();

private:
    engine::Routine DelayBlow();
    void BlowNow();
};

class MGBossES2019_P0_P1 : public engine::Component {
public:
    engine::AudioClipRef acDetach, acExplode, acStarFish;
    std::vector<engine::Ref<engine::GameObject>> destroyObjs;
    engine::Ref<engine::ParticleSystem> psCharge, psExplosion, psDetach;
    std::vector<float> expTorque{2.0f, 3.0f};
    float expForce = 4.0f;
    float expGrav = 0.0f;
    std::vector<engine::Ref<engine::Transform>> wings;
    int index = 0;
    std::string wingPath = "C/Sprite";
    engine::Ref<engine::Transform> pieceContainer;

    void Awake() override;
    void Next();
    void DetachRandomWing();
    void Explode(engine::ParticleSystem* ps, const std::vector<engine::Ref<engine::Transform>>& deadExpPieces);
    engine::Routine PlayExplodeSound();
};

namespace boss_pieces {
// Gives a thrown piece its 2D body (added when missing) with the gravity scale, pushes it and
// spins it either way at random within the torque range.
void Throw(engine::GameObject& piece, const engine::Vector3& push, const std::vector<float>& torque, float grav);
}  // namespace boss_pieces
