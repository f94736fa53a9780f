#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// A kinematic body is a dynamic one that nothing can push: contacts barely move this mass, and
// whatever they do move is undone after the step.
constexpr float kKinematicMass = 1.0e6f;
// Relative poses of child colliders are recomputed every frame; float noise below this is not
// a change.
constexpr float kPoseTolerance = 1e-5f;

std::unique_ptr<PhysicsWorld>& Instance() {
    static std::unique_ptr<PhysicsWorld> instance;
    return instance;
}

Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

bool Near(float a, float b) { return std::fabs(a - b) <= kPoseTolerance; }

b2BodyType BoxType(RigidbodyType2D t) { return t == RigidbodyType2D::Static ? b2_staticBody : b2_dynamicBody; }

}  // namespace

// ---------------------------------------------------------------- settings

PhysicsSettings::PhysicsSettings() { std::fill(std::begin(collides), std::end(collides), ~0u); }

PhysicsSettings& PhysicsSettings::Get() {
    static PhysicsSettings settings;
    return settings;
}

PhysicsWorld::Placement PhysicsWorld::PlacementOf(const Collider2D* c) {
    Placement p;
    if (c->rb_ && c->rb_->body_) {
        const b2Body* b = c->rb_->body_;
        p.owner = b;
        if (const PhysicsWorld* pw = Existing(); pw && pw->Lagging(c->rb_)) {
            // A quiet parked body (kinematic, so dynamic in Box2D) whose pose waits in the registry.
            const Rigidbody2D* rb = c->rb_;
            p.xf.p.Set(rb->poseX_, rb->poseY_);
            p.xf.q = pw->lagRot_[static_cast<size_t>(rb->registryIndex_)];
            p.dynamicBody = true;
            p.enabled = rb->simulated_;
            return p;
        }
        p.xf = b->GetTransform();
        p.dynamicBody = b->GetType() == b2_dynamicBody;
        // A parked kinematic body sits outside the stepped world but is simulated here.
        p.enabled = c->rb_->simulated_;
    } else if (c->ownBody_) {
        p.owner = c->ownBody_;
        p.xf = c->ownBody_->GetTransform();
        p.enabled = c->ownBody_->IsEnabled();
    } else {
        // On the grid with no body: the pose is the collider's own, as a static body would hold it.
        p.owner = c;
        p.xf.p.Set(c->poseX_, c->poseY_);
        p.xf.q.s = c->poseSin_;
        p.xf.q.c = c->poseCos_;
        p.enabled = true;
    }
    return p;
}

bool PhysicsWorld::WantsGrid(const Collider2D* c) {
    return PhysicsSettings::Get().ownTriggerPairs && TriggerGrid::Handles(c);
}

bool PhysicsWorld::LayersCollide(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (PhysicsSettings::Get().collides[a] >> b) & 1u;
}

// ---------------------------------------------------------------- lifetime

PhysicsWorld::PhysicsWorld() {
    const Vector2 g = PhysicsSettings::Get().gravity;
    world_ = std::make_unique<b2World>(b2Vec2(g.x, g.y));
    parking_ = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    world_->SetAllowSleeping(false);
    world_->SetContactListener(&contacts_);
    world_->SetContactFilter(&filter_);
}

PhysicsWorld& PhysicsWorld::Get() {
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddFrameHook(FramePhase::Physics, [] { Frame(); });
        World::AddResetHook([] { OnReset(); });
    }
    auto& instance = Instance();
    if (!instance) instance.reset(new PhysicsWorld());
    return *instance;
}

PhysicsWorld* PhysicsWorld::Existing() { return Instance().get(); }

void PhysicsWorld::OnReset() {
    // The world's objects are already gone (without callbacks); Box2D's world goes with them.
    // Layer names stay, like other registrations; the runtime settings start over.
    Instance().reset();
    PhysicsSettings::Get() = PhysicsSettings{};
}

void PhysicsWorld::SetOwnTriggerPairs(bool value) {
    if (PhysicsSettings::Get().ownTriggerPairs == value) return;
    PhysicsSettings::Get().ownTriggerPairs = value;
    if (!value) {
        // An empty round ends every pair the grid found; Box2D finds them again where they hold.
        contacts_.BeginOwnPairs();
        contacts_.EndOwnPairs();
    }
    // Response-free triggers move into or out of Box2D at the next sync.
    for (Collider2D* c : colliders_)
        if (c) c->keyVersion_ = 0;
    RefilterAll();
}

void PhysicsWorld::ApplyGravity() {
    const Vector2 g = PhysicsSettings::Get().gravity;
    world_->SetGravity(b2Vec2(g.x, g.y));
}

// ---------------------------------------------------------------- frame

