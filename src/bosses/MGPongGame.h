#pragma once
// The pong game some bosses play against the ship in the middle of a fight. The ship's front
// shield is the player's paddle and slides sideways only; the boss, shrunk and shielded, is the
// other paddle and follows the ball by itself. The ball bounces under 2D physics between solid
// walls and two solid goals; each goal fires one burst from the ball: player bullets, which hurt
// the boss, at the boss's goal, enemy bullets at the player's. Nothing is scored: the boss's
// script ends the game, or the ship's death does. While a game runs the ship does not fire.
//
//   MGPongGame      the field: starts and stops the game and puts everybody in place
//   MGPongBall      the ball: keeps its speed and angle in bounds, fires the goal bursts
//   MGBossMovePong  on the boss: steers the boss paddle to where the ball will arrive
//   MGBoss_StarFish on the pong boss: its pong collider, shields and hit boxes in and out of pong
//   MGPongFragment  a marker listed by the ball while enabled
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class Transform;
struct Collision2D;
namespace bullets {
class BaseShot;
}
}  // namespace engine
class MGBossController;
class MGShield;
class MGPongFragment;

class MGPongGame : public engine::Component {
public:
    static inline engine::Ref<MGPongGame> instance;
    static void ResetStatics() { instance.Reset(); }

    std::function<void()> onStopGame;
    float playerOffsetY = 5.0f;
    float startAngleOffset = 30.0f;
    engine::Ref<MGBossController> mgbc;
    engine::Ref<engine::ParticleSystem> psStartGame;
    engine::Ref<engine::ParticleSystem> psScore;
    engine::Ref<engine::Animator> gameFieldAnim;
    float startDelay = 2.0f;
    std::string prefabBall;  // template of the ball, made when the scene has none
    bool isGameStarted = false;
    engine::tween::Tween twnScaleEnemy, twnStartPosEnemy, twnStartPosPlayer;

    void Awake() override;
    void Update() override;
    void StartGame();
    void StopGame();

private:
    engine::Routine EnableBallColliderLater(float seconds);
    engine::Routine EnableShipColliderLater(float seconds);
};

class MGPongBall : public engine::Component {
public:
    static inline engine::Ref<MGPongBall> instance;
    static void ResetStatics() { instance.Reset(); }

    std::string acIntro, acBounce;
    engine::Ref<engine::Collider2D> col;
    engine::Ref<engine::ParticleSystem> psImpact, psIntro;
    engine::Ref<engine::Rigidbody2D> rig;
    float maxVelocity = 15.0f;
    float minVelocity = 10.0f;
    float moveSpeed = 1.0f;
    float curMoveSpeed = 0.0f;
    std::string playerGoal = "PlayerGoal";
    std::string enemyGoal = "EnemyGoal";
    bool isMoving = false;
    engine::Ref<engine::bullets::BaseShot> shot;
    std::string prefabPlayerBullet, prefabEnemyBullet;
    std::vector<MGPongFragment*> fragments;
    float minAngle = 20.0f;
    float velMag = 0.0f;
    engine::tween::Tween twnIntro;
    engine::Vector2 prevVel{};
    // Goals hit so far (enemy's, player's), for the developer view; the game keeps no score.
    int enemyGoalsHit = 0, playerGoalsHit = 0;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void StartMoving(float angle, float delay);
    void StopMoving();
    void OnGoal(bool isEnemyGoal);
    // The ball's velocity in the simulation (zero without a body).
    engine::Vector2 velocity() const;

private:
    engine::Routine Launch(float angle, float delay);
    engine::Coroutine launch_;
};

class MGPongFragment : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

class MGBossMovePong : public engine::Component {
public:
    engine::Ref<engine::GameObject> obstructor;
    float bossOffsetY = 4.0f;
    float swingImpactTime = -1.0f;
    std::string animSwingL, animSwingR;
    float swingDistance = 0.0f;
    float limitX = 3.0f;
    engine::Ref<MGBossController> owner;
    bool isPlaying = false;
    float offset = 1.2f;
    float cOffset = 0.0f;
    float moveSpeed = 3.0f;
    float offsetRefresh = 1.0f;
    float tillNextOffset = -1.0f;
    engine::Vector3 impactPoint{};
    bool isImpact = false;
    engine::Ref<engine::Transform> shieldTransform;
    std::string ownerClipName;
    float moveSpeedMult = 1.0f;

    void Update() override;
    void Play();
    void Stop();
};

class MGBoss_StarFish : public engine::Component {
public:
    engine::Ref<engine::Collider2D> pongBox;
    std::vector<engine::Ref<MGShield>> shields;
    std::vector<engine::Ref<engine::Collider2D>> hitBoxes;

    void Awake() override;
    void PlayPong();
    void StopPong();
};
