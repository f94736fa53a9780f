/*
 * Checks and stores a box size and turns it into four mapped corners when shapes are built; a new
 * size only marks the shape as changed.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 value) {
    if (!(value.x >= 0.0f && value.y >= 0.0f) || !std::isfinite(value.x) || !std::isfinite(value.y)) {
        Log::Error("BoxCollider2D: size must be finite and not negative");
        return;
    }
    if (value == size_) return;
    size_ = value;
    MarkShapeChanged();
}

bool BoxCollider2D::BuildShapes(const ShapeFrame& frame, ShapeList& out) const {
    Vector2 h = size_ * 0.5f, o = offset();
    // Corners run around the outline, and a polygon refused by AddPolygon makes the whole build
    // fail.
    b2Vec2 corners[4] = {frame.Map({o.x - h.x, o.y - h.y}), frame.Map({o.x + h.x, o.y - h.y}),
                         frame.Map({o.x + h.x, o.y + h.y}), frame.Map({o.x - h.x, o.y + h.y})};
    return out.AddPolygon(corners, 4);
}

}  // namespace engine
