#pragma once
// The animation-event receiver of a modular boss. Every shot pattern, move, effect and sound of
// a fight is an animation event whose function name is one of the On... commands below; string
// arguments are child paths below `root`, or a path and a second part joined by '|'. The
// commands are registered as named handlers, so the animator (and OnInvoke) reach exactly
// these and nothing else. Further receivers on a module's own animator point at the main one as
// parentEvent and share its emitters and lists.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;
namespace bullets {
class BaseShot;
class ShotCtrl;
}  // namespace bullets
}  // namespace engine

class MGAnimBase;
class MGAnimGroup;
class MGAutoClearEffect;
class MGBaseModule;
class MGBossController;
class MGModuleAim;
class MGSimpleAnimGroup;

class MGBaseAnimEvent : public engine::Component {
public:
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::GameObject> gotObj;
    engine::Ref<engine::Transform> gotTrans;
    std::map<std::string, engine::Ref<engine::GameObject>> objectCache;

    void Awake() override;
    // The object at `path` below root; logs "Object not found: " + path when there is none.
    engine::GameObject* GetObject(const std::string& path);
    // OnInvoke(path|method): the named handler of the object's first component that has one.
    void OnInvoke(const std::string& pathMethod);

protected:
    template <class T>
    T* Lookup(std::map<std::string, engine::Ref<T>>& cache, const std::string& path);
};

class MGAnimEvent : public MGBaseAnimEvent {
public:
    bool isPreview = false;
    std::string previewAnim = "P0_S0";
    engine::Ref<MGAnimEvent> parentEvent;
    std::vector<engine::Ref<engine::Animator>> childAnims;
    std::map<const engine::Animator*, std::vector<std::string>> childAnimDisabledStates;
    int idleRange[2] = {1, 2};
    std::map<std::string, engine::Ref<MGAutoClearEffect>> clearEffectCache;
    std::map<std::string, engine::Ref<engine::Animator>> animatorCache;
    std::map<std::string, engine::Ref<MGSimpleAnimGroup>> simpleAnimGroupCache;
    std::map<std::string, engine::Ref<engine::bullets::BaseShot>> shotCache;
    std::map<std::string, engine::Ref<engine::SpriteRenderer>> srCache;
    std::map<std::string, engine::Ref<MGAnimGroup>> animGroupCache;
    std::map<std::string, engine::Ref<MGAnimBase>> animCache;
    std::map<std::string, engine::Ref<engine::ParticleSystem>> psCache;
    std::map<std::string, engine::Ref<engine::AudioSource>> audioCache;
    std::map<std::string, engine::Ref<engine::Component>> scriptCache;
    std::map<std::string, engine::Ref<MGModuleAim>> moduleAimCache;
    std::map<std::string, engine::Ref<MGBaseModule>> baseModuleCache;
    engine::Ref<MGBossController> owner;
    std::vector<engine::Ref<engine::bullets::BaseShot>> baseShots;
    std::map<std::string, engine::Ref<engine::bullets::BaseShot>> dicBaseShots;
    std::vector<engine::Ref<engine::bullets::ShotCtrl>> shotCtrls;
    std::map<std::string, engine::Ref<engine::bullets::ShotCtrl>> dicShotCtrls;
    float currentTime = 0.0f;
    engine::Vector3 trackXPos{};
    float trackXSpeed = 2.0f;
    // Shared with the child receivers (the same list objects).
    std::shared_ptr<std::vector<engine::Ref<engine::bullets::BaseShot>>> shakingShots =
        std::make_shared<std::vector<engine::Ref<engine::bullets::BaseShot>>>();
    std::vector<std::string> jumpingShotIds;
    engine::Ref<engine::AudioSource> gotASrc;
    float audioFadeOutTime = 0.4f;
    float trackXDur = -1.0f;
    engine::Ref<engine::Transform> bossTrackXTarget;
    bool isTrackXReturning = false;
    std::vector<engine::Ref<MGAnimBase>> anims;
    std::shared_ptr<std::vector<std::string>> disabledPathStates = std::make_shared<std::vector<std::string>>();
    std::vector<std::string> splits;
    float expTorque[2] = {2.0f, 3.0f};
    float expForce = 4.0f;
    float expGrav = 0.1f;
    float expShrinkDur = 2.0f;
    std::vector<engine::Ref<MGModuleAim>> allModuleAims;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Typed look-ups by path (cached per type; a missing object is searched again next time).
    MGAutoClearEffect* GetEffectClear(const std::string& path);
    engine::Animator* GetAnimator(const std::string& path);
    MGSimpleAnimGroup* GetSimpleAnimGroup(const std::string& path);
    engine::bullets::BaseShot* GetShot(const std::string& path);
    engine::SpriteRenderer* GetSR(const std::string& path);
    MGAnimGroup* GetAnimGroup(const std::string& path);
    MGAnimBase* GetAnim(const std::string& path);
    engine::ParticleSystem* GetParticleSystem(const std::string& path);
    engine::AudioSource* GetAudio(const std::string& path);
    engine::Component* GetScript(const std::string& path);
    MGModuleAim* GetModuleAim(const std::string& path);
    MGBaseModule* GetBaseModule(const std::string& path);

