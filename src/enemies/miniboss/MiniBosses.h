#pragma once
// The mini-bosses that appear inside enemy waves. Each sits beside its enemy component (which
// keeps the hit points, takes the hits and dies) and adds its own attack cycle, a raise of its hit
// points by campaign difficulty and its share in the wave's live count: it joins the wave above
// it once, so the wave stays open until it dies, and leaves it once when it goes.
//   MiniBossMama       two black holes in the lower screen, 0.5 s apart, every cooldown + 1.5 s
//   MiniBossMeteorite  sheds one of six pieces per hit-point band, firing fuller rings each time
//   MiniBossShit       enters, then fires its two guns in turn (gun2 first)
//   MiniBossStone      throws four rock shards, one to each quarter around it
//   MiniBossTwin       two linked enemies that meet at a random x and burn a bolt for about 1 s
// Component order on the object: the mini-boss before its enemy, so the raise lands before the
// enemy fixes its maximum; the meteorite after it, since it divides the fixed maximum.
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
class LineRenderer;
namespace bullets {
class BaseShot;
class ShotCtrl;
}  // namespace bullets
}  // namespace engine

class Enemy;
class ThunderEffect;

namespace miniboss {
// hp + 0.25 x campaign difficulty x hp, when a round controller exists.
float CampaignRaised(float hp);
// Counts `e` once in the live count of the enemy wave above `from`; false when it already counts
// there or no wave holds it. The enemy leaves the wave by itself when it goes out of play.
bool JoinWave(Enemy* e, engine::Component* from);
// A uniform decimal between two ends in either order.
float Between(float a, float b);
}  // namespace miniboss

class MiniBossMama : public engine::Component {
public:
    engine::Ref<engine::GameObject> fxAttack1, fxAttack2;
    float cooldownAtt = 3.0f;
    engine::Ref<engine::Animator> anim;
    float waitAttack = 0.0f;
    float delayAttack = 0.5f;
    float delayHideFx = 2.0f;
    engine::Vector3 posSpawn{};
    engine::Ref<engine::Transform> mTrans;
    engine::Ref<Enemy> enemy;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    engine::Routine Cycle();
    engine::Routine HideFx();
    float baseHp_ = 0.0f;
};

class MiniBossMeteorite : public engine::Component {
public:
    static constexpr int kPieces = 6;
    std::array<engine::Ref<engine::GameObject>, kPieces> pieceMeteorite{};
    engine::Ref<engine::bullets::BaseShot> circle1, circle2, circle3;
    engine::Ref<engine::GameObject> gun2;
    engine::Ref<Enemy> enemy;
    float hpCheck = 0.0f;
    int totalPiece = 0;
    float waitCheck = 1.0f;
    engine::Coroutine corCheckState;
    engine::Ref<engine::Transform> mTrans;

    void Start() override;

private:
    engine::Routine CheckState();
    // One check: hides the piece whose band the hit points are in; false when none acts.
    bool CheckOnce();
};

class MiniBossShit : public engine::Component {
public:
    engine::Ref<engine::Transform> posStart;
    float delaySpawn = 1.0f;
    float delayAttack = 2.0f;
    engine::Ref<engine::bullets::ShotCtrl> gun1, gun2;
    engine::Ref<engine::Animator> animBoss;
    float waitAttack = 0.0f;
    float waitReAttack = 1.2f;
    float waitCooldown = 0.5f;
    int stepAttack = 1;
    engine::Ref<engine::Transform> mTrans;
    engine::Ref<Enemy> enemy;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Entry();
    engine::Routine Cycle();
    bool counted_ = false;
};

class MiniBossStone : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> posMini;
    float cooldownAtt = 3.0f;
    float waitAttack = 0.0f;
    float delayAttack = 0.3f;
    engine::Vector3 posSpawn{};
    engine::Ref<engine::Transform> mTrans;
    engine::Ref<Enemy> enemy;

    void Awake() override;
    void Start() override;

    // Where throw k (0..3) of a volley lands around a mini-boss standing at (bx, by).
    static engine::Vector3 LandingPoint(int k, float bx, float by);

private:
    engine::Routine Cycle();
};

class MiniBossTwin : public engine::Component {
public:
    engine::Ref<engine::GameObject> lineThunder;
    engine::Ref<engine::LineRenderer> lineAttack1;
    engine::Ref<ThunderEffect> thunderAttack1;
    engine::Ref<engine::LineRenderer> lineAttack2;
    engine::Ref<ThunderEffect> thunderAttack2;
    engine::Ref<engine::Transform> groupTrans;
    engine::Ref<engine::Transform> enemy1, enemy2;
    float delaySpawn = 1.0f;
    float timeDelayAttack = 2.0f;
    float posStart = 3.0f;
    engine::Vector3 savePos{};
    int stepMove = 0;
    float waitAttack = 0.0f;
    float waitHideAttack = 2.0f;
    float randomX = 0.0f;
    bool isCheck = false;
    engine::Ref<Enemy> enemyObj1, enemyObj2;

    bool isUnderEmp() const;
    void Start() override;
    void Update() override;

    // Where twin 2 stops when the twins meet at x: always on the centre side of twin 1.
    static float SecondTwinX(float x) { return x >= 0.0f ? x - 0.65f : x + 0.65f; }

private:
    engine::Routine Entry();
    engine::Routine Attack();
    void BoltOn(ThunderEffect* bolt, engine::LineRenderer* line);
    static void BoltOff(ThunderEffect* bolt, engine::LineRenderer* line);
};
