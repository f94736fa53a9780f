#pragma once
// The tournament, event, leaderboard and world-boss scenes.
class Registrar;

void RegisterCompetitions(Registrar& registrar);
