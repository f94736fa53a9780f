#pragma once
// The modular boss's mover: waypoint moves of the classic boss mover that wait while the boss
// must hold still, several waypoint sets, a chase down toward the ship, and jumps at the ship
// between main shots (announced by "P<phase>_JumpPre" and played as "P<phase>_Jump").
#include <string>
#include <exception>
#include <vector>

#include "enemies/BossMove.h"
#include "engine/tween/Sequence.h"

class MGBossController;

struct MGWaypointList {
    std::vector<engine::Ref<engine::Transform>> waypoints;
};

class MGBossMove : public BossMove {
public:
    bool isChasingPlayer = false;
    float chaseSpeed = 1.0f;
    float _chaseSpeed = 1.0f;
    std::vector<MGWaypointList> waypointLists;
    int minMainToJump = 1;
    engine::Ref<BossMinimove> miniMove;
    engine::Ref<engine::Transform> oriPoint;
    engine::Ref<MGBossController> owner;
    engine::Vector3 preJumpPos{};
    float jumpDuration = 1.0f;
    float safeJumpOffsetToEdge = -2.0f;
    float jumpDistance = 4.0f;
    engine::Vector3 bottomVector{1.0f, -6.4f, 0.0f};
    engine::tween::Tween twnChaseAcce;
    float chaseAcceTime = 0.5f;
    bool isJumpQueued = false;
    bool isMoveQueued = false;
    bool isMoveEnabled = true;
    bool hasJumpPre = false;
    engine::tween::Tween seqJump;

    void OnEnable() override;
    void Update() override;
    void OnCompleteMove() override;

    void SwitchWaypointList(int index);
    void StartChasing();
    void StopChasing();
    void Jump();
    void ActualJump();
    bool PlayPhaseState(const std::string& suffix);
    void EndJump();
    void OnCompleteJump();
    void ReturnToStart();
    void StopMoving(bool complete);
    void OnComplete_ReturnToStart() { OnCompleteMove(); }
    void ResumeMoving();
    void KeepStraight(bool isOn);
    bool isMoving() const { return currentMove.IsPlaying(); }

private:
    void Decide();
    void StartMove(engine::tween::Tween t);
    // Stops the move that drives the boss now, before the base starts the next one.
    void StopRunningMove();
};
