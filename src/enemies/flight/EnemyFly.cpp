/*
 * Flies an enemy along the route given to StartFly and then hands it over to its next behaviour.
 * StartFly stops what the last flight left running, copies the settings and calls Move, which
 * picks a teleport entry, a path or one of two ways of appearing. Apart from the teleport entry
 * these lead to EndMove, which starts an attack, a follow-up move or the wait for swap events. One
 * tracked tween holds the main movement, so a speed change can reach it in flight.
 */
#include "enemies/flight/EnemyFly.h"

#include <algorithm>
#include <span>

#include "enemies/Enemy.h"
#include "enemies/flight/EnemyGunCtr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tweening.h"
#include "framework/backkey/EventManager.h"
#include "framework/utils/PoolUtils.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"

namespace tw = engine::tween;

namespace {

// Path tweens start at the object; a leading waypoint where the object already stands would be
// a zero-length segment.
std::span<const engine::Vector3> WaypointsFrom(const std::vector<engine::Vector3>& pts, const engine::Vector3& at) {
    // With the object at (0, 0) and points (0, 0), (2, 0), (4, 0) the span holds the last two. It
    // borrows from pts, so that vector must stay unchanged while the span is in use.
    size_t first = 0;
    while (first < pts.size() && engine::Vector3::Distance(pts[first], at) < 1e-5f) ++first;
    return std::span<const engine::Vector3>(pts.data() + first, pts.size() - first);
}

}  // namespace

void EnemyFly::Awake() {
    switch (DecodeData::Get(GAMESTATE::CARD_SLOW_ENEMY, 0)) {
        case 1: speedEnemySlow = 0.10f; break;
        case 2: speedEnemySlow = 0.15f; break;
        case 3: speedEnemySlow = 0.20f; break;
        case 4: speedEnemySlow = 0.25f; break;
        default: break;
    }
    mTransform = transform();
    if (!enemy) enemy = GetComponent<Enemy>();
}

void EnemyFly::StartFly(const EnemyFlyObject& o, float timedelayFlyEndless) {
    // Arguments go by position, and neighbours often share a type, so a swapped pair of floats or
    // bools would compile without complaint. o.pathsPointSwap fills pathsIDSwap.
    StartFly(o.paths, o.loopPath, o.isCuver, o.durationMove, o.hitTofly, o.durationHit, o.jumpToChar, o.delayJump,
             o.moveToChar, o.durationMoveToChar, o.newType, o.delayTimeStart, o.isSquidMove, o.timeDelayMoveSquid,
             o.durationSquidMove, o.durationBetweentSquidMove, o.isMoveRound, o.isLoopMoveAroud,
             o.delayStartMoveAround, o.delayNextMoveAround, o.nextSwad, o.isSwapped, o.isMoveType2,
             o.durationNextPointV2, o.durationTransit, o.durationMove2, o.speedMove2, o.pathsV2, o.isNewApear,
             o.isSwappedEnemy, o.durationSwap, o.totalPointSwapp, o.pathsPointSwap, o.idSwapp, o.isTeleEnemy,
             o.timeBetwenMove, o.durationMoveTele, o.flyEndless, timedelayFlyEndless);
}

