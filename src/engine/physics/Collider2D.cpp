/*
 * Holds a collider's settings and answers queries about its current shapes. Enabling and disabling
 * add it to and remove it from the physics world, which fills in the simulation state read here.
 * Offset changes wait for a sync, while trigger, material and density changes go to the world at
 * once if the collider is registered. The bounds and point queries sync first, so they see pending
 * changes.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

// The world's reset frees colliders without OnDisable and then drops the whole Box2D world, so
// a collider never touches Box2D from its destructor.
Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

int Collider2D::ShapeCount() const {
    if (onGrid_) return gridShapes_ ? gridShapes_->count : 0;
    return static_cast<int>(fixtures_.size());
}

const b2Shape* Collider2D::ShapeAt(int i) const {
    // No range or null check here: callers keep i below ShapeCount(), which is 0 while a grid
    // collider has no shapes.
    if (onGrid_) return &gridShapes_->at(i).shape();
    return fixtures_[i]->GetShape();
}

void Collider2D::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider2D::OnDisable() {
    if (PhysicsWorld* pw = PhysicsWorld::Existing()) pw->RemoveCollider(this);
}

void Collider2D::SetIsTrigger(bool value) {
    if (value == isTrigger_) return;
    isTrigger_ = value;
    // While unregistered, the stored flag is enough, as there are no live settings to update.
    if (PhysicsWorld* pw = PhysicsWorld::Existing(); pw && registered_) pw->ApplyFixtureSettings(this);
}

void Collider2D::SetOffset(Vector2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        Log::Error("Collider2D: offset must be finite");
        return;
    }
    if (value == offset_) return;
    offset_ = value;
    MarkShapeChanged();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
    // Written as negated comparisons so that NaN, which fails every comparison, is rejected too.
    if (!(material.friction >= 0.0f) || !(material.bounciness >= 0.0f)) {
        Log::Error("Collider2D: friction and bounciness must not be negative");
        return;
    }
    material_ = material;
    if (PhysicsWorld* pw = PhysicsWorld::Existing(); pw && registered_) pw->ApplyFixtureSettings(this);
}

// Goes through SetSharedMaterial so that the same check covers both values.
void Collider2D::SetFriction(float value) { SetSharedMaterial({value, material_.bounciness}); }
void Collider2D::SetBounciness(float value) { SetSharedMaterial({material_.friction, value}); }

void Collider2D::SetDensity(float value) {
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        Log::Error("Collider2D: density must be finite and not negative");
        return;
    }
    density_ = value;
    if (PhysicsWorld* pw = PhysicsWorld::Existing(); pw && registered_) pw->ApplyFixtureSettings(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (registered_) {
        // A pending attachment is resolved first, as rb_ could otherwise name the body from before
        // the change. The sync alters only simulation state, hence the const_cast.
        if (PhysicsWorld* pw = PhysicsWorld::Existing(); pw && needsAttach_) pw->SyncCollider(const_cast<Collider2D*>(this));
        return rb_;
    }
    // Outside the simulation rb_ is not used; the hierarchy is searched instead.
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

Bounds Collider2D::bounds() const {
    PhysicsWorld* pw = PhysicsWorld::Existing();
    if (!pw || !registered_) return Bounds(transform()->position(), Vector3::zero());
    pw->SyncCollider(const_cast<Collider2D*>(this));
    if (ShapeCount() == 0) return Bounds(transform()->position(), Vector3::zero());
    const b2Transform xf = PhysicsWorld::PlacementOf(this).xf;
    b2AABB box;
    box.lowerBound.Set(0.0f, 0.0f);
    box.upperBound.Set(0.0f, 0.0f);
    bool first = true;
    for (int i = 0; i < ShapeCount(); ++i) {
        const b2Shape* shape = ShapeAt(i);
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB a;
            shape->ComputeAABB(&a, xf, child);
            // The first box replaces the zero one instead of joining it; otherwise a shape
            // spanning 5 to 6 on x would report 0 to 6.
            if (first) box = a;
            else box.Combine(a);
            first = false;
        }
    }
    Bounds b;
    // Both corners take the transform's z, so the box has no depth.
    b.SetMinMax(Vector3(box.lowerBound.x, box.lowerBound.y, transform()->position().z),
                Vector3(box.upperBound.x, box.upperBound.y, transform()->position().z));
    return b;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    PhysicsWorld* pw = PhysicsWorld::Existing();
    if (!pw || !registered_) return false;
    pw->SyncCollider(const_cast<Collider2D*>(this));
    if (ShapeCount() == 0) return false;
    const b2Transform xf = PhysicsWorld::PlacementOf(this).xf;
    // One shape containing the point is enough, since a collider may consist of several, such as a
    // capsule's circles and box.
    for (int i = 0; i < ShapeCount(); ++i)
        if (ShapeAt(i)->TestPoint(xf, b2Vec2(point.x, point.y))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    PhysicsWorld* pw = PhysicsWorld::Existing();
    // Reads recorded contacts without syncing, so a move made since they were recorded does not
    // show yet.
    return pw && pw->contacts().IsTouching(this, other);
}

GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace engine