void PhysicsWorld::Frame() {
    PhysicsWorld* pw = Existing();
    if (!pw) return;
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    pw->CloseHoles();
    auto& bodies = pw->bodies_;
    auto& colliders = pw->colliders_;
    size_t waiting = 0;
    for (size_t i = 0; i < bodies.size(); ++i) {
        // A parked body under its own object's one collider is synced by that collider's visit
        // below, when the collider's walk has its blocks in the cache anyway (see rides_).
        if (pw->rides_[i]) {
            pw->waiting_[i] = 1;
            ++waiting;
            continue;
        }
        pw->PrefetchBodies(i);
        Rigidbody2D* rb = bodies[i];
        if (!rb) continue;  // a free slot, always quiet
        // A parked shot the game moves by its transform (no velocity, no move asked): the step
        // will move nothing and writing back would write what the transform already holds. Noted
        // while the body is in the cache; a body parked or unparked before the step is not quiet.
        pw->quiet_[i] = pw->SyncBody(rb, pw->bodyTransforms_[i], dt);
    }
    pw->waitingBodies_ = waiting;
    // The grid takes each collider in while its sync has it in the cache: nothing later in the
    // sync moves a collider that came before it, and masses and parking leave poses alone.
    const bool own = PhysicsSettings::Get().ownTriggerPairs;
    if (own) pw->triggers_.Begin(pw->contacts_);
    for (size_t i = 0; i < colliders.size(); ++i) {
        pw->PrefetchColliders(i);
        Collider2D* c = colliders[i];
        if (!c) continue;
        if (c->rb_) pw->SyncWaitingBody(c->rb_, dt);
        const GameObject* g = pw->colliderObjects_[i];
        const bool bodyOnOwnObject = pw->SyncColliderState(c, pw->colliderTransforms_[i], g);
        if (own) pw->triggers_.Gather(c, g, bodyOnOwnObject, &pw->colliderCircles_[i]);
    }
    // A body whose collider was not visited (none is expected) is synced all the same.
    for (size_t i = 0; pw->waitingBodies_ > 0 && i < bodies.size(); ++i)
        if (pw->waiting_[i] && bodies[i]) pw->SyncWaitingBody(bodies[i], dt);
    std::fill(pw->waiting_.begin(), pw->waiting_.end(), 0);
    pw->waitingBodies_ = 0;
    pw->SettleDirtyBodies();
    if (own) pw->triggers_.Pair(pw->contacts_);
    pw->stepping_ = true;
    pw->world_->Step(dt, 8, 3);
    pw->stepping_ = false;
    for (size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody2D* rb = bodies[i];
        if (pw->quiet_[i] || !rb) continue;
        pw->MoveParked(rb, dt);
        pw->WriteBack(rb);
    }
    pw->contacts_.Deliver();
}

// A screen of shots is thousands of bodies and colliders, each its own few blocks of the heap, and
// the frame walks them in registry order, which has nothing to do with where they lie: past a
// couple of thousand they no longer fit the cache, and each visit would wait on memory. Asking
// for the blocks a few visits ahead lets those waits overlap.
void PhysicsWorld::PrefetchBodies(size_t i) const {
    // The body's component and its transform (kept beside it), then the Box2D body it points at
    // (read from the component, by then in the cache).
    constexpr size_t kFar = 12, kNear = 6;
    const size_t n = bodies_.size();
    if (i + kFar < n && bodies_[i + kFar] && !rides_[i + kFar]) {
        // Each one line: what the frame reads of a body, and the pose of a transform.
        __builtin_prefetch(&bodies_[i + kFar]->body_);
        __builtin_prefetch(bodyTransforms_[i + kFar]->poseLine());
    }
    if (i + kNear < n && bodies_[i + kNear] && !rides_[i + kNear]) {
        // A quiet parked body's Box2D body is left alone (see SyncBody): no need to ask for it.
        const Rigidbody2D* rb = bodies_[i + kNear];
        if (const b2Body* b = rb->body_; b && !QuietParked(rb)) {
            __builtin_prefetch(b);
            __builtin_prefetch(reinterpret_cast<const char*>(b) + 64);
        }
    }
}

void PhysicsWorld::PrefetchColliders(size_t i) const {
    // The line of the collider's fields the frame reads, its transform's pose and its object's
    // first line (what the frame reads of it; both kept beside the slot, so that asking for them
    // waits on nothing), then what the collider points at (its grid shapes, the line of its body's
    // fields the frame reads), then the Box2D body of a body that is not parked (a parked one is
    // not read, see SyncBody).
    constexpr size_t kFar = 12, kMid = 6, kNear = 3;
    const auto& colliders = colliders_;
    const size_t n = colliders.size();
    if (i + kFar < n && colliders[i + kFar]) {
        __builtin_prefetch(&colliders[i + kFar]->rb_);
        __builtin_prefetch(colliderTransforms_[i + kFar]->poseLine());
        __builtin_prefetch(colliderObjects_[i + kFar]);  // layer, tag and what its callbacks react to
    }
    if (i + kMid < n && colliders[i + kMid]) {
        const Collider2D* c = colliders[i + kMid];
        // Its count and first shape, unless the one circle beside the slot stands for them.
        if (c->gridShapes_ && !colliderCircles_[i + kMid].valid) __builtin_prefetch(c->gridShapes_.get());
        if (c->rb_) __builtin_prefetch(&c->rb_->body_);  // type, velocity, Box2D body, slot, parking, moves, pose
    }
    if (i + kNear < n && colliders[i + kNear]) {
        const Collider2D* c = colliders[i + kNear];
        if (const Rigidbody2D* rb = c->rb_; rb && rb->body_ && !rb->parked_) __builtin_prefetch(rb->body_);
    }
}

float PhysicsWorld::AngleOf(const Transform* t) {
    const Quaternion q = t->rotation();
    // The angle of the rotated x axis in the xy plane.
    return std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
}

void PhysicsWorld::SyncTransforms() {
    for (Rigidbody2D* rb : bodies_)
        if (rb) SyncBody(rb, 0.0f);
    for (Collider2D* c : colliders_)
        if (c) SyncColliderState(c);
    for (Rigidbody2D* rb : bodies_)
        if (rb && rb->massDirty_) ApplyMass(rb);
}

