#pragma once
// Small geometry shared by the enemy movers.
#include "engine/Math.h"

namespace flight {

// The turn about the view axis that points the local down axis away from `forward`, i.e. the
// up axis along `forward` (a look rotation with the back vector as up, reduced to its z part).
inline engine::Quaternion LookUpAlong(const engine::Vector3& forward) {
    if (forward.x == 0.0f && forward.y == 0.0f) return engine::Quaternion::identity();
    const float angle = engine::Mathf::Atan2(-forward.x, forward.y) * engine::Mathf::Rad2Deg;
    return engine::Quaternion::Euler(0.0f, 0.0f, angle);
}

}  // namespace flight
