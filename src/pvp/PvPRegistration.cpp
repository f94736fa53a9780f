#include "pvp/PvPRegistration.h"

#include "framework/Registrar.h"
#include "framework/SceneNames.h"

void RegisterPvP(Registrar& registrar) {
    namespace s = scene_names;
    // Screens whose content arrives later.
    for (const char* name : {s::kArenaHome, s::kArenaLeaderBoard, s::kPvPRanking, s::kRoomPvP, s::kRoomPVP2, s::kRoomPvPTeam, s::kRoomClanTour, s::kSurvivalRoom}) registrar.Placeholder(name);
}