void PhysicsWorld::CloseHoles() {
    // A few free slots cost a walk next to nothing; closing them moves every later entry.
    constexpr size_t kFewHoles = 256;
    auto byKey = [](const std::pair<uint64_t, void*>& a, const std::pair<uint64_t, void*>& b) { return a.first < b.first; };
    if (colliderHoles_ > kFewHoles && 2 * colliderHoles_ > colliders_.size()) {
        closing_.clear();
        for (size_t i = 0; i < colliders_.size(); ++i)
            if (colliders_[i]) closing_.emplace_back(colliderKeys_[i], colliders_[i]);
        // Newcomers that found their slot gone went to the end: back in order.
        std::sort(closing_.begin(), closing_.end(), byKey);
        colliders_.clear();
        colliderKeys_.clear();
        colliderTransforms_.clear();
        colliderObjects_.clear();
        colliderCircles_.clear();
        for (const auto& [key, p] : closing_) {
            auto* c = static_cast<Collider2D*>(p);
            c->registryIndex_ = c->registryHome_ = static_cast<int>(colliders_.size());
            colliders_.push_back(c);
            colliderKeys_.push_back(key);
            colliderTransforms_.push_back(c->transform());
            colliderObjects_.push_back(c->gameObject());
            colliderCircles_.emplace_back();
            NoteShapes(c);
        }
        colliderHoles_ = 0;
    }
    if (bodyHoles_ > kFewHoles && 2 * bodyHoles_ > bodies_.size()) {
        for (Rigidbody2D* rb : bodies_)
            if (rb) FlushPose(rb);
        closing_.clear();
        for (size_t i = 0; i < bodies_.size(); ++i)
            if (bodies_[i]) closing_.emplace_back(bodyKeys_[i], bodies_[i]);
        std::sort(closing_.begin(), closing_.end(), byKey);
        bodies_.clear();
        bodyKeys_.clear();
        bodyTransforms_.clear();
        quiet_.clear();
        lagging_.clear();
        lagRot_.clear();
        rides_.clear();
        waiting_.clear();
        for (const auto& [key, p] : closing_) {
            auto* rb = static_cast<Rigidbody2D*>(p);
            rb->registryIndex_ = rb->registryHome_ = static_cast<int>(bodies_.size());
            bodies_.push_back(rb);
            bodyKeys_.push_back(key);
            bodyTransforms_.push_back(rb->transform());
            quiet_.push_back(0);
            lagging_.push_back(0);
            lagRot_.emplace_back(0.0f);
            rides_.push_back(0);
            waiting_.push_back(0);
        }
        bodyHoles_ = 0;
        for (Rigidbody2D* rb : bodies_) NoteRide(rb);
    }
}

void PhysicsWorld::SyncCollider(Collider2D* c) {
    if (!c->registered_) return;
    if (c->needsAttach_) Attach(c);
    if (c->rb_) SyncBody(c->rb_, 0.0f);
    SyncColliderState(c);
    if (c->rb_ && c->rb_->massDirty_) ApplyMass(c->rb_);
}

bool PhysicsWorld::SyncBody(Rigidbody2D* rb, float dt) { return SyncBody(rb, rb->transform(), dt); }

bool PhysicsWorld::QuietParked(const Rigidbody2D* rb) {
    return rb->parked_ && !rb->moving_ && !rb->hasMove_ && !rb->hasMoveRotation_ && rb->velocity_.x == 0.0f &&
           rb->velocity_.y == 0.0f && rb->angularVelocity_ == 0.0f;
}

bool PhysicsWorld::Lagging(const Rigidbody2D* rb) const {
    const int i = rb->registryIndex_;
    return i >= 0 && static_cast<size_t>(i) < lagging_.size() && lagging_[static_cast<size_t>(i)] && bodies_[static_cast<size_t>(i)] == rb;
}

void PhysicsWorld::FlushPose(Rigidbody2D* rb) {
    if (!Lagging(rb)) return;
    lagging_[static_cast<size_t>(rb->registryIndex_)] = 0;
    if (rb->body_) rb->body_->SetTransform(b2Vec2(rb->poseX_, rb->poseY_), rb->poseAngle_);
}

void PhysicsWorld::NoteRide(Rigidbody2D* rb) {
    const int i = rb->registryIndex_;
    if (i < 0 || static_cast<size_t>(i) >= rides_.size() || bodies_[static_cast<size_t>(i)] != rb) return;
    rides_[static_cast<size_t>(i)] = rb->parked_ && rb->attached_.size() == 1 && rb->attached_[0]->gameObject() == rb->gameObject();
}

void PhysicsWorld::SyncWaitingBody(Rigidbody2D* rb, float dt) {
    const int i = rb->registryIndex_;
    if (i < 0 || static_cast<size_t>(i) >= waiting_.size() || !waiting_[static_cast<size_t>(i)] ||
        bodies_[static_cast<size_t>(i)] != rb)
        return;
    waiting_[static_cast<size_t>(i)] = 0;
    --waitingBodies_;
    quiet_[static_cast<size_t>(i)] = SyncBody(rb, bodyTransforms_[static_cast<size_t>(i)], dt);
}

