#pragma once
// The multiplayer rooms, arena and rankings.
class Registrar;

void RegisterPvP(Registrar& registrar);
