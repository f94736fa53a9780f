#include "clans/ClansRegistration.h"

#include "clans/ClanHomeManager.h"
#include "framework/Registrar.h"
#include "framework/SceneNames.h"

void RegisterClans(Registrar& registrar) {
    namespace s = scene_names;
    registrar.Scene(s::kClanHome, ClanHomeManager::BuildScene, BackKey::ClanHome);
    // Screens whose content arrives later.
    for (const char* name : {s::kPvPClan, s::kClanTour, s::kClanFightHome, s::kBossClan, s::kClanBossPlay}) registrar.Placeholder(name);
}