// A screen of shots is thousands of parked bodies the game moves by their transforms, and each
// Box2D body is one more block of the heap, in no order the frame's walks could follow (bodies
// move between the two worlds as shots come and go). Nothing reads a quiet parked body's pose
// but the grid's placement, so its new pose waits in the registry (the rotation beside it, as
// Box2D would compute it) and the body is handed the latest pose only when something else needs
// it (FlushPose): the step never sees it, and the pose handed over is the one the game set last,
// exactly as if each frame's pose had been handed over in turn.
bool PhysicsWorld::SyncBody(Rigidbody2D* rb, const Transform* t, float dt) {
    b2Body* b = rb->body_;
    if (!b) return false;
    const bool quiet = QuietParked(rb);
    if (!quiet) FlushPose(rb);
    const Vector3 p = t->position();
    const float angle = AngleOf(t);
    if (p.x != rb->poseX_ || p.y != rb->poseY_ || angle != rb->poseAngle_) {
        const size_t i = static_cast<size_t>(rb->registryIndex_);
        if (quiet && rb->registryIndex_ >= 0 && i < lagging_.size() && bodies_[i] == rb) {
            lagRot_[i].Set(angle);
            lagging_[i] = 1;
        } else {
            FlushPose(rb);
            b->SetTransform(b2Vec2(p.x, p.y), angle);
        }
        rb->poseX_ = p.x;
        rb->poseY_ = p.y;
        rb->poseAngle_ = angle;
    }
    if (dt <= 0.0f || rb->bodyType_ == RigidbodyType2D::Static) return quiet;
    if (rb->hasMove_ || rb->hasMoveRotation_) {
        rb->velocityBeforeMove_ = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
        rb->angularBeforeMove_ = b->GetAngularVelocity();
        if (rb->hasMove_) {
            const b2Vec2 delta(rb->moveTarget_.x - p.x, rb->moveTarget_.y - p.y);
            // Box2D caps a step's travel at b2_maxTranslation; a longer move is a teleport.
            if (delta.LengthSquared() > 0.8f * b2_maxTranslationSquared) {
                b->SetTransform(b2Vec2(rb->moveTarget_.x, rb->moveTarget_.y), b->GetAngle());
                b->SetLinearVelocity(b2Vec2_zero);
            } else {
                b->SetLinearVelocity(b2Vec2(delta.x / dt, delta.y / dt));
            }
        }
        if (rb->hasMoveRotation_) {
            float delta = std::remainder(rb->moveRotation_ - angle, 2.0f * b2_pi);
            b->SetAngularVelocity(delta / dt);
        }
        rb->hasMove_ = rb->hasMoveRotation_ = false;
        rb->moving_ = true;
    }
    const int frozen = rb->constraints_;
    if (frozen & (RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezePositionY)) {
        b2Vec2 v = b->GetLinearVelocity();
        if (frozen & RigidbodyConstraints2D::FreezePositionX) v.x = 0.0f;
        if (frozen & RigidbodyConstraints2D::FreezePositionY) v.y = 0.0f;
        b->SetLinearVelocity(v);
    }
    return quiet;
}

// A kinematic body whose colliders all live on the grid (triggers, so no fixture) needs nothing of
// Box2D but the integration of its velocity, yet Box2D's solver would make it an island of its
// own every step, timers and all: a screen of shots made thousands. Such a body is "parked": moved
// into a second Box2D world that is never stepped (a disabled body in the stepped world would
// still be walked several times by every step, and past a few thousand of them those walks
// through memory cost more than the shots' own work), and moved after the step exactly as a lone
// body's island would move it. It comes back the moment it needs a fixture. No joint holds one
// (the engine makes none).
bool PhysicsWorld::Parkable(const Rigidbody2D* rb) {
    const b2Body* b = rb->body_;
    return b && rb->simulated_ && rb->bodyType_ == RigidbodyType2D::Kinematic && !b->GetFixtureList() &&
           !b->GetJointList();
}

void PhysicsWorld::Park(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b || !rb->simulated_ || stepping_) return;
    const bool park = Parkable(rb);
    if (park != IsParked(b)) MoveBody(rb, park ? *parking_ : *world_);
}

bool PhysicsWorld::IsParked(const b2Body* b) const { return b->GetWorld() == parking_.get(); }

void PhysicsWorld::MarkMassDirty(Rigidbody2D* rb) {
    rb->massDirty_ = true;
    if (rb->listedDirty_ || !rb->body_) return;
    rb->listedDirty_ = true;
    dirtyBodies_.push_back(rb);
}

// Masses and parking change only where a body's mass was marked dirty (a body made, a fixture
// made or dropped, a collider come or gone) or its type or simulation changed (which settles at
// once): the frame settles the bodies so marked, in registry order, instead of visiting all.
void PhysicsWorld::SettleDirtyBodies() {
    if (dirtyBodies_.empty()) return;
    std::sort(dirtyBodies_.begin(), dirtyBodies_.end(),
              [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->registryIndex_ < b->registryIndex_; });
    // ApplyMass and Park mark nothing dirty, so the list holds still while it is walked.
    for (Rigidbody2D* rb : dirtyBodies_) {
        rb->listedDirty_ = false;
        if (rb->massDirty_) ApplyMass(rb);
        Park(rb);
    }
    dirtyBodies_.clear();
}

void PhysicsWorld::MoveBody(Rigidbody2D* rb, b2World& to) {
    b2Body* from = rb->body_;
    if (to.IsLocked() || from->GetWorld()->IsLocked()) return;  // inside a step: the next sync does it
    FlushPose(rb);
    b2BodyDef def;
    def.type = from->GetType();
    def.position = from->GetPosition();
    def.angle = from->GetAngle();
    def.linearVelocity = from->GetLinearVelocity();
    def.angularVelocity = from->GetAngularVelocity();
    def.linearDamping = from->GetLinearDamping();
    def.angularDamping = from->GetAngularDamping();
    def.allowSleep = false;
    def.awake = true;
    def.fixedRotation = from->IsFixedRotation();
    def.bullet = from->IsBullet();
    // The parking world is never stepped: what is parked there stays enabled, and only the
    // stepped world knows a body the game has taken out of the simulation.
    def.enabled = &to == parking_.get() || rb->simulated_;
    def.gravityScale = from->GetGravityScale();
    def.userData = from->GetUserData();
    b2MassData mass;
    from->GetMassData(&mass);
    b2Body* b = to.CreateBody(&def);
    b->SetMassData(&mass);
    b->SetLinearVelocity(def.linearVelocity);  // setting the mass nudges it when the centre moves
    from->GetWorld()->DestroyBody(from);
    rb->body_ = b;
    rb->parked_ = &to == parking_.get();
    NoteRide(rb);
    if (rb->registryIndex_ >= 0 && static_cast<size_t>(rb->registryIndex_) < quiet_.size())
        quiet_[static_cast<size_t>(rb->registryIndex_)] = 0;
}

