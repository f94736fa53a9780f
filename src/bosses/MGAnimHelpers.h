#pragma once
// Small helpers inside boss templates that the animation-event commands start and stop: a
// firing step that kicks a gun back and fires an emitter (MGAnimFire), timed sequences of such
// steps (MGAnimGroup), animators that play one clip together (MGSimpleAnimGroup), a jitter
// (MGAnimShake), random variant clips (MGRandomAnim) and a delayed speech or title
// (MGAnimEventDialog). The boss controller scales the firing steps' and sequences' timing with
// its animation speed through shotDelayMult.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
namespace bullets {
class BaseShot;
}
}  // namespace engine

class MGAnimEvent;
class MGSimpleAnimGroup;

class MGAnimBase : public engine::Component {
public:
    engine::Ref<MGAnimEvent> owner;
    bool loop = false;
    int loops = 0;
    engine::Ref<engine::Transform> target;

    void Awake() override;
    virtual void Play();
    virtual void _Play();
    virtual void Stop(bool kill);

protected:
    int _loops = 0;
};

class MGAnimFire : public MGAnimBase {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<MGSimpleAnimGroup> animGroup;
    std::string animId;
    std::string animFirePostfix = "_Fire";
    engine::Vector3 from{}, to{};
    float duration = 1.0f;
    engine::Ref<engine::Transform> targetSub;
    engine::Vector3 fromSub{}, toSub{};
    float shotDelayMult = 1.0f;
    engine::Ref<engine::bullets::BaseShot> shot;
    std::string shotPath;
    engine::tween::Tween twn, twnSub;
    bool isPlaying = false;

    void _Play() override;
    void Stop(bool kill) override;
    void Recoil();

private:
    void OnKickDone();
};

struct MGAnimInfo {
    engine::Ref<MGAnimBase> anim;
    float afterDelay = 0.0f;
};

class MGAnimGroup : public engine::Component {
public:
    engine::Ref<MGAnimEvent> owner;
    float shotDelayMult = 1.0f;
    bool loop = false;
    bool stopOnPlay = false;
    std::vector<MGAnimInfo> anims;

    void Awake() override;
    virtual void Play();
    virtual void Stop();

private:
    engine::Routine Sequence();
};

class MGSimpleAnimGroup : public engine::Component {
public:
    std::vector<engine::Ref<engine::Animator>> anims;
    void Play(const std::string& clipName);
};

class MGAnimShake : public engine::Component {
public:
    engine::Vector3 direction{0.0f, 1.0f, 0.0f};
    engine::Ref<engine::Transform> target;
    float gap = 0.02f;
    engine::Vector3 oriPos{};
    float distance = 0.05f;
    bool isUp = false;
    // Transforms some shaker moves, shared by all shakers.
    static inline std::vector<engine::Ref<engine::Transform>> targets;
    static void ResetStatics() { targets.clear(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Jitter();
};

class MGRandomAnim : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> pss;
    bool pseudo = true;
    int loops = 1;
    int curLoops = 0;
    int variants = 0;
    std::vector<int> varMults;
    int curVar = 0;
    std::string prefix;
    std::string finishState;
    std::vector<int> availVars;
    engine::Ref<engine::Animator> anim;

    void Awake() override;
    void StartPlaying();
    void PlayNext();
    void StopPlaying();
    void Finish();

private:
    void Refill();
};

class MGAnimEventDialog : public engine::Component {
public:
    bool separateFromBoss = false;
    float showDelay = 0.0f;
    engine::Ref<engine::Animator> anim;
    std::string startAnim = "UI_Show";
    engine::Ref<engine::GameObject> container;
    bool disableOnly = false;

    void Awake() override;
    void OnEnable() override;
    void OnFinish();

private:
    engine::Routine Show();
};

// Who may record which animator state belongs to which animator; no component reads it.
struct MGAnimStatePair {
    engine::Ref<engine::Animator> anim;
    std::string state;
};
