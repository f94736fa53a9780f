/*
 * Guards a polyline's points against bad counts and indexes, which are logged and change nothing,
 * and works out the world-space box around them.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Log::Error("LineRenderer.positionCount cannot be negative: " + std::to_string(count));
        return;
    }
    // Resizing works at the end of the list: going from 2 points to 4 keeps 0 and 1 and adds 2 and
    // 3.
    positions_.resize(static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition index " + std::to_string(index) + " out of bounds (" +
                   std::to_string(positionCount()) + " points)");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.GetPosition index " + std::to_string(index) + " out of bounds (" +
                   std::to_string(positionCount()) + " points)");
        // Zero can also be a real point, so the result alone doesn't tell a caller that the index
        // was bad.
        return Vector3::zero();
    }
    return positions_[static_cast<size_t>(index)];
}

Bounds LineRenderer::bounds() const {
    // The box below is seeded from the first point, so an empty line has to leave here.
    if (positions_.empty()) return Renderer::bounds();
    auto world = [&](const Vector3& p) { return useWorldSpace ? p : transform()->TransformPoint(p); };
    // Points are placed in the world before they are compared, so the box stays tight when the
    // transform is rotated; widths are not counted.
    Vector3 mn = world(positions_[0]), mx = mn;
    for (const Vector3& p : positions_) {
        Vector3 w = world(p);
        mn = Vector3::Min(mn, w);
        mx = Vector3::Max(mx, w);
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

}  // namespace engine
