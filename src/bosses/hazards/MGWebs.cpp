/*
 * Hazards that act on the player's ship or its bullets. A web holds a pull component that it
 * enables only while it has caught the ship, and the shared pullingWeb lets one web hold the ship
 * at a time. The link draws lines to the ship, and two triggers apply a debuff or remove bullets.
 * The mine thrower spawns mines and hands them to a placer that spreads them over free grid cells.
 * The trail collider, which needs Init before Test, sweeps boxes along a trail and reports each
 * collider once.
 */
#include "bosses/hazards/MGWebs.h"

#include <algorithm>
#include <cmath>

#include "bosses/hazards/MGAttractMine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweening.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "player/ImpactType.h"
#include "player/PlayerController.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"

namespace tw = engine::tween;
using engine::Vector2;
using engine::Vector3;

namespace {
// Null while there is no player, so callers check the result before using it.
engine::Transform* Ship() { return PlayerController::Instance ? PlayerController::Instance->transform() : nullptr; }
bool Playing() { return GameManager::state == GameManager::State::Playing; }
}  // namespace

// ---------------------------------------------------------------- pull

void MGPullPlayer::Update() {
    engine::Transform* ship = Ship();
    if (!ship) return;
    const Vector3 v = transform()->position() - ship->position();
    const float d = v.magnitude();
    // A ship exactly on the centre gets no direction, which avoids a division by zero.
    const Vector3 dir = d > 0.0f ? v / d : Vector3{};
    // With speed 2, standardDistance 3 and the ship 1.5 away, linear gives 2, additive gives 4 and
    // elastic gives 1. So additive pulls harder up close and elastic harder from afar, and both
    // equal the plain speed at the standard distance.
    switch (pullType) {
        case PullType::linear: spd = speed; break;
        case PullType::additive: spd = speed * (d > 0.0f ? standardDistance / d : 1.0f); break;
        case PullType::elastic: spd = speed * (standardDistance != 0.0f ? d / standardDistance : 1.0f); break;
    }
    // Also bounds the additive pull, which grows without limit near the centre. minSpeed must not
    // exceed maxSpeed, as std::clamp requires.
    spd = std::clamp(spd, minSpeed, maxSpeed);
    ship->SetPosition(ship->position() + dir * spd * engine::Time::deltaTime());
}

// ---------------------------------------------------------------- web

void MGSpiderWeb::OnEnable() {
    if (!puller) puller = GetComponent<MGPullPlayer>();
    if (!puller) puller = gameObject()->AddComponent<MGPullPlayer>();
    puller->speed = pullForce;
    // The puller works in its own Update, so it stays disabled until the web catches the ship.
    puller->SetEnabled(false);
    // The value -1 marks a web that holds nothing. Above zero it is the time left to hold, and
    // between -1 and 0 the time is up and the next Update lets go.
    curDur = -1.0f;
    transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
    tw::DOScale(transform(), 1.0f, 0.5f).SetEase(tw::Ease::InElastic);
    StartCoroutine(DelayHide());
}

void MGSpiderWeb::OnDisable() {
    // Without this, a web disabled while holding the ship would keep the shared slot and the
    // triggers of other webs would ignore the ship.
    if (pullingWeb.get() == this) pullingWeb = nullptr;
    curDur = -1.0f;
    if (puller) puller->SetEnabled(false);
}

engine::Routine MGSpiderWeb::DelayHide() {
    co_await engine::WaitForSeconds{lifeTime};
    tw::DOScale(transform(), 0.001f, 0.3f);
}

void MGSpiderWeb::OnTriggerEnter2D(engine::Collider2D* other) {
    // Ignored while this web already holds the ship, while any other web does, or outside play.
    if (curDur > -1.0f || pullingWeb || !Playing() || !other) return;
    engine::Transform* ship = Ship();
    if (!ship || other->gameObject() != ship->gameObject()) return;
    StartPulling();
}

void MGSpiderWeb::StartPulling() {
    // The trigger already refuses when another web holds the ship, so this handover matters to
    // direct callers: the old web lets go before the new one takes the slot.
    if (pullingWeb && pullingWeb.get() != this) pullingWeb->StopPulling();
    pullingWeb = this;
    curDur = stickDuration;
    if (puller) puller->SetEnabled(true);
    if (objLink) objLink->SetActive(true);
}

