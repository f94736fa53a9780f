/*
 * Checks and stores the outline of a polygon, and hands it to Box2D shape building on request.
 * SetPoints runs every check before it stores anything, so a rejected outline leaves the old
 * points in place. An accepted one marks the shape as changed, and BuildShapes works from the
 * stored points.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Each segment's ends must lie strictly on opposite sides of the other segment. A zero from Cross,
// meaning a point on the other's line, does not count as a crossing.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

}  // namespace

PolygonCollider2D::PolygonCollider2D() : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

bool PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    const size_t n = points.size();
    if (n < 3) {
        Log::Error("PolygonCollider2D: an outline needs at least three points");
        return false;
    }
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) {
            Log::Error("PolygonCollider2D: outline points must be finite");
            return false;
        }
        const Vector2 &u = points[i], &v = points[(i + 1) % n];
        // Shoelace sum: twice the signed area, negative for clockwise outlines, hence the fabs
        // below. The default unit square adds 0.5 per edge, giving 2 and so an area of 1.
        area += u.x * v.y - v.x * u.y;
    }
    if (std::fabs(area) * 0.5f < 1e-6f) {
        Log::Error("PolygonCollider2D: the outline encloses no area");
        return false;
    }
    // Starting at i + 2 skips the next edge, which shares a point with edge i. A triangle has no
    // other pairs.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // adjacent through the closing edge
            if (SegmentsCross(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) {
                Log::Error("PolygonCollider2D: the outline crosses itself");
                return false;
            }
        }
    points_ = std::move(points);
    MarkShapeChanged();
    return true;
}

bool PolygonCollider2D::BuildShapes(const ShapeFrame& frame, ShapeList& out) const {
    // Outlines are small; a fixed buffer covers the usual ones without allocating.
    constexpr size_t kInline = 32;
    b2Vec2 inlineBuf[kInline];
    std::vector<b2Vec2> heap;
    b2Vec2* buf = inlineBuf;
    if (points_.size() > kInline) {
        heap.resize(points_.size());
        buf = heap.data();
    }
    // The offset is in local units, so it is added before the frame maps the point.
    for (size_t i = 0; i < points_.size(); ++i) buf[i] = frame.Map(points_[i] + offset());
    return out.AddPolygon(buf, static_cast<int>(points_.size()));
}

}  // namespace engine
