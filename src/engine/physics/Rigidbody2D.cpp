/*
 * Keeps a body's settings in the component and passes them to its Box2D body while one exists, so
 * values set without a body are not lost. A dynamic body's velocity is read from Box2D, other
 * types' from the fields here. Positions set directly go through the transform and reach Box2D at
 * the next sync, while forces act on the Box2D body and need a dynamic one. Angles are degrees for
 * callers and radians inside.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

// See Collider2D: the world's reset drops the Box2D world wholesale.
Rigidbody2D::~Rigidbody2D() = default;

// Enabling may create the physics world. Disabling only looks for an existing one, so that tearing
// down never brings a world into being.
void Rigidbody2D::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* pw = PhysicsWorld::Existing()) pw->RemoveBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    // Once the type is no longer Dynamic, the getters read the fields instead of Box2D. The
    // current motion is therefore copied out first, while the old type still stands, or a body
    // turned kinematic would report an outdated velocity.
    if (body_ && type != RigidbodyType2D::Dynamic && bodyType_ == RigidbodyType2D::Dynamic) {
        velocity_ = {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
        angularVelocity_ = body_->GetAngularVelocity();
    }
    bodyType_ = type;
    if (type == RigidbodyType2D::Static) {
        velocity_ = {};
        angularVelocity_ = 0.0f;
    }
    if (PhysicsWorld* pw = PhysicsWorld::Existing()) pw->ConfigureBody(this);
}

void Rigidbody2D::SetSimulated(bool value) {
    if (value == simulated_) return;
    simulated_ = value;
    if (PhysicsWorld* pw = PhysicsWorld::Existing()) pw->ConfigureBody(this);
}

void Rigidbody2D::SetGravityScale(float value) {
    if (!std::isfinite(value)) {
        Log::Error("Rigidbody2D: gravity scale must be finite");
        return;
    }
    gravityScale_ = value;
    // Other types only store the value here.
    if (body_ && bodyType_ == RigidbodyType2D::Dynamic) body_->SetGravityScale(value);
}

void Rigidbody2D::SetMass(float value) {
    // Written as a negated comparison so that NaN fails it as well as zero and negative values.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("Rigidbody2D: mass must be a finite value above 0");
        return;
    }
    mass_ = value;
    if (PhysicsWorld* pw = PhysicsWorld::Existing(); pw && body_) pw->ApplyMass(this);
}

void Rigidbody2D::SetDrag(float value) {
    // Zero is allowed and means no damping. Box2D multiplies velocity by 1 / (1 + dt * drag) in a
    // step, so drag 2 over 0.5 s halves it, while a negative value would speed the body up.
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        Log::Error("Rigidbody2D: drag must be finite and not negative");
        return;
    }
    drag_ = value;
    if (body_) body_->SetLinearDamping(value);
}

void Rigidbody2D::SetAngularDrag(float value) {
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        Log::Error("Rigidbody2D: angular drag must be finite and not negative");
        return;
    }
    angularDrag_ = value;
    if (body_) body_->SetAngularDamping(value);
}

void Rigidbody2D::SetConstraints(int flags) {
    // Bits outside FreezeAll are dropped.
    constraints_ = flags & RigidbodyConstraints2D::FreezeAll;
    if (PhysicsWorld* pw = PhysicsWorld::Existing()) pw->ConfigureBody(this);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    // Only the rotation bit changes, so frozen position axes stay frozen.
    SetConstraints(value ? (constraints_ | RigidbodyConstraints2D::FreezeRotation)
                         : (constraints_ & ~RigidbodyConstraints2D::FreezeRotation));
}

Vector2 Rigidbody2D::velocity() const {
    // Gravity, contacts and damping change a dynamic body's velocity inside the step, which leaves
    // velocity_ behind. For the other types the field holds the value last set.
    if (body_ && bodyType_ == RigidbodyType2D::Dynamic) return {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!Finite(v)) {
        Log::Error("Rigidbody2D: velocity must be finite");
        return;
    }
    // Keeps the zero velocity that SetBodyType gave the static body.
    if (bodyType_ == RigidbodyType2D::Static) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    // Both sources are in radians per second, so one conversion serves either.
    float w = body_ && bodyType_ == RigidbodyType2D::Dynamic ? body_->GetAngularVelocity() : angularVelocity_;
    return w * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        Log::Error("Rigidbody2D: angular velocity must be finite");
        return;
    }
    if (bodyType_ == RigidbodyType2D::Static) return;
    angularVelocity_ = degreesPerSecond * Mathf::Deg2Rad;
    if (body_) body_->SetAngularVelocity(angularVelocity_);
}

Vector2 Rigidbody2D::position() const {
    // A quiet parked body may still be waiting for its newest pose, and reading Box2D without the
    // flush would return the old one. The cast is needed because FlushPose takes a non-const body.
    if (PhysicsWorld* pw = PhysicsWorld::Existing(); pw && body_) pw->FlushPose(const_cast<Rigidbody2D*>(this));
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (PhysicsWorld* pw = PhysicsWorld::Existing(); pw && body_) pw->FlushPose(const_cast<Rigidbody2D*>(this));
    float a = body_ ? body_->GetAngle() : PhysicsWorld::AngleOf(transform());
    return a * Mathf::Rad2Deg;
}

void Rigidbody2D::SetPosition(Vector2 p) {
    if (!Finite(p)) {
        Log::Error("Rigidbody2D: position must be finite");
        return;
    }
    // Physics has no depth, so the object's z is carried over unchanged.
    const float z = transform()->position().z;
    transform()->SetPosition(Vector3(p.x, p.y, z));
    // Drops a MovePosition target still pending, so that it cannot override this newer position.
    hasMove_ = false;
    // The next sync sees the transform change and moves the body.
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        Log::Error("Rigidbody2D: rotation must be finite");
        return;
    }
    // Replaces the whole rotation: any turn about x or y becomes zero.
    transform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, degrees));
    hasMoveRotation_ = false;
}

void Rigidbody2D::MovePosition(Vector2 p) {
    if (!Finite(p)) {
        Log::Error("Rigidbody2D: position must be finite");
        return;
    }
    // Only records the target; neither the transform nor the body moves here. A second call before
    // the target is used replaces the first.
    moveTarget_ = p;
    hasMove_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        Log::Error("Rigidbody2D: rotation must be finite");
        return;
    }
    moveRotation_ = degrees * Mathf::Deg2Rad;
    hasMoveRotation_ = true;
}

// A body made this frame has no mass in the simulation until the next physics step; a push
// given before then would be multiplied by an inverse mass of 0 and lost.
void Rigidbody2D::ApplyPendingMass() {
    if (!massDirty_) return;
    if (PhysicsWorld* pw = PhysicsWorld::Existing()) pw->ApplyMass(this);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Finite(force)) {
        Log::Error("Rigidbody2D: force must be finite");
        return;
    }
    // Without a dynamic Box2D body the push is dropped, not kept for later.
    if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
    ApplyPendingMass();
    // An impulse changes velocity at once: 4 on a mass of 2 adds 2 units per second. A force is
    // summed until the step and scaled by its time: 4 on a mass of 2 over 0.5 s adds 1. The final
    // true wakes the body.
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
    if (!Finite(force) || !Finite(position)) {
        Log::Error("Rigidbody2D: force and position must be finite");
        return;
    }
    if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
    ApplyPendingMass();
    // The position is in world space, and a push off the centre of mass also adds spin. An impulse
    // of (0, 4) applied 1 unit to the right of it gives an angular impulse of 4.
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(b2Vec2(force.x, force.y), b2Vec2(position.x, position.y), true);
    else body_->ApplyForce(b2Vec2(force.x, force.y), b2Vec2(position.x, position.y), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque)) {
        Log::Error("Rigidbody2D: torque must be finite");
        return;
    }
    if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
    ApplyPendingMass();
    // Box2D works in radians: an impulse of 1 on an inertia of 2 adds 0.5 radians per second,
    // which angularVelocity() reports as about 28.6 degrees per second more.
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

}  // namespace engine
