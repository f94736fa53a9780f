#pragma once
// A 2D body. The game moves bodies through their transforms or their velocity:
//   Dynamic    gravity, forces and contacts move it; its transform follows the simulation.
//   Kinematic  moved by its transform or its velocity only; nothing pushes it. Internally a
//              gravity-free dynamic body of very large mass, so that its triggers pair with
//              every other collider (a Box2D pair needs a dynamic side).
//   Static     never moves by itself; follows its transform when the game moves it.
// A transform the game changes between frames is copied into the simulation at the next
// physics sync (a teleport); velocity is kept.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

namespace RigidbodyConstraints2D {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 1;
inline constexpr int FreezePositionY = 2;
inline constexpr int FreezePosition = 3;
inline constexpr int FreezeRotation = 4;
inline constexpr int FreezeAll = 7;
}  // namespace RigidbodyConstraints2D

class Rigidbody2D : public Component {
public:
    // The physics frame syncs every one (see Component::ReadEveryFrame).
    static constexpr bool kReadEveryFrame = true;

    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool value) { SetBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    bool simulated() const { return simulated_; }
    void SetSimulated(bool value);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    float mass() const { return mass_; }
    // Non-positive masses are rejected.
    void SetMass(float value);
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    int constraints() const { return constraints_; }
    void SetConstraints(int flags);
    bool freezeRotation() const { return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0; }
    void SetFreezeRotation(bool value);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The body's position and angle (degrees) in the simulation.
    Vector2 position() const;
    float rotation() const;
    // Teleports body and transform at once.
    void SetPosition(Vector2 p);
    void SetRotation(float degrees);
    // Arrives at the point at the end of the next physics step, moving there at the velocity
    // that takes it there (solid contacts on the way respond); its own velocity is kept.
    void MovePosition(Vector2 p);
    void MoveRotation(float degrees);

    // Forces act on dynamic bodies only, as the usual engines have it.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const { return body_ != nullptr && simulated_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyPendingMass();
    friend class PhysicsWorld;

    // Read once in a while (settings, the colliders riding it, the registry's bookkeeping).
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    std::vector<Collider2D*> attached_;
    int registryHome_ = -1;  // the slot it last held, taken back when it comes back
    bool massDirty_ = true;
    bool listedDirty_ = false;  // in the physics world's list of bodies to settle before the step

    // What the physics frame reads of every body, in one cache line of its own: a screen of shots
    // is thousands of parked bodies, and each one is then one line to wait on, not two or three.
    alignas(64) b2Body* body_ = nullptr;
    // Held while there is no body, and for kinematic bodies the velocity they keep.
    Vector2 velocity_{};
    float angularVelocity_ = 0.0f;  // radians per second
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    int constraints_ = 0;
    int registryIndex_ = -1;
    float poseX_ = 0.0f, poseY_ = 0.0f, poseAngle_ = 0.0f;
    bool simulated_ = true;
    bool parked_ = false;  // waiting in the world that is never stepped (PhysicsWorld::Park)
    bool moving_ = false;
    bool hasMove_ = false;
    bool hasMoveRotation_ = false;
    Vector2 moveTarget_{};
    float moveRotation_ = 0.0f;  // radians

    Vector2 velocityBeforeMove_{};
    float angularBeforeMove_ = 0.0f;
};

}  // namespace engine
