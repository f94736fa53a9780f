#pragma once
// The player bullet: a pooled object with a sprite, a 2D body and a set of alternative trigger
// colliders. A fire pattern spawns it, places and turns it, and calls one set-up; from then on
// it flies by itself (straight along its up axis at half its speed, or homing at full speed)
// until it leaves the screen, a hit handler ends it, or a timed image ends it. The bullet
// carries its damage; whatever it touches reads the damage and decides whether it is spent.
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "player/TemperatureState.h"
#include "player/ImpactType.h"
#include "framework/StaticState.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine
class MGChainBullet;

class BulletController : public engine::Component {
public:
    static constexpr int DEFAULT_SORTORDER = -3;
    static constexpr int NIGHT_MARE = 31;
    static constexpr int BULLET_SKILL10 = 56;
    static constexpr int BULLET_MINISHIP7 = 101;
    static constexpr int BULLET_MINISHIP6 = 200;
    // Image number of the invisible piercing carrier.
    static constexpr int IMAGE_INVISIBLE = 41;
    // How long a homing bullet turns after its target before it gives up and flies on upwards.
    static constexpr float kMaxHomingSeconds = 3.0f;

    // --- template values ---
    float frozenDur = 0.0f;
    float stunDuration = 0.0f;
    bool destroyOffScreen = true;
    bool destroyedOnHit = true;
    bool despawnOnDestroy = true;
    float topDestroyOffset = 0.0f;
    int maskCheck = ~0;
    std::vector<engine::Ref<engine::Collider2D>> coll;
    engine::Ref<engine::GameObject> fxSkill10;
    // The chain-lightning carrier on the chain template, else none.
    engine::Ref<MGChainBullet> chainBullet;

    // --- per use (reset every time the bullet is taken from the pool) ---
    bool bull6_injExp = false;
    float dmg = 0.0f;
    float dmgPerEnemy = 0.0f;
    float dmgPercentagePerBoss = 0.0f;
    float dmgPercentagePerEnemy = 0.0f;
    TemperatureState tempState = TemperatureState::normal;
    bool isSkill10 = false;
    bool InvisibleBullet = false;
    int typeBullet = 0;
    float speed = 0.0f;
    bool isMove = false;
    float sec = 0.0f;
    float x = 0.0f, y = 0.0f;
    float randomY10 = 0.0f;
    engine::Vector3 scaleBullet{1.0f, 1.0f, 1.0f};
    int imageIndex = 0;   // image number given at set-up (-1: none)
    int colliderIndex = -1;  // entry of coll enabled at set-up
    bool destroyed = false;

    // The damage-card level shared by all bullets; -1: read it again.
#define BULLET_CONTROLLER_STATICS(X) X(int, dameCard, -1)
    BULLET_CONTROLLER_STATICS(VOIDRUSH_STATIC_MEMBER)
    static void ResetStatics() { BULLET_CONTROLLER_STATICS(VOIDRUSH_STATIC_RESET) }

    int GetTypeBullet() const { return typeBullet; }
    void ReduceDmgMini7() { dmg *= 0.6f; }
    engine::Transform* RefTransform() const { return transform(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // --- set-ups (once per use, after the pool has placed and turned the bullet) ---
    void setBull(int img, int box, float damage, float sp, engine::Transform* dir, int type, int levelBullet,
                 float dmgPercentagePerBoss, float dmgPercentagePerEnemy, float damagePerEnemy, int sortOrder);
    void setBullMini(int img, int box, float damage, float sp, engine::Transform* dir, int type, int levelBullet);
    void setBullet(float damage, float sp, engine::Transform* dir, int type, float dirMaxDelta);
    void setBulletRocket(float damage, float sp, engine::Transform* dir, int type, float dirMaxDelta);
    void setBulletRocketMini(float damage, float sp, engine::Transform* dir, float valueScale, int type,
                             float dirMaxDelta);

    // --- damage helpers ---
    // damage += card level x damage / 20; the card level (0..4; higher stored levels count 0) is
    // read once and re-read after any bullet object is destroyed.
    static void CalculateCardDamage(float& damage);
    // While the elemental shield is on: copies the ship's temperature state; burned triples the
    // damage and attaches "BurnedBullet", chilled attaches "ChilledBullet".
    void AttachElementalBullet(float& damage);
    void AttachInjExpBullet();
    void AttachEvolveBullet1();
    void AttachEvolveBullet2();
    // Lowers dmg and dmgPerEnemy by `downPercentage` percent; the bullet ends when either is spent.
    void DecreaseDamageAfterHitEnemy(float downPercentage);

    // --- ending ---
    // Ends a bullet after a hit (effects by type); nothing when it is not destroyed on hit.
    void Destroy();
    // Ends it without a hit; `autoEnd` (off screen) suppresses the hit effects of types 20-30.
    void Destroy2(bool autoEnd);
    // A hit effect from the pool, or nullptr when the budget of its kind is spent. A bullet
    // impact takes the burned or chilled look while the ship is burned or chilled with the
    // elemental shield on.
    static engine::Transform* SpawnImpact(std::string_view name, const engine::Vector3& position,
                                          const engine::Quaternion& rotation, ImpactType type);
    // One burst sub-bullet (image 84 + ship 6's skin, ends 0.35 s later).
    void FireSubBullet(const engine::Vector3& posFire, float rot, float damage);
    void DestryFireBallParticle();

    // --- movement and queries ---
    engine::Routine MoveDir(engine::Ref<engine::Transform> dir, float dirMaxDelta);
    // Whether a homing bullet that has homed for `homedFor` seconds still turns after `target`.
    bool HomingCanReach(const engine::Transform* target, float homedFor) const;
    static float GetZangleFromTwoPosition(const engine::Transform* fromTrans, const engine::Transform* toTrans);
    static float Get360Angle(float angle);
    engine::Transform* getDirRight() const;
    engine::Transform* getDirLeft() const;
    void Move();
    void Stop();
    void ChangeMainBullet9BoxSize(int /*box*/, int /*levelBullet*/) {}
    void LookRotationObj() {}

    engine::Rigidbody2D* body() const { return mRigidbody2D.get(); }
    engine::SpriteRenderer* spriteRenderer() const { return mSpriteRenderer.get(); }

private:
    void ResetForUse();
    void EnableCollider(int box);
    void DisableColliders();
    // Colliders off, rotation and velocity zero, back to the pool (or hidden when not pooled).
    void ReturnToPool();
    void StartMotion(engine::Transform* dir, float dirMaxDelta, float straightFactor);
    engine::Transform* FindTarget(float side) const;
    void BurstShip10();

    engine::Ref<engine::Rigidbody2D> mRigidbody2D;
    engine::Ref<engine::SpriteRenderer> mSpriteRenderer;
    engine::Coroutine homing_;
    std::vector<engine::Ref<engine::Transform>> attached_;
};
