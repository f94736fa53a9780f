#pragma once
// Components that boss templates combine with the boss's enemy and animator for a timed script.
//   Boss120Controller        grows and speeds up once at half of its hit points
//   Boss128controller        steps the animation "State" 1, 2, 5 on a 55-s cycle; the clips'
//                            events switch its three guns
//   BossCampain              repeats a sound in world-boss rounds and moves a boss round to its
//                            winning state when the boss object goes away
//   BossLaserControl         a laser every 2 + life + pause seconds, each announced for 2 s
//   BossWorldGunController   three gun stages by the round's play clock (to 60 s, to 150 s, after)
//   BossWorldGunController1  the second gun set after 60 s, then a laser phase every 9.78 s
//   BossWorldCup             one of three companions dives into the lower screen and climbs back
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace engine {
class Animator;
namespace bullets {
class ShotCtrl;
}
}  // namespace engine

class Enemy;
class TimeController;

class Boss120Controller : public engine::Component {
public:
    engine::Ref<Enemy> enemy;
    engine::Ref<engine::Transform> bossTrans;
    engine::Ref<engine::Animator> animBoss;
    bool isChangeState = false;
    engine::Vector3 scaleBoss{0.8f, 0.8f, 1.0f};
    void Start() override;
    void Update() override;

private:
    engine::Routine Grow();
};

class Boss128controller : public engine::Component {
public:
    engine::Ref<engine::Animator> animBoss;
    engine::Ref<engine::GameObject> Gun1, Gun2, Gun3;
    engine::Ref<engine::bullets::ShotCtrl> ubhGUn1, ubhGUn2, ubhGUn3;
    void Awake() override;
    void Start() override;
    void SetActivceGun1();
    void SetActivceGun2();
    void SetActivceGun3();
    void SetinActivceGun1();
    void SetinActivceGun2();
    void SetinActivceGun3();

private:
    engine::Routine Cycle();
};

class BossCampain : public engine::Component {
public:
    float waitSound = 5.0f;
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine Sound();
};

class BossLaserControl : public engine::Component {
public:
    engine::Ref<engine::GameObject> obNotiLaser;
    engine::Ref<engine::GameObject> obLaser;
    float timeDelayStart = 0.0f;
    float timeNextTurn = 0.0f;
    float timeLife = 0.0f;
    void Start() override;

private:
    engine::Routine Laser();
};

class BossWorldGunController : public engine::Component {
public:
    enum class GunBossWorld { Noting = 0, State1 = 1, State2 = 2, State3 = 3 };
    GunBossWorld GunState = GunBossWorld::Noting;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> Gun1;
    std::vector<engine::Ref<engine::GameObject>> Gun2, Gun3;
    engine::Ref<TimeController> timeController;
    void Update() override;
    void SetActiveGun2(bool status);
    void SetActiveGun3(bool status);
    void TranferStateAnim();
    // The stage the play clock asks for.
    static GunBossWorld StageAt(int seconds);
};

class BossWorldGunController1 : public engine::Component {
public:
    using GunBossWorld = BossWorldGunController::GunBossWorld;
    GunBossWorld GunState = GunBossWorld::Noting;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> Gun1;
    std::vector<engine::Ref<engine::GameObject>> Gun2;
    engine::Ref<engine::bullets::ShotCtrl> shotGun2;
    engine::Ref<engine::GameObject> Lazer;
    void Start() override;
    void SetActiveGun2(bool status);
    void NextSate2();

private:
    engine::Routine Firelazer();
};

class BossWorldCup : public engine::Component {
public:
    float timeDelayAtt = 1.0f;
    float timeDurationAtt = 2.0f;
    float timeNextAtt = 2.0f;
    std::array<engine::Ref<engine::Transform>, 3> miniBoss{};
    float waitAtt = 0.0f, durAtt = 0.0f, nextAtt = 0.0f;
    void Start() override;

private:
    engine::Routine Dive();
};