void EnemyFly::StartFly(const std::vector<engine::Vector3>& paths_, bool loopPath_, bool isCuver_,
                        float durationMove_, bool hitTofly_, float durationHit_, bool jumpToChar_, float delayJump_,
                        bool moveToChar_, float durationMoveToChar_, bool newType_, float delayTimeStart_,
                        bool isSquidMove_, float timeDelayMoveSquid_, float durationSquidMove_,
                        float durationBetweentSquidMove_, bool isMoveRound_, bool isLoopMoveAroud_,
                        float delayStartMoveAround_, float delayNextMoveAround_, float nextSwad_, bool isSwapped_,
                        bool isMoveType2_, float durationNextPointV2_, float durationTransit_, float durationMove2_,
                        float speedMove2_, const std::vector<engine::Vector3>& pathsV2_, int isNewApear_,
                        bool isSwappedEnemy_, float durationSwap_, int totalPointSwapp_,
                        const std::vector<int>& pathsIDSwap_, int idSwapp_, bool isTeleEnemy_, float timeBetwenMove_,
                        float durationMoveTele_, float flyEndless_, float timedelayFlyEndless) {
    if (!mTransform) mTransform = transform();
    // What the previous flight left pending is stopped before the fields change; otherwise an old
    // callback could run EndMove with the new settings. Killing by transform also reaches tweens
    // that twnMove does not hold, such as the second pass of MoveType2.
    tw::Kill(mTransform.get(), false);
    CancelInvoke();
    StopAllCoroutines();
    Unsubscribe();

    checkHit = false;
    paths = paths_;
    loopPath = loopPath_;
    isCuver = isCuver_;
    durationMove = durationMove_;
    hitTofly = hitTofly_;
    durationHit = durationHit_;
    jumpToChar = jumpToChar_;
    delayJump = delayJump_;
    moveToChar = moveToChar_;
    durationMoveToChar = durationMoveToChar_;
    newType = newType_;
    delayTimeStart = delayTimeStart_;
    isSquidMove = isSquidMove_;
    timeDelayMoveSquid = timeDelayMoveSquid_;
    durationSquidMove = durationSquidMove_;
    durationBetweentSquidMove = durationBetweentSquidMove_;
    isMoveRound = isMoveRound_;
    isLoopMoveAroud = isLoopMoveAroud_;
    delayStartMoveAround = delayStartMoveAround_;
    delayNextMoveAround = delayNextMoveAround_;
    nextSwad = nextSwad_;
    isSwapped = isSwapped_;
    isMoveType2 = isMoveType2_;
    durationNextPointV2 = durationNextPointV2_;
    durationTransit = durationTransit_;
    durationMove2 = durationMove2_;
    speedMove2 = speedMove2_;
    pathsV2 = pathsV2_;
    isNewApear = isNewApear_;
    isSwappedEnemy = isSwappedEnemy_;
    durationSwap = durationSwap_;
    totalPointSwapp = totalPointSwapp_;
    pathsIDSwap = pathsIDSwap_;
    idSwapp = idSwapp_;
    isTeleEnemy = isTeleEnemy_;
    timeBetwenMove = timeBetwenMove_;
    durationMoveTele = durationMoveTele_;
    flyEndless = flyEndless_;
    delayFlyEndless = timedelayFlyEndless;
    currentSwapp = 0;
    startCheckStun = false;
    isHaveFire = false;
    moveAroudChar = false;

    // Placing the object on the first point makes WaypointsFrom skip that point in Move. A
    // teleporting enemy stays put until StartTeleMove moves it.
    if (!isTeleEnemy && !paths.empty()) mTransform->SetPosition(paths[0]);
    EnsureDownMarker();
    vectorDown->SetLocalPosition({0.0f, -1.0f, 0.0f});
    CancelInvoke();
    Move();
}

// One down marker per object: a pooled enemy reuses it on every spawn.
void EnemyFly::EnsureDownMarker() {
    if (vectorDown) return;
    engine::GameObject* marker = engine::GameObject::Create("vectorDown", transform());
    vectorDown = marker->transform();
}

// Sets space aside ahead of time, so that StartFly can copy routes up to these sizes without
// growing the vectors. Longer routes still work.
void EnemyFly::PrepareParked(size_t pathPoints, size_t pathPointsV2, size_t swapPoints) {
    EnsureDownMarker();
    paths.reserve(pathPoints);
    pathsV2.reserve(pathPointsV2);
    pathsIDSwap.reserve(swapPoints);
}

// Ends the tween held so far and gives the new one the current multiplier, so a slowdown set
// during one leg lasts into the next.
engine::tween::Tween EnemyFly::Track(engine::tween::Tween t) {
    KillMove();
    twnMove = t;
    twnMove.SetTimeScale(moveSpdMult);
    return twnMove;
}

void EnemyFly::KillMove() {
    if (twnMove.IsActive()) twnMove.Kill(false);
}

void EnemyFly::SetBoxCollider(bool enabled) {
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(enabled);
}

engine::Vector3 EnemyFly::PathPoint(int index) const {
    if (paths.empty()) return mTransform->position();
    const int n = static_cast<int>(paths.size());
    // The extra + n handles the negative remainder of C++: with three points, -1 gives (-1 + 3) %
    // 3 = 2, the last point, and 3 gives 0.
    return paths[static_cast<size_t>(((index % n) + n) % n)];
}

