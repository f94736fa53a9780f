#include "competitions/CompetitionsRegistration.h"

#include "framework/Registrar.h"
#include "framework/SceneNames.h"

void RegisterCompetitions(Registrar& registrar) {
    namespace s = scene_names;
    // Screens whose content arrives later.
    for (const char* name : {s::kTournament, s::kTournamentLeague, s::kTourLeaderBoard, s::kEvent, s::kNewLeaderBoard, s::kLeaderBroad, s::kBossWorldPlay, s::kBossWorldZurez}) registrar.Placeholder(name);
}
