/*
 * Checks and stores a radius, then builds one circle from it, scaled by the larger absolute axis
 * scale: radius 0.5 at scale (2, -3) gives 1.5.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CircleCollider2D::SetRadius(float value) {
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        Log::Error("CircleCollider2D: radius must be a finite value >= 0");
        return;
    }
    if (value == radius_) return;
    radius_ = value;
    MarkShapeChanged();
}

bool CircleCollider2D::BuildShapes(const ShapeFrame& frame, ShapeList& out) const {
    float r = radius_ * std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
    // A finite radius can still overflow when multiplied by a huge scale.
    if (!std::isfinite(r)) return false;
    out.AddCircle(frame.Map(offset()), r);
    return true;
}

}  // namespace engine
