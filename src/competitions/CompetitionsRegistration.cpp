/*
 * Hands one registrar to the tournament, board, event and world-boss registrations in turn, so
 * that a single call covers them.
 */
#include "competitions/CompetitionsRegistration.h"

#include "competitions/Manager.h"
#include "competitions/GameManagerBossWord.h"
#include "competitions/boards/ManagerLeaderBoard.h"
#include "competitions/tournament/TournamentScreens.h"

#include "framework/Registrar.h"

void RegisterCompetitions(Registrar& registrar) {
    RegisterTournamentScenes(registrar);
    RegisterBoardScenes(registrar);
    RegisterEventScene(registrar);
    RegisterWorldBossLobby(registrar);
}