void EnemyFly::Move() {
    if (isTeleEnemy) {
        StartCoroutine(StartTeleMove());
        return;
    }
    if (isNewApear == 0 || loopPath) {
        KillMove();
        const tw::PathType type = isCuver ? tw::PathType::CatmullRom : tw::PathType::Linear;
        tw::Tween t = tw::DOPath(mTransform.get(), WaypointsFrom(paths, mTransform->position()), durationMove, type, 10)
                          .SetEase(tw::Ease::Linear);
        // With isMoveType2 the loop is not left to the tween: one pass runs, then MoveType2 flies
        // the second route and calls Move again.
        if (loopPath && !isMoveType2) {
            t.SetLoops(1000, tw::LoopType::Restart)
                .OnStepComplete([this] {
                    // Each restart jumps the object back to the start, which would stretch the
                    // trail across the gap; it is cleared now and again in the next LateUpdate
                    // calls.
                    curClearTrailFrames = CLEAR_TRAIL_FRAMES;
                    if (enemy) enemy->ClearElemTrail();
                })
                .OnComplete([this] { EndMove(); });
        } else {
            if (isSwappedEnemy) SetBoxCollider(false);
            t.OnComplete([this] { CheckMoveV2(); });
        }
        Track(t);
        return;
    }
    if (isNewApear == 2) StartCoroutine(ScaleApear(static_cast<int>(paths.size())));
    else if (isNewApear == 1) StartCoroutine(TeleApear(static_cast<int>(paths.size())));
}

void EnemyFly::CheckMoveV2() {
    if (isMoveType2) Invoke("MoveType2", durationTransit, [this] { MoveType2(); });
    else EndMove();
}

void EnemyFly::MoveType2() {
    KillMove();
    if (pathsV2.empty()) {
        if (loopPath) Move();
        else EndMove();
        return;
    }
    // Flies straight to pathsV2[0] first, so WaypointsFrom drops that point from the path that
    // follows. SetMoveSpeedMult reaches this leg but not the second pass.
    Track(tw::DOMove(mTransform.get(), pathsV2[0], durationNextPointV2).OnComplete([this] {
        const tw::PathType type = isCuver ? tw::PathType::CatmullRom : tw::PathType::Linear;
        // The second pass is not tracked and keeps its own pace.
        tw::DOPath(mTransform.get(), WaypointsFrom(pathsV2, mTransform->position()), durationMove2, type, 10)
            .SetEase(tw::Ease::Linear)
            .OnComplete([this] {
                // Move starts from where the object is now, so the first point of paths is flown
                // to and not jumped to.
                if (loopPath) Move();
                else EndMove();
            });
    }));
}

// The effect comes first, the enemy 0.2 s later at the same point. A durationMove of 3 shows the
// effect after 2 s; values up to 1 show it without that wait.
engine::Routine EnemyFly::StartTeleMove() {
    co_await engine::WaitForSeconds{durationMove > 1.0f ? durationMove - 1.0f : 0.0f};
    // The point before the next one; a reused route whose index wrapped to 0 starts from the last.
    const engine::Vector3 from = PathPoint(nextPosision - 1);
    PoolUtils::Spawn("FxEnemyTele", from, mTransform->rotation());
    co_await engine::WaitForSeconds{0.2f};
    mTransform->SetPosition(from);
    MoveTele();
}

void EnemyFly::MoveTele() {
    KillMove();
    if (paths.empty()) return;
    // The index outlives a StartFly call, so it may lie beyond the end of a shorter new route.
    if (nextPosision < 0 || nextPosision >= static_cast<int>(paths.size())) nextPosision = 0;
    Track(tw::DOMove(mTransform.get(), paths[static_cast<size_t>(nextPosision)], durationMoveTele)
              .SetEase(tw::Ease::Linear)
              .OnComplete([this] {
                  if (enemeGunCtr) enemeGunCtr->SetAnim(1);
              }));
    nextPosision += 1;
    if (nextPosision >= static_cast<int>(paths.size())) nextPosision = 0;
}

engine::Routine EnemyFly::ScaleApear(int count) {
    co_await engine::WaitForSeconds{durationMove};
    // Off while the object is shown at up to ten times its size, so that the enlarged collider
    // touches nothing.
    SetBoxCollider(false);
    mTransform->SetPosition(PathPoint(count - 1));
    mTransform->SetLocalScale({10.0f, 10.0f, 1.0f});
    const tw::Tween grow = tw::DOScale(mTransform.get(), engine::Vector3::one(), 0.4f);
    co_await engine::WaitWhile{[grow] { return grow.IsActive(); }};
    SetBoxCollider(true);
    EndMove();
}

