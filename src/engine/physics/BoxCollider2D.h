#pragma once
// A box centred on the offset, scaled and rotated with its transform.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    // Negative sizes are rejected.
    void SetSize(Vector2 value);

    bool BuildShapes(const ShapeFrame& frame, ShapeList& out) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