void PhysicsWorld::MoveParked(Rigidbody2D* rb, float h) {
    b2Body* b = rb->body_;
    if (!b || !IsParked(b) || !rb->simulated_) return;
    FlushPose(rb);
    // What b2Island::Solve does to a body with no contacts and no joints: a kinematic body has no
    // gravity and takes no forces, so only damping changes its velocity; then the step's travel
    // limits and the position update on the centre of mass.
    b2Vec2 v = b->GetLinearVelocity();
    float w = b->GetAngularVelocity();
    v *= 1.0f / (1.0f + h * b->GetLinearDamping());
    w *= 1.0f / (1.0f + h * b->GetAngularDamping());
    const b2Vec2 translation = h * v;
    if (b2Dot(translation, translation) > b2_maxTranslationSquared) v *= b2_maxTranslation / translation.Length();
    const float rotation = h * w;
    if (rotation * rotation > b2_maxRotationSquared) w *= b2_maxRotation / b2Abs(rotation);
    if (v.x == 0.0f && v.y == 0.0f && w == 0.0f) {
        b->SetLinearVelocity(v);
        b->SetAngularVelocity(w);
        return;  // nothing moves: the transform stays as the game set it, bit for bit
    }
    b2Vec2 c = b->GetWorldCenter();
    float a = b->GetAngle();
    c += h * v;
    a += h * w;
    b->SetLinearVelocity(v);
    b->SetAngularVelocity(w);
    const b2Rot q(a);
    b->SetTransform(c - b2Mul(q, b->GetLocalCenter()), a);
}

void PhysicsWorld::WriteBack(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b || !rb->simulated_ || rb->bodyType_ == RigidbodyType2D::Static) return;
    FlushPose(rb);
    if (rb->moving_) {
        rb->moving_ = false;
        b->SetLinearVelocity(b2Vec2(rb->velocityBeforeMove_.x, rb->velocityBeforeMove_.y));
        b->SetAngularVelocity(rb->angularBeforeMove_);
    }
    if (rb->bodyType_ == RigidbodyType2D::Kinematic) {
        // Undo whatever contacts did to the velocity the game gave it.
        b->SetLinearVelocity(b2Vec2(rb->velocity_.x, rb->velocity_.y));
        b->SetAngularVelocity(rb->angularVelocity_);
    }
    b2Vec2 bp = b->GetPosition();
    const int frozen = rb->constraints_;
    if (frozen & (RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezePositionY)) {
        if (frozen & RigidbodyConstraints2D::FreezePositionX) bp.x = rb->poseX_;
        if (frozen & RigidbodyConstraints2D::FreezePositionY) bp.y = rb->poseY_;
        b->SetTransform(bp, b->GetAngle());
    }
    const bool moved = bp.x != rb->poseX_ || bp.y != rb->poseY_;
    // The pose was last written from the transform's own angle (already in [-pi, pi]): a body
    // whose angle is still exactly that has not turned, and needs no remainders (a screen of
    // shots is thousands of such bodies every frame).
    const float raw = b->GetAngle();
    float angle = raw;
    bool turned = false;
    if (!rb->freezeRotation() && raw != rb->poseAngle_) {
        angle = std::remainder(raw, 2.0f * b2_pi);
        turned = std::fabs(std::remainder(angle - rb->poseAngle_, 2.0f * b2_pi)) > 1e-7f;
    }
    if (!moved && !turned) return;
    Transform* t = rb->transform();
    if (moved) {
        const float z = t->position().z;
        t->SetPosition(Vector3(bp.x, bp.y, z));
    }
    if (turned) t->SetRotation(Quaternion::Euler(0.0f, 0.0f, angle * Mathf::Rad2Deg));
    // Remember what the transform now reads, so that only the game's own moves count as teleports.
    const Vector3 p = t->position();
    rb->poseX_ = p.x;
    rb->poseY_ = p.y;
    rb->poseAngle_ = AngleOf(t);
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::AddCollider(Collider2D* c) {
    const uint64_t key = c->order();
    if (const int home = c->registryHome_; home >= 0 && static_cast<size_t>(home) < colliders_.size() &&
                                           !colliders_[home] && colliderKeys_[home] == key) {
        colliders_[home] = c;
        colliderTransforms_[home] = c->transform();
        colliderObjects_[home] = c->gameObject();
        colliderCircles_[home] = {};
        --colliderHoles_;
        c->registryIndex_ = home;
    } else {
        c->registryIndex_ = static_cast<int>(colliders_.size());
        colliders_.push_back(c);
        colliderKeys_.push_back(key);
        colliderTransforms_.push_back(c->transform());
        colliderObjects_.push_back(c->gameObject());
        colliderCircles_.emplace_back();
    }
    c->registryHome_ = c->registryIndex_;
    c->entryOrder_ = ++entries_;
    c->registered_ = true;
    c->needsAttach_ = true;
    c->keyVersion_ = 0;
    c->keyLayer_ = -1;
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
    if (!c->registered_) return;
    DestroyFixtures(c);
    if (c->ownBody_) {
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    }
    c->alone_ = false;
    if (Rigidbody2D* rb = c->rb_) {
        auto& list = rb->attached_;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        MarkMassDirty(rb);
        NoteRide(rb);
        c->rb_ = nullptr;
    }
    if (int i = c->registryIndex_; i >= 0 && i < static_cast<int>(colliders_.size()) && colliders_[i] == c) {
        colliders_[i] = nullptr;  // kept for it (see colliders_)
        colliderTransforms_[i] = nullptr;
        colliderObjects_[i] = nullptr;
        colliderCircles_[i] = {};
        ++colliderHoles_;
    }
    c->registryIndex_ = -1;
    c->registered_ = false;
    c->needsAttach_ = true;
    ++c->incarnation_;
}

