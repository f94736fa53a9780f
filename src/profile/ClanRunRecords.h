#pragma once
// The clan records the run state keeps between screens.
#include <cstdint>
#include <string>
#include <vector>

#include "backend/messages/ClanMessages.h"

// The clan boss's hit points per part, at the start and now.
struct ClanBossInfo {
    std::vector<int64_t> startHp;
    std::vector<int64_t> currHp;
};

// The clan's current clan-duel match, as the clan endpoint sends it.
using ClanPvPMatch = Clan::ClanPvPMatch;