void MGSpiderWeb::StopPulling() {
    if (pullingWeb.get() == this) pullingWeb = nullptr;
    curDur = -1.0f;
    if (puller) puller->SetEnabled(false);
    if (objLink) objLink->SetActive(false);
}

void MGSpiderWeb::Update() {
    // With stickDuration 1 and frames of 0.4 s, the time runs 0.6, 0.2, -0.2, and the fourth
    // Update releases the ship.
    if (curDur > 0.0f) {
        curDur -= engine::Time::deltaTime();
    } else if (curDur > -1.0f) {
        StopPulling();
    }
    engine::Transform* ship = Ship();
    // A breakDistance of zero or less turns this test off, so only the time ends the hold. After a
    // release just above, curDur is -1 and the test is skipped.
    if (curDur > -1.0f && breakDistance > 0.0f && ship &&
        Vector3::Distance(ship->position(), transform()->position()) > breakDistance) {
        StopPulling();
    }
}

void MGSpiderWebLink::Update() {
    engine::Transform* ship = Ship();
    if (!ship) return;
    for (auto& lr : lrs) {
        if (!lr) continue;
        // Each line needs exactly two points, its own position and the ship's, before the indices
        // below can be set.
        if (lr->positionCount() != 2) lr->SetPositionCount(2);
        lr->SetPosition(0, lr->transform()->position());
        lr->SetPosition(1, ship->position());
    }
}

// ---------------------------------------------------------------- debuff and obstructor

void MGSetPlayerDebuff::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Player") || !PlayerController::Instance) return;
    PlayerController::Instance->ApplyDebuff(debuffType, duration);
}

void MGObstructor::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("bull") || !Playing()) return;
    auto* b = other->gameObject()->GetComponent<BulletController>();
    if (!b) return;
    if (boss) {
        const int t = PlayerController::Instance ? PlayerController::Instance->typeBull : 0;
        // Bullet type 8 takes the first effect, and so does type 6 when indexSkinSpaceship7 is 2.
        // Type 6 with any other index gets the boss hit.
        const bool blue = t == 8 || (t == 6 && ItemManager::indexSkinSpaceship7 == 2);
        BulletController::SpawnImpact(blue ? "EffHitBull8" : "EffBossHit",
                                      b->transform()->position() + Vector3{0.0f, 1.0f / 3.0f, 0.0f},
                                      engine::Quaternion::identity(), ImpactType::BulletImpact);
    }
    // Comes after the impact, which reads the bullet's position. Without the boss flag the bullet
    // vanishes with no effect.
    b->Destroy();
}

// ---------------------------------------------------------------- mine throwing

void MGRandomPlacer::Place(bool calcOnly) {
    cells.clear();
    positions.clear();
    rows = static_cast<int>(std::nearbyint(screenSize.y / cellWidth));
    cols = static_cast<int>(std::nearbyint(screenSize.x / cellWidth));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // The grid is centred on the origin and each entry is its cell's lower left corner. A
            // screen 10 wide with cells of 2 has five columns, at x -5, -3, -1, 1 and 3.
            cells.push_back({{static_cast<float>(c) * cellWidth - static_cast<float>(cols) * cellWidth / 2.0f,
                              static_cast<float>(r) * cellWidth - static_cast<float>(rows) * cellWidth / 2.0f},
                             nullptr});
        }
    }
    std::vector<size_t> free;
    const engine::Transform* ship = Ship();
    for (size_t i = 0; i < cells.size(); ++i) {
        if (ship) {
            const Vector3 s = ship->position();
            // The limit is compared with a squared distance: a value of 4 rules out cells less
            // than 2 units from the ship.
            if ((cells[i].first - Vector2{s.x, s.y}).sqrMagnitude() < minDistanceToPlayer) continue;
        }
        free.push_back(i);
    }
    for (auto& o : objects) {
        // More objects than free cells: the rest stay where they are.
        if (!o || free.empty()) continue;
        const int k = engine::Random::Range(0, static_cast<int>(free.size()));
        auto& cell = cells[free[static_cast<size_t>(k)]];
        if (!calcOnly) o->SetPosition({cell.first.x, cell.first.y, 0.0f});
        // Recorded even when calcOnly leaves the object unmoved, so callers can read the planned
        // layout.
        cell.second = o;
        positions.push_back({o.get(), cell.first});
        // A used cell leaves the free list, so no two objects share one.
        free.erase(free.begin() + k);
    }
}

