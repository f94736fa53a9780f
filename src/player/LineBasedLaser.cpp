/*
 * Each frame an active laser casts up to three parallel rays and fits the line, the arc and the
 * spark to the first ray that hits, or to the default length when none does. SetLaserState
 * switches this on and off. A hit also starts HitTrigger, which calls the subscribers and then
 * blocks the next call for an interval. The arc's point count changes with the hit distance, so
 * Start keeps the original count for the return to default.
 */
#include "player/LineBasedLaser.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "player/Player.h"
#include "player/PlayerController.h"

namespace {

void SetShown(engine::GameObject* g, bool on) {
    // Acts only on a real change, so calling this every frame does not switch the object again.
    if (g && g->activeSelf() != on) g->SetActive(on);
}

void SetLineShown(engine::LineRenderer* lr, bool on) {
    if (lr && lr->enabled() != on) lr->SetEnabled(on);
}

// The beams hit what the ship's own rays hit: enemies and rocks, never the ship or its bullets.
int BeamMask() {
    // Without a controller the beam falls back to the engine's default raycast layers.
    const PlayerController* pc = PlayerController::Instance.get();
    return pc ? pc->maskCheck : engine::Physics2D::DefaultRaycastLayers;
}

}  // namespace

void LineBasedLaser::Start() {
    // A hit with the arc on overwrites laserArcSegments, so the configured count is saved here for
    // SetLaserToDefaultLength to restore.
    startLaserSegmentLength = laserArcSegments;
}

void LineBasedLaser::OnEnable() {
    gameObjectCached = gameObject();
    if (auto* arc = laserLineRendererArc.get()) arc->SetPositionCount(laserArcSegments);
}

void LineBasedLaser::SetLaserState(bool on) {
    laserActive = on;
    // The arc line is switched on here even when useArc is false; the next Update that runs its
    // course hides it again.
    SetLineShown(laserLineRenderer.get(), on);
    SetLineShown(laserLineRendererArc.get(), on);
    if (auto* spark = hitSparkParticleSystem.get()) {
        sparkEmitting = on;
        spark->emission.enabled = on;
    }
}

void LineBasedLaser::ActiveSubList(int level) {
    if (level >= 12) return;
    const bool two = level >= 3;
    const bool four = level >= 7;
    SetShown(sub1.get(), two);
    SetShown(sub2.get(), two);
    SetShown(sub3.get(), four);
    SetShown(sub4.get(), four);
}

void LineBasedLaser::Update() {
    if (!gameObjectCached || !laserActive) return;
    laserTextureOffset -= engine::Time::deltaTime() * laserTexOffsetSpeed;
    const engine::Vector3 p = transform()->position();
    const engine::Vector3 r = transform()->right();
    const engine::Vector2 dir{r.x, r.y};
    // The side rays move outwards with the ship's power: power 5 gives 0.1 + 0.02 x 5 = 0.2 on
    // either side. The offset is along world x, whichever way the beam points.
    const float side = 0.1f + 0.02f * static_cast<float>(Player::Instance ? Player::Instance->GetPower() : 0);
    const int mask = BeamMask();
    const engine::Vector2 origins[3] = {{p.x, p.y}, {p.x - side, p.y}, {p.x + side, p.y}};
    if (ignoreCollisions) {
        SetLaserToDefaultLength();
        return;
    }
    // The order is centre, left, right, and the first ray that hits decides the beam's end, even
    // if a later one would have met something nearer.
    for (const auto& o : origins) {
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast(o, dir, maxLaserRaycastDistance, mask);
        if (!hit) continue;
        SetLaserEndToTargetLocation(hit);
        // While the flag is up, hits still move the beam's end but start no new coroutine. With an
        // interval of 0.25 s, subscribers are called about four times a second at most.
        if (!waitingForTriggerTime) StartCoroutine(HitTrigger(collisionTriggerInterval, hit));
        return;
    }
    SetLaserToDefaultLength();
}

