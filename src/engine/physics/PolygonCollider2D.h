#pragma once
// A polygon given by its outline (either winding). Convex outlines of up to eight points are
// one shape; anything else is cut into triangles. Self-intersecting outlines are rejected.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    const std::vector<Vector2>& points() const { return points_; }
    // Fewer than three points is rejected and the old outline kept.
    bool SetPoints(std::vector<Vector2> points);

    bool BuildShapes(const ShapeFrame& frame, ShapeList& out) const override;

private:
    std::vector<Vector2> points_;
};

}  // namespace engine
