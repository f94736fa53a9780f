#include "competitions/CompetitionsRegistration.h"

#include "competitions/Manager.h"
#include "competitions/GameManagerBossWord.h"
#include "competitions/boards/ManagerLeaderBoard.h"
#include "competitions/tournament/TournamentScreens.h"

#include "framework/Registrar.h"
#include "framework/SceneNames.h"

void RegisterCompetitions(Registrar& registrar) {
    namespace s = scene_names;
    RegisterTournamentScenes(registrar);
    RegisterBoardScenes(registrar);
    RegisterEventScene(registrar);
    RegisterWorldBossLobby(registrar);
    // Screens whose content arrives later.
    for (const char* name : {s::kBossWorldPlay}) registrar.Placeholder(name);
}
