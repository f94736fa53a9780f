/*
 * Each frame steers the ship either after a moving pong ball or through the grid of sensors.
 * Dodging picks a new cell only once the ship has reached the last one: the search takes each
 * bullet's displacement since the previous search, sweeps a box along it, switches off the sensors
 * it meets and scores those left. Trigger contacts switch sensors off as well, and both ways queue
 * a wake time that the clock component serves. The grid must have been built by DelayInit before
 * any dodging happens.
 */
#include "bosses/autopilot/MGPlayerAI.h"

#include <algorithm>
#include <cmath>

#include "bosses/MGBossController.h"
#include "bosses/MGPongGame.h"
#include "bosses/pong/Math3d.h"
#include "enemies/projectiles/EBull.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/BulletPool.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "player/PlayerController.h"
#include "round/GameManager.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// The limit is on the squared distance, so points closer than 0.00001 units count as equal. Dodge
// uses this to tell that the ship has arrived.
bool Same(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-10f; }

// The one auto-pilot shared by the static functions; Toggle builds a new one when this is empty.
engine::Ref<MGPlayerAI> toggled;

}  // namespace

// ---------------------------------------------------------------- the developer toggle

MGPlayerAI* MGPlayerAI::Existing() { return toggled.get(); }
void MGPlayerAI::ResetStatics() { toggled.Reset(); }

// Switching off when none exists creates nothing and returns null.
MGPlayerAI* MGPlayerAI::Toggle(bool on) {
    MGPlayerAI* ai = toggled.get();
    if (!ai) {
        if (!on) return nullptr;
        // The sensors meet only what can hurt the ship.
        engine::Physics2D::SetLayerName(kSensorLayer, "PlayerAI");
        // EnemyBullet is not in this mask, so that layer gives the sensors no contacts; bullets
        // reach them through the sweeps in GetNearestSafePos. The sensors' own layer is ignored
        // too unless it is the Enemy layer, which keeps neighbouring boxes from touching each
        // other off.
        const int danger = engine::LayerMask::GetMask("Enemy");
        for (int layer = 0; layer < 32; ++layer) {
            engine::Physics2D::IgnoreLayerCollision(kSensorLayer, layer, ((danger >> layer) & 1) == 0);
        }
        engine::GameObject* go = engine::GameObject::Create(kObjectName);
        go->transform()->SetPosition({});
        go->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        go->AddComponent<MGPlayerAI_SensorClock>();
        ai = go->AddComponent<MGPlayerAI>();
        ai->sensorLayer = 1 << kSensorLayer;
        go->GetComponent<MGPlayerAI_SensorClock>()->owner = ai;
        toggled = ai;
        return ai;
    }
    // Enabling again runs OnEnable, which builds the grid anew.
    ai->SetEnabled(on);
    return ai;
}

// ---------------------------------------------------------------- set-up

void MGPlayerAI::OnEnable() { StartCoroutine(DelayInit()); }

