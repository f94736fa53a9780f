/*
 * Moves the boss and decides, whenever a move ends, whether a jump at the ship or a waypoint step
 * comes next. Finished tweens, StopMoving and the retries in Update meet in OnCompleteMove, which
 * hands over to Decide. Decide either acts at once or sets a queue flag, and Update asks again
 * every frame while one is set. Jumps and the return to the start share currentMove, so whatever
 * it holds is killed before a new tween takes over. Chasing works differently: Update shifts the
 * position itself, using a speed that a separate tween raises and lowers.
 */
#include "bosses/MGBossMove.h"

#include <cmath>

#include "bosses/MGBossController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweening.h"
#include "player/PlayerController.h"

namespace tw = engine::tween;

void MGBossMove::OnEnable() {
    BossMove::OnEnable();
    bottomVector = {1.0f, -6.4f, 0.0f};
}

// One move drives the boss at a time: a move still running when another starts is stopped, so
// no untracked tween keeps pulling the boss elsewhere.
void MGBossMove::StartMove(tw::Tween t) {
    if (currentMove.IsPlaying() && currentMove != t) currentMove.Kill(false);
    currentMove = t;
    currentMove.SetTimeScale(moveSpdMult);
}

void MGBossMove::Update() {
    if (isJumpQueued || isMoveQueued) OnCompleteMove();
    if (isChasingPlayer && mTransform) {
        // The chase runs against the boss's own up axis. Speed 3 with multiplier 1.5 over a 0.02
        // second frame moves it 0.09 units.
        mTransform->SetPosition(mTransform->position() -
                                mTransform->up() * (engine::Time::deltaTime() * _chaseSpeed * moveSpdMult));
    }
}

void MGBossMove::OnCompleteMove() {
    try {
        Decide();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("MGBossMove.OnCompleteMove: ") + e.what());
    }
}

void MGBossMove::Decide() {
    if (!owner) {
        BossMove::OnCompleteMove();
        return;
    }
    if (!mTransform) mTransform = transform();
    const size_t p = static_cast<size_t>(std::max(owner->currentPhase, 0));
    const float rate = p < owner->jumpRate.size() ? owner->jumpRate[p] : 0.0f;
    bool jump = false;
    // A queued waypoint move skips the jump test. Update retries it every frame, and drawing the
    // chance each time would make a jump almost certain during a long wait.
    if (!isMoveQueued) {
        if (isJumpQueued) {
            jump = true;
        } else if (PlayerController::Instance) {
            const float shipY = PlayerController::Instance->transform()->position().y;
            float tilt = mTransform->localEulerAngles().z;
            // Brings the angle into the signed range the test below needs: 350 becomes -10 and
            // passes, where 350 itself would fail.
            if (tilt > 180.0f) tilt -= 360.0f;
            // Drawn only when the other conditions hold, so a boss that never jumps draws nothing.
            if (shipY < mTransform->position().y - 1.0f && tilt > -30.0f && tilt < 30.0f && rate > 0.0f) {
                jump = rate >= engine::Random::value();
            }
        }
    }
    if (jump) {
        // A jump begins only during a clip with "_S0" in its name and after enough main shots.
        // Until then it stays queued and already decided, with no new draw.
        if (owner->currentClipName().find("_S0") != std::string::npos && owner->mainShotCount >= minMainToJump) {
            Jump();
        } else {
            isJumpQueued = true;
        }
        return;
    }
    if (isMoveEnabled && !owner->isUsingBeam) {
        isMoveQueued = false;
        StopRunningMove();
        BossMove::OnCompleteMove();
    } else {
        isMoveQueued = true;
    }
}

// A boss draws only the jump states its animator has: a jump that carries over into a phase
// without them (one begun just before the phase changed) moves the boss without asking the
// animator for a state it lacks.
bool MGBossMove::PlayPhaseState(const std::string& suffix) {
    if (!owner || !owner->anim) return false;
    const std::string state = "P" + std::to_string(owner->currentPhase) + suffix;
    if (!owner->anim->HasState(0, state)) return false;
    owner->anim->Play(state);
    return true;
}

void MGBossMove::Jump() {
    if (!hasJumpPre) {
        ActualJump();
        return;
    }
    // Cleared first, or Update would run Decide again on the next frame. If the announcing state
    // plays, this method ends there and the leap needs its own call to ActualJump.
    isJumpQueued = false;
    if (!PlayPhaseState("_JumpPre")) ActualJump();
}