    void ExcludeChildAnimState(const engine::Animator* anim, const std::string& id);

    // Family 1: shots and emitters.
    void OnFire(const std::string& id);
    void OnFirePath(const std::string& path);
    void OnFireShot(engine::bullets::BaseShot* shot);
    void OnFireGroup(const std::string& id);
    void OnStopFireGroup(const std::string& id);
    void OnStopShot(const std::string& id);
    // Family 2: shot flow and boss state.
    void OnShotTypeEnd(const std::string& unused = {});
    void OnMainShotStart();
    void OnUseBeam(int on);
    void OnJump(int on);
    void OnEngageShield(int on);
    void OnForceKill();
    void OnRandomizeVar(int max);
    void OnSetBoolTrue(const std::string& name);
    void OnSetBoolFalse(const std::string& name);
    void OnShotSwitchTo();
    void OnShotSwitchBack();
    // Family 3: child animators and animation helpers.
    void OnPlayAnimator(const std::string& pathState);
    void OnPlayAnimatorAttack(const std::string& path);
    void OnSetEnableAnimator(const std::string& pathX);
    void OnDisableAnimator(const std::string& pathState);
    void OnPlayChildrenAnim(const std::string& state);
    void OnAnimPlay(const std::string& path);
    void OnAnimStop(const std::string& path);
    void OnAnimGroupPlay(const std::string& path);
    void OnAnimGroupStop(const std::string& path);
    void OnSimpleAnimGroupPlay(const std::string& pathClip);
    void OnSetLayer(const std::string& pathOrder);
    // Family 4: objects, scripts and modules.
    void OnEnableObject(const std::string& path);
    void OnDisableObject(const std::string& path);
    void OnEnableScript(const std::string& path);
    void OnDisableScript(const std::string& path);
    void OnUnhideModule(const std::string& path);
    void OnHideModule(const std::string& path);
    void OnShowModuleHitBox(const std::string& path);
    void OnHideModuleHitBox(const std::string& path);
    // Family 5: effects and sounds.
    void OnPlayParticle(const std::string& path);
    void OnStopParticle(const std::string& path);
    void OnClearEffect(const std::string& path);
    void OnPlayAudio(const std::string& path);
    void OnStopAudio(const std::string& path);
    void OnPlayAudioMaxVol(const std::string& path);
    void OnFadeOutAudio(const std::string& path);
    // Family 6: movement, tracking and aim.
    void OnBossTrackX(float duration);
    void OnBossTrackXReturn(float duration);
    void OnSetMoveOffsetY(float value);
    void OnReturnToStart();
    void OnKeepStraight(int on);
    void OnFinishJumpPre();
    void OnSwitchWaypointList(int index);
    void OnStopMoving();
    void OnChasePlayer(int on);
    void OnDisableMiniMove();
    void OnSetRotSpeedMult(float value);
    void OnModuleStartAim(const std::string& path);
    void OnModuleStopAim(const std::string& path);
    void OnStartAllAim();
    void OnStopAllAim();
    void OnSetAllTrackMult(float value);
    // Family 7: camera and ship.
    void OnShakeScreen();
    void OnMiniShakeScreen(float duration);
    void OnActivatePlayerWeapon(int value);
    // Family 8: physics.
    void OnBlowAway(const std::string& path);

    // The names the animator may call, for tools and tests.
    static const std::vector<std::string>& CommandNames();

private:
    bool Playing() const;
    bool Jumping() const;
    // Splits at the first '|': {path, second part}; the second part is empty without one.
    std::pair<std::string, std::string> Split(const std::string& arg);
    void RegisterCommands();
    std::vector<engine::tween::Tween> audioFades_;
};
