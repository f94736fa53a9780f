#pragma once
// Ship 10's ring of five protective balls and its second life. Before the second life the ring
// only protects; an enemy or rock that touches a ball uses it up. The first death ship 10 would
// suffer is absorbed instead: the ship morphs, holds its guns for 1.5 s and from then on
// launches one ball every 4 s as a piercing skill bullet; an empty ring is rebuilt after a pause.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
}

class Ship10Controller : public engine::Component {
public:
    static constexpr int kBalls = 5;
    static constexpr float kTimeSkill = 5.0f;
    static constexpr float kTimeSkillRelife = 4.0f;
    static constexpr float kGunPause = 1.5f;

    std::vector<engine::SpriteRef> ballSprites1, ballSprites2;  // by ship 10's skin
    // Damage of a launched ball, and of a ball touched by a boss, by weapon level 0..13.
    std::array<float, 14> dmgSkill = MakeSkillDamage();
    std::array<float, 14> dmgBall = MakeBallDamage();
    engine::Ref<engine::GameObject> skillShip10;
    std::vector<engine::Ref<engine::GameObject>> ballShip10;
    engine::Ref<engine::Animator> animShip10;
    engine::Ref<engine::GameObject> fxRelife;
    engine::Ref<engine::Animator> animSkill10;
    engine::Ref<engine::Transform> posStartLeft, posEndLeft, posStartRight, posEndRight;
    bool isRelife = false;
    bool isAllowAttack = true;
    float timeSkill = kTimeSkill;
    int countBall = kBalls;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Hides the ring when no ball is left.
    void CheckBallState();
    // Hides the ring and makes all five balls whole again.
    void DisableSkill();
    // Enters the second life.
    void ChangeLife();
    // Shows the ring and starts the ball cycle.
    void ReStartSkill();
    void StopSkill() { StopAllCoroutines(); }
    void FireSkill(engine::Vector3 posFire, float dmg);

    engine::Routine WaitReActiveSkill();
    engine::Routine WaitAttackSkill();
    engine::Routine ShowFxRelife();
    engine::Routine PlaySoundRelife();

private:
    static std::array<float, 14> MakeSkillDamage();
    static std::array<float, 14> MakeBallDamage();
    void SetBallSprites(const std::vector<engine::SpriteRef>& sprites);
};

// One ball of the ring; its boss damage is taken from the weapon level whenever it is shown.
class BallProtectShip10 : public engine::Component {
public:
    engine::Ref<Ship10Controller> ship10Controller;
    float dmg = 0.0f;
    void OnEnable() override;
};

// On pooled laser-burst effects: the effect's own animation sends it back to the pool at its end.
class BombLaser : public engine::Component {
public:
    void Awake() override {
        RegisterHandler("DisableOj", [this] { DisableOj(); });
    }
    void DisableOj();
};
