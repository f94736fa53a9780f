/*
 * Moves an object along a list of offsets from its first position, in one of two ways. Update
 * steps it straight from point to point, or CurveFlight hands the whole path to one tween and
 * Update merely keeps count of the points reached. What follows the end differs too: Update can
 * schedule a Leap, while a finished tween goes through PathEnd to Chase or to waiting for a hit.
 * Most tweens are kept in `twns`, so ReinitStartPoint can kill them before a new flight begins.
 */
#include "enemies/boss/PathMovement.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Shortcuts.h"
#include "player/PlayerController.h"

namespace tw = engine::tween;

namespace {
// Slots of `twns`, one for each kind of flight; the array has five entries, so a new kind needs a
// larger one.
constexpr int kLoopCurve = 0, kSingleCurve = 1, kNearChase = 2, kDirectChase = 3, kReturn = 4;
}

void PathMovement::Awake() { mTransform = transform(); }

engine::Transform* PathMovement::Ship() const {
    PlayerController* pc = PlayerController::Instance.get();
    return pc && pc->TransformPref ? pc->TransformPref.get() : nullptr;
}

// Aims 0.2 above the ship, but drops to 6.2 once that passes 6.4: a ship at y 6.1 gives 6.3, one
// at 6.3 gives 6.2.
engine::Vector3 PathMovement::NearChaseTarget(const engine::Vector3& ship, float dx) {
    float y = ship.y + 0.2f;
    if (y > 6.4f) y = 6.2f;
    return {ship.x + dx, y, ship.z};
}

void PathMovement::Start() {
    _active = true;
    if (paths.empty()) return;
    // Taken once and before the object is moved to its first point, because the offsets in `paths`
    // are measured from it.
    if (!originalPositionSet) {
        originalPosition = mTransform->position();
        originalPositionSet = true;
    }
    // The modulo keeps a preset `i` inside the list: 5 with three points starts at point 2.
    if (!dynamicStartPoint) mTransform->SetPosition(originalPosition + paths[static_cast<size_t>(i) % paths.size()]);
    if (cuverPath) {
        pathCuvers.clear();
        // With the flag off the points are used as they stand, not as offsets.
        for (const auto& p : paths) pathCuvers.push_back(useOriPosWithCuver ? p + originalPosition : p);
        Invoke("CurveFlight", delayTimeStart, [this] { CurveFlight(); });
    }
}

void PathMovement::ReinitStartPoint() {
    i = 0;
    // Running tweens are stopped first, or they would pull against the new flight. In straight
    // mode Update simply heads back to the first point from wherever the object is.
    for (auto& t : twns) {
        if (t.IsActive()) t.Kill(false);
    }
    if (cuverPath && !pathCuvers.empty()) Invoke("CurveFlight", delayTimeStart, [this] { CurveFlight(); });
}

void PathMovement::Update() {
    if (dontMove || paths.empty()) return;
    const float dt = engine::Time::deltaTime();
    delayTimeStart -= dt;
    if (delayTimeStart > 0.0f) return;
    // Past the end of a list that neither loops nor stops, the mover rests on its last point.
    if (i >= static_cast<int>(paths.size())) return;
    const engine::Vector3 target = originalPosition + paths[static_cast<size_t>(i)];
    // Compares squared lengths: 0.0025 is a distance of 0.05. The frame of arrival only advances
    // the index, and movement resumes on the next one.
    if ((mTransform->position() - target).sqrMagnitude() < 0.0025f) {
        i += 1;
        if (i >= static_cast<int>(paths.size())) {
            if (LoopPath) i = 0;
            // Wins over LoopPath when both are set, since Update then returns at its first line.
            if (stopEnd) dontMove = true;
            if (jumpToChar) Invoke("Leap", delayJump, [this] { Leap(); });
        }
        return;
    }
    if (!cuverPath) {
        mTransform->SetPosition(engine::Vector3::MoveTowards(mTransform->position(), target, dt * speed * speedMult));
    }
}

void PathMovement::CurveFlight() {
    if (pathCuvers.empty()) return;
    const auto type = pt == PathType::CatmullRom ? tw::PathType::CatmullRom : tw::PathType::Linear;
    auto t = tw::DOPath(mTransform.get(), pathCuvers, durationMove, type, 10).SetEase(tw::Ease::Linear);
    if (pm == PathMode::TopDown2D || pm == PathMode::Sidescroller2D) t.SetLookAhead(0.01f, tw::LookAxis::Up);
    // Flies each lap as a new tween from the current position and never reaches PathEnd. The plain
    // loop below repeats one tween and gets there only after its 1000 loops.
    if (LoopPath && cuverLoopFromCurrent) {
        twns[kLoopCurve] = t.OnComplete([this] { CurveFlight(); });
    } else if (LoopPath) {
        twns[kLoopCurve] = t.SetLoops(1000, tw::LoopType::Restart).OnComplete([this] { PathEnd(); });
    } else {
        twns[kSingleCurve] = t.OnComplete([this] { PathEnd(); });
    }
}

void PathMovement::PathEnd() {
    if (moveToChar) Chase();
    if (hitToFly) checkHit = true;
}

void PathMovement::Leap() {
    // Tested again because this may be a delayed call and the flag may have changed meanwhile.
    if (!jumpToChar) return;
    localPos = mTransform->localPosition();
    engine::Transform* ship = Ship();
    if (!ship) return;
    tw::DOJump(mTransform.get(), ship->position(), mTransform->position().y + 1.0f, 1, jumpDuration)
        .SetEase(tw::Ease::OutSine)
        .OnComplete([this] { Return(); });
}

void PathMovement::Return() {
    // The delay runs from the start of the one-second flight back, so it must exceed 1 for the
    // mover to get home before leaping again.
    if (loopJump) Invoke("Leap", delayJump, [this] { Leap(); });
    twns[kReturn] = tw::DOLocalMove(mTransform.get(), localPos, 1.0f).OnComplete([this] {
        if (hitToFly) checkHit = true;
    });
}

void PathMovement::Chase() {
    engine::Transform* ship = Ship();
    if (!ship) {
        Invoke("Chase", 3.0f, [this] { Chase(); });
        return;
    }
    // Varies each leg by up to half a second, so timeMoveToChar should stay above 0.5 to keep the
    // duration positive. The aim is fixed when a leg starts; the next leg picks up the ship's new
    // position.
    const float leg = timeMoveToChar + engine::Random::Range(-0.5f, 0.5f);
    if (newType) {
        const engine::Vector3 aim = NearChaseTarget(ship->position(), engine::Random::Range(-0.8f, 0.4f));
        twns[kNearChase] =
            tw::DOMove(mTransform.get(), aim, leg).SetEase(tw::Ease::InOutQuad).OnComplete([this] { Chase(); });
    } else {
        twns[kDirectChase] =
            tw::DOMove(mTransform.get(), ship->position(), leg).SetEase(tw::Ease::Linear).OnComplete([this] { Chase(); });
    }
}

void PathMovement::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !checkHit || !other->gameObject()->CompareTag("bull")) return;
    // Leap refuses to run without this flag. Clearing checkHit makes one hit cause one leap, until
    // Return arms it again.
    jumpToChar = true;
    checkHit = false;
    Leap();
}
