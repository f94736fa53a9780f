#include "competitions/CompetitionsRegistration.h"

#include "competitions/UIFriendLeaderboard.h"
#include "competitions/tournament/TournamentScreens.h"

#include "framework/Registrar.h"
#include "framework/SceneNames.h"

void RegisterCompetitions(Registrar& registrar) {
    namespace s = scene_names;
    RegisterTournamentScenes(registrar);
    UIFriendLeaderboard::RegisterTemplate();
    // Screens whose content arrives later.
    for (const char* name : {s::kEvent, s::kNewLeaderBoard, s::kLeaderBroad, s::kBossWorldPlay, s::kBossWorldZurez}) registrar.Placeholder(name);
}
