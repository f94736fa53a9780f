#pragma once
// Where two lines in space meet, for the pong paddles that aim at the ball's arrival point.
#include <cmath>

#include "engine/Math.h"

namespace Math3d {

// The point where the line through linePoint1 along lineVec1 meets the line through linePoint2
// along lineVec2. False (and the zero vector) when they are parallel or do not lie in one plane.
inline bool LineLineIntersection(engine::Vector3& intersection, const engine::Vector3& linePoint1,
                                 const engine::Vector3& lineVec1, const engine::Vector3& linePoint2,
                                 const engine::Vector3& lineVec2) {
    const engine::Vector3 lineVec3 = linePoint2 - linePoint1;
    const engine::Vector3 cross12 = engine::Vector3::Cross(lineVec1, lineVec2);
    const engine::Vector3 cross32 = engine::Vector3::Cross(lineVec3, lineVec2);
    const float planar = engine::Vector3::Dot(lineVec3, cross12);
    const float len2 = cross12.sqrMagnitude();
    if (std::fabs(planar) < 0.0001f && len2 > 0.0001f) {
        const float s = engine::Vector3::Dot(cross32, cross12) / len2;
        intersection = linePoint1 + lineVec1 * s;
        return true;
    }
    intersection = engine::Vector3{};
    return false;
}

}  // namespace Math3d
