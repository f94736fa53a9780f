#pragma once
// The live-ops screens (VIP, cards, gifts, daily tasks, achievements) and their popups.
class Registrar;

void RegisterLiveOps(Registrar& registrar);
