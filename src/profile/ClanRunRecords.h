#pragma once
// The clan records the run state keeps between screens.
#include <cstdint>
#include <string>
#include <vector>

// The clan boss's hit points per part, at the start and now.
struct ClanBossInfo {
    std::vector<int64_t> startHp;
    std::vector<int64_t> currHp;
};

struct ClanPvPMatch {
    std::string matchId;
    int32_t opClanId = 0;
};