void PhysicsWorld::Attach(Collider2D* c) {
    Transform* t = c->transform();
    c->parentSeen_ = t->parent();
    c->needsAttach_ = false;
    Rigidbody2D* found = nullptr;
    for (Transform* x = t; x && !found; x = x->parent()) {
        for (const auto& comp : x->gameObject()->components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
            if (rb && rb->body_ && World::IsLive(rb)) {
                found = rb;
                break;
            }
        }
    }
    const bool placed = c->rb_ || c->alone_;
    if (placed && found == c->rb_) return;

    DestroyFixtures(c);
    if (Rigidbody2D* old = c->rb_) {
        auto& list = old->attached_;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        MarkMassDirty(old);
        NoteRide(old);
        c->rb_ = nullptr;
    }
    if (found) {
        if (c->ownBody_) {
            world_->DestroyBody(c->ownBody_);
            c->ownBody_ = nullptr;
        }
        c->alone_ = false;
        c->rb_ = found;
        // A body still waiting for its sync in this frame's walk is synced before a newcomer reads its pose.
        SyncWaitingBody(found, Time::deltaTime());
        found->attached_.push_back(c);
        NoteRide(found);
    } else if (!c->alone_) {
        // Its own static body follows the transform; a trigger kept on the grid needs none.
        const Vector3 p = t->position();
        c->alone_ = true;
        c->poseX_ = p.x;
        c->poseY_ = p.y;
        c->poseAngle_ = AngleOf(t);
        const b2Rot q(c->poseAngle_);
        c->poseSin_ = q.s;
        c->poseCos_ = q.c;
        if (!WantsGrid(c)) CreateOwnBody(c);
    }
    c->keyVersion_ = 0;  // shapes are built for the new body below
}

void PhysicsWorld::SyncColliderState(Collider2D* c) { SyncColliderState(c, c->transform(), c->gameObject()); }

bool PhysicsWorld::RidesOwnObject(const Rigidbody2D* rb) const {
    const int i = rb->registryIndex_;
    return i >= 0 && static_cast<size_t>(i) < rides_.size() && rides_[static_cast<size_t>(i)] &&
           bodies_[static_cast<size_t>(i)] == rb;
}

bool PhysicsWorld::SyncColliderState(Collider2D* c, const Transform* t, const GameObject* g) {
    if (c->needsAttach_ || t->parent() != c->parentSeen_) Attach(c);
    ShapeFrame frame;
    const Vector3 s = t->lossyScale();
    frame.scale = {s.x, s.y};
    bool bodyOnOwnObject = false;
    if (!c->rb_) {
        const Vector3 p = t->position();
        const float angle = AngleOf(t);
        if (p.x != c->poseX_ || p.y != c->poseY_ || angle != c->poseAngle_) {
            if (c->ownBody_) c->ownBody_->SetTransform(b2Vec2(p.x, p.y), angle);
            c->poseX_ = p.x;
            c->poseY_ = p.y;
            c->poseAngle_ = angle;
            const b2Rot q(angle);
            c->poseSin_ = q.s;
            c->poseCos_ = q.c;
        }
    } else {
        // A shot on its own parked body says so beside the body's slot: its object is not read.
        bodyOnOwnObject = RidesOwnObject(c->rb_) || c->rb_->gameObject() == g;
        if (!bodyOnOwnObject) {
            const Rigidbody2D* rb = c->rb_;
            const Vector3 p = t->position();
            const float dx = p.x - rb->poseX_, dy = p.y - rb->poseY_;
            const float cs = std::cos(-rb->poseAngle_), sn = std::sin(-rb->poseAngle_);
            frame.position = {cs * dx - sn * dy, sn * dx + cs * dy};
            frame.angle = std::remainder(AngleOf(t) - rb->poseAngle_, 2.0f * b2_pi);
        }
    }
    const bool changed = c->keyVersion_ != c->shapeVersion_ || !Near(frame.scale.x, c->keyScale_.x) ||
                         !Near(frame.scale.y, c->keyScale_.y) || !Near(frame.position.x, c->keyPos_.x) ||
                         !Near(frame.position.y, c->keyPos_.y) || !Near(frame.angle, c->keyAngle_);
    if (changed) Rebuild(c, frame);
    const int layer = g->layer();
    if (layer != c->keyLayer_) {
        c->keyLayer_ = layer;
        Refilter(c);
    }
    return bodyOnOwnObject;
}

void PhysicsWorld::Rebuild(Collider2D* c, const ShapeFrame& frame) {
    c->keyVersion_ = c->shapeVersion_;
    c->keyScale_ = frame.scale;
    c->keyPos_ = frame.position;
    c->keyAngle_ = frame.angle;
    if (WantsGrid(c)) {
        RebuildOnGrid(c, frame);
        return;
    }
    if (c->onGrid_) DestroyFixtures(c);  // drops the grid shapes
    if (!c->rb_ && !c->ownBody_) CreateOwnBody(c);
    b2Body* body = c->rb_ ? c->rb_->body_ : c->ownBody_;
    if (!body) return;

    scratch_.Clear();
    const bool ok = c->BuildShapes(frame, scratch_) && scratch_.count > 0;
    bool same = ok && scratch_.count == static_cast<int>(c->fixtures_.size());
    for (int i = 0; same && i < scratch_.count; ++i) same = c->fixtures_[i]->GetType() == scratch_.at(i).type;

    if (same) {
        // Same kinds of shape: change them in place so that the contacts carry on.
        for (int i = 0; i < scratch_.count; ++i) {
            b2Shape* shape = c->fixtures_[i]->GetShape();
            const ShapeDesc& d = scratch_.at(i);
            if (d.type == b2Shape::e_circle) *static_cast<b2CircleShape*>(shape) = d.circle;
            else *static_cast<b2PolygonShape*>(shape) = d.polygon;
        }
        body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase boxes
    } else {
        DestroyFixtures(c);
        if (ok) {
            // A parked body takes part in Box2D again from its first fixture on.
            if (c->rb_ && body == c->rb_->body_ && IsParked(body)) {
                MoveBody(c->rb_, *world_);
                body = c->rb_->body_;
            }
            for (int i = 0; i < scratch_.count; ++i) {
                b2FixtureDef def;
                def.shape = &scratch_.at(i).shape();
                def.isSensor = c->isTrigger_;
                def.friction = c->material_.friction;
                def.restitution = c->material_.bounciness;
                def.density = c->density_;
                def.userData.pointer = reinterpret_cast<uintptr_t>(c);
                c->fixtures_.push_back(body->CreateFixture(&def));
            }
            c->keyLayer_ = c->gameObject()->layer();
        }
    }
    if (c->rb_) MarkMassDirty(c->rb_);
}