void MGMineThrower::Awake() {
    RegisterHandler("ThrowMines", [this] { ThrowMines(); });
}

void MGMineThrower::ThrowMines() {
    if (!placer_) placer_ = std::make_unique<MGRandomPlacer>();
    // Only the lists are emptied: mines from an earlier throw stay in the world but are no longer
    // tracked here.
    mines.clear();
    placer_->objects.clear();
    for (int i = 0; i < mineCount; ++i) {
        // The origin is just a starting place; Place moves the mines once all of them are listed.
        // A failed spawn is skipped, so fewer than mineCount may appear.
        MGAttractMine* m = PoolUtils::Spawn<MGAttractMine>(prefabMine, Vector3{}, engine::Quaternion::identity());
        if (!m) continue;
        mines.emplace_back(m);
        placer_->objects.emplace_back(m->transform());
    }
    placer_->Place(false);
}

// ---------------------------------------------------------------- trail collider

void MGTrailCollider::Init() {
    if (!tr) tr = GetComponent<engine::TrailRenderer>();
    size = {width, width};
    // The size of this array caps how many trail points Test reads, and a negative maxPoints
    // counts as zero. Reserving the hit lists here saves growing them during the tests.
    points.assign(static_cast<size_t>(std::max(maxPoints, 0)), engine::Vector3{});
    hits.reserve(static_cast<size_t>(std::max(maxPoints, 0)));
    distinct_.reserve(static_cast<size_t>(std::max(maxPoints, 0)));
}

void MGTrailCollider::Test() {
    engine::TrailRenderer* trail = tr.get();
    if (!trail) return;
    // A trail of 50 points with maxPoints 20 is tested over its first 20 only. Fewer than two
    // points make no segment.
    count = std::min(trail->positionCount(), static_cast<int>(points.size()));
    if (count < 2) return;
    for (int i = 0; i < count; ++i) points[static_cast<size_t>(i)] = trail->GetPosition(i);
    hits.clear();
    // One copy of the moved transforms into the simulation for the whole trail: nothing moves
    // between its segments' casts, and a copy before each of them made a long trail sync the
    // physics world dozens of times a frame.
    engine::Physics2D::SyncTransforms();
    // The setting is global to the physics world, so the earlier value is kept and put back after
    // the casts.
    const bool autoSync = engine::Physics2D::autoSyncTransforms();
    engine::Physics2D::SetAutoSyncTransforms(false);
    for (int i = 1; i < count; ++i) {
        const engine::Vector3 a = points[static_cast<size_t>(i)];
        const engine::Vector3 b = points[static_cast<size_t>(i - 1)];
        const engine::Vector2 d{b.x - a.x, b.y - a.y};
        engine::Physics2D::BoxCastNonAlloc({a.x, a.y}, size, 0.0f, d, segment_, d.magnitude(), layer);
        // Copied out at once, because the next cast reuses segment_. Twenty points make nineteen
        // casts, so a collider spanning several segments appears here several times.
        hits.insert(hits.end(), segment_.begin(), segment_.end());
    }
    engine::Physics2D::SetAutoSyncTransforms(autoSync);
    if (hits.empty()) return;
    // The first hit of each collider.
    distinct_.clear();
    for (const engine::RaycastHit2D& h : hits) {
        const bool seen = std::any_of(distinct_.begin(), distinct_.end(),
                                      [&](const engine::RaycastHit2D& d) { return d.collider == h.collider; });
        if (!seen) distinct_.push_back(h);
    }
    // Passes the reused member list by reference, so a callback that needs the hits later has to
    // copy them.
    OnCollide(distinct_);
}

void MGTrailCollider::OnCollide(const std::vector<engine::RaycastHit2D>& found) {
    // The effect needs at least two different colliders, while the callback below also runs for a
    // single one. One particle system serves all hits, moved and played again at each point.
    if (psHit && found.size() >= 2) {
        for (const engine::RaycastHit2D& h : found) {
            psHit->transform()->SetPosition({h.point.x, h.point.y, psHit->transform()->position().z});
            psHit->Play(true);
        }
    }
    if (onCollide) onCollide(found);
}
