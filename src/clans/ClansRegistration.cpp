#include "clans/ClansRegistration.h"

#include "framework/Registrar.h"
#include "framework/SceneNames.h"

void RegisterClans(Registrar& registrar) {
    namespace s = scene_names;
    // Screens whose content arrives later.
    for (const char* name : {s::kClanHome, s::kPvPClan, s::kClanTour, s::kClanFightHome, s::kBossClan, s::kClanBossPlay}) registrar.Placeholder(name);
}
