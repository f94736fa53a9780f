#pragma once
// Moves a classic boss (or a mini-boss) once it is on screen: it flies in to its start point,
// then patrols left and right, runs a small square (mini-boss) or, with NewBossMove, hops between
// its waypoints at random. Every move is one position tween held in currentMove; moveDurMult
// stretches the durations and moveSpdMult is the tween time scale that slows and freezes use.
// The modular bosses derive their own mover from it.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

class BossMove : public engine::Component {
public:
    float moveSpdMult = 1.0f;
    // The same time scale under its older name.
    float& moveSpeedMult = moveSpdMult;
    float moveDurMult = 1.0f;
    engine::Ref<engine::Transform> startPoint;
    float speed = 0.0f;
    float coutMove = 0.0f;
    float x1 = 0.0f;
    float x2 = 0.0f;
    bool miniboss = false;
    bool NewBossMove = false;
    std::vector<engine::Ref<engine::Transform>> listtranform;
    std::vector<engine::Vector3> listvector;
    float after_x = 0.0f;
    float after_y = 0.0f;
    int CountPoint = 0;
    int BeforePoint = 0;
    int CurrrentPoint = 0;
    engine::Ref<engine::Transform> mTransform;
    engine::Vector3 moveOffset{};
    engine::tween::Tween currentMove;

    void OnEnable() override;
    void Start() override;
    virtual void OnCompleteMove() { NewMove(); }

    void InitWaypoints();
    void NewMove();
    void Move();
    void SetMoveSpeedMult(float spdMult);

private:
    engine::tween::Tween Track(engine::tween::Tween t);
    void PatrolLeg(bool toLeft);
};

// Turns a boss part to face the player's ship, or back to straight while keepStraight is on.
class BossMinimove : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> player;
    engine::Quaternion rote = engine::Quaternion::identity();
    bool useLerp = true;
    float rotSpeed = 3.5f;
    float nonLerpDegPerSec = 720.0f;
    float lerpSwitchThreshold = 45.0f;
    float speedMult = 1.0f;
    float keepStraightSpdMult = 10.0f;
    bool keepStraight = false;

    void Start() override;
    void Update() override;
};
