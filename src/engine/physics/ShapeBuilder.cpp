/*
 * Turns collider outlines into Box2D circles and convex polygons appended to a ShapeList.
 * AddPolygon cleans the outline, then hands it whole to AddConvex or cuts it into triangles that
 * go through AddConvex one by one. The cleaned points and the remaining corners live in members
 * reused by each call, so a list serves one build at a time.
 */
#include "engine/physics/ShapeBuilder.h"

#include <cmath>

namespace engine {

namespace {

// Box2D asserts on polygons it cannot weld into a hull with area; stay well clear of that.
constexpr float kMinArea = 1e-5f;
constexpr float kWeld = b2_linearSlop;

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Positive for counter-clockwise outlines: the unit square from the origin sums to 2 and gives 1,
// and walked the other way it gives -1.
float SignedArea(const b2Vec2* p, int n) {
    float a = 0.0f;
    for (int i = 0; i < n; ++i) {
        const b2Vec2& u = p[i];
        const b2Vec2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

void ShapeList::AddCircle(b2Vec2 center, float radius) {
    ShapeDesc& d = Add();
    // Add can return a slot filled by an earlier build, so the type has to be set each time.
    d.type = b2Shape::e_circle;
    d.circle.m_p = center;
    d.circle.m_radius = radius;
}

bool ShapeList::AddConvex(const b2Vec2* p, int n) {
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (b2DistanceSquared(p[i], p[j]) < kWeld * kWeld) return false;
    // The checks all come before Add, so a rejected outline leaves count unchanged.
    if (std::fabs(SignedArea(p, n)) < kMinArea) return false;
    ShapeDesc& d = Add();
    d.type = b2Shape::e_polygon;
    d.polygon.Set(p, n);
    return true;
}

bool ShapeList::AddPolygon(const b2Vec2* p, int n) {
    if (n < 3) return false;
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return false;
    float area = SignedArea(p, n);
    if (std::fabs(area) < kMinArea) return false;

    // Counter-clockwise, with consecutive near-duplicates welded.
    work_.clear();
    for (int k = 0; k < n; ++k) {
        // The convexity and ear tests below read a positive cross product as a left turn, so
        // clockwise input is walked backwards.
        b2Vec2 v = area > 0.0f ? p[k] : p[n - 1 - k];
        if (!work_.empty() && b2DistanceSquared(work_.back(), v) < kWeld * kWeld) continue;
        work_.push_back(v);
    }
    while (work_.size() > 1 && b2DistanceSquared(work_.front(), work_.back()) < kWeld * kWeld) work_.pop_back();
    const int m = static_cast<int>(work_.size());
    if (m < 3) return false;

    bool convex = true;
    for (int i = 0; i < m && convex; ++i)
        if (Cross(work_[i], work_[(i + 1) % m], work_[(i + 2) % m]) < 0.0f) convex = false;
    if (convex && m <= b2_maxPolygonVertices) return AddConvex(work_.data(), m);

    // Ear clipping.
    index_.clear();
    for (int i = 0; i < m; ++i) index_.push_back(i);
    const int before = count;
    int guard = 0;
    size_t i = 0;
    // An outline may run out of ears, so m * m steps bound the search; triangles already added
    // stay.
    while (index_.size() > 3 && guard < m * m) {
        ++guard;
        size_t k = index_.size();
        b2Vec2 a = work_[index_[(i + k - 1) % k]], b = work_[index_[i % k]], c = work_[index_[(i + 1) % k]];
        bool ear = Cross(a, b, c) > 0.0f;
        for (size_t j = 0; ear && j < k; ++j) {
            int q = index_[j];
            if (q == index_[(i + k - 1) % k] || q == index_[i % k] || q == index_[(i + 1) % k]) continue;
            if (InTriangle(work_[q], a, b, c)) ear = false;
        }
        if (ear) {
            b2Vec2 tri[3] = {a, b, c};
            AddConvex(tri, 3);  // slivers are dropped
            index_.erase(index_.begin() + static_cast<long>(i % k));
            // Cutting the corner changed its predecessor's neighbours, so that one is tried again.
            if (i > 0) --i;
        } else {
            i = (i + 1) % k;
        }
    }
    if (index_.size() == 3) {
        b2Vec2 tri[3] = {work_[index_[0]], work_[index_[1]], work_[index_[2]]};
        AddConvex(tri, 3);
    }
    // AddConvex may have refused every triangle, so success is read from the count.
    return count > before;
}

}  // namespace engine
