#pragma once
// A circle; the radius scales with the larger of the transform's x and y scale.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    // Negative radii are rejected.
    void SetRadius(float value);

    bool BuildShapes(const ShapeFrame& frame, ShapeList& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
