#pragma once
// What a solid contact tells both objects when it begins or ends. Handed to
// OnCollisionEnter2D/OnCollisionExit2D; the pointers are valid for the call only (keep a
// Ref<Collider2D> to hold on to the other collider).
#include <array>

#include "engine/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point{};
    // Points from the other collider into this one (up for an object resting on a floor).
    Vector2 normal{};
    float separation = 0.0f;
    Collider2D* collider = nullptr;       // the other
    Collider2D* otherCollider = nullptr;  // this object's
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other object's collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    Rigidbody2D* rigidbody = nullptr;     // the other's body, if any
    Rigidbody2D* otherRigidbody = nullptr;
    // The other body's velocity minus this one's, at the moment the contact began.
    Vector2 relativeVelocity{};
    int contactCount = 0;  // 0 on exit
    std::array<ContactPoint2D, 2> contacts{};

    GameObject* gameObject() const;  // the other object
    Transform* transform() const;
    const ContactPoint2D& GetContact(int index) const { return contacts[index < 0 ? 0 : (index > 1 ? 1 : index)]; }
};

}  // namespace engine