void PhysicsWorld::CreateOwnBody(Collider2D* c) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(c->poseX_, c->poseY_);
    def.angle = c->poseAngle_;
    c->ownBody_ = world_->CreateBody(&def);
}

void PhysicsWorld::RebuildOnGrid(Collider2D* c, const ShapeFrame& frame) {
    if (!c->fixtures_.empty()) DestroyFixtures(c);
    if (!c->fixtures_.empty()) {
        c->keyVersion_ = 0;  // during the step: tried again at the next sync
        return;
    }
    if (c->ownBody_) {
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    }
    if (!c->gridShapes_) c->gridShapes_ = std::make_unique<ShapeList>();
    ShapeList& shapes = *c->gridShapes_;
    shapes.Clear();
    c->onGrid_ = true;
    if (!c->BuildShapes(frame, shapes)) shapes.Clear();
    NoteShapes(c);
    c->keyLayer_ = c->gameObject()->layer();
    if (c->rb_) MarkMassDirty(c->rb_);
}

void PhysicsWorld::NoteShapes(const Collider2D* c) {
    const int i = c->registryIndex_;
    if (i < 0 || static_cast<size_t>(i) >= colliderCircles_.size() || colliders_[static_cast<size_t>(i)] != c) return;
    TriggerGrid::Circle& circle = colliderCircles_[static_cast<size_t>(i)];
    circle = {};
    if (!c->onGrid_ || !c->gridShapes_ || c->gridShapes_->count != 1) return;
    const ShapeDesc& d = c->gridShapes_->at(0);
    if (d.type != b2Shape::e_circle) return;
    circle.center = d.circle.m_p;
    circle.radius = d.circle.m_radius;
    circle.valid = true;
}

void PhysicsWorld::CheckPlacement(Collider2D* c) {
    if (c->registered_ && c->onGrid_ != WantsGrid(c)) c->keyVersion_ = 0;  // rebuilt at the next sync
}

void PhysicsWorld::DestroyFixtures(Collider2D* c) {
    if (c->onGrid_) {
        c->onGrid_ = false;
        c->gridShapes_->Clear();
        NoteShapes(c);
        if (c->rb_) MarkMassDirty(c->rb_);
    }
    if (c->fixtures_.empty()) return;
    if (stepping_) {
        Log::Error("Physics: a collider changed during the physics step; the change waits for the next frame");
        return;
    }
    b2Body* body = c->rb_ ? c->rb_->body_ : c->ownBody_;
    for (b2Fixture* f : c->fixtures_) body->DestroyFixture(f);  // ends its contacts (recorded)
    c->fixtures_.clear();
    if (c->rb_) MarkMassDirty(c->rb_);
}

void PhysicsWorld::ApplyFixtureSettings(Collider2D* c) {
    CheckPlacement(c);
    for (b2Fixture* f : c->fixtures_) {
        f->SetSensor(c->isTrigger_);
        f->SetFriction(c->material_.friction);
        f->SetRestitution(c->material_.bounciness);
        f->SetDensity(c->density_);
    }
    Refilter(c);
    b2Body* body = c->rb_ ? c->rb_->body_ : c->ownBody_;
    if (body) {
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
    }
    if (c->rb_) MarkMassDirty(c->rb_);
}

