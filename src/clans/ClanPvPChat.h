#pragma once
// The clan PvP lobby: only the match state its back action reads. The lobby itself is not built yet.
#include "framework/Singleton.h"

class ClanPvPChat : public Singleton<ClanPvPChat> {
public:
    int clanMatchState = 0;
    // Loads "ClanHome" unless the clan match is in states 6 to 9.
    void ActionBack();
};
