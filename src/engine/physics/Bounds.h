/*
 * Keeps a box as centre and full size and works out its corners at each call, so min and max
 * follow any change to either field.
 */
#pragma once
// An axis-aligned box in world space, as colliders report their extent.
#include "engine/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{};
    Vector3 size{};

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size_) : center(center_), size(size_) {}

    constexpr Vector3 extents() const { return size * 0.5f; }
    constexpr Vector3 min() const { return center - extents(); }
    constexpr Vector3 max() const { return center + extents(); }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        center = (lo + hi) * 0.5f;
        size = hi - lo;
    }
    constexpr bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Edges count, so boxes spanning 0 to 1 and 1 to 2 on x intersect. All three axes must
    // overlap, so flat boxes at different z do not.
    constexpr bool Intersects(const Bounds& o) const {
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
};

}  // namespace engine