void MGBossMove::ActualJump() {
    isJumpQueued = false;
    if (!mTransform) mTransform = transform();
    preJumpPos = mTransform->localPosition();
    if (!PlayerController::Instance) return;
    const engine::Vector3 up = mTransform->up();
    const engine::Vector3 pos = mTransform->position();
    // A negative offset lengthens the jump: the default of -2 adds two units.
    jumpDistance = (engine::Vector3::Cross(up, bottomVector) - pos).magnitude() - safeJumpOffsetToEdge;
    if (seqJump.IsActive()) seqJump.Kill(false);
    if (currentMove.IsActive()) currentMove.Kill(false);
    seqJump = tw::DOJump(mTransform.get(), pos - up * jumpDistance, pos.y + 1.0f, 1, jumpDuration)
                  .SetEase(tw::Ease::OutSine)
                  .SetTimeScale(moveSpdMult)
                  .OnComplete([this] { EndJump(); });
    // Tracking the jump as the current move lets StopMoving and StartMove end it like any other
    // move.
    currentMove = seqJump;
    PlayPhaseState("_Jump");
}

void MGBossMove::EndJump() {
    StartMove(tw::DOLocalMove(mTransform.get(), preJumpPos, 1.0f).OnComplete([this] { OnCompleteJump(); }));
}

void MGBossMove::OnCompleteJump() {
    StopRunningMove();
    // Calls the base class directly and not Decide, so the landing leads to a waypoint move
    // without a new jump draw.
    BossMove::OnCompleteMove();
}

void MGBossMove::StopRunningMove() {
    if (currentMove.IsPlaying()) currentMove.Kill(false);
}

void MGBossMove::StartChasing() {
    if (isChasingPlayer) return;
    if (currentMove.IsActive()) currentMove.Kill(false);
    isChasingPlayer = true;
    if (twnChaseAcce.IsActive()) twnChaseAcce.Kill(false);
    _chaseSpeed = 0.0f;
    twnChaseAcce = tw::To([this] { return _chaseSpeed; }, [this](float v) { _chaseSpeed = v; }, chaseSpeed, chaseAcceTime)
                       .SetTarget(this)
                       .SetTimeScale(moveSpdMult);
}

void MGBossMove::StopChasing() {
    if (!isChasingPlayer) return;
    if (twnChaseAcce.IsActive()) twnChaseAcce.Kill(false);
    twnChaseAcce = tw::To([this] { return _chaseSpeed; }, [this](float v) { _chaseSpeed = v; }, 0.0f, chaseAcceTime)
                       .SetTarget(this)
                       .SetTimeScale(moveSpdMult)
                       .OnComplete([this] {
                           // The flag stays true until the speed has reached 0, since Update moves
                           // the boss only while it is set; clearing it earlier would cut the
                           // braking short.
                           isChasingPlayer = false;
                           if (!currentMove.IsActive()) OnCompleteMove();
                       });
}

void MGBossMove::ReturnToStart() {
    // This can already start another move through OnCompleteMove. StartMove below kills it if it
    // is playing.
    StopMoving(true);
    CurrrentPoint = 0;
    if (!oriPoint) return;
    if (!mTransform) mTransform = transform();
    StartMove(tw::DOMove(mTransform.get(), oriPoint->position(), speed * moveDurMult)
                  .SetEase(tw::Ease::OutQuint)
                  .OnComplete([this] { OnCompleteMove(); }));
}

void MGBossMove::StopMoving(bool complete) {
    // With nothing playing, complete is ignored and no next move is chosen.
    if (!currentMove.IsPlaying()) return;
    currentMove.Kill(false);
    currentMove = {};
    if (complete) OnCompleteMove();
}

void MGBossMove::ResumeMoving() {
    if (!NewBossMove) Move();
}

void MGBossMove::KeepStraight(bool isOn) {
    if (miniMove) miniMove->keepStraight = isOn;
}

void MGBossMove::SwitchWaypointList(int index) {
    if (index < 0 || static_cast<size_t>(index) >= waypointLists.size()) return;
    listtranform = waypointLists[static_cast<size_t>(index)].waypoints;
    InitWaypoints();
}
