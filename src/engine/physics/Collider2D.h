#pragma once
// The base of every 2D collider. A collider takes part in physics while it is enabled on an
// active object. It rides on the nearest Rigidbody2D of its object or its parents; a collider
// with no body anywhere above it gets a static body of its own that follows its transform.
// Shape, offset and scale changes (including the transform's scale) are picked up at the next
// physics sync without ending the contacts the collider has.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/Bounds.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
struct ShapeFrame;
struct ShapeList;

// Friction and bounciness of a surface. Contacts mix them as the usual engines do: friction by
// the geometric mean, bounciness by the larger of the two.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
};

class Collider2D : public Component {
public:
    Collider2D() = default;
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 value);
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void SetSharedMaterial(const PhysicsMaterial2D& material);
    float friction() const { return material_.friction; }
    void SetFriction(float value);
    float bounciness() const { return material_.bounciness; }
    void SetBounciness(float value);
    float density() const { return density_; }
    void SetDensity(float value);

    // The body the collider rides on, or null when it sits on its own static body.
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shape as it is now; empty (size 0 at the transform) while the
    // collider is not in the simulation.
    Bounds bounds() const;
    bool OverlapPoint(Vector2 point) const;
    // Whether a contact with `other` is currently recorded (triggers included).
    bool IsTouching(const Collider2D* other) const;

    // Internal: builds the shape in body space. Returns false for a shape too small to simulate.
    virtual bool BuildShapes(const ShapeFrame& frame, ShapeList& out) const = 0;
    // Internal: how many Box2D shapes make up this collider now.
    size_t fixtureCountForQueries() const { return fixtures_.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Called by subclasses when a shape parameter changes.
    void MarkShapeChanged() { ++shapeVersion_; }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class TriggerGrid;

    bool isTrigger_ = false;
    Vector2 offset_{};
    PhysicsMaterial2D material_{};
    float density_ = 1.0f;
    uint32_t shapeVersion_ = 1;

    // Simulation state, owned by PhysicsWorld.
    int registryIndex_ = -1;
    uint32_t incarnation_ = 0;  // changes each time the collider leaves the simulation
    bool needsAttach_ = true;
    bool registered_ = false;
    Rigidbody2D* rb_ = nullptr;
    b2Body* ownBody_ = nullptr;
    Transform* parentSeen_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    uint32_t keyVersion_ = 0;
    int keyLayer_ = -1;
    Vector2 keyScale_{};
    Vector2 keyPos_{};
    float keyAngle_ = 0.0f;
    float poseX_ = 0.0f, poseY_ = 0.0f, poseAngle_ = 0.0f;
};

}  // namespace engine
