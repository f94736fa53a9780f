#pragma once
// One damageable part of a modular boss: a turret, an arm, a shield generator, the core. It is an
// enemy of its own; the damage it takes (scaled by dmgRecvMult) is passed on to its parent
// module, so the boss controller at the root always holds the sum of its modules' hit points.
// A module that dies is disabled in place (hit box off, explosion, burning, broken look) and
// tells its parent; a critical module kills the phase, or in the last phase its parent.
#include <functional>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
struct Template;
}  // namespace engine

class MGAttachTransform;
class MGBossController;
class MGTweener;

class MGBaseModule : public Enemy {
public:
    static constexpr engine::Color COLOR_FLASH_OFF{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr int maxBurnParticles = 50;

    // ---- overridden operations of the enemy base ----
    float OnHpChanged(float delta) override;
    void AddHealth(float delta) override;
    void OnEnable() override;
    void Start() override;
    void ApplyStun(float duration) override;
    void BossDes() override;
    // ---- added ----
    virtual void OnChildDie(MGBaseModule* /*child*/) {}
    virtual void Kill(bool to1HP);

    void Init();
    void InitModule();
    void FlashOnHit();
    void DisableModule(bool nonRemote);
    void DesChildren();
    void Hide();
    void Unhide();
    void ShowHitBox(bool isShown);
    void ReleaseAnimOverride();
    void Multi_SetModuleData(const struct MGModuleData& mData);
    // The boss this module belongs to: its own controller for the root, else the one set at start.
    MGBossController* bossController() const;
    void HideHealthBar();
    void ShowHealthBar(bool shown);

    std::string moduleId;
    std::function<void()> invokeOnDes;
    float hpBarEnableDelay = 0.0f;
    int myPhase = -1;
    float damageTaken = 0.0f;
    float percToChangePhase = 0.0f;
    std::vector<std::string> disablePathStateOnDes;
    std::vector<engine::Ref<MGBaseModule>> pairedModules;
    float parentHealthShare = 0.0f;
    bool isDead = false;
    bool onlyDisableOnDead = true;
    bool isCritical = false;
    float dmgRecvMult = 1.0f;
    engine::Ref<MGBaseModule> parentModule;
    std::vector<engine::Ref<MGBaseModule>> childModules;
    engine::Ref<engine::SpriteRenderer> hitFlash, hitFlash2;
    engine::Ref<engine::Collider2D> hitBox;
    engine::Ref<engine::GameObject> objDisabled;
    const engine::Template* prefabBurning = nullptr;
    engine::Ref<engine::ParticleSystem> effectBurning;
    engine::Ref<engine::Transform> placeholderBurning;
    engine::Ref<engine::GameObject> weapon;
    std::vector<engine::Ref<MGAttachTransform>> phaseDisableAnimOverride;
    engine::Ref<MGBossController> parentBossController;
    std::vector<engine::Ref<MGTweener>> awakeTweens;
    std::vector<engine::Ref<engine::Component>> disableOnDes;
    std::vector<engine::Ref<engine::GameObject>> deactivateOnDes, activateOnDes;
    bool isJumper = false;
    bool isShieldGen = false;
    std::vector<int> disableShotsOnDes;
    engine::Ref<engine::Animator> directAnim;
    std::vector<int> disableAnimStateOnDes;
    int disableShotOnEnable = -1;
    int enableShotOnDes = -1;
    bool useDirectDesAnim = false;
    std::string playAnimOnDes;
    bool autoDesAnim = false;
    int phaseMainShot = -1;
    bool burnOnDes = true;
    bool isMaxHPFixed = false;
    engine::tween::Tween twnFlash, twnFlash2;
    engine::Ref<MGAttachTransform> currentAnimOverride;

private:
    engine::Routine DelayHealthBar();
    void DisableModuleSteps(bool nonRemote);
};
