#pragma once
// Angles of the bullet package.
//
// Convention: an angle is a rotation in degrees about the depth (z) axis, measured from the up
// axis (+y) counter-clockwise, as a sprite's z rotation is. 0 flies up, 90 left, 180 down (the
// usual direction of an enemy's fire), 270 right. A bullet launched at angle a gets the z
// rotation a and flies along its up axis. Angles returned here lie in [0, 360).
#include "engine/Math.h"

namespace engine::bullets {

enum class Axis { XY, XZ };

float NormalizeAngle(float degrees);

// The angle of way `wayIndex` in a fan around `baseAngle` with `betweenAngle` between ways:
// even indices step one way (base, base - b, base - 2b...), odd ones the other (base + b,
// base + 2b...): index 0, 1, 2, 3 give base, base + b, base - b, base + 2b.
constexpr float ShiftedAngle(int wayIndex, float baseAngle, float betweenAngle) {
    return wayIndex % 2 == 0 ? baseAngle - static_cast<float>(wayIndex / 2) * betweenAngle
                             : baseAngle + static_cast<float>((wayIndex + 1) / 2) * betweenAngle;
}

// The angle at which a bullet at `from` flies straight at `to`. In XY mode on the screen
// plane; in XZ mode about the y axis, measured from +z towards +x (for 3D layouts).
float AngleFromTo(const Vector3& from, const Vector3& to, Axis axis = Axis::XY);

// The unit direction of an angle (the up axis turned by it).
Vector2 DirectionOf(float degrees);

}  // namespace engine::bullets
