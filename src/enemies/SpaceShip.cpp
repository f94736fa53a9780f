/*
 * Counts every explosion, but spawns an effect only when a name is set.
 */
#include "enemies/SpaceShip.h"

#include "engine/Transform.h"
#include "framework/utils/PoolUtils.h"

void SpaceShip::Explosion() {
    ++explosions;
    if (!explosionName.empty()) PoolUtils::Spawn(explosionName, transform()->position(), engine::Quaternion::identity());
}
