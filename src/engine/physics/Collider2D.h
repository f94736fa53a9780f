#pragma once
// The base of every 2D collider. A collider takes part in physics while it is enabled on an
// active object. It rides on the nearest Rigidbody2D of its object or its parents; a collider
// with no body anywhere above it gets a static body of its own that follows its transform.
// A trigger that needs no physical response (on no body, a static or a kinematic one) is kept
// out of Box2D altogether: its shapes live here and the engine pairs and queries them itself.
// Shape, offset and scale changes (including the transform's scale) are picked up at the next
// physics sync without ending the contacts the collider has.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/Bounds.h"

class b2Body;
class b2Fixture;
class b2Shape;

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
    // The physics frame syncs every one (see Component::ReadEveryFrame).
    static constexpr bool kReadEveryFrame = true;

    Collider2D();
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
    // Internal: how many shapes make up this collider now (Box2D's fixtures, or the engine's
    // own shapes of a response-free trigger), and each of them in body space.
    size_t fixtureCountForQueries() const { return static_cast<size_t>(ShapeCount()); }
    int ShapeCount() const;
    const b2Shape* ShapeAt(int i) const;
    // Internal: kept out of Box2D (a response-free trigger the engine pairs and queries itself).
    bool onGrid() const { return onGrid_; }
    // Internal: grows each time a collider enters the simulation (later entries have larger ones).
    uint64_t entryOrder() const { return entryOrder_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Called by subclasses when a shape parameter changes.
    void MarkShapeChanged() { ++shapeVersion_; }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class TriggerGrid;

    // Settings, read when the shapes are built or the material changes.
    Vector2 offset_{};
    PhysicsMaterial2D material_{};
    float density_ = 1.0f;

    // Simulation state, owned by PhysicsWorld. First the bookkeeping of entering and leaving.
    int registryIndex_ = -1;
    int registryHome_ = -1;  // the slot it last held, taken back when it comes back
    uint32_t incarnation_ = 0;  // changes each time the collider leaves the simulation
    uint64_t entryOrder_ = 0;
    bool registered_ = false;
    // Placed with no body above it: on its own static body, or (on the grid) on none.
    bool alone_ = false;

    // What the physics frame reads of every collider, in one cache line of its own: a screen of
    // shots is thousands of colliders, and each one is then one line to wait on, not three.
    alignas(64) Rigidbody2D* rb_ = nullptr;
    Transform* parentSeen_ = nullptr;
    // The shapes of a collider kept out of Box2D (onGrid_); fixtures_ is then empty.
    std::unique_ptr<ShapeList> gridShapes_;
    Vector2 keyScale_{};
    Vector2 keyPos_{};
    float keyAngle_ = 0.0f;
    uint32_t shapeVersion_ = 1;
    uint32_t keyVersion_ = 0;
    int keyLayer_ = -1;
    bool isTrigger_ = false;
    bool needsAttach_ = true;
    bool onGrid_ = false;

    b2Body* ownBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    float poseX_ = 0.0f, poseY_ = 0.0f, poseAngle_ = 0.0f;
    float poseSin_ = 0.0f, poseCos_ = 1.0f;  // of poseAngle_, as Box2D's rotation holds them
};

}  // namespace engine