engine::Routine MGPlayerAI::DelayInit() {
    // The wait lets Toggle fill in sensorLayer, which it does only after adding the component,
    // before CreateSensor reads it.
    co_await engine::EndOfFrame{};
    halfScreenWidth = screenWidth * 0.5f;
    uop = engine::bullets::BulletPool::root();
    // Rounds down to an even count: 21 becomes 20.
    sensorCount = sensorCount / 2 * 2;
    for (auto& s : sensors) {
        if (s) engine::Destroy(s->gameObject());
    }
    // Queued waits name sensors by index, and in a rebuilt grid those indices would wake the wrong
    // boxes.
    shortWaits_.Clear();
    longWaits_.Clear();
    // A width of 7 and 20 columns give 0.35 per sensor. The lower bound of 1 prevents a division
    // by zero when the rounded count is 0.
    sensorWidth = screenWidth / static_cast<float>(std::max(sensorCount, 1));
    rowCount = static_cast<int>(std::floor(screenHeight / sensorHeight));
    sensors.clear();
    hasSensors = true;
    engine::Transform* self = transform();
    // Places the parent on the first sensor, at the lower left. With the default sizes that is
    // (-3.325, -6.25), and 12 rows reach up to y = 4.75.
    self->SetPosition({sensorWidth * 0.5f - screenWidth * 0.5f, -screenHeight * 0.5f, 0.0f});
    // Dividing the local x by the parent's scale keeps the columns sensorWidth apart in the world;
    // a zero scale is taken as 1.
    const float scaleX = self->lossyScale().x == 0.0f ? 1.0f : self->lossyScale().x;
    for (int i = 0; i < rowCount; ++i) {
        for (int j = 0; j < sensorCount; ++j) {
            engine::BoxCollider2D* box = CreateSensor(sensorWidth);
            // Read before the box is appended, so index equals its place in sensors, which
            // ReactiveSensor and WakeSensors depend on.
            box->GetComponent<MGPlayerAI_Sensor>()->index = static_cast<int>(sensors.size());
            sensors.emplace_back(box);
            box->transform()->SetLocalPosition(
                {static_cast<float>(j) * sensorWidth / scaleX, static_cast<float>(i) * sensorHeight, 0.0f});
        }
    }
    safeZones.reserve(sensors.size());
    // The ship therefore heads for the first cell before the first search takes place.
    targetPos = self->position();
    layerDanger = engine::LayerMask::GetMask("Enemy", "EnemyBullet");
}

engine::BoxCollider2D* MGPlayerAI::CreateSensor(float width) {
    engine::GameObject* go = engine::GameObject::Create("Sensor", transform());
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    auto* sensor = go->AddComponent<MGPlayerAI_Sensor>();
    sensor->col = box;
    sensor->owner = this;
    go->transform()->SetLocalRotation(engine::Quaternion::identity());
    box->SetSize({width, sensorHeight});
    // An empty mask falls back to layer 0, since the logarithm of zero has no value. The unsigned
    // cast keeps bit 31 positive; 1 << 14 is 16384 and yields layer 14.
    const int mask = static_cast<unsigned>(sensorLayer.value) == 0 ? 1 : sensorLayer.value;
    go->SetLayer(static_cast<int>(std::lround(std::log2(static_cast<double>(static_cast<unsigned>(mask))))));
    box->SetIsTrigger(true);
    return box;
}

// ---------------------------------------------------------------- sensors

void MGPlayerAI_Sensor::Deactivate(engine::Collider2D* collision) {
    MGPlayerAI* ai = owner.get();
    if (!ai || !collision) return;
    if (((ai->layerDanger >> collision->gameObject()->layer()) & 1) == 0) return;
    // A contact keeps the sensor off three times as long as a sweep does, and a Stay callback
    // renews it while the sensor is on.
    ai->ReactiveSensor(col.get(), true);
}

void MGPlayerAI::Queue::Push(Pending p) {
    // Also true for a ring with no slots yet, so the modulo below never divides by zero.
    if (size == ring.size()) {
        // Grown only while waits pile up faster than ever before; steady play reuses the ring.
        std::vector<Pending> grown;
        grown.reserve(std::max<size_t>(64, ring.size() * 2));
        // Copies from the oldest entry on, so order survives a wrapped ring: with 64 full slots
        // and head 10, slots 10 to 63 come first, then 0 to 9.
        for (size_t i = 0; i < size; ++i) grown.push_back(ring[(head + i) % ring.size()]);
        // The ring's size is its number of slots, so the spare capacity has to become real
        // elements.
        grown.resize(grown.capacity());
        ring.swap(grown);
        head = 0;
    }
    ring[(head + size) % ring.size()] = p;
    ++size;
}

// Call only on a non-empty queue: size is unsigned and would wrap below zero.
void MGPlayerAI::Queue::Pop() {
    head = (head + 1) % ring.size();
    --size;
}

void MGPlayerAI::ReactiveSensor(engine::Collider2D* col, bool x2) {
    if (!col) return;
    auto* sensor = col->gameObject()->GetComponent<MGPlayerAI_Sensor>();
    // Sweeps can return colliders that are not sensors of this grid; those are left alone.
    if (!sensor || sensor->owner.get() != this || sensor->index < 0) return;
    col->SetEnabled(false);
    const double wait = static_cast<double>(delayReactive) * (x2 ? 3.0 : 1.0);
    // Every reaction brings the sensor back when its own wait ends, even if a later one has
    // switched it off again meanwhile.
    (x2 ? longWaits_ : shortWaits_).Push({sensor->index, engine::Time::timeAsDouble() + wait});
}

