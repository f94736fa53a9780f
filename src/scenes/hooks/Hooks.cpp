/*
 * Runs the four installers in turn: shell, profile, gameplay floor, feature floor.
 */
#include "scenes/hooks/Hooks.h"

namespace scenes {

void InstallHooks() {
    InstallShellHooks();
    InstallProfileHooks();
    InstallGameplayFloorHooks();
    InstallFeatureFloorHooks();
}

}  // namespace scenes
