#pragma once
// The in-round item panel above the ship: the bomb and shield buttons the player taps while
// time runs in slow motion (finger lifted). Each item is the one the loadout put into the round
// (ItemManager::activeBoom / activeInvi) and works once: its press clears the flag.
//   bomb:   30 explosions over 1.5 s, a laser-type hit on every enemy and rock on screen, and
//           2 s of protection for the ship;
//   shield: 10 s of protection (+2 s per level of the shield-time card), with a draining
//           percentage on the shield look (DownTimeShield).
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "framework/Singleton.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine
class Enemy;
class Stone;

class ItemInGamePlay : public Singleton<ItemInGamePlay> {
public:
    static constexpr int kExplosions = 30;
    static constexpr float kExplosionSpread = 1.5f;  // seconds over which the explosions go off
    static constexpr float kHitSpread = 1.0f;        // seconds over which enemies and rocks are hit
    static constexpr float kBombDamage = 1000.0f;
    static constexpr float kBombProtection = 2.0f;
    static constexpr float kShieldSeconds = 10.0f;
    static constexpr float kButtonY = 150.0f;
    static constexpr float kButtonX = 150.0f;
    static constexpr float kEdgeX = 2.1f;

    // --- scene values ---
    engine::Ref<engine::GameObject> objBoom;
    engine::Ref<engine::Image> imgBomb;
    engine::Ref<engine::Image> imgShield;
    std::vector<engine::SpriteRef> sprBomb;    // by ItemManager::typeActiveBomb
    std::vector<engine::SpriteRef> sprShield;  // by ItemManager::typeActiveInvi
    engine::Ref<engine::GameObject> objInvisiable;
    engine::Ref<engine::GameObject> objShied;
    engine::Ref<engine::GameObject> objShieldBasic;
    engine::Ref<engine::GameObject> objShieldElemental;
    bool checkClick = false;
    // The panel was asked to show; slow motion comes back after an item only while it is set.
    bool checkShow = false;
    // The name the ship's code first knew the flag by.
    bool& isShown = checkShow;

    void Start() override;
    void OnDisable() override;

    void ShowItem();
    void HiddenItem();
    // The buttons' actions. A press without the item equipped does nothing.
    void BoomClick();
    void InviClick();
    void SelectShield();

    // 10 s, or 10 + 2 L s with the shield-time card at level L > 0.
    static float ShieldDuration();
    // The share of a boss's maximum health (percent) one bomb hit takes: 5, or 6 + L with the
    // shield-time card at level L > 0.
    static float BombBossPercent();

    // Puts the panel's objects (buttons, icons, shield looks, countdown) on `root` and returns
    // the panel; used by the round scene, which places it under the ship.
    static ItemInGamePlay* Build(engine::GameObject& root);

private:
    engine::Routine Explode(float delay);
    engine::Routine HitEnemy(engine::Ref<Enemy> enemy, float delay, float bossPercent);
    engine::Routine HitStone(engine::Ref<Stone> stone, float delay);
    engine::Routine EndBomb();
    engine::Routine StartInvi();
    void PlaceButtons(bool both);
};