void PhysicsWorld::Refilter(Collider2D* c) {
    if (c->fixtures_.empty()) return;
    for (b2Fixture* f : c->fixtures_) f->Refilter();
    // Refilter only touches the broad-phase proxies; re-placing the body also makes the next
    // step look for new pairs before it collides, so a pair allowed again begins this frame.
    b2Body* body = c->fixtures_.front()->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

void PhysicsWorld::RefilterAll() {
    for (Collider2D* c : colliders_)
        if (c) Refilter(c);
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::MarkSubtree(Transform* t) {
    for (const auto& comp : t->gameObject()->components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->registered_) c->needsAttach_ = true;
    for (Transform* child : t->children()) MarkSubtree(child);
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    const Transform* t = rb->transform();
    const Vector3 p = t->position();
    b2BodyDef def;
    def.type = BoxType(rb->bodyType_);
    def.position.Set(p.x, p.y);
    def.angle = AngleOf(t);
    def.allowSleep = false;
    def.enabled = rb->simulated_;
    def.fixedRotation = rb->freezeRotation();
    def.gravityScale = rb->bodyType_ == RigidbodyType2D::Dynamic ? rb->gravityScale_ : 0.0f;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    if (rb->bodyType_ != RigidbodyType2D::Static) {
        def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.y);
        def.angularVelocity = rb->angularVelocity_;
    }
    rb->body_ = world_->CreateBody(&def);
    rb->poseX_ = p.x;
    rb->poseY_ = p.y;
    rb->poseAngle_ = def.angle;
    const uint64_t key = rb->order();
    if (const int home = rb->registryHome_;
        home >= 0 && static_cast<size_t>(home) < bodies_.size() && !bodies_[home] && bodyKeys_[home] == key) {
        bodies_[home] = rb;
        bodyTransforms_[home] = rb->transform();
        quiet_[home] = 0;
        lagging_[home] = 0;
        rides_[home] = 0;
        waiting_[home] = 0;
        --bodyHoles_;
        rb->registryIndex_ = home;
    } else {
        rb->registryIndex_ = static_cast<int>(bodies_.size());
        bodies_.push_back(rb);
        bodyKeys_.push_back(key);
        bodyTransforms_.push_back(rb->transform());
        quiet_.push_back(0);
        lagging_.push_back(0);
        lagRot_.emplace_back(0.0f);
        rides_.push_back(0);
        waiting_.push_back(0);
    }
    rb->registryHome_ = rb->registryIndex_;
    MarkMassDirty(rb);
    MarkSubtree(rb->transform());
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    for (Collider2D* c : rb->attached_) {
        DestroyFixtures(c);
        c->rb_ = nullptr;
        c->needsAttach_ = true;
    }
    rb->attached_.clear();
    if (rb->bodyType_ == RigidbodyType2D::Dynamic) {
        rb->velocity_ = {rb->body_->GetLinearVelocity().x, rb->body_->GetLinearVelocity().y};
        rb->angularVelocity_ = rb->body_->GetAngularVelocity();
    }
    rb->body_->GetWorld()->DestroyBody(rb->body_);
    rb->body_ = nullptr;
    rb->parked_ = false;
    if (rb->listedDirty_) {
        rb->listedDirty_ = false;
        dirtyBodies_.erase(std::remove(dirtyBodies_.begin(), dirtyBodies_.end(), rb), dirtyBodies_.end());
    }
    if (int i = rb->registryIndex_; i >= 0 && i < static_cast<int>(bodies_.size()) && bodies_[i] == rb) {
        bodies_[i] = nullptr;  // kept for it (see colliders_)
        bodyTransforms_[i] = nullptr;
        quiet_[i] = 1;
        lagging_[i] = 0;  // the body is gone with the pose it was waiting for
        rides_[i] = 0;
        if (waiting_[i]) {
            waiting_[i] = 0;
            --waitingBodies_;
        }
        ++bodyHoles_;
    }
    rb->registryIndex_ = -1;
}

void PhysicsWorld::ConfigureBody(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b) return;
    FlushPose(rb);
    if (b->GetType() != BoxType(rb->bodyType_)) b->SetType(BoxType(rb->bodyType_));
    b->SetGravityScale(rb->bodyType_ == RigidbodyType2D::Dynamic ? rb->gravityScale_ : 0.0f);
    b->SetLinearDamping(rb->drag_);
    b->SetAngularDamping(rb->angularDrag_);
    b->SetFixedRotation(rb->freezeRotation());
    if (b->IsEnabled() != rb->simulated_) b->SetEnabled(rb->simulated_);
    if (rb->bodyType_ == RigidbodyType2D::Kinematic) {
        b->SetLinearVelocity(b2Vec2(rb->velocity_.x, rb->velocity_.y));
        b->SetAngularVelocity(rb->angularVelocity_);
    }
    // Solid contacts depend on which side is dynamic; a trigger on a body that becomes dynamic
    // goes back to Box2D (and the other way).
    for (Collider2D* c : rb->attached_) {
        CheckPlacement(c);
        Refilter(c);
    }
    MarkMassDirty(rb);
    ApplyMass(rb);
    Park(rb);
}

void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
    rb->massDirty_ = false;
    b2Body* b = rb->body_;
    if (!b) return;
    FlushPose(rb);  // the mass's centre is placed by the body's pose
    if (b->GetType() != b2_dynamicBody) return;
    if (ApplyGridMass(rb)) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    const float target = rb->bodyType_ == RigidbodyType2D::Kinematic ? kKinematicMass : rb->mass_;
    if (b->GetFixtureList() && md.mass > 0.0f) {
        md.I *= target / md.mass;
    } else {
        md.I = 0.0f;
        md.center.SetZero();
    }
    md.mass = target;
    b->SetMassData(&md);
}

bool PhysicsWorld::ApplyGridMass(Rigidbody2D* rb) {
    bool any = false;
    for (const Collider2D* c : rb->attached_) any = any || (c->onGrid_ && c->ShapeCount() > 0);
    if (!any) return false;
    // What Box2D's mass reset computes over every shape of the body, the grid's included, in
    // the order of its fixture list (newest first).
    b2Body* b = rb->body_;
    float mass = 0.0f, inertia = 0.0f;
    b2Vec2 center(0.0f, 0.0f);
    for (auto it = rb->attached_.rbegin(); it != rb->attached_.rend(); ++it) {
        const Collider2D* c = *it;
        if (c->density_ == 0.0f) continue;
        for (int i = c->ShapeCount() - 1; i >= 0; --i) {
            b2MassData part;
            c->ShapeAt(i)->ComputeMass(&part, c->density_);
            mass += part.mass;
            center += part.mass * part.center;
            inertia += part.I;
        }
    }
    if (mass > 0.0f) center *= 1.0f / mass;
    if (inertia > 0.0f && !b->IsFixedRotation()) inertia -= mass * b2Dot(center, center);
    else inertia = 0.0f;
    b2MassData md;
    md.mass = mass;
    md.center = center;
    md.I = inertia + mass * b2Dot(center, center);
    const float target = rb->bodyType_ == RigidbodyType2D::Kinematic ? kKinematicMass : rb->mass_;
    if (md.mass > 0.0f) {
        md.I *= target / md.mass;
    } else {
        md.I = 0.0f;
        md.center.SetZero();
    }
    md.mass = target;
    b->SetMassData(&md);
    return true;
}

// ---------------------------------------------------------------- filter

bool PhysicsWorld::Filter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return false;
    if (!LayersCollide(a->gameObject()->layer(), b->gameObject()->layer())) return false;
    if (PhysicsSettings::Get().ownTriggerPairs && (TriggerGrid::Handles(a) || TriggerGrid::Handles(b))) return false;
    if (fa->IsSensor() || fb->IsSensor()) return true;
    // Solid shapes push each other only when one of them is a dynamic body.
    auto dynamicSide = [](const Collider2D* c) { return c->rb_ && c->rb_->bodyType_ == RigidbodyType2D::Dynamic; };
    return dynamicSide(a) || dynamicSide(b);
}

}  // namespace engine
