#pragma once
// Swings a whole formation: it sits on a wave object next to its enemy spawner (which parents
// the enemies it releases), waits until the spawner has launched every enemy, then after
// delayTime moves the object to `min` along each enabled axis and from there either swings
// between min and max (one axis) or hops at random between the bounds (both axes). The round
// slows every live formation through moveSpeedMult, the time scale of its tweens.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

class SpawnEnemy;

class MoveWave : public engine::Component {
public:
    float min = 0.0f;
    float max = 0.0f;
    float delayTime = 0.0f;
    float speed = 1.0f;
    bool moveX = false;
    bool moveY = false;
    engine::Ref<SpawnEnemy> spe;
    bool checkMove = false;
    engine::Ref<engine::Transform> mTransform;
    engine::tween::Tween twnMove1;
    engine::tween::Tween twnMove2;

    float moveSpeedMult() const { return moveSpeedMult_; }
    void SetMoveSpeedMult(float value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void Move();
    void SecondStage();
    void Hop();

    float moveSpeedMult_ = 1.0f;
    bool secondStage_ = false;
};

// Runs an object around a vertical figure eight: a lower loop about the pivot taken when it is
// enabled and an upper loop about pivot + (0, 2 x m_YScale), meeting at pivot + (0, m_YScale).
class MoveFigure8 : public engine::Component {
public:
    float m_Speed = 1.0f;
    float m_XScale = 1.0f;
    float m_YScale = 1.0f;
    engine::Vector3 m_Pivot{};
    engine::Vector3 m_PivotOffset{};
    float m_Phase = 0.0f;
    bool m_Invert = false;
    float m_2PI = 6.2831855f;

    void OnEnable() override;
    void Update() override;
};
