#pragma once
// A falling rock of a rock wave (and, with `chicken`, the falling chicken that shares its code).
// The rock spawner sets it up with SetInfo; from then on it falls while the round plays, takes
// bullets, lasers, drone beams and bomb damage, and on a kill gives score, may leave a pickup
// and explodes. Big rocks may turn iron (bullet-proof, faster) or exploding (triple hit points,
// a sure drop, a bullet burst). It returns to the pool when it dies or falls below the screen.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
namespace bullets {
class ShotCtrl;
}
}  // namespace engine

class PlayerController;

class Stone : public engine::Component {
public:
    float hp = 0.0f;
    float speed = 0.0f;
    engine::Ref<engine::GameObject> bonus;
    bool dropBonus = false;
    int percentBonus = 0;
    bool chicken = false;
    int pointForDie = 0;
    bool checkTake = false;
    engine::Ref<engine::GameObject> effect;
    std::vector<engine::SpriteRef> sprites;                       // two looks per type
    std::array<engine::Ref<engine::Collider2D>, 3> bCol2D{};      // hit collider per type
    std::array<engine::Ref<engine::GameObject>, 3> effectSub{};   // trailing effect per type
    engine::Ref<PlayerController> mPlayerController;
    engine::Ref<engine::Transform> mTransform;
    engine::Ref<engine::bullets::ShotCtrl> fireSpecial;
    engine::Ref<engine::bullets::ShotCtrl> fireStoneExplose;
    float randomFireSpecial = -1.0f;
    float maxFireSpecial = 0.0f;
    float randomSpawnQuest = 0.0f;
    int randomMini = 0;
    int bonusMini = 0;
    static constexpr std::array<float, 6> percentSpecialPVP{0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    static constexpr std::array<float, 5> percentSpecialTour{0.2f, 0.25f, 0.3f, 0.35f, 0.4f};
    int waveIndex = 0;
    float dropQuestRate = 0.0f;
    engine::Ref<engine::Collider2D> mCollider2D;
    engine::Ref<engine::SpriteRenderer> mSpriteRenderer;
    bool checkStayDmg = false;
    engine::Ref<engine::GameObject> fxIronStone;
    engine::SpriteRef sprIronStone;
    engine::SpriteRef sprIronExplose;
    float randomIronStone = -1.0f;
    float maxIronStone = 0.0f;
    bool isIron = false;
    float randomExploseStone = -1.0f;
    float maxExploseStone = 0.0f;
    bool isExplose = false;
    float distanceToPlayer = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

    void SetInfo(int type, float hp, float speed, bool isDrop, int percentDrop, int point);
    void TakeDamageByLaser(float dmg);
    float TakeDame(int dame);
    void UpHp(int hpUp) { hp += static_cast<float>(hpUp); }
    void SpawnEvolveStone();
    virtual void Destroy();

    int type() const { return type_; }

private:
    enum class KillPath { Bullet, Laser, Beam };
    void Init();
    void SetDeathBurstChance();
    void RollIronAndExplose();
    void Kill(KillPath path);
    void DropByRule(KillPath path);
    void DropPickup(int kind);
    void QuestRoll();
    void DroneRoll();
    void ExplosionEnding();
    void DeathBurst();
    void HitHop();
    void ShowLook(const engine::SpriteRef& look);
    // Index of the type's collider and effect, always inside the three-entry tables.
    int TypeSlot() const;

    int type_ = 1;
};
