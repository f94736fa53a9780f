#pragma once
// The falling pickups that enemies and rocks drop: "Bonus" of kind 0..9 (ship 1..10), 10
// (power-up) or 11 (super), and the drone pickup "BonusMini". The shared operations decide the
// kind of a drop, the ship it brings and how often each family may drop.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine
class Player;
class PlayerController;

class BonusController : public engine::Component {
public:
    static constexpr int SHIP_1_INDEX = 0;
    static constexpr int SHIP_10_INDEX = 9;
    static constexpr int BULLET_ITEM_INDEX = 10;
    static constexpr int SUPER_ITEM_INDEX = 11;
    static constexpr float kClampAt = 3.7f;
    static constexpr float kClampTo = 3.6f;
    static constexpr float kFallOutY = -10.0f;
    static constexpr float kShipCooldown = 7.0f;
    static constexpr float kSuperCooldown = 12.0f;

    float minDropDuration = 4.0f;
    int type = BULLET_ITEM_INDEX;
    // Mirror of `type` kept for older readers.
    int typeBonus = BULLET_ITEM_INDEX;
    std::vector<engine::SpriteRef> sprites;                   // picture by kind (12)
    std::array<std::vector<engine::SpriteRef>, 10> iconSkin;  // ship n's skins at [n - 1][skin - 1]
    engine::Ref<engine::SpriteRenderer> render;
    float speed = 2.5f;
    bool super = false;
    int totalShip = 0;
    engine::Ref<engine::Transform> mTransform;
    engine::Ref<PlayerController> mPlayerController;
    engine::Ref<Player> mPlayer;
    engine::Vector3 posLeftBorder{}, posRightBorder{};

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // A ship kind counts in this round's drops of that ship; the pickup keeps inside x ±3.6.
    void SetType(int typeBonus);
    void SuperPower();

    static bool IsShip(int type) { return type >= SHIP_1_INDEX && type <= SHIP_10_INDEX; }
    // Owned flag of ships 1..10 (always ten entries).
    static std::vector<int> GetUnlockedShips();
    static bool IsTryOrSpecialMode();
    // Kind of the next drop for a player flying kind typeBullet at level levelBullet; -1 none.
    static int GetRandomType(int typeBullet, int levelBullet);
    // Ship kind drawn among listBonus (owned flags), or -1.
    static int GetRandomShip(const std::vector<int>& listBonus, int typeBullet);
    // True when the family's cooldown has passed since its last drop, restarting it.
    static bool IsDropBonusTimePass(int type, bool isStone);
    static float DropCooldown(int type, bool isStone);
    // Puts the "Bonus" and "BonusMini" pickup templates in place unless content supplies them.
    static void RegisterTemplates();

private:
    void ApplyPicture();
    void ReturnToPool();
};

class BonusMiniController : public engine::Component {
public:
    int type = 0;  // drone kind, index into the ship's drones
    std::vector<engine::SpriteRef> listSprMini;
    engine::Ref<engine::SpriteRenderer> sprBonusMini;
    float speed = 2.5f;
    engine::Ref<engine::Transform> mTrans;
    engine::Ref<Player> mPlayer;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void SetType(int t);
    // Puts drone kind `kind` beside `player` (refreshing it when already out). Returns the side
    // taken (1 left, 2 right) or 0 when the ship has no such drone.
    static int TakeDrone(Player& player, int kind);
};
