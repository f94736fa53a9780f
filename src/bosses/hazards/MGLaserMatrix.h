#pragma once
// Boss lasers: a matrix that fires groups of beams one group after the other (each beam aims,
// then fires its ray, then goes out), a wheel whose charge, aiming lines and lasers the boss's
// animation switches, lasers that fade out (harmless from the start of the fade) and come back,
// and a line kept on moving points.
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioSource;
class Collider2D;
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

class MGLaserMatrix;

class MGLaserMatrixBeam : public engine::Component {
public:
    engine::Ref<MGLaserMatrix> owner;
    engine::Ref<engine::AudioSource> asCharge, asBeam;
    engine::Ref<engine::GameObject> muzzle, ray, laser;
    float chargeTime = 0.5f;
    float lifeTime = 1.0f;

    void OnEnable() override;
    void Play();
    void Stop();
    // Firing its ray now (the damaging part shown).
    bool IsFiring() const;

private:
    engine::Routine _Play();
    // Asked to fire while its object was not yet live (its matrix plays on activation before
    // the beams below it are activated): it fires as it becomes active.
    bool pendingPlay_ = false;
};

struct MGLaserMatrixSeq {
    std::vector<engine::Ref<MGLaserMatrixBeam>> beams;
    float delayAfter = 0.0f;
};

class MGLaserMatrix : public engine::Component {
public:
    engine::Ref<engine::AudioSource> asCharge, asBeam;
    std::vector<MGLaserMatrixSeq> sequences;
    float chargeTime = 0.5f;
    float lifeTime = 1.0f;
    bool playOnAwake = true;
    float timeMult = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void Play();
    void Stop();

private:
    engine::Routine _Play();
};

class MGLaserWheel : public engine::Component {
public:
    engine::Ref<engine::GameObject> charge;
    std::vector<engine::Ref<engine::GameObject>> lasers;
    std::vector<engine::Ref<engine::GameObject>> pointers;
    engine::Ref<engine::Transform> root;

    void Awake() override;
    void HideAll();
    void StartAnim();
    void ShowCharges();
    void ShowPointers();
    void ShowLasers();
    void HidePointers() { SwitchPointers(false); }
    void HideLasers() { SwitchLasers(false); }
    void HideCharges() { SwitchCharges(false); }
    void SwitchCharges(bool on);
    void SwitchLasers(bool on);
    void SwitchPointers(bool on);
};

class MGFadeOutLaser : public engine::Component {
public:
    float oriLaserWidth = 1.0f;
    engine::Vector3 oriMuzzleSize{1.0f, 1.0f, 1.0f};
    std::vector<engine::Ref<engine::LineRenderer>> beams;
    std::vector<engine::Ref<engine::Transform>> muzzles;
    std::vector<engine::Ref<engine::Collider2D>> cols;
    float duration = 0.2f;
    float durationMult = 1.0f;
    std::map<engine::LineRenderer*, engine::tween::Tween> twnBeams;
    std::map<engine::Transform*, engine::tween::Tween> twnMuzzles;

    void Awake() override;
    void FadeOut();
    void Restore();
};

class MGLineRendererPoints : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> points;
    engine::Ref<engine::LineRenderer> lr;
    std::vector<engine::Vector3> poses;

    void Awake() override;
    void Update() override;
};
