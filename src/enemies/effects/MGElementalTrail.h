#pragma once
// A particle trail of an element behind its object (enemies whose level data names one, bosses).
// The trail is built once per element from the template "MG/ElemTrail_" + element name, kept
// under the owner, and played or stopped on demand; a timed run stops itself.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "player/PlayerTypes.h"

namespace engine {
class ParticleSystem;
}

class MGElementalTrail : public engine::Component {
public:
    static constexpr const char* TRAIL_NAME_PREFIX = "ElemTrail_";
    static constexpr const char* kResourcePrefix = "MG/";

    // The element as its number (the level data writes numbers); see element().
    int elemType = 0;
    engine::Ref<engine::ParticleSystem> psElemTrail;
    bool activateOnEnabled = false;
    // Seconds a started trail runs; 0 or less runs until stopped.
    float duration = 0.0f;

    // The element of elemType; a number outside the enumeration counts as none.
    ElementType element() const;
    // "ElemTrail_" + element name: the name the trail object carries.
    static std::string TrailName(ElementType e);

    // Builds the trail for the current element, replacing one of another element; nothing is
    // built for none, and a missing template is reported and skipped.
    void InitTrail();
    // Plays (isOn) or stops the trail; durationSeconds >= 0 replaces the stored duration.
    void ActivateTrail(bool isOn, float durationSeconds);
    // Drops the trail's live particles.
    void Clear();
    bool isPlaying() const;

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine DelayStopTrail(float seconds);
    engine::Coroutine stopRoutine_;
};
