/*
 * Keeps sampled positions oldest first: each LateUpdate trims expired points from the front, then
 * may append one at the back.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

void TrailRenderer::Clear() { points_.clear(); }

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::LateUpdate() {
    const double now = Time::timeAsDouble();
    // With time 5, a point born at 10 goes at 15, since 5 < 5 is false.
    auto old = std::find_if(points_.begin(), points_.end(),
                            [&](const Point& p) { return now - p.born < static_cast<double>(time); });
    points_.erase(points_.begin(), old);
    if (emitting) {
        Vector3 pos = transform()->position();
        // The empty check must come first: back() needs a point.
        if (points_.empty() || Vector3::Distance(points_.back().position, pos) >= minVertexDistance)
            points_.push_back({pos, now});
    }
}

}  // namespace engine