void LineBasedLaser::SetLaserEndToTargetLocation(const engine::RaycastHit2D& hit) {
    engine::LineRenderer* line = laserLineRenderer.get();
    // The length is measured from the line's own transform when there is one, because that may
    // stand apart from this object, where the rays begin.
    const engine::Vector3 origin = line ? line->transform()->position() : transform()->position();
    const float dx = hit.point.x - origin.x, dy = hit.point.y - origin.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    const bool ship5 = PlayerController::Instance && PlayerController::Instance->typeBull == 4;
    // With typeBull 4 the beam stops exactly at the hit point; otherwise it reaches 0.2 further,
    // so a distance of 5 draws 5.2.
    const float e = ship5 ? d : d + 0.2f;
    if (line) {
        if (line->positionCount() < 2) line->SetPositionCount(2);
        line->SetPosition(1, {e, 0.0f, 0.0f});
    }
    laserTextureXScale = e * startLaserTextureXScale * laserTexScale;
    if (useArc) {
        // The arc gets one point per whole unit of distance: 4.7 gives 4 points, with 1 and 2 at x
        // 1.2 and 2.4 and the last, point 3, at 4.7. Below a distance of 1 it has no points.
        const int n = static_cast<int>(std::fabs(d));
        if (auto* arc = laserLineRendererArc.get()) {
            SetLineShown(arc, true);
            arc->SetPositionCount(n);
        }
        laserArcSegments = n;
        SetLaserArcVertices(d, true);
    } else {
        SetLineShown(laserLineRendererArc.get(), false);
    }
    if (auto* spark = hitSparkParticleSystem.get()) {
        const engine::Vector3 q{hit.point.x, hit.point.y + (ship5 ? 0.04f : 0.1f), 0.0f};
        engine::Transform* st = spark->transform();
        // With keepImpactX the spark only slides along its parent's x axis; the hit's local y and
        // z are dropped.
        if (keepImpactX && st->parent()) {
            const engine::Vector3 local = st->parent()->InverseTransformPoint(q);
            st->SetLocalPosition({local.x, 0.0f, 0.0f});
        } else {
            st->SetPosition(q);
        }
        spark->emission.enabled = true;
        sparkEmitting = true;
    }
}

void LineBasedLaser::SetLaserToDefaultLength() {
    if (engine::LineRenderer* line = laserLineRenderer.get()) {
        if (line->positionCount() < 2) line->SetPositionCount(2);
        line->SetPosition(1, {static_cast<float>(laserArcSegments), 0.0f, 0.0f});
    }
    laserTextureXScale = startLaserTextureXScale * static_cast<float>(laserArcSegments) * laserTexScale;
    engine::LineRenderer* arc = laserLineRendererArc.get();
    if (useArc) SetLineShown(arc, true);
    else SetLineShown(arc, false);
    if (arc) arc->SetPositionCount(startLaserSegmentLength);
    // Undoes the count a hit may have left behind, and must precede SetLaserArcVertices, which
    // loops up to it.
    laserArcSegments = startLaserSegmentLength;
    if (useArc) SetLaserArcVertices(0.0f, false);
    if (auto* spark = hitSparkParticleSystem.get()) {
        spark->emission.enabled = false;
        sparkEmitting = false;
        spark->transform()->SetPosition({static_cast<float>(laserArcSegments), transform()->position().y, 0.0f});
    }
}

void LineBasedLaser::SetLaserArcVertices(float distancePoint, bool useHitPoint) {
    engine::LineRenderer* arc = laserLineRendererArc.get();
    if (!arc) return;
    const float t = engine::Time::time();
    // Point 0, the arc's root, is left untouched. The second bound keeps the index within the
    // points the line really has.
    for (int i = 1; i < laserArcSegments && i < arc->positionCount(); ++i) {
        if (useHitPoint && i == laserArcSegments - 1) {
            arc->SetPosition(i, {distancePoint, 0.0f, 0.0f});
            continue;
        }
        const float r = engine::Random::Range(0.5f, 1.3f);
        // A new random rate for each point on each frame makes the arc flicker. The clamp flattens
        // the wave, so with the default limits a sine of 0.8 becomes 0.15. laserArcMaxYDown must
        // not exceed laserArcMaxYUp, as std::clamp requires.
        const float y = std::clamp(std::sin(static_cast<float>(i) + t * r), laserArcMaxYDown, laserArcMaxYUp);
        arc->SetPosition(i, {1.2f * static_cast<float>(i), y, 0.0f});
    }
}

engine::Routine LineBasedLaser::HitTrigger(float interval, engine::RaycastHit2D hit) {
    waitingForTriggerTime = true;
    // The loop walks the list itself, so a handler must not add or remove subscribers while it is
    // being called.
    for (auto& [key, handler] : handlers_) {
        if (handler) handler(hit);
    }
    co_await engine::WaitForSeconds{interval};
    waitingForTriggerTime = false;
}

int LineBasedLaser::AddOnLaserHitTriggered(LaserHitTriggerHandler handler) {
    handlers_.emplace_back(nextKey_, std::move(handler));
    // The counter only grows, so a removed subscriber's key is not given out again and an old key
    // cannot remove a newer subscriber.
    return nextKey_++;
}

void LineBasedLaser::RemoveOnLaserHitTriggered(int key) {
    std::erase_if(handlers_, [key](const auto& h) { return h.first == key; });
}