engine::Routine EnemyFly::TeleApear(int count) {
    co_await engine::WaitForSeconds{durationMove > 1.0f ? durationMove - 1.0f : 0.0f};
    PoolUtils::Spawn("FxEnemyTele", PathPoint(count - 1), mTransform->rotation());
    co_await engine::WaitForSeconds{0.2f};
    mTransform->SetPosition(PathPoint(count - 1));
    EndMove();
}

// The first matching case wins: type 12 at any x, then the attacks that need x from -3.5 to 3.5.
// At x = 3.6 a fast enemy falls through to the ordinary moves.
void EnemyFly::EndMove() {
    if (!enemy) return;
    const float x = mTransform->position().x;
    const bool middle = x >= -3.5f && x <= 3.5f;
    // Makes posReturn a sibling of this object before an attack, so that it does not travel along
    // with the enemy.
    auto leaveSlot = [this] {
        if (enemy->posReturn) enemy->posReturn->SetParent(mTransform->parent(), true);
    };
    if (enemy->typeEnemy == 12) {
        enemy->FireAimAttack();
        return;
    }
    if (enemy->isFast && middle) {
        leaveSlot();
        enemy->StartFastAttack();
        return;
    }
    // A shield rules out this attack only; the fast and fly attacks do not look at it.
    if (!enemy->isShield && enemy->isTeleAttack && middle) {
        leaveSlot();
        enemy->StartTeleAttack();
        return;
    }
    if (enemy->isFlyAttack && middle) {
        leaveSlot();
        enemy->StartFlyAttack();
        return;
    }
    startCheckStun = true;
    if (moveToChar) {
        MoveToChar();
        return;
    }
    if (hitTofly) {
        checkHit = true;
    } else if (jumpToChar) {
        Invoke("Jump", delayJump, [this] { Jump(); });
    } else if (isSwapped) {
        engine::Log::Info("Swapped ===============");
        Swapped();
    } else if (isMoveRound) {
        Invoke("MoveAroundChar", delayStartMoveAround, [this] { MoveAroundChar(); });
    } else if (isSquidMove) {
        Invoke("DoSquidMove", timeDelayMoveSquid, [this] { DoSquidMove(); });
    } else if (isSwappedEnemy) {
        // The position is published before subscribing, so a swap event cannot reach this enemy
        // while its own slot is still unset.
        GAMESTATE::listSwappEne[idSwapp] = mTransform->localPosition();
        SetBoxCollider(true);
        Subscribe();
    }
    // Added to whatever the chain chose: a flyEndless of 4 calls Jump after 5 s. Earlier returns,
    // moveToChar among them, skip it.
    if (flyEndless > 0.0f) Invoke("Jump", flyEndless + 1.0f, [this] { Jump(); });
}

void EnemyFly::SetMoveSpeedMult(float spdMult) {
    moveSpdMult = spdMult;
    if (twnMove.IsActive()) twnMove.SetTimeScale(spdMult);
}

void EnemyFly::LateUpdate() {
    if (curClearTrailFrames > 0) {
        --curClearTrailFrames;
        if (enemy) enemy->ClearElemTrail();
    }
}

// A disabled enemy must not act on delayed calls or swap events; a later flight subscribes again
// through EndMove.
void EnemyFly::OnDisable() {
    CancelInvoke();
    Unsubscribe();
}

void EnemyFly::Subscribe() {
    // An id of 0 means not subscribed, so a second call adds no second listener.
    if (swapListenerId_ != 0) return;
    // The callback holds a Ref and not this, so an event after the object is destroyed finds null
    // and does nothing.
    const engine::Ref<EnemyFly> self(this);
    swapListenerId_ = EventManager::AddListener(kSwappedEnemyEvent, [self] {
        if (EnemyFly* f = self.get()) f->DoSwappEnemy();
    });
    swapBus_ = EventManager::Instance();
}

void EnemyFly::Unsubscribe() {
    if (swapListenerId_ == 0) return;
    // A bus gone with its scene took the listener with it; a newer bus has ids of its own.
    if (swapBus_) EventManager::RemoveListener(kSwappedEnemyEvent, swapListenerId_);
    swapBus_ = nullptr;
    swapListenerId_ = 0;
}
