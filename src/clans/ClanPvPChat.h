#pragma once
// The clan PvP lobby (completed with subsystem 13).
#include "framework/Singleton.h"

class ClanPvPChat : public Singleton<ClanPvPChat> {
public:
    int clanMatchState = 0;
    // Loads "ClanHome" unless the clan match is in states 6 to 9.
    void ActionBack();
};