void MGPlayerAI::WakeSensors() {
    const double now = engine::Time::timeAsDouble() + engine::Time::kWaitSlack;
    // Each queue is read only up to its first entry not yet due. In a single queue, a long wait
    // due at 1.6 would hold back a short one due at 1.3 behind it.
    for (Queue* q : {&shortWaits_, &longWaits_}) {
        while (!q->Empty() && q->Front().at <= now) {
            const int i = q->Front().sensor;
            q->Pop();
            if (i >= 0 && i < static_cast<int>(sensors.size()) && sensors[static_cast<size_t>(i)]) {
                sensors[static_cast<size_t>(i)]->SetEnabled(true);
            }
        }
    }
}

void MGPlayerAI_SensorClock::Update() {
    if (MGPlayerAI* ai = owner.get()) ai->WakeSensors();
}

bool MGPlayerAI::SensorOn(int index) const {
    return index >= 0 && index < static_cast<int>(sensors.size()) && sensors[static_cast<size_t>(index)] &&
           sensors[static_cast<size_t>(index)]->enabled();
}

// ---------------------------------------------------------------- bullets and the safe cell

void MGPlayerAI::RefreshBullets() {
    enemyBullets.clear();
    if (!uop) return;
    for (engine::Transform* t : uop->children()) {
        engine::GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) continue;
        // The bullets of the boss's patterns, and the plain enemy bullets where they are pooled.
        auto* b = go->GetComponent<engine::bullets::Bullet>();
        // A pooled object with a Bullet counts only while it is shooting; one without needs an
        // EBull.
        if (b ? !b->isShooting() : !go->GetComponent<EBull>()) continue;
        enemyBullets.push_back(go);
    }
    for (engine::GameObject* go : enemyBullets) {
        const Vector3 now = go->transform()->position();
        auto it = bullPos.find(go);
        if (it != bullPos.end()) {
            // This is the distance moved since the last refresh, not per second. A bullet seen for
            // the first time gets only a position and is not swept until the next search.
            bullVelocity[go] = now - it->second;
            it->second = now;
        } else {
            bullPos.emplace(go, now);
        }
    }
}

void MGPlayerAI::GetNearestSafePos() {
    RefreshBullets();
    // The sweeps look for sensors, which stand still: one sync of the simulation for all of
    // them, not one per bullet.
    engine::Physics2D::SyncTransforms();
    // The setting is global, so its earlier value is put back after the sweeps.
    const bool autoSync = engine::Physics2D::autoSyncTransforms();
    engine::Physics2D::SetAutoSyncTransforms(false);
    for (engine::GameObject* go : enemyBullets) {
        auto it = bullVelocity.find(go);
        if (it == bullVelocity.end()) continue;
        const Vector3 v = it->second;
        const Vector3 p = go->transform()->position();
        const float len = v.magnitude();
        // A bullet that has not moved has no direction, and the division below would fail.
        if (len <= 0.0f) continue;
        // The sweep looks ahead by a multiple of the last displacement: 0.1 units at sensitivity
        // 15 checks 1.5 units of path.
        engine::Physics2D::BoxCastNonAlloc({p.x, p.y}, defaultBoxCastSize, 0.0f, {v.x / len, v.y / len}, castHits_,
                                           len * sensitivity, sensorLayer);
        for (const engine::RaycastHit2D& h : castHits_) ReactiveSensor(h.collider, false);
    }
    engine::Physics2D::SetAutoSyncTransforms(autoSync);
    // Collected after the sweeps, so sensors they have just switched off are left out.
    safeZones.clear();
    for (auto& s : sensors) {
        if (s && s->enabled()) safeZones.push_back(s.get());
    }
    float best = screenWidth + screenHeight;
    engine::BoxCollider2D* chosen = nullptr;
    MGBossController* boss = MGBossController::instance.get();
    const bool underBoss = boss && boss->anim;
    const float bx = underBoss ? boss->anim->transform()->position().x : 0.0f;
    // With the default sizes this is 1 - 6.25 = -5.25, the second row from the bottom.
    const float preferredY = sensorHeight + screenHeight * -0.5f;
    for (engine::BoxCollider2D* zone : safeZones) {
        const Vector3 z = zone->transform()->position();
        // Under a boss the best cell is below it near preferredY. Without one, y enters with its
        // sign, so low cells near the centre win.
        const float score = underBoss ? std::fabs(z.x - bx) + std::fabs(z.y - preferredY) : std::fabs(z.x) + z.y;
        // Strictly less, so of equal scores the earlier cell wins, which is the lower or further
        // left one.
        if (score < best) {
            best = score;
            chosen = zone;
        }
    }
    // With no cell chosen the old target stays, and since the ship is still on it, the next dodge
    // searches again.
    if (chosen) targetPos = chosen->transform()->position();
}

