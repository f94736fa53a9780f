#pragma once
// A capsule: a box of the given size whose two ends along `direction` are half circles.
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 value);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D value);

    bool BuildShapes(const ShapeFrame& frame, ShapeList& out) const override;

private:
    Vector2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
