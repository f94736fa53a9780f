#include "scenes/hooks/Hooks.h"

namespace scenes {

void InstallHooks() {
    InstallShellHooks();
    InstallProfileHooks();
    InstallFeatureFloorHooks();
}

}  // namespace scenes