// ---------------------------------------------------------------- each frame

void MGPlayerAI::Update() {
    MGPongBall* ball = MGPongBall::instance.get();
    if (ball && ball->isMoving) {
        SteerPong();
        return;
    }
    Dodge();
}

void MGPlayerAI::SteerPong() {
    PlayerController* pc = PlayerController::Instance.get();
    MGPongBall* ball = MGPongBall::instance.get();
    if (!pc || !ball) return;
    engine::Transform* ship = pc->transform();
    const Vector2 vel = ball->velocity();
    const Vector3 dir = Vector3{vel.x, vel.y, 0.0f}.normalized();
    const Vector3 line = pc->frontShield ? pc->frontShield->transform()->position() : ship->position();
    // Finds where the ball's straight path crosses the horizontal line at the shield's height, or
    // the ship's if there is no shield.
    Math3d::LineLineIntersection(pong_impactPoint, ball->transform()->position(), dir, line, {1.0f, 0.0f, 0.0f});
    pong_impactPoint.x = std::clamp(pong_impactPoint.x, -static_cast<float>(pong_limitX), static_cast<float>(pong_limitX));
    const Vector3 pos = ship->position();
    // The offset is added after the clamp, so with the defaults the target can lie up to 3 + 1.2 =
    // 4.2 from the centre.
    const Vector3 target{pong_impactPoint.x + pong_cOffset, pos.y, 0.0f};
    if (!Same(pos, target)) {
        // A ball that is not falling is followed at 0.3 of the rate: at a 0.02 second frame the
        // step is 0.018 of the way instead of 0.06.
        const float t = std::clamp(engine::Time::deltaTime() * 3.0f * (vel.y < 0.0f ? 1.0f : 0.3f), 0.0f, 1.0f);
        ship->SetPosition(Vector3::Lerp(pos, target, t));
    }
    // Starts below zero, so the first steered frame draws an offset at once.
    if (pong_tillNextOffset > 0.0f) {
        pong_tillNextOffset -= engine::Time::deltaTime();
    } else {
        pong_tillNextOffset = pong_offsetRefresh;
        pong_cOffset = engine::Random::Range(-pong_offset, pong_offset);
    }
}

void MGPlayerAI::Dodge() {
    // A started pong game blocks dodging even while its ball is at rest, so the ship then holds
    // its place.
    if (MGPongGame* pong = MGPongGame::instance.get(); pong && pong->isGameStarted) return;
    if (GameManager::state != GameManager::State::Playing) return;
    if (!hasSensors || sensors.empty()) return;
    PlayerController* pc = PlayerController::Instance.get();
    if (!pc) return;
    engine::Transform* ship = pc->transform();
    if (Same(targetPos, ship->position())) GetNearestSafePos();
    const Vector3 pos = ship->position();
    if (!Same(targetPos, pos)) {
        targetPos.x = std::clamp(targetPos.x, -halfScreenWidth, halfScreenWidth);
        // At 60 frames a second the factor is 1.67, clamped to 1, so the ship lands on the cell in
        // a single frame; at 200 it covers half the remaining way.
        ship->SetPosition(Vector3::Lerp(pos, targetPos, std::clamp(engine::Time::deltaTime() * moveSpeed, 0.0f, 1.0f)));
    }
}
