/*
 * Holds the setter of the connectivity flag; its first call registers a world-reset hook that
 * restores reachable.
 */
#include "framework/time/NetworkReachability.h"

#include "engine/World.h"

void NetworkReachability::SetReachable(bool reachable) {
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::World::AddResetHook([] { reachable_ = true; });
    }
    reachable_ = reachable;
}
