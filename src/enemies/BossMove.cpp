/*
 * Moves a boss by chained tweens and turns a part of it towards or away from a heading. BossMove
 * flies to its start point, then either patrols sideways, circles a small square or hands over to
 * OnCompleteMove; each leg starts the next from its completion callback. Every tween goes through
 * Track, so a speed change reaches the leg in flight as well as later ones. BossMinimove is
 * independent of this and only rotates its target each frame.
 */
#include "enemies/BossMove.h"

#include "enemies/flight/FlightMath.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/tween/Shortcuts.h"

namespace tw = engine::tween;

void BossMove::OnEnable() {
    mTransform = transform();
    InitWaypoints();
}

// Positions are copied, so moving a waypoint object later does not change the route until the next
// enable. Empty entries are skipped, so CountPoint and the indexes refer to listvector, not to
// listtranform.
void BossMove::InitWaypoints() {
    CurrrentPoint = 0;
    listvector.clear();
    for (const auto& t : listtranform) {
        if (t) listvector.push_back(t->position());
    }
    CountPoint = static_cast<int>(listvector.size());
}

// Remembers the newest leg for SetMoveSpeedMult and starts it at the current speed factor.
tw::Tween BossMove::Track(tw::Tween t) {
    currentMove = t;
    currentMove.SetTimeScale(moveSpdMult);
    return currentMove;
}

void BossMove::Start() {
    if (!startPoint) return;
    // speed is used as the tween's duration in seconds, so a larger value is slower: 3 with a
    // moveDurMult of 2 takes 6 seconds.
    if (speed == 0.0f) speed = 3.0f;
    const engine::Vector3 target = startPoint->position();
    if (NewBossMove) {
        Track(tw::DOMove(mTransform.get(), target, speed * moveDurMult).SetEase(tw::Ease::OutQuint))
            .OnComplete([this] { OnCompleteMove(); });
        return;
    }
    // Right and left ends of the patrol, coutMove to each side of the start point.
    x1 = target.x + coutMove;
    x2 = target.x - coutMove;
    Track(tw::DOMove(mTransform.get(), target, speed * moveDurMult).SetEase(tw::Ease::OutQuint)).OnComplete([this] {
        Move();
    });
}

void BossMove::Move() {
    if (!mTransform) mTransform = transform();
    if (!miniboss) {
        // Half the width first, so every leg runs at one speed from the middle.
        Track(tw::DOMoveX(mTransform.get(), x1 + moveOffset.x, 3.0f * moveDurMult).SetEase(tw::Ease::Linear))
            .OnComplete([this] { PatrolLeg(true); });
        return;
    }
    // The small boss goes right, up, left and down by one unit. With no offset, from (2, 3) that
    // is (3, 3), (3, 4), (2, 4) and back to (2, 3), where Move begins again.
    const engine::Vector3 p = mTransform->position();
    after_x = p.x;
    after_y = p.y;
    const float d = 1.5f * moveDurMult;
    Track(tw::DOMoveX(mTransform.get(), after_x + 1.0f + moveOffset.x, d).SetEase(tw::Ease::Linear)).OnComplete([this, d] {
        Track(tw::DOMoveY(mTransform.get(), after_y + 1.0f + moveOffset.y, d).SetEase(tw::Ease::Linear))
            .OnComplete([this, d] {
                Track(tw::DOMoveX(mTransform.get(), after_x + moveOffset.x, d).SetEase(tw::Ease::Linear))
                    .OnComplete([this, d] {
                        Track(tw::DOMoveY(mTransform.get(), after_y + moveOffset.y, d).SetEase(tw::Ease::Linear))
                            .OnComplete([this] { Move(); });
                    });
            });
    });
}

// A full leg is twice coutMove in 6 seconds: with coutMove 3 that is 6 units, one per second, the
// same pace as the 3-second half leg before it.
void BossMove::PatrolLeg(bool toLeft) {
    const float x = (toLeft ? x2 : x1) + moveOffset.x;
    Track(tw::DOMoveX(mTransform.get(), x, 6.0f * moveDurMult).SetEase(tw::Ease::Linear)).OnComplete([this, toLeft] {
        PatrolLeg(!toLeft);
    });
}

void BossMove::NewMove() {
    if (CountPoint <= 0 || listvector.empty()) return;  // nowhere to go: the boss stays
    int index = 0;
    if (CountPoint >= 2) {
        // Any waypoint but the previous one, drawn once.
        if (BeforePoint >= 0 && BeforePoint < CountPoint) {
            // Draws from one place fewer and steps over the previous one. With 4 waypoints and 1
            // as the previous, draws of 0, 1 and 2 become 0, 2 and 3, each equally likely.
            index = engine::Random::Range(0, CountPoint - 1);
            if (index >= BeforePoint) index += 1;
        } else {
            index = engine::Random::Range(0, CountPoint);
        }
    }
    CurrrentPoint = BeforePoint = index;
    const engine::Vector3 target = listvector[static_cast<size_t>(index)] + moveOffset;
    Track(tw::DOMove(mTransform.get(), target, 2.0f * moveDurMult).SetEase(tw::Ease::OutCubic)).OnComplete([this] {
        OnCompleteMove();
    });
}

// Acts on the running leg at once, unlike moveDurMult, which is fixed into a leg when it is
// created.
void BossMove::SetMoveSpeedMult(float spdMult) {
    moveSpdMult = spdMult;
    currentMove.SetTimeScale(spdMult);
}

void BossMinimove::Start() {
    if (!target) target = transform();
    if (!player) {
        if (engine::GameObject* p = engine::GameObject::FindWithTag("Player")) player = p->transform();
    }
}

void BossMinimove::Update() {
    if (!target) return;
    const engine::Quaternion current = target->rotation();
    if (!keepStraight) {
        keepStraightSpdMult = 1.0f;
        if (!player) return;
        rote = flight::LookUpAlong(target->position() - player->position());
    } else {
        // Already upright, so there is nothing to turn. This branch needs no player.
        if (current.z == 0.0f) return;
        rote = engine::Quaternion::identity();
        keepStraightSpdMult = 10.0f;
    }
    const float rate = keepStraightSpdMult;
    bool smooth = useLerp;
    // The wanted angle is brought into 0 to 360 and tested on both sides of upright: with a
    // threshold of 30, an angle of 90 turns smoothly, while 10 or 350 turns at a constant rate.
    if (!smooth && lerpSwitchThreshold > 0.0f) {
        float z = rote.eulerAngles().z;
        while (z < 0.0f) z += 360.0f;
        while (z >= 360.0f) z -= 360.0f;
        smooth = z > lerpSwitchThreshold && z < 360.0f - lerpSwitchThreshold;
    }
    const float dt = engine::Time::deltaTime();
    if (smooth) {
        // Covers a share of the remaining angle each frame, so the turn slows as it closes in; the
        // other branch moves by a fixed number of degrees per second.
        target->SetRotation(engine::Quaternion::Slerp(current, rote, dt * rotSpeed * speedMult * rate));
    } else {
        target->SetRotation(engine::Quaternion::RotateTowards(current, rote, dt * nonLerpDegPerSec * speedMult * rate));
    }
}
