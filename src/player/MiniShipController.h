#pragma once
// A drone beside the ship: it follows one of two slots, counts down its lifetime, fires its
// type's weapon at a cadence set by its power (0..10) and leaves with a burst when its time is up
// or the ship dies (drone 8 dives into a final explosion instead). The eight weapons: straight
// bullets (1), fanned bullets (2), homing rockets (3), a ticking beam (4), lightning bolts (5),
// homing bullets with frost shots (6), growing piercing bullets with wings (7), a beam with a
// final dive (8).
#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/physics/Physics2D.h"

namespace engine {
class Image;
class LineRenderer;
}  // namespace engine
class DroneWings;
class LineBasedLaser;
class ThunderEffect;

enum class State_Miniship : int { STATE1 = 1, STATE2 = 2, STATE3 = 3, STATE4 = 4, STATE5 = 5 };

class MiniShipController : public engine::Component {
public:
    using PowerTable = std::array<float, 11>;
    static constexpr float LIFE_TIME_MINI = 14.0f;

    int typeMiniShip = 0;
    int levelPower = 0;  // 0..10
    int posOrder = 0;    // 0 none, 1 left slot, 2 right slot
    float timeLife = 0.0f;
    engine::Ref<engine::Image> imgTimeLife;
    engine::Ref<engine::Transform> targetLeft1, targetLeft2, targetRight1, targetRight2;
    engine::Ref<engine::Transform> mTrans;
    int maskCheck = engine::Physics2D::DefaultRaycastLayers;
    engine::Ref<engine::Transform> playerTrans;
    PowerTable dmgBulletMini1{2, 2.5f, 3, 3, 3.5f, 3.5f, 4, 4, 4.5f, 4.5f, 5};
    PowerTable speedBulletMini1{23, 25, 27, 25, 27, 28, 30, 32, 33, 34, 35};
    PowerTable dmgBulletMini2{1.2f, 1.6f, 2, 2.5f, 3.5f, 4.5f, 5.5f, 6, 7, 7.5f, 8};
    PowerTable dmgBulletMini3{5, 8, 10, 10, 12, 14, 16, 18, 20, 22, 25};
    PowerTable speedBulletMini3{15, 17, 18, 18, 19, 20, 21, 22, 23, 24, 25};
    PowerTable dmgBulletMini4{1.3f, 2.6f, 3.3f, 6.5f, 10.5f, 13, 17, 21, 25, 29, 34};
    PowerTable dmgBulletMini5{8.5f, 12, 18, 30, 42, 54, 36, 42, 48, 54, 60};
    PowerTable dmgBulletMini6{2.76f, 3.6f, 6, 8.4f, 9, 9.6f, 10.2f, 10.8f, 12, 13.2f, 14.4f};
    PowerTable dmgFrostMini6{1.2f, 2.4f, 3.6f, 5.4f, 7.8f, 9, 10.2f, 11.4f, 12.6f, 13.8f, 14.4f};
    PowerTable dmgBulletMini7{4.94f, 6.6f, 8.8f, 9.9f, 11, 12.1f, 13.2f, 14.3f, 15.4f, 16.5f, 17.6f};
    PowerTable dmgBulletMini8{4, 6, 8, 10, 12, 15, 18, 21, 24, 27, 30};
    // Drone 4's beam.
    engine::Ref<engine::GameObject> laserObj;
    engine::Ref<engine::LineRenderer> bulletLaser;
    float widthLaser = 0.2f;
    float waitLaseFire = 0.2f;
    // Drone 5's two bolts.
    engine::Ref<engine::GameObject> thunderObjLeft, thunderObjRight;
    engine::Ref<engine::LineRenderer> lrThunderLeft, lrThunderRight;
    // The flickering lightning drawn along each bolt, laid out again every frame it shows.
    engine::Ref<ThunderEffect> thunderBulletLeft, thunderBulletRight;
    bool isFireThunder1 = false, isFireThunder2 = false;
    engine::Ref<engine::GameObject> targetEnemy, targetEnemy2;
    engine::Vector3 posThunder{};
    float thunderWidth = 1.0f;  // width multiplier of both bolt lines
    // Drone 6's frost.
    float waitFrost = 0.0f, speedFrost = 0.0f, damageFrost = 0.0f, shotDelayFrost = 0.0f;
    // Drone 7's wings.
    engine::Ref<DroneWings> droneWings;
    float timeShield = 0.0f;
    float waitTurnFire = 0.1f;
    float speedMove = 0.15f;
    engine::Vector3 posFire{}, posFireSub{};
    float damage = 0.0f, speedFire = 0.0f;
    float shootDelay = 1.0f;
    float sec = 0.0f;
    bool isFly = false;
    // Drone 8's beam and dive.
    engine::Ref<engine::LineRenderer> laser81, laser82;
    engine::Ref<engine::GameObject> laserFire;
    engine::Ref<engine::GameObject> trailFx;
    engine::Vector3 posActiveBomb{};
    engine::Coroutine fire8Coroutine;
    bool isFly8 = false;
    float rotZ = 0.0f;
    float damageDestroyEnemy = 0.0f, damageDestroyStone = 0.0f, damageDestroyBoss = 0.0f;
    float nextFire = 1.5f;
    float waitFire = 0.1f;
    State_Miniship stateMini = State_Miniship::STATE1;
    engine::Vector3 savePosition{};
    bool isSound = false;
    float timeCurrent = LIFE_TIME_MINI;
    engine::RaycastHit2D hit, hit2;
    int explosions = 0;  // drone 8's final blasts so far

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The full lifetime: 14 s plus 2 s per drone-time card level (no card in full-skill PvP);
    // also kept in timeCurrent.
    float CalculatorDroneTime();
    // Power state from levelPower, then the type's weapon set-up.
    void CheckState();
    void ShowWings();
    void SetLevelLaze(bool sp);
    static State_Miniship StateOf(int power);

    void Fire();
    engine::Routine FireMiniShip1();
    void FireMiniShip2();
    engine::Routine FireMiniShip3();
    engine::Routine FireMiniShip4();
    engine::Routine FireMiniShip5_Left();
    engine::Routine FireMiniShip5_Right();
    engine::Routine FireMiniShip6();
    engine::Routine FireMiniShip7();
    void FireMiniShip1(engine::Vector3 at);
    void FireMiniShip2(engine::Vector3 at, float rot);
    void FireMiniShip3(engine::Vector3 at, float rot, engine::Transform* dir);
    void FireMiniShip6(engine::Vector3 at, float rot, engine::Transform* dir);
    void FireFrost(engine::Vector3 at);
    void FireMini7(engine::Vector3 at);
    engine::Transform* getDirLeft() const;
    engine::Transform* getDirCenter() const;
    engine::Transform* getDirRight() const;
    engine::Routine DmgFireMiniShip4();
    void FireLazeMini4();
    void StopThunder();
    engine::Routine FireFrostMini6();
    engine::Routine WaitShowWings();
    engine::Routine StartFire8();
    engine::Routine FireMiniShip8();
    void DestroyMiniship8();

private:
    engine::Transform* Sweep(float dx) const;
    engine::Routine Bolt(bool right);
    void Leave();
    void RoundEndExit();
    void ClearSlot();
    void Dive8();
    void DrawBolts();
    bool TrialRound() const;
};

// Drone 8's beam: an enemy touching it loses `damage` (times the ship's weapon level + 1 with
// multWithBullLvl) at most every 0.5 s, a rock every 1 s.
class BulletDrone8 : public engine::Component {
public:
    float damage = 0.0f;
    bool multWithBullLvl = false;
};
