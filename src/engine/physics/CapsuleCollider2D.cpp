/*
 * Builds a capsule from two end circles and a box between them, or from one circle when there is
 * no straight part worth keeping. The setters only store values and mark the shape as changed, and
 * skip both when nothing differs.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CapsuleCollider2D::SetSize(Vector2 value) {
    if (!(value.x >= 0.0f && value.y >= 0.0f) || !std::isfinite(value.x) || !std::isfinite(value.y)) {
        Log::Error("CapsuleCollider2D: size must be finite and not negative");
        return;
    }
    if (value == size_) return;
    size_ = value;
    MarkShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D value) {
    if (value == direction_) return;
    direction_ = value;
    MarkShapeChanged();
}

bool CapsuleCollider2D::BuildShapes(const ShapeFrame& frame, ShapeList& out) const {
    // In scaled collider space: the long axis is y for a vertical capsule, x for a horizontal one.
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float w = size_.x * std::fabs(frame.scale.x), h = size_.y * std::fabs(frame.scale.y);
    const float across = vertical ? w : h, along = vertical ? h : w;
    const float r = across * 0.5f;
    const float half = std::max(0.0f, along * 0.5f - r);
    // The offset keeps the sign of the scale, so mirroring moves the capsule to the other side,
    // while its size uses absolute values.
    const Vector2 c{offset().x * frame.scale.x, offset().y * frame.scale.y};
    // A vertical 2 by 1 capsule at scale 1 has r = 1 and half = 0, so it becomes one circle of
    // radius 1. The default 0.5 by 1 gives r = 0.25 and half = 0.25.
    if (half <= b2_linearSlop) {
        out.AddCircle(frame.MapScaled(c), std::max(r, along * 0.5f));
        return true;
    }
    const Vector2 axis = vertical ? Vector2{0.0f, half} : Vector2{half, 0.0f};
    const Vector2 side = vertical ? Vector2{r, 0.0f} : Vector2{0.0f, r};
    out.AddCircle(frame.MapScaled(c + axis), r);
    out.AddCircle(frame.MapScaled(c - axis), r);
    b2Vec2 box[4] = {frame.MapScaled(c - axis - side), frame.MapScaled(c - axis + side), frame.MapScaled(c + axis + side),
                     frame.MapScaled(c + axis - side)};
    out.AddPolygon(box, 4);  // a capsule too thin for a box still has its two end circles
    return true;
}

}  // namespace engine
