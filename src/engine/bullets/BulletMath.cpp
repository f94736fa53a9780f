#include "engine/bullets/BulletMath.h"

#include <cmath>

namespace engine::bullets {

float NormalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a >= 360.0f ? 0.0f : a;  // -1e-8 wraps to 360 in float
}

float AngleFromTo(const Vector3& from, const Vector3& to, Axis axis) {
    const float dx = to.x - from.x;
    if (axis == Axis::XZ) return NormalizeAngle(std::atan2(dx, to.z - from.z) * Mathf::Rad2Deg);
    // Up turned counter-clockwise by a is (-sin a, cos a).
    return NormalizeAngle(std::atan2(-dx, to.y - from.y) * Mathf::Rad2Deg);
}

Vector2 DirectionOf(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    return {-std::sin(r), std::cos(r)};
}

}  // namespace engine::bullets
