#pragma once
// The limited-time event's twenty levels, "DataEvent/Level<n>": each a level object whose
// sequencer flies formations borrowed from the campaign and ends on a campaign boss, both a step
// harder with each event level. The last entry of a level's wave list is its boss's level number.
#include <string>
#include <vector>

namespace game_round {

inline constexpr int kEventLevelCount = 20;

// The wave list of event level `n` (1..kEventLevelCount): "<campaign level>-<wave>" for each
// formation, then the boss's level number; empty outside the event's levels.
std::vector<std::string> EventLevelWaves(int n);

void RegisterEventLevels();

}  // namespace game_round
